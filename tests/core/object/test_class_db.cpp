// Tests for the class database's records: registration, the lock, inheritance, instantiation and clean-up.
#include "core/object/class_db.h"

#include "core/config/engine.h"

#include "tests/core/object/class_db_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using ClassDBRecordTest = ClassDBTest;

TEST_F(ClassDBRecordTest, AddingAClassTwiceKeepsTheFirstRecord) {
	const QNType &first = make_type("CdbTwice", &Object::get_qntype_static());
	Object::initialize_class();
	ClassDB::_add_class(first, &Object::get_qntype_static());
	ASSERT_TRUE(ClassDB::class_exists("CdbTwice"));
	EXPECT_EQ(take(), std::vector<std::string>{});

	ClassDB::set_current_api(ClassDB::API_EDITOR);
	const QNType &second = make_type("CdbTwice", &Object::get_qntype_static());
	ClassDB::_add_class(second, &Object::get_qntype_static());
	ClassDB::set_current_api(ClassDB::API_CORE);

	EXPECT_EQ(take(), std::vector<std::string>{ "Class 'CdbTwice' already exists." });
	EXPECT_EQ(ClassDB::get_qntype("CdbTwice"), &first);
	EXPECT_EQ(ClassDB::get_api_type("CdbTwice"), ClassDB::API_CORE);
}

TEST_F(ClassDBRecordTest, AClassWithAnUnregisteredParentKeepsARecordWithoutParent) {
	const QNType &ghost = make_type("CdbGhostParent");
	const QNType &orphan = make_type("CdbOrphan", &ghost);
	ClassDB::_add_class(orphan, &ghost);

	EXPECT_EQ(take_conditions(), std::vector<std::string>{ "Condition \"!classes.has(ti.inherits)\" is true." });
	ASSERT_TRUE(ClassDB::class_exists("CdbOrphan"));
	EXPECT_EQ(ClassDB::classes.getptr("CdbOrphan")->inherits_ptr, nullptr);
	EXPECT_TRUE(ClassDB::is_parent_class("CdbOrphan", "CdbOrphan"));
	EXPECT_FALSE(ClassDB::is_parent_class("CdbOrphan", "CdbGhostParent"));
}

TEST_F(ClassDBRecordTest, RegistrationFillsTheRecord) {
	ClassDB::register_class<CdbBase>();
	ClassDB::register_abstract_class<CdbAbstract>();

	const ClassDB::ClassInfo *base = ClassDB::classes.getptr("CdbBase");
	ASSERT_NE(base, nullptr);
	EXPECT_EQ(base->name, StringName("CdbBase"));
	EXPECT_EQ(base->inherits, StringName("Object"));
	EXPECT_EQ(base->inherits_ptr, ClassDB::classes.getptr("Object"));
	EXPECT_EQ(base->qntype, &CdbBase::get_qntype_static());
	EXPECT_EQ(base->class_ptr, CdbBase::get_class_ptr_static());
	EXPECT_TRUE(base->exposed);
	EXPECT_FALSE(base->is_virtual);
	EXPECT_NE(base->creation_func, nullptr);
	EXPECT_EQ(base->api, ClassDB::API_CORE);
	// _bind_methods ran once, in binding order.
	EXPECT_EQ(names_of(base->method_order), (std::vector<std::string>{ "set_speed", "get_speed", "set_slot", "get_slot", "ping" }));

	const ClassDB::ClassInfo *abstract = ClassDB::classes.getptr("CdbAbstract");
	ASSERT_NE(abstract, nullptr);
	EXPECT_TRUE(abstract->exposed);
	EXPECT_EQ(abstract->creation_func, nullptr);
	EXPECT_TRUE(ClassDB::is_abstract("CdbAbstract"));
	EXPECT_FALSE(ClassDB::is_abstract("CdbBase"));

	// A second registration changes nothing and reports nothing: the class is registered once.
	ClassDB::register_class<CdbBase>(true);
	EXPECT_TRUE(ClassDB::is_virtual("CdbBase"));
	EXPECT_EQ(ClassDB::classes.getptr("CdbBase")->method_order.size(), 5);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBRecordTest, FirstInstanceRegistersTheClassChainWithoutACreationFunction) {
	CdbLeaf *leaf = memnew(CdbLeaf);
	for (const char *name : { "CdbLeaf", "CdbMiddle", "CdbBase", "Object" }) {
		EXPECT_TRUE(ClassDB::class_exists(name)) << name;
	}
	EXPECT_EQ(ClassDB::classes.getptr("CdbLeaf")->creation_func, nullptr);
	EXPECT_FALSE(ClassDB::classes.getptr("CdbLeaf")->exposed);
	memdelete(leaf);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBRecordTest, QueriesOnAnUnregisteredClassReportAndAnswerNeutrally) {
	struct Case {
		const char *what;
		std::function<bool()> neutral;
		const char *condition;
		const char *message;
	};
	const StringName nope("CdbNope");
	const Case cases[] = {
		{ "get_qntype", [&] { return ClassDB::get_qntype(nope) == nullptr; }, "Parameter \"type\" is null.", "" },
		{ "get_api_type", [&] { return ClassDB::get_api_type(nope) == ClassDB::API_NONE; }, "Parameter \"ti\" is null.", "Cannot get class 'CdbNope'." },
		{ "is_class_exposed", [&] { return !ClassDB::is_class_exposed(nope); }, "Parameter \"ti\" is null.", "Cannot get class 'CdbNope'." },
		{ "is_class_reloadable", [&] { return !ClassDB::is_class_reloadable(nope); }, "Parameter \"ti\" is null.", "Cannot get class 'CdbNope'." },
		{ "is_class_runtime", [&] { return !ClassDB::is_class_runtime(nope); }, "Parameter \"ti\" is null.", "Cannot get class 'CdbNope'." },
		{ "is_class_enabled", [&] { return !ClassDB::is_class_enabled(nope); }, "Parameter \"ti\" is null.", "Cannot get class 'CdbNope'." },
		{ "get_parent_class", [&] { return ClassDB::get_parent_class(nope).is_empty(); }, "Parameter \"ti\" is null.", "Cannot get class 'CdbNope'." },
		{ "set_class_enabled", [&] { ClassDB::set_class_enabled(nope, false); return !ClassDB::class_exists(nope); }, "Condition \"!classes.has(p_class)\" is true.", "Request for nonexistent class 'CdbNope'." },
		{ "can_instantiate", [&] { return !ClassDB::can_instantiate(nope); }, "Method/function failed. Returning: false", "Cannot get class 'CdbNope'." },
		{ "is_abstract", [&] { return !ClassDB::is_abstract(nope); }, "Method/function failed. Returning: false", "Cannot get class 'CdbNope'." },
		{ "is_virtual", [&] { return !ClassDB::is_virtual(nope); }, "Method/function failed. Returning: false", "Cannot get class 'CdbNope'." },
		{ "instantiate", [&] { return ClassDB::instantiate(nope) == nullptr; }, "Parameter \"ti\" is null.", "Cannot get class 'CdbNope'." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_TRUE(c.neutral());
		ASSERT_EQ(capture->reports.size(), 1u);
		EXPECT_EQ(capture->reports[0].error, c.condition);
		EXPECT_EQ(capture->reports[0].message, c.message);
		capture->reports.clear();
	}

	// The unchecked forms stay silent.
	EXPECT_TRUE(ClassDB::get_parent_class_nocheck(nope).is_empty());
	Vector<StringName> chain;
	ClassDB::get_inheritance_chain_nocheck(nope, chain);
	EXPECT_TRUE(chain.is_empty());
	EXPECT_FALSE(ClassDB::_is_parent_class(nope, nope));
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBRecordTest, InheritanceQueries) {
	ClassDB::register_class<CdbLeaf>();
	ClassDB::register_abstract_class<CdbAbstract>();

	EXPECT_TRUE(ClassDB::is_parent_class("CdbLeaf", "CdbLeaf"));
	EXPECT_TRUE(ClassDB::is_parent_class("CdbLeaf", "CdbBase"));
	EXPECT_TRUE(ClassDB::is_parent_class("CdbLeaf", "Object"));
	EXPECT_FALSE(ClassDB::is_parent_class("CdbBase", "CdbLeaf"));
	EXPECT_EQ(ClassDB::get_parent_class("CdbLeaf"), StringName("CdbMiddle"));
	EXPECT_TRUE(ClassDB::get_parent_class("Object").is_empty());

	Vector<StringName> chain;
	chain.push_back("Kept");
	ClassDB::get_inheritance_chain_nocheck("CdbLeaf", chain);
	std::vector<std::string> chain_names;
	for (const StringName &name : chain) {
		chain_names.push_back(U8(name));
	}
	EXPECT_EQ(chain_names, (std::vector<std::string>{ "Kept", "CdbLeaf", "CdbMiddle", "CdbBase", "Object" }));

	LocalVector<StringName> inheriters;
	ClassDB::get_inheriters_from_class("CdbBase", inheriters);
	EXPECT_EQ(names_of(inheriters), (std::vector<std::string>{ "CdbMiddle", "CdbLeaf" }));

	List<StringName> direct;
	ClassDB::get_direct_inheriters_from_class("Object", &direct);
	EXPECT_EQ(names_of(direct), (std::vector<std::string>{ "CdbBase", "CdbAbstract" }));

	// Names already in the list keep their places; only the appended ones are sorted.
	LocalVector<StringName> list;
	list.push_back("Zed");
	list.push_back("Alpha");
	ClassDB::get_class_list(list);
	EXPECT_EQ(names_of(list), (std::vector<std::string>{ "Zed", "Alpha", "CdbAbstract", "CdbBase", "CdbLeaf", "CdbMiddle", "Object" }));
}

TEST_F(ClassDBRecordTest, InstantiationByName) {
	ClassDB::register_class<CdbCounted>();
	Object *obj = ClassDB::instantiate("CdbCounted");
	ASSERT_NE(obj, nullptr);
	EXPECT_EQ(obj->get_class(), "CdbCounted");
	EXPECT_EQ(static_cast<CdbCounted *>(obj)->postinitialized, 1);
	memdelete(obj);

	// Without post-initialisation the object is registered and typed but was never notified.
	obj = ClassDB::instantiate_without_postinitialization("CdbCounted");
	ASSERT_NE(obj, nullptr);
	EXPECT_EQ(obj->get_class(), "CdbCounted");
	EXPECT_EQ(static_cast<CdbCounted *>(obj)->postinitialized, 0);
	memdelete(obj);

	obj = ClassDB::instantiate_no_placeholders("CdbCounted");
	ASSERT_NE(obj, nullptr);
	memdelete(obj);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBRecordTest, InstantiationRefusals) {
	ClassDB::register_abstract_class<CdbAbstract>();
	ClassDB::register_class<CdbDisabled>();
	ClassDB::set_class_enabled("CdbDisabled", false);
	ClassDB::register_class<CdbHidden>();
	ClassDB::classes.getptr("CdbHidden")->exposed = false;

	struct Case {
		const char *name;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ "CdbAbstract", "Parameter \"ti->creation_func\" is null.", "Class 'CdbAbstract' or its base class cannot be instantiated." },
		{ "CdbDisabled", "Condition \"ti->disabled\" is true. Returning: nullptr", "Class 'CdbDisabled' is disabled." },
		{ "CdbHidden", "Condition \"!ti->exposed\" is true. Returning: nullptr", "Class 'CdbHidden' isn't exposed." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(ClassDB::instantiate(c.name), nullptr);
		ASSERT_EQ(capture->reports.size(), 1u);
		EXPECT_EQ(capture->reports[0].error, c.condition);
		EXPECT_EQ(capture->reports[0].message, c.message);
		capture->reports.clear();
		EXPECT_FALSE(ClassDB::can_instantiate(c.name));
		EXPECT_EQ(take(), std::vector<std::string>{});
	}

	// The unexposed class is created when exposure is not required.
	Object *hidden = ClassDB::_instantiate_allow_unexposed("CdbHidden");
	ASSERT_NE(hidden, nullptr);
	EXPECT_EQ(hidden->get_class(), "CdbHidden");
	memdelete(hidden);
	EXPECT_FALSE(ClassDB::is_class_enabled("CdbDisabled"));
	EXPECT_TRUE(ClassDB::is_class_enabled("CdbHidden"));
}

TEST_F(ClassDBRecordTest, CompatibilityNamesCreateTheMappedClass) {
	ClassDB::register_class<CdbRenamed>();
	ClassDB::register_class<CdbDisabled>();
	ClassDB::set_class_enabled("CdbDisabled", false);

	ClassDB::add_compatibility_class("CdbOldName", "CdbRenamed");
	EXPECT_EQ(ClassDB::get_compatibility_class("CdbOldName"), StringName("CdbRenamed"));
	EXPECT_EQ(ClassDB::get_compatibility_remapped_class("CdbOldName"), StringName("CdbRenamed"));
	EXPECT_EQ(ClassDB::get_compatibility_remapped_class("CdbRenamed"), StringName("CdbRenamed"));
	EXPECT_EQ(ClassDB::get_compatibility_remapped_class("CdbUnknown"), StringName("CdbUnknown"));
	EXPECT_TRUE(ClassDB::get_compatibility_class("CdbUnknown").is_empty());

	// A registered class that cannot be created gives way to its mapping too.
	ClassDB::add_compatibility_class("CdbDisabled", "CdbRenamed");
	for (const char *name : { "CdbOldName", "CdbDisabled" }) {
		SCOPED_TRACE(name);
		Object *obj = ClassDB::instantiate(name);
		ASSERT_NE(obj, nullptr);
		EXPECT_EQ(obj->get_class(), "CdbRenamed");
		memdelete(obj);
	}
	EXPECT_TRUE(ClassDB::is_class_enabled("CdbOldName"));

	// A later mapping replaces an earlier one.
	ClassDB::add_compatibility_class("CdbOldName", "CdbGone");
	EXPECT_EQ(ClassDB::instantiate("CdbOldName"), nullptr);
	EXPECT_EQ(take(), std::vector<std::string>{ "Cannot get class 'CdbOldName'." });
}

TEST_F(ClassDBRecordTest, EditorClassesAreOnlyCreatedByTheEditor) {
	ClassDB::set_current_api(ClassDB::API_EDITOR);
	ClassDB::register_class<CdbEditorOnly>();
	ClassDB::set_current_api(ClassDB::API_CORE);
	EXPECT_EQ(ClassDB::get_api_type("CdbEditorOnly"), ClassDB::API_EDITOR);

	EXPECT_FALSE(ClassDB::can_instantiate("CdbEditorOnly"));
	EXPECT_FALSE(ClassDB::is_virtual("CdbEditorOnly"));
	EXPECT_EQ(take(), std::vector<std::string>{});

	EXPECT_EQ(ClassDB::instantiate("CdbEditorOnly"), nullptr);
	EXPECT_EQ(take(), std::vector<std::string>{ "Class 'CdbEditorOnly' can only be instantiated by editor." });
}

TEST_F(ClassDBRecordTest, TheEditorCreatesEditorClasses) {
	Engine engine;
	engine.set_editor_hint(true);
	ClassDB::set_current_api(ClassDB::API_EDITOR);
	ClassDB::register_class<CdbEditorOnly>();
	ClassDB::set_current_api(ClassDB::API_CORE);

	EXPECT_TRUE(ClassDB::can_instantiate("CdbEditorOnly"));
	Object *obj = ClassDB::instantiate("CdbEditorOnly");
	ASSERT_NE(obj, nullptr);
	EXPECT_EQ(obj->get_class(), "CdbEditorOnly");
	memdelete(obj);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBRecordTest, ARuntimeClassWhoseParentCannotBeCreatedGetsNoPlaceholder) {
	Engine engine;
	engine.set_editor_hint(true);
	ClassDB::register_class<CdbHidden>();
	ClassDB::classes.getptr("CdbHidden")->is_runtime = true;
	EXPECT_TRUE(ClassDB::is_class_runtime("CdbHidden"));

	// Object has no creation function: the class itself is created, after the report.
	Object *obj = ClassDB::instantiate("CdbHidden");
	ASSERT_NE(obj, nullptr);
	EXPECT_EQ(obj->get_class(), "CdbHidden");
	memdelete(obj);
	EXPECT_EQ(take(), std::vector<std::string>{ "Cannot make a placeholder instance of runtime class CdbHidden because its parent cannot be constructed." });

	// Without the placeholder substitution nothing is reported.
	obj = ClassDB::instantiate_no_placeholders("CdbHidden");
	ASSERT_NE(obj, nullptr);
	memdelete(obj);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(ClassDBRecordTest, ClassesTakeTheApiCurrentWhenTheyRegister) {
	const QNType &late = make_type("CdbLate", &Object::get_qntype_static());
	Object::initialize_class();
	ClassDB::set_current_api(ClassDB::API_NONE);
	ClassDB::_add_class(late, &Object::get_qntype_static());
	ClassDB::set_current_api(ClassDB::API_CORE);
	EXPECT_EQ(ClassDB::get_api_type("CdbLate"), ClassDB::API_NONE);
	EXPECT_EQ(ClassDB::get_api_type("Object"), ClassDB::API_CORE);
}

TEST_F(ClassDBRecordTest, LockIsReentrantWithinAThread) {
	Object::initialize_class();
	{
		ClassDB::Locker::Lock write(ClassDB::Locker::WRITE);
		ClassDB::Locker::Lock nested_write(ClassDB::Locker::WRITE);
		ClassDB::Locker::Lock nested_read(ClassDB::Locker::READ);
		EXPECT_TRUE(ClassDB::class_exists("Object"));
	}
	{
		ClassDB::Locker::Lock read(ClassDB::Locker::READ);
		ClassDB::Locker::Lock nested_read(ClassDB::Locker::READ);
		EXPECT_TRUE(ClassDB::class_exists("Object"));
		// Another thread can read at the same time.
		bool seen = false;
		std::thread reader([&] { seen = ClassDB::class_exists("Object"); });
		reader.join();
		EXPECT_TRUE(seen);
	}
	// Released: another thread can write.
	std::thread writer([] { ClassDB::set_current_api(ClassDB::API_CORE); ClassDB::add_compatibility_class("CdbLockOld", "Object"); });
	writer.join();
	EXPECT_EQ(ClassDB::get_compatibility_class("CdbLockOld"), StringName("Object"));
}

TEST_F(ClassDBRecordTest, UpgradingAReadLockToWriteStopsTheProcess) {
	EXPECT_DEATH(
			{
				ClassDB::Locker::Lock read(ClassDB::Locker::READ);
				ClassDB::Locker::Lock write(ClassDB::Locker::WRITE);
			},
			"Lock can't be upgraded from read to write.");
}

TEST_F(ClassDBRecordTest, DependenciesAndResourceExtensions) {
	ClassDB::register_class<CdbBase>();
	ClassDB::register_class<CdbLeaf>();

	ClassDB::add_class_dependency("CdbBase", "CdbLeaf");
	ClassDB::add_class_dependency("CdbBase", "CdbLeaf");
	EXPECT_EQ(take_conditions(), std::vector<std::string>{ "Method/function failed." });
	List<StringName> dependencies;
	ClassDB::get_class_dependencies("CdbBase", &dependencies);
	EXPECT_EQ(names_of(dependencies), std::vector<std::string>{ "CdbLeaf" });
	ClassDB::add_class_dependency("CdbMissing", "CdbLeaf");
	EXPECT_EQ(take(), std::vector<std::string>{ "Request for nonexistent class 'CdbMissing'." });

	ClassDB::add_resource_base_extension("base", "CdbBase");
	ClassDB::add_resource_base_extension("leaf", "CdbLeaf");
	ClassDB::add_resource_base_extension("obj", "Object");
	ClassDB::add_resource_base_extension("base", "CdbLeaf");
	EXPECT_TRUE(ClassDB::is_resource_extension("base"));
	EXPECT_FALSE(ClassDB::is_resource_extension("nope"));
	EXPECT_EQ(*ClassDB::resource_base_extensions.getptr("base"), StringName("CdbBase"));

	List<String> all;
	ClassDB::get_resource_base_extensions(&all);
	EXPECT_EQ(all.size(), 3);
	// Ancestors and descendants of the type, in registration order.
	List<String> for_middle;
	ClassDB::register_class<CdbMiddle>();
	ClassDB::get_extensions_for_type("CdbMiddle", &for_middle);
	std::vector<std::string> found;
	for (const String &ext : for_middle) {
		found.push_back(U8(ext));
	}
	EXPECT_EQ(found, (std::vector<std::string>{ "base", "leaf", "obj" }));

	EXPECT_TRUE(ClassDB::is_default_array_arg(ClassDB::default_array_arg));
	EXPECT_TRUE(ClassDB::default_array_arg.is_read_only());
	EXPECT_FALSE(ClassDB::is_default_array_arg(Array()));
}

TEST_F(ClassDBRecordTest, CleanupFreesDescriptorsAndClassesRegisterAgain) {
	ClassDB::register_class<CdbBase>();
	const QNType *old_descriptor = &CdbBase::get_qntype_static();
	ASSERT_FALSE(ClassDB::qntype_autorelease_pool.is_empty());
	const uint32_t epoch = ClassDB::get_registration_epoch();

	// A slot already emptied by someone else is reported and skipped.
	static QNType *emptied = nullptr;
	ClassDB::qntype_autorelease_pool.push_back(&emptied);
	ClassDB::cleanup();
	EXPECT_EQ(take(), std::vector<std::string>{ "QNType in autorelease pool was cleaned up before being auto-released. Ignoring." });

	EXPECT_TRUE(ClassDB::classes.is_empty());
	EXPECT_TRUE(ClassDB::qntype_autorelease_pool.is_empty());
	EXPECT_NE(ClassDB::get_registration_epoch(), epoch);
	(void)old_descriptor;

	CdbBase *base = memnew(CdbBase);
	EXPECT_TRUE(ClassDB::class_exists("CdbBase"));
	EXPECT_TRUE(ClassDB::has_method("CdbBase", "get_speed"));
	EXPECT_EQ(base->get_class(), "CdbBase");
	memdelete(base);
	EXPECT_EQ(take(), std::vector<std::string>{});
}

} // namespace

// Tests for Resource: paths and their registration, scene-unique IDs, the "changed" signal, state copying and the ID table.
#include "core/io/resource.h"

#include "core/object/callable_method_pointer.h"
#include "tests/core/io/resource_test_support.h"
#include "tests/core/object/script_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string u8(const String &p_string) {
	return p_string.utf8().get_data();
}

// --- Paths ---

TEST_F(ResourceTest, SetPathRegistersAndCallsTheHook) {
	Ref<Gem> gem;
	gem.instantiate();

	gem->set_path("res://gem.tres");
	EXPECT_EQ(gem->path_changes, 1);
	EXPECT_EQ(ResourceCache::get_ref("res://gem.tres").ptr(), gem.ptr());

	// The same path again changes nothing and does not call the hook.
	gem->set_path("res://gem.tres");
	EXPECT_EQ(gem->path_changes, 1);

	// A new path leaves the old one.
	gem->set_path("res://moved.tres");
	EXPECT_EQ(gem->path_changes, 2);
	EXPECT_FALSE(ResourceCache::has("res://gem.tres"));
	EXPECT_TRUE(ResourceCache::has("res://moved.tres"));

	// The empty path unregisters, then calls the hook.
	gem->set_path("");
	EXPECT_EQ(gem->path_changes, 3);
	EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0);
	capture.expect_none();
}

TEST_F(ResourceTest, AnotherResourceHoldingThePath) {
	Ref<Gem> a;
	a.instantiate();
	Ref<Gem> b;
	b.instantiate();
	a->set_path("res://a.tres");
	b->set_path("res://p.tres");
	const int a_hooks = a->path_changes;

	// Refused: reported, A left without a path and without its former entry, no hook.
	a->set_path("res://p.tres");
	capture.expect_one("set_path", "core/io/resource.cpp", "Method/function failed.", "Another resource is loaded from path 'res://p.tres' (possible cyclic resource inclusion).");
	EXPECT_TRUE(a->get_path().is_empty());
	EXPECT_FALSE(ResourceCache::has("res://a.tres"));
	EXPECT_EQ(a->path_changes, a_hooks);
	EXPECT_EQ(ResourceCache::get_ref("res://p.tres").ptr(), b.ptr());

	// Taken over: B keeps no path and gets no hook call, P names A.
	const int b_hooks = b->path_changes;
	a->set_path("res://p.tres", true);
	capture.expect_none();
	EXPECT_EQ(a->get_path(), "res://p.tres");
	EXPECT_TRUE(b->get_path().is_empty());
	EXPECT_EQ(b->path_changes, b_hooks);
	EXPECT_EQ(ResourceCache::get_ref("res://p.tres").ptr(), a.ptr());

	// Taking over the empty path is a plain unregistration.
	a->set_path("", true);
	EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0);
}

TEST_F(ResourceTest, PathCacheBypassesTheRegistry) {
	Ref<Gem> registered;
	registered.instantiate();
	registered->set_path("res://shared.tres");

	// A second copy loaded without the cache carries the same path; its death must not remove the
	// entry of the registered one.
	{
		Ref<Gem> bypass;
		bypass.instantiate();
		bypass->set_path_cache("res://shared.tres");
		EXPECT_EQ(bypass->get_path(), "res://shared.tres");
		EXPECT_EQ(ResourceCache::get_ref("res://shared.tres").ptr(), registered.ptr());

		Ref<Gem> unlisted;
		unlisted.instantiate();
		unlisted->set_path_cache("res://unlisted.tres");
		EXPECT_FALSE(ResourceCache::has("res://unlisted.tres"));
	}
	EXPECT_EQ(ResourceCache::get_ref("res://shared.tres").ptr(), registered.ptr());
	registered->set_path("");
}

TEST_F(ResourceTest, BuiltIn) {
	struct Case {
		const char *path;
		bool built_in;
	};
	const Case cases[] = {
		{ "", true },
		{ "res://scene.tscn::Gem_1", true },
		{ "local://1", true },
		{ "res://gem.tres", false },
		{ "user://gem.tres", false },
	};
	Ref<Gem> gem;
	gem.instantiate();
	for (const Case &c : cases) {
		SCOPED_TRACE(c.path);
		gem->set_path_cache(c.path);
		EXPECT_EQ(gem->is_built_in(), c.built_in);
	}
}

TEST_F(ResourceTest, TextForm) {
	Ref<Gem> gem;
	gem.instantiate();
	gem->set_path_cache("res://gem.tres");
	const std::string object_text = "<Gem#" + std::to_string((int64_t)gem->get_instance_id()) + ">";
	EXPECT_EQ(u8(gem->to_string()), "(res://gem.tres):" + object_text);
	gem->set_name("Ruby");
	EXPECT_EQ(u8(gem->to_string()), "Ruby (res://gem.tres):" + object_text);
}

// --- Scene-unique IDs ---

TEST_F(ResourceTest, GeneratedIdsUseTheThirtyFourSymbols) {
	Resource::seed_scene_unique_id(0);
	for (int i = 0; i < 200; i++) {
		const String id = Resource::generate_scene_unique_id();
		ASSERT_EQ(id.length(), 5) << u8(id);
		for (int j = 0; j < 5; j++) {
			const char32_t c = id[j];
			EXPECT_TRUE((c >= 'a' && c <= 'y') || (c >= '0' && c <= '8')) << u8(id);
		}
	}
}

TEST_F(ResourceTest, SeededIdsRepeat) {
	const auto three_ids = [](uint32_t p_seed) {
		Resource::seed_scene_unique_id(p_seed);
		std::vector<std::string> ids;
		for (int i = 0; i < 3; i++) {
			ids.push_back(u8(Resource::generate_scene_unique_id()));
		}
		return ids;
	};
	const std::vector<std::string> first = three_ids(1234);
	EXPECT_EQ(three_ids(1234), first);
	EXPECT_NE(three_ids(4321), first);
	EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
	// Back to the clock-seeded sequence for whatever runs next on this thread.
	Resource::seed_scene_unique_id(0);
}

TEST_F(ResourceTest, SceneUniqueIdCharacters) {
	struct Case {
		const char *id;
		bool accepted;
	};
	const Case cases[] = {
		{ "Gem_01", true },
		{ "", true },
		{ "a-b", false },
		{ "caf\xc3\xa9", false },
		{ "two words", false },
	};
	Ref<Gem> gem;
	gem.instantiate();
	for (const Case &c : cases) {
		SCOPED_TRACE(c.id);
		gem->set_scene_unique_id(String::utf8(c.id));
		if (c.accepted) {
			capture.expect_none();
			EXPECT_EQ(gem->get_scene_unique_id(), String::utf8(c.id));
		} else {
			capture.expect_one("set_scene_unique_id", "core/io/resource.cpp", "Condition \"!is_valid\" is true.", "The scene unique ID must contain only letters, numbers, and underscores.");
			EXPECT_EQ(gem->get_scene_unique_id().length(), 5) << "replaced by a generated ID";
		}
	}
}

// --- Changed signal ---

TEST_F(ResourceTest, BlockedChangesEmitOnce) {
	struct Case {
		const char *name;
		int changes_while_blocked;
		int blocks;
		std::vector<std::string> expected;
	};
	const Case cases[] = {
		{ "three changes", 3, 1, { "changed" } },
		{ "no change", 0, 1, {} },
		{ "blocks do not nest", 2, 2, { "changed" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<Gem> gem;
		gem.instantiate();
		for (int i = 0; i < c.blocks; i++) {
			gem->_block_emit_changed();
		}
		for (int i = 0; i < c.changes_while_blocked; i++) {
			gem->set_power(i + 1);
		}
		EXPECT_TRUE(gem->emitted.empty());
		gem->_unblock_emit_changed();
		EXPECT_EQ(gem->emitted, c.expected);
		EXPECT_EQ(gem->get_emit_changed_state(), Resource::EMIT_CHANGED_UNBLOCKED);

		// Unblocked again: every change emits at once.
		gem->emitted.clear();
		gem->set_power(100);
		EXPECT_EQ(gem->emitted, std::vector<std::string>{ "changed" });
	}
}

TEST_F(ResourceTest, SetNameAlwaysEmits) {
	Ref<Gem> gem;
	gem.instantiate();
	gem->set_name("Ruby");
	gem->set_name("Ruby");
	EXPECT_EQ(gem->emitted, (std::vector<std::string>{ "changed", "changed" }));
}

TEST_F(ResourceTest, ConnectChanged) {
	ChangeCounter *counter = memnew(ChangeCounter);
	const Callable callable = callable_mp(counter, &ChangeCounter::on_changed);
	Ref<Gem> gem;
	gem.instantiate();

	// A second plain connection is skipped, not reported as a duplicate.
	gem->connect_changed(callable);
	gem->connect_changed(callable);
	capture.expect_none();
	gem->emit_changed();
	EXPECT_EQ(counter->count, 1);
	gem->disconnect_changed(callable);
	EXPECT_FALSE(gem->is_connected("changed", callable));
	// Disconnecting what is not connected does nothing.
	gem->disconnect_changed(callable);
	capture.expect_none();

	// Reference-counted connections are counted each time: one disconnection leaves one.
	gem->connect_changed(callable, Object::CONNECT_REFERENCE_COUNTED);
	gem->connect_changed(callable, Object::CONNECT_REFERENCE_COUNTED);
	gem->disconnect_changed(callable);
	EXPECT_TRUE(gem->is_connected("changed", callable));
	gem->disconnect_changed(callable);
	EXPECT_FALSE(gem->is_connected("changed", callable));
	capture.expect_none();

	gem.unref();
	memdelete(counter);
}

// --- State ---

TEST_F(ResourceTest, CopyFrom) {
	Ref<Gem> source;
	source.instantiate();
	source->set_power(7);
	source->set_name("Ruby");
	source->set_path("res://source.tres");

	Ref<Gem> target;
	target.instantiate();
	target->set_power(1);
	target->emitted.clear();

	EXPECT_EQ(target->copy_from(Ref<Resource>()), ERR_INVALID_PARAMETER);
	capture.expect_one("copy_from", "core/io/resource.cpp", "Condition \"p_resource.is_null()\" is true. Returning: ERR_INVALID_PARAMETER", "");

	Ref<Pebble> pebble;
	pebble.instantiate();
	EXPECT_EQ(target->copy_from(pebble), ERR_INVALID_PARAMETER);
	capture.expect_none();
	EXPECT_EQ(target->get_power(), 1);
	EXPECT_TRUE(target->emitted.empty());

	// Stored properties are copied, the path is not, and "changed" comes once.
	EXPECT_EQ(target->copy_from(source), OK);
	EXPECT_EQ(target->get_power(), 7);
	EXPECT_EQ(target->get_name(), "Ruby");
	EXPECT_TRUE(target->get_path().is_empty());
	EXPECT_EQ(target->emitted, std::vector<std::string>{ "changed" });
	capture.expect_none();

	source->set_path("");
}

TEST_F(ResourceTest, ScriptOverridableVirtuals) {
	std::vector<std::string> log;
	Ref<FakeScript> script;
	script.instantiate();
	script->log = &log;
	script->add_method("_reset_state", 0);
	script->add_method("_get_rid", 0);
	script->add_method("_set_path_cache", 1);

	Ref<Gem> gem;
	gem.instantiate();
	EXPECT_FALSE(gem->get_rid().is_valid()) << "no script, no extension: an empty RID";

	gem->set_script(script);
	FakeScriptInstance *instance = static_cast<FakeScriptInstance *>(gem->get_script_instance());
	instance->values["_get_rid"] = RID::from_uint64(42);
	log.clear();

	EXPECT_EQ(gem->get_rid().get_id(), 42u);
	gem->reset_state();
	gem->set_path_cache("res://cached.tres");
	EXPECT_EQ(log, (std::vector<std::string>{ "call:_get_rid", "call:_reset_state", "call:_set_path_cache" }));

	// copy_from resets the state before copying; the script is a stored property too, so the
	// source's (none) replaces it.
	log.clear();
	Ref<Gem> source;
	source.instantiate();
	EXPECT_EQ(gem->copy_from(source), OK);
	EXPECT_EQ(log, (std::vector<std::string>{ "call:_reset_state", "instance gone" }));
	EXPECT_EQ(gem->get_script_instance(), nullptr);
}

TEST_F(ResourceTest, PreviewHashFollowsEditsAndSubResources) {
	Ref<Gem> gem;
	gem.instantiate();
	Ref<Gem> sub;
	sub.instantiate();

	const uint32_t bare = gem->hash_edited_version_for_preview();
	gem->set_sub(sub);
	const uint32_t with_sub = gem->hash_edited_version_for_preview();
	EXPECT_NE(with_sub, bare);
	EXPECT_EQ(gem->hash_edited_version_for_preview(), with_sub) << "stable while nothing changes";

	sub->set_edited(true);
	const uint32_t sub_edited = gem->hash_edited_version_for_preview();
	EXPECT_NE(sub_edited, with_sub);

	gem->set_edited(true);
	EXPECT_NE(gem->hash_edited_version_for_preview(), sub_edited);
	gem->set_sub(Ref<Resource>());
}

TEST_F(ResourceTest, TranslationRemappedMembership) {
	Ref<Gem> gem;
	gem.instantiate();
	EXPECT_FALSE(gem->is_translation_remapped());
	gem->set_as_translation_remapped(true);
	gem->set_as_translation_remapped(true);
	EXPECT_TRUE(gem->is_translation_remapped());
	gem->set_as_translation_remapped(false);
	EXPECT_FALSE(gem->is_translation_remapped());
	// A resource that dies while listed leaves the list on its way out.
	gem->set_as_translation_remapped(true);
	gem.unref();
	capture.expect_none();
}

TEST_F(ResourceTest, LocalScene) {
	Ref<Gem> gem;
	gem.instantiate();
	EXPECT_EQ(gem->get_local_scene(), nullptr);
	gem->set_local_to_scene(true);
	EXPECT_TRUE(gem->is_local_to_scene());
	gem->setup_local_to_scene();
	EXPECT_EQ(gem->emitted, std::vector<std::string>{ "setup_local_to_scene_requested" });
}

// --- Resource ID table ---

TEST_F(ResourceTest, IdTablePerReferrer) {
	Ref<Gem> gem;
	gem.instantiate();
	gem->set_path_cache("res://gem.tres");

	EXPECT_TRUE(gem->get_id_for_path("res://unknown.tscn").is_empty());

	gem->set_id_for_path("res://level.tscn", "Gem_1");
	Resource::set_resource_id_for_path("res://level.tscn", "res://other.tres", "Other_2");
	gem->set_id_for_path("res://menu.tscn", "Gem_9");
	EXPECT_EQ(gem->get_id_for_path("res://level.tscn"), "Gem_1");
	EXPECT_EQ(gem->get_id_for_path("res://menu.tscn"), "Gem_9");

	// An empty ID erases only that resource's entry under that referrer.
	gem->set_id_for_path("res://level.tscn", "");
	EXPECT_TRUE(gem->get_id_for_path("res://level.tscn").is_empty());
	EXPECT_EQ(gem->get_id_for_path("res://menu.tscn"), "Gem_9");
	Ref<Gem> other;
	other.instantiate();
	other->set_path_cache("res://other.tres");
	EXPECT_EQ(other->get_id_for_path("res://level.tscn"), "Other_2");

	Resource::set_resource_id_for_path("res://level.tscn", "res://other.tres", "");
	gem->set_id_for_path("res://menu.tscn", "");
}

// --- Internal resource paths ---

TEST_F(ResourceTest, ClearingInternalPathsWalksCyclesOnce) {
	Ref<Gem> owner;
	owner.instantiate();
	owner->set_path("res://owner.tres");
	Ref<Gem> a;
	a.instantiate();
	a->set_path("res://owner.tres::Gem_a");
	Ref<Gem> b;
	b.instantiate();
	b->set_path("local://b");
	Ref<Gem> file;
	file.instantiate();
	file->set_path("res://file.tres");
	Ref<Gem> behind_file;
	behind_file.instantiate();
	behind_file->set_path("res://file.tres::Gem_c");

	// owner -> a -> b -> a: a cycle of internal resources; file is its own file and is not
	// descended into.
	owner->set_sub(a);
	a->set_sub(b);
	b->set_sub(a);
	file->set_sub(behind_file);
	owner->set_meta("extra", file);

	owner->clear_internal_resource_paths();
	EXPECT_EQ(owner->get_path(), "res://owner.tres");
	EXPECT_TRUE(a->get_path().is_empty());
	EXPECT_TRUE(b->get_path().is_empty());
	EXPECT_EQ(file->get_path(), "res://file.tres");
	EXPECT_EQ(behind_file->get_path(), "res://file.tres::Gem_c");

	// Break the cycle so that the resources can die.
	b->set_sub(Ref<Resource>());
	owner->set_path("");
	file->set_path("");
	behind_file->set_path("");
}

} // namespace

TEST_F(ResourceTest, RegisteringAResourceClassOffersResUnderTheBaseName) {
	ClassDB::resource_base_extensions.erase("res");
	ClassDB::register_abstract_class<Pebble>();
	EXPECT_FALSE(ClassDB::is_resource_extension("res"));
	ClassDB::register_class<Gem>();
	const StringName *mapped = ClassDB::resource_base_extensions.getptr("res");
	ASSERT_NE(mapped, nullptr);
	EXPECT_EQ(*mapped, StringName("Resource"));
}

// Tests for Object's life cycle: construction, notifications to each layer, pre-deletion and text form.
#include "core/object/object.h"
#include "core/object/ref_counted.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/object_test_support.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using ObjectTest = FreshObjectDBTest;

TEST_F(ObjectTest, ConstructionDefaults) {
	struct Case {
		bool ref_counted;
	};
	for (const Case c : { Case{ false }, Case{ true } }) {
		SCOPED_TRACE(c.ref_counted);
		Object *obj = c.ref_counted ? memnew(RefCounted) : memnew(Object);
		EXPECT_TRUE(obj->can_translate_messages());
		EXPECT_FALSE(obj->is_blocking_signals());
		EXPECT_FALSE(obj->is_queued_for_deletion());
		EXPECT_FALSE(obj->is_edited());
		EXPECT_EQ(obj->get_edited_version(), 0u);
		EXPECT_EQ(obj->is_ref_counted(), c.ref_counted);
		EXPECT_EQ(obj->get_instance_id().is_ref_counted(), c.ref_counted);
		EXPECT_EQ(obj->get_script_instance(), nullptr);
		EXPECT_FALSE(obj->is_extension_instance());

		obj->set_block_signals(true);
		obj->set_message_translation(false);
		EXPECT_TRUE(obj->is_blocking_signals());
		EXPECT_FALSE(obj->can_translate_messages());
		EXPECT_EQ(obj->is_ref_counted(), c.ref_counted) << "flag writes must not disturb the ancestry bits";
		memdelete(obj);
	}
}

TEST_F(ObjectTest, ClassIdentityFollowsTheDeclarationChain) {
	EventLog log;
	LoggedDerived *obj = memnew(LoggedDerived(&log));
	EXPECT_EQ(obj->get_class(), "LoggedDerived");
	EXPECT_EQ(obj->get_save_class(), "LoggedDerived");
	for (const char *name : { "LoggedDerived", "LoggedBase", "Object" }) {
		EXPECT_TRUE(obj->is_class(name)) << name;
	}
	EXPECT_FALSE(obj->is_class("RefCounted"));
	EXPECT_FALSE(obj->is_class(""));
	EXPECT_TRUE(obj->is_class_ptr(LoggedBase::get_class_ptr_static()));
	EXPECT_TRUE(obj->is_class_ptr(Object::get_class_ptr_static()));
	EXPECT_FALSE(obj->is_class_ptr(RefCounted::get_class_ptr_static()));
	EXPECT_EQ(LoggedDerived::get_qntype_static().get_parent_type(), &LoggedBase::get_qntype_static());
	memdelete(obj);
}

TEST_F(ObjectTest, PostinitializeRunsForwardFromObjectDown) {
	EventLog log;
	LoggedDerived *derived = memnew(LoggedDerived(&log));
	EXPECT_EQ(log, (EventLog{ "base:0", "derived:0:LoggedDerived" }));
	log.clear();
	LoggedSilent *silent = memnew(LoggedSilent(&log));
	EXPECT_EQ(log, (EventLog{ "base:0" })) << "a class without a handler must not repeat its parent's";
	memdelete(derived);
	memdelete(silent);
}

TEST_F(ObjectTest, NotificationOrderAcrossTheLayers) {
	struct Case {
		bool reversed;
		EventLog expected;
	};
	const Case cases[] = {
		{ false, { "base:42", "derived:42:ExtClass", "ext:42", "script:42" } },
		{ true, { "script:42r", "ext:42r", "derived:42:ExtClass", "base:42" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.reversed);
		EventLog log;
		LoggingExtension ext;
		// The record owns its descriptor.
		ext.record.qntype = memnew(QNType(&LoggedDerived::get_qntype_static(), StringName("ExtClass")));
		LoggedDerived *obj = memnew(LoggedDerived(&log));
		obj->_set_extension(&ext.record, &log);
		obj->set_script_instance(memnew(LoggingScriptInstance(&log)));
		log.clear();
		obj->notification(42, c.reversed);
		EXPECT_EQ(log, c.expected);
		memdelete(obj);
	}
}

TEST_F(ObjectTest, LegacyExtensionNotificationOnlyWithoutTheCurrentOne) {
	static EventLog *legacy_log;
	EventLog log;
	legacy_log = &log;
	LoggingExtension ext;
	ext.record.notification_v1 = [](void *, int32_t p_what) { legacy_log->push_back("legacy:" + std::to_string(p_what)); };

	Object *obj = memnew(Object);
	obj->_set_extension(&ext.record, &log);
	obj->notification(7);
	ext.record.notification = nullptr;
	obj->notification(8);
	EXPECT_EQ(log, (EventLog{ "ext:7", "legacy:8" }));
	ext.record.free_instance = nullptr;
	ext.record.untrack_instance = nullptr;
	memdelete(obj);
}

TEST_F(ObjectTest, DeletionSendsPredeleteThenCleanupInReverse) {
	EventLog log;
	LoggedDerived *obj = memnew(LoggedDerived(&log));
	obj->set_script_instance(memnew(LoggingScriptInstance(&log)));
	const ObjectID id = obj->get_instance_id();
	log.clear();
	memdelete(obj);
	// The cleanup notification already sees the native class, and the script goes after it.
	const EventLog expected = {
		"script:1r", "derived:1:LoggedDerived", "base:1",
		"script:3r", "derived:3:LoggedDerived", "base:3",
		"script:destroyed"
	};
	EXPECT_EQ(log, expected);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

TEST_F(ObjectTest, PredeleteWithExtensionUntracksThenFreesAndAnswersAsNativeClass) {
	EventLog log;
	LoggingExtension ext;
	ext.record.qntype = memnew(QNType(&LoggedDerived::get_qntype_static(), StringName("ExtClass")));
	LoggedDerived *obj = memnew(LoggedDerived(&log));
	obj->_set_extension(&ext.record, &log);
	EXPECT_EQ(obj->get_class(), "ExtClass");
	log.clear();
	memdelete(obj);
	const EventLog expected = {
		"ext:1r", "derived:1:ExtClass", "base:1",
		"ext:3r", "derived:3:LoggedDerived", "base:3",
		"ext:untrack:tracking-data", "ext:free:class-data"
	};
	EXPECT_EQ(log, expected);
}

TEST_F(ObjectTest, CancelFreeKeepsTheObjectWhole) {
	EventLog log;
	LoggedBase *obj = memnew(LoggedBase(&log));
	obj->cancel_free_on_predelete = true;
	obj->set_script_instance(memnew(LoggingScriptInstance(&log)));
	const ObjectID id = obj->get_instance_id();
	log.clear();

	EXPECT_FALSE(predelete_handler(obj));
	memdelete(obj); // refused the same way
	EXPECT_EQ(log, (EventLog{ "script:1r", "base:1", "script:1r", "base:1" })) << "no cleanup notification";
	EXPECT_EQ(ObjectDB::get_instance(id), obj);
	EXPECT_NE(obj->get_script_instance(), nullptr);
	EXPECT_EQ(obj->get_class(), "LoggedBase");

	obj->cancel_free_on_predelete = false;
	memdelete(obj);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

TEST_F(ObjectTest, ReplacingTheScriptInstanceDestroysTheOldOne) {
	EventLog log;
	Object *obj = memnew(Object);
	LoggingScriptInstance *first = memnew(LoggingScriptInstance(&log));
	obj->set_script_instance(first);
	obj->set_script_instance(first);
	EXPECT_TRUE(log.empty()) << "attaching the attached instance again changes nothing";
	obj->set_script_instance(memnew(LoggingScriptInstance(&log)));
	EXPECT_EQ(log, (EventLog{ "script:destroyed" }));
	obj->set_script_instance(nullptr);
	EXPECT_EQ(log.size(), 2u);
	memdelete(obj);
}

TEST_F(ObjectTest, TextForm) {
	Object *plain = memnew(Object);
	RefCounted *counted = memnew(RefCounted);
	EXPECT_EQ(plain->to_string(), "<Object#16777216>");
	// The reference-counted flag is the sign bit: 2^63 + (validator 2 << 24) + slot 1, signed.
	EXPECT_EQ(counted->to_string(), "<RefCounted#-9223372036821221375>");

	// A script's text wins only when it says it is valid; then the extension's, then the native one.
	EventLog log;
	LoggingScriptInstance *script = memnew(LoggingScriptInstance(&log));
	plain->set_script_instance(script);
	EXPECT_EQ(plain->to_string(), "<Object#16777216>");
	LoggingExtension ext;
	ext.record.to_string = [](void *, bool *r_valid, String *r_out) {
		*r_valid = true;
		*r_out = "extension text";
	};
	plain->_set_extension(&ext.record, &log);
	EXPECT_EQ(plain->to_string(), "extension text");
	script->text_valid = true;
	EXPECT_EQ(plain->to_string(), "script text");

	memdelete(plain);
	memdelete(counted);
}

// Used by no other test, so its descriptor is created here.
class RacedClass : public Object {
	QNCLASS(RacedClass, Object);
};

TEST_F(ObjectTest, ConcurrentFirstUsesCreateOneDescriptor) {
	constexpr int THREADS = 6;
	const QNType *seen[THREADS] = {};
	std::vector<std::thread> threads;
	for (int i = 0; i < THREADS; i++) {
		threads.emplace_back([&seen, i]() { seen[i] = &RacedClass::get_qntype_static(); });
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	for (const QNType *type : seen) {
		EXPECT_EQ(type, seen[0]);
	}
	EXPECT_EQ(seen[0]->get_name(), "RacedClass");
}

} // namespace

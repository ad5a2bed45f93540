// Tests for instance bindings and for clearing and recreating an object's extension instance.
#include "core/object/object.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/object/object_test_support.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Owners are told apart by token; each token's binding is a distinct address inside `bindings`,
// and every callback logs "<what>:<token index>".
class BindingTest : public FreshObjectDBTest {
protected:
	static inline BindingTest *current = nullptr;
	EventLog log;
	char tokens[8] = {};
	char bindings[8] = {};
	QNExtensionInstanceBindingCallbacks callbacks;

	int index_of(void *p_token) { return int((char *)p_token - tokens); }

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		current = this;
		callbacks.create_callback = [](void *p_token, void *) -> void * {
			const int i = current->index_of(p_token);
			current->log.push_back("create:" + std::to_string(i));
			return &current->bindings[i];
		};
		callbacks.free_callback = [](void *p_token, void *, void *p_binding) {
			const int i = current->index_of(p_token);
			EXPECT_EQ(p_binding, &current->bindings[i]);
			current->log.push_back("free:" + std::to_string(i));
		};
	}
	void TearDown() override {
		current = nullptr;
		FreshObjectDBTest::TearDown();
	}
};

TEST_F(BindingTest, CreatedOnceOnDemand) {
	Object *obj = memnew(Object);
	EXPECT_EQ(obj->get_instance_binding(&tokens[0], nullptr), nullptr) << "no callbacks, no binding";
	EXPECT_FALSE(obj->has_instance_binding(&tokens[0]));

	EXPECT_EQ(obj->get_instance_binding(&tokens[0], &callbacks), &bindings[0]);
	EXPECT_EQ(obj->get_instance_binding(&tokens[0], &callbacks), &bindings[0]);
	EXPECT_EQ(obj->get_instance_binding(&tokens[0], nullptr), &bindings[0]);
	EXPECT_TRUE(obj->has_instance_binding(&tokens[0]));
	EXPECT_EQ(log, (EventLog{ "create:0" }));
	memdelete(obj);
}

TEST_F(BindingTest, FreeingMovesLaterOwnersDownAndTheDestructorFreesTheRest) {
	Object *obj = memnew(Object);
	// Five owners take the array through capacities 1, 2, 4 and 8.
	for (int i = 0; i < 5; i++) {
		obj->get_instance_binding(&tokens[i], &callbacks);
	}
	log.clear();

	obj->free_instance_binding(&tokens[1]);
	EXPECT_EQ(log, (EventLog{ "free:1" }));
	EXPECT_FALSE(obj->has_instance_binding(&tokens[1]));
	for (int i : { 0, 2, 3, 4 }) {
		EXPECT_EQ(obj->get_instance_binding(&tokens[i], nullptr), &bindings[i]) << i;
	}

	obj->free_instance_binding(&tokens[6]); // an owner without a binding
	EXPECT_EQ(log.size(), 1u);

	log.clear();
	memdelete(obj);
	EXPECT_EQ(log, (EventLog{ "free:0", "free:2", "free:3", "free:4" }));
}

TEST_F(BindingTest, NullFromCreateStillMakesAnEntry) {
	callbacks.create_callback = [](void *, void *) -> void * { return nullptr; };
	callbacks.free_callback = nullptr;
	Object *obj = memnew(Object);
	EXPECT_EQ(obj->get_instance_binding(&tokens[0], &callbacks), nullptr);
	EXPECT_TRUE(obj->has_instance_binding(&tokens[0]));
	memdelete(obj);
}

TEST_F(BindingTest, SetInstanceBindingRefusesATakenFirstEntry) {
	Object *obj = memnew(Object);
	obj->set_instance_binding(&tokens[0], &bindings[0], &callbacks);
	EXPECT_TRUE(log.empty()) << "setting a binding never calls create";

	ReportCapture catcher;
	obj->set_instance_binding(&tokens[1], &bindings[1], &callbacks);
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Condition \"_instance_bindings != nullptr && _instance_bindings[0].binding != nullptr\" is true.");
	EXPECT_EQ(obj->get_instance_binding(&tokens[0], nullptr), &bindings[0]);
	EXPECT_FALSE(obj->has_instance_binding(&tokens[1]));

	// The entry set this way grows like any other.
	EXPECT_EQ(obj->get_instance_binding(&tokens[2], &callbacks), &bindings[2]);
	memdelete(obj);
	EXPECT_EQ(log, (EventLog{ "create:2", "free:0", "free:2" }));
}

class ExtensionReloadTest : public BindingTest {
protected:
	LoggingExtension ext;
	QNType *ext_type = nullptr;

	void SetUp() override {
		BindingTest::SetUp();
		ext_type = memnew(QNType(&LoggedBase::get_qntype_static(), StringName("ExtClass")));
		ext.record.qntype = ext_type;
	}
	// The record owns ext_type and frees it.
};

TEST_F(ExtensionReloadTest, ClearingLeavesTheNearestEngineClassAndABlankFirstEntry) {
	LoggedBase *obj = memnew(LoggedBase(&log));
	obj->_set_extension(&ext.record, &log);
	obj->set_instance_binding(&tokens[0], &bindings[0], &callbacks);
	obj->get_instance_binding(&tokens[1], &callbacks);
	void *cached_virtual = (void *)0x1234;
	obj->_track_virtual_method(&cached_virtual);
	EXPECT_EQ(obj->get_class(), "ExtClass");
	log.clear();

	obj->clear_internal_extension();
	EXPECT_EQ(log, (EventLog{ "ext:free:class-data", "free:0" }));
	EXPECT_FALSE(obj->is_extension_instance());
	EXPECT_EQ(obj->get_extension_instance(), nullptr);
	EXPECT_EQ(obj->get_class(), "LoggedBase");
	EXPECT_EQ(cached_virtual, nullptr) << "no entry point of the unloaded library may survive";
	EXPECT_FALSE(obj->has_instance_binding(&tokens[0]));
	EXPECT_TRUE(obj->has_instance_binding(&tokens[1]));

	ReportCapture catcher;
	obj->clear_internal_extension();
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Parameter \"_extension\" is null.");

	log.clear();
	memdelete(obj);
	EXPECT_EQ(log, (EventLog{ "base:1", "base:3", "free:1" })) << "the blank entry has no free callback left";
}

TEST_F(ExtensionReloadTest, ResetRecreatesTheInstanceOrReportsWhy) {
	static EventLog *recreated_into;
	recreated_into = &log;
	LoggedBase *obj = memnew(LoggedBase(&log));

	ReportCapture catcher;
	obj->reset_internal_extension(nullptr);
	EXPECT_TRUE(catcher.reports.empty()) << "no record: nothing to do";

	obj->reset_internal_extension(&ext.record);
	ASSERT_EQ(catcher.reports.size(), 1u);
	EXPECT_EQ(catcher.reports[0].error, "Parameter \"_extension_instance\" is null.");
	EXPECT_EQ(catcher.reports[0].message, "Unable to recreate QNExtension instance - does this extension support hot reloading?");
	EXPECT_FALSE(obj->is_extension_instance());

	ext.record.recreate_instance = [](void *p_userdata, Object *) -> void * {
		recreated_into->push_back(std::string("recreate:") + (const char *)p_userdata);
		return recreated_into;
	};
	obj->reset_internal_extension(&ext.record);
	EXPECT_TRUE(obj->is_extension_instance());
	EXPECT_EQ(obj->get_extension_instance(), &log);
	EXPECT_EQ(obj->get_class(), "ExtClass");

	obj->reset_internal_extension(&ext.record);
	ASSERT_EQ(catcher.reports.size(), 2u);
	EXPECT_EQ(catcher.reports[1].error, "Condition \"_extension != nullptr\" is true.");
	EXPECT_EQ(std::count(log.begin(), log.end(), "recreate:class-data"), 1);
	memdelete(obj);
}

} // namespace

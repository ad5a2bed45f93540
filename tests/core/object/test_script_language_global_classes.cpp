// Tests for the script server's registry of global script classes.
#include "core/object/script_language.h"

#include "core/config/project_settings.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/script_language_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char *const FILE_NAME = "core/object/script_language.cpp";

using GlobalClassTest = quarn_test::ScriptServerTest;

void add(const char *p_class, const char *p_base, const char *p_path = "", bool p_abstract = false, bool p_tool = false) {
	ScriptServer::add_global_class(p_class, p_base, "QS", p_path[0] ? String(p_path) : "res://" + String(p_class).to_lower() + ".qs", p_abstract, p_tool);
}

std::vector<std::string> names(const List<StringName> &p_list) {
	std::vector<std::string> out;
	for (const StringName &name : p_list) {
		out.push_back(String(name).utf8().get_data());
	}
	return out;
}

std::vector<std::string> inheriters(const char *p_base, bool p_indirect = false) {
	List<StringName> list;
	if (p_indirect) {
		ScriptServer::get_indirect_inheriters_list(p_base, &list);
	} else {
		ScriptServer::get_inheriters_list(p_base, &list);
	}
	return names(list);
}

TEST_F(GlobalClassTest, CyclesAreRefused) {
	ReportCapture capture;
	add("A", "A");
	capture.expect_one("add_global_class", FILE_NAME, "Condition \"p_class == p_base || (global_classes.has(p_base) && get_global_class_native_base(p_base) == p_class)\" is true.", "Cyclic inheritance in script class.");
	EXPECT_FALSE(ScriptServer::is_global_class("A"));

	// B extends the unregistered A: adding A on top of B closes the loop.
	add("B", "A");
	add("A", "B");
	capture.expect_one("add_global_class", FILE_NAME, "Condition \"p_class == p_base || (global_classes.has(p_base) && get_global_class_native_base(p_base) == p_class)\" is true.", "Cyclic inheritance in script class.");
	EXPECT_FALSE(ScriptServer::is_global_class("A"));
}

TEST_F(GlobalClassTest, AnUpdateThatClosesALoopLeavesTheWalksBounded) {
	add("A", "Node");
	add("B", "A");
	// Accepted: the check only sees loops through classes not yet registered.
	add("A", "B", "res://moved.qs");
	ReportCapture capture;
	EXPECT_EQ(ScriptServer::get_global_class_native_base("A"), StringName());
	EXPECT_EQ(inheriters("A", true), (std::vector<std::string>{ "B", "A" }));
	capture.expect_none();
}

TEST_F(GlobalClassTest, UpdatesKeepFlagsUnlessBasePathOrLanguageChange) {
	add("A", "Node", "res://a.qs", true, true);
	add("A", "Node", "res://a.qs", false, false);
	EXPECT_TRUE(ScriptServer::is_global_class_abstract("A"));
	EXPECT_TRUE(ScriptServer::is_global_class_tool("A"));
	add("A", "Node", "res://moved.qs", false, false);
	EXPECT_FALSE(ScriptServer::is_global_class_abstract("A"));
	EXPECT_EQ(ScriptServer::get_global_class_path("A"), "res://moved.qs");
	EXPECT_EQ(ScriptServer::get_global_class_language("A"), StringName("QS"));
	EXPECT_EQ(ScriptServer::get_global_class_base("A"), StringName("Node"));
}

TEST_F(GlobalClassTest, NativeBaseTable) {
	add("Direct", "Node");
	add("L1", "Sprite");
	add("L2", "L1");
	add("L3", "L2");
	add("Rootless", "");
	struct Case {
		const char *name;
		const char *native;
	} cases[] = { { "Direct", "Node" }, { "L3", "Sprite" }, { "Rootless", "" } };
	for (const Case &c : cases) {
		EXPECT_EQ(ScriptServer::get_global_class_native_base(c.name), StringName(c.native)) << c.name;
	}
}

TEST_F(GlobalClassTest, QueriesOfUnknownClassesReportTheirFallback) {
	ReportCapture capture;
	EXPECT_EQ(ScriptServer::get_global_class_language("Missing"), StringName());
	EXPECT_EQ(ScriptServer::get_global_class_path("Missing"), String());
	EXPECT_EQ(ScriptServer::get_global_class_base("Missing"), StringName());
	EXPECT_EQ(ScriptServer::get_global_class_native_base("Missing"), StringName());
	EXPECT_FALSE(ScriptServer::is_global_class_abstract("Missing"));
	EXPECT_FALSE(ScriptServer::is_global_class_tool("Missing"));
	capture.expect({
			{ "get_global_class_language", FILE_NAME, "Condition \"!global_classes.has(p_class)\" is true. Returning: StringName()", "" },
			{ "get_global_class_path", FILE_NAME, "Condition \"!global_classes.has(p_class)\" is true. Returning: String()", "" },
			{ "get_global_class_base", FILE_NAME, "Condition \"!global_classes.has(p_class)\" is true. Returning: String()", "" },
			{ "get_global_class_native_base", FILE_NAME, "Condition \"!global_classes.has(p_class)\" is true. Returning: String()", "" },
			{ "is_global_class_abstract", FILE_NAME, "Condition \"!global_classes.has(p_class)\" is true. Returning: false", "" },
			{ "is_global_class_tool", FILE_NAME, "Condition \"!global_classes.has(p_class)\" is true. Returning: false", "" },
	});
	// Neither the membership test nor removals report.
	EXPECT_FALSE(ScriptServer::is_global_class("Missing"));
	ScriptServer::remove_global_class("Missing");
	ScriptServer::remove_global_class_by_path("res://missing.qs");
	capture.expect_none();
}

TEST_F(GlobalClassTest, InheritersAreSortedAndCachedUntilAChange) {
	add("b", "Node");
	add("C", "Node");
	add("A", "Node");
	add("D", "C");
	add("E", "D");
	EXPECT_EQ(inheriters("Node"), (std::vector<std::string>{ "A", "C", "b" }));
	EXPECT_EQ(inheriters("Nobody"), std::vector<std::string>{});
	EXPECT_EQ(inheriters("Node", true), (std::vector<std::string>{ "A", "C", "D", "E", "b" }));
	ScriptServer::remove_global_class("C");
	EXPECT_EQ(inheriters("Node"), (std::vector<std::string>{ "A", "b" }));
	// The list passed in keeps what it held.
	List<StringName> list;
	list.push_back("kept");
	ScriptServer::get_inheriters_list("C", &list);
	EXPECT_EQ(names(list), (std::vector<std::string>{ "kept", "D" }));
}

TEST_F(GlobalClassTest, ClassListSortsOnlyTheAppendedNames) {
	LocalVector<StringName> list;
	ScriptServer::get_global_class_list(list);
	EXPECT_TRUE(list.is_empty());
	add("Zed", "Node");
	add("alpha", "Node");
	add("Beta", "Node");
	list.push_back("zz");
	ScriptServer::get_global_class_list(list);
	std::vector<std::string> got;
	for (const StringName &name : list) {
		got.push_back(String(name).utf8().get_data());
	}
	EXPECT_EQ(got, (std::vector<std::string>{ "zz", "Beta", "Zed", "alpha" }));
}

TEST_F(GlobalClassTest, RemovalByPathTakesTheFirstAddedOnly) {
	add("First", "Node", "res://shared.qs");
	add("Second", "Node", "res://shared.qs");
	ScriptServer::remove_global_class_by_path("res://shared.qs");
	EXPECT_FALSE(ScriptServer::is_global_class("First"));
	EXPECT_TRUE(ScriptServer::is_global_class("Second"));
}

TEST_F(GlobalClassTest, StartUpImportsTheLegacySettingAndSkipsIncompleteEntries) {
	ProjectSettings *settings = memnew(ProjectSettings);
	Dictionary complete;
	complete["class"] = "Legacy";
	complete["language"] = "QS";
	complete["path"] = "res://legacy.qs";
	complete["base"] = "Node";
	complete["is_abstract"] = true;
	complete["is_tool"] = false;
	Dictionary incomplete = complete.duplicate(false);
	incomplete["class"] = "NoTool";
	incomplete.erase("is_tool");
	Array list;
	list.push_back(complete);
	list.push_back(incomplete);
	list.push_back(5); // Not a dictionary.
	settings->set_setting("_global_script_classes", list);

	ScriptServer::init_languages();
	EXPECT_TRUE(ScriptServer::is_global_class("Legacy"));
	EXPECT_TRUE(ScriptServer::is_global_class_abstract("Legacy"));
	EXPECT_FALSE(ScriptServer::is_global_class("NoTool"));
	EXPECT_FALSE(settings->has_setting("_global_script_classes"));
	ScriptServer::finish_languages();
	// Finishing clears the registry.
	EXPECT_FALSE(ScriptServer::is_global_class("Legacy"));
	memdelete(settings);
}

} // namespace

// Test support: a script language whose identity, stack and variables a test sets, which counts
// the server's calls, and a fixture that leaves the script server as it found it.
#pragma once

#include "core/object/script_language.h"

#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

// Reaches the script server's per-thread state, which no public call can reset once the
// languages are finished.
class ScriptServerTestAccess {
public:
	static void set_thread_entered(bool p_entered) { ScriptServer::thread_entered = p_entered; }
};

namespace quarn_test {

// Every required operation answers a neutral value; the life-cycle and thread calls are counted.
class TestLanguage : public ScriptLanguage {
public:
	String name;
	String extension;
	String type;
	Vector<StackInfo> stack;
	// Variables as (name, value) lists; the backtrace tests make the value lists shorter or longer.
	List<String> global_names;
	List<Variant> global_values;
	List<String> local_names;
	List<Variant> local_values;
	List<String> member_names;
	List<Variant> member_values;

	std::atomic<int> init_calls = 0;
	std::atomic<int> finish_calls = 0;
	std::atomic<int> thread_enter_calls = 0;
	std::atomic<int> thread_exit_calls = 0;
	// Levels asked for locals and members, in order.
	Vector<int> local_levels;
	Vector<int> member_levels;

	TestLanguage(const String &p_name, const String &p_extension, const String &p_type) :
			name(p_name), extension(p_extension), type(p_type) {}
	// A language whose three names all derive from one tag.
	explicit TestLanguage(const String &p_tag) :
			TestLanguage(p_tag + "Lang", p_tag.to_lower(), p_tag + "Script") {}

	String get_name() const override { return name; }
	void init() override { init_calls++; }
	String get_type() const override { return type; }
	String get_extension() const override { return extension; }
	void finish() override { finish_calls++; }
	Vector<String> get_reserved_words() const override { return Vector<String>(); }
	bool is_control_flow_keyword(const String &) const override { return false; }
	Vector<String> get_comment_delimiters() const override { return Vector<String>(); }
	Vector<String> get_doc_comment_delimiters() const override { return Vector<String>(); }
	Vector<String> get_string_delimiters() const override { return Vector<String>(); }
	bool validate(const String &, const String &, List<String> *, List<ScriptError> *, List<Warning> *, HashSet<int> *) const override { return true; }
	Script *create_script() const override { return nullptr; }
	bool supports_builtin_mode() const override { return false; }
	int find_function(const String &, const String &) const override { return -1; }
	String make_function(const String &, const String &, const PackedStringArray &) const override { return String(); }
	void auto_indent_code(String &, int, int) const override {}
	void add_global_constant(const StringName &, const Variant &) override {}
	void thread_enter() override { thread_enter_calls++; }
	void thread_exit() override { thread_exit_calls++; }
	String debug_get_error() const override { return String(); }
	int debug_get_stack_level_count() const override { return stack.size(); }
	int debug_get_stack_level_line(int) const override { return 0; }
	String debug_get_stack_level_function(int) const override { return String(); }
	String debug_get_stack_level_source(int) const override { return String(); }
	void debug_get_stack_level_locals(int p_level, List<String> *p_locals, List<Variant> *p_values, int, int) override {
		local_levels.push_back(p_level);
		*p_locals = local_names;
		*p_values = local_values;
	}
	void debug_get_stack_level_members(int p_level, List<String> *p_members, List<Variant> *p_values, int, int) override {
		member_levels.push_back(p_level);
		*p_members = member_names;
		*p_values = member_values;
	}
	void debug_get_globals(List<String> *p_globals, List<Variant> *p_values, int, int) override {
		*p_globals = global_names;
		*p_values = global_values;
	}
	String debug_parse_stack_level_expression(int, const String &, int, int) override { return String(); }
	Vector<StackInfo> debug_get_current_stack_info() override { return stack; }
	void reload_all_scripts() override {}
	void reload_scripts(const Array &, bool) override {}
	void reload_tool_script(const Ref<Script> &, bool) override {}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back(extension); }
	void get_public_functions(List<MethodInfo> *) const override {}
	void get_public_constants(List<Pair<String, Variant>> *) const override {}
	void get_public_annotations(List<MethodInfo> *) const override {}
	void profiling_start() override {}
	void profiling_stop() override {}
	void profiling_set_save_native_calls(bool) override {}
	int profiling_get_accumulated_data(ProfilingInfo *, int) override { return 0; }
	int profiling_get_frame_data(ProfilingInfo *, int) override { return 0; }
};

// Unregisters every language a test registered and leaves the languages not ready.
class ScriptServerTest : public FreshObjectDBTest {
protected:
	Vector<TestLanguage *> owned;

	// A new language, registered; the fixture deletes it.
	TestLanguage *add_language(const String &p_tag) {
		TestLanguage *language = memnew(TestLanguage(p_tag));
		owned.push_back(language);
		EXPECT_EQ(ScriptServer::register_language(language), OK);
		return language;
	}

	void TearDown() override {
		if (ScriptServer::are_languages_initialized()) {
			ScriptServer::thread_exit();
			ScriptServer::finish_languages();
		}
		ScriptServerTestAccess::set_thread_entered(false);
		for (TestLanguage *language : owned) {
			ScriptServer::unregister_language(language);
			memdelete(language);
		}
		owned.clear();
		ScriptServer::global_classes_clear();
		FreshObjectDBTest::TearDown();
	}
};

} // namespace quarn_test

// ScriptLanguage, the interface every script language implements, and ScriptServer, the registry of languages and global script classes.
#pragma once

#include "core/error/error_list.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/pair.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"

class Resource;
class Script;
class ScriptBacktrace;
class ScriptInstance;

// One language's view of the editor and debugger: identity and life cycle, editing support,
// global constants, threads, debugging, reloading, public functions and profiling.
//
// One object per language is registered with ScriptServer, which calls init, thread_enter,
// thread_exit, frame and finish on it. Operations a language does not support answer
// ERR_UNAVAILABLE or an empty result through the defaults below.
class ScriptLanguage : public Object {
	QNCLASS(ScriptLanguage, Object);

protected:
	static void _bind_methods();

public:
	enum ScriptNameCasing {
		SCRIPT_NAME_CASING_AUTO,
		SCRIPT_NAME_CASING_PASCAL_CASE,
		SCRIPT_NAME_CASING_SNAKE_CASE,
		SCRIPT_NAME_CASING_KEBAB_CASE,
		SCRIPT_NAME_CASING_CAMEL_CASE,
	};

	enum CodeCompletionKind {
		CODE_COMPLETION_KIND_CLASS,
		CODE_COMPLETION_KIND_FUNCTION,
		CODE_COMPLETION_KIND_SIGNAL,
		CODE_COMPLETION_KIND_VARIABLE,
		CODE_COMPLETION_KIND_MEMBER,
		CODE_COMPLETION_KIND_ENUM,
		CODE_COMPLETION_KIND_CONSTANT,
		CODE_COMPLETION_KIND_NODE_PATH,
		CODE_COMPLETION_KIND_FILE_PATH,
		CODE_COMPLETION_KIND_PLAIN_TEXT,
		CODE_COMPLETION_KIND_MAX,
	};

	// A lower value ranks first.
	enum CodeCompletionLocation {
		LOCATION_LOCAL = 0,
		LOCATION_PARENT_MASK = 1 << 8,
		LOCATION_OTHER_USER_CODE = 1 << 9,
		LOCATION_OTHER = 1 << 10,
	};

	enum TemplateLocation {
		TEMPLATE_BUILT_IN,
		TEMPLATE_EDITOR,
		TEMPLATE_PROJECT,
	};

	// One script template offered for new scripts.
	struct ScriptTemplate {
		String inherit = "Object";
		String name;
		String description;
		String content;
		int id = 0;
		TemplateLocation origin = TEMPLATE_BUILT_IN;
	};

	// One validation error.
	struct ScriptError {
		String path;
		int line = -1;
		int column = -1;
		String message;
	};

	// One validation warning.
	struct Warning {
		int start_line = -1;
		int end_line = -1;
		int code = 0;
		String string_code;
		String message;
	};

	enum LookupResultType {
		LOOKUP_RESULT_SCRIPT_LOCATION,
		LOOKUP_RESULT_CLASS,
		LOOKUP_RESULT_CLASS_CONSTANT,
		LOOKUP_RESULT_CLASS_PROPERTY,
		LOOKUP_RESULT_CLASS_METHOD,
		LOOKUP_RESULT_CLASS_SIGNAL,
		LOOKUP_RESULT_CLASS_ENUM,
		LOOKUP_RESULT_CLASS_TBD_GLOBALSCOPE,
		LOOKUP_RESULT_CLASS_ANNOTATION,
		LOOKUP_RESULT_LOCAL_CONSTANT,
		LOOKUP_RESULT_LOCAL_VARIABLE,
		LOOKUP_RESULT_MAX,
	};

	// Where a looked-up symbol is defined.
	struct LookupResult {
		LookupResultType type = LOOKUP_RESULT_SCRIPT_LOCATION;
		String class_name;
		String class_member;
		String class_path;
		int location = -1;
		String description;
		bool is_deprecated = false;
		String deprecated_message;
		bool is_experimental = false;
		String experimental_message;
		Variant value;
	};

	// One profiling row per function. The fifth time is the language's own to fill.
	struct ProfilingInfo {
		StringName signature;
		uint64_t call_count = 0;
		uint64_t total_time = 0;
		uint64_t self_time = 0;
		uint64_t internal_time = 0;
	};

	// One frame of a script call stack.
	struct StackInfo {
		String file;
		String func;
		int line = 0;
	};

	// One code-completion option and its cached ranking key.
	//
	// Whoever fills `matches` sets `matches_changed`; get_option_characteristics then recomputes
	// the key once. Smaller keys rank first, element by element.
	struct CodeCompletionOption {
		CodeCompletionKind kind = CODE_COMPLETION_KIND_PLAIN_TEXT;
		String display;
		String insert_text;
		Color font_color;
		Ref<Resource> icon;
		Variant default_value;
		// Segments (start, length) of `display` that matched the typed text, in order.
		Vector<Pair<int, int>> matches;
		bool matches_changed = true;
		int location = LOCATION_OTHER;
		String theme_color_name;

	private:
		Array characteristics;

	public:
		// The ranking key against the typed text, recomputed only after `matches` changed.
		Array get_option_characteristics(const String &p_base);
		// The key as last computed; warns when `matches` changed since.
		Array get_option_cached_characteristics() const;
		void clear_characteristics();

		// True when this option sorts before p_other in the completion list.
		bool operator<(const CodeCompletionOption &p_other) const;

		CodeCompletionOption();
		CodeCompletionOption(const CodeCompletionOption &p_other);
		CodeCompletionOption &operator=(const CodeCompletionOption &p_other);
		~CodeCompletionOption();
	};

	// 1. Identity and life cycle.
	virtual String get_name() const = 0;
	virtual void init() = 0;
	virtual String get_type() const = 0;
	virtual String get_extension() const = 0;
	virtual void finish() = 0;

	// 2. Editing support.
	virtual Vector<String> get_reserved_words() const = 0;
	virtual bool is_control_flow_keyword(const String &p_keyword) const = 0;
	virtual Vector<String> get_comment_delimiters() const = 0;
	virtual Vector<String> get_doc_comment_delimiters() const = 0;
	virtual Vector<String> get_string_delimiters() const = 0;
	virtual Ref<Script> make_template(const String &p_template, const String &p_class_name, const String &p_base_class_name) const;
	virtual Vector<ScriptTemplate> get_built_in_templates(const StringName & /*p_object*/) { return Vector<ScriptTemplate>(); }
	virtual bool is_using_templates() { return false; }
	virtual bool validate(const String &p_script, const String &p_path = "", List<String> *r_functions = nullptr, List<ScriptError> *r_errors = nullptr, List<Warning> *r_warnings = nullptr, HashSet<int> *r_safe_lines = nullptr) const = 0;
	virtual String validate_path(const String & /*p_path*/) const { return String(); }
	virtual Script *create_script() const = 0;
	virtual bool supports_builtin_mode() const = 0;
	virtual bool supports_documentation() const { return false; }
	virtual bool can_inherit_from_file() const { return false; }
	virtual int find_function(const String &p_function, const String &p_code) const = 0;
	virtual String make_function(const String &p_class, const String &p_name, const PackedStringArray &p_args) const = 0;
	virtual bool can_make_function() const { return true; }
	virtual Error open_in_external_editor(const Ref<Script> & /*p_script*/, int  /*p_line*/, int  /*p_col*/) { return ERR_UNAVAILABLE; }
	virtual bool overrides_external_editor() { return false; }
	virtual ScriptNameCasing preferred_file_name_casing() const { return SCRIPT_NAME_CASING_SNAKE_CASE; }
	virtual Error complete_code(const String & /*p_code*/, const String & /*p_path*/, Object * /*p_owner*/, List<CodeCompletionOption> * /*r_options*/, bool & /*r_force*/, String & /*r_call_hint*/) { return ERR_UNAVAILABLE; }
	virtual Error lookup_code(const String & /*p_code*/, const String & /*p_symbol*/, const String & /*p_path*/, Object * /*p_owner*/, LookupResult & /*r_result*/) { return ERR_UNAVAILABLE; }
	virtual void auto_indent_code(String &p_code, int p_from_line, int p_to_line) const = 0;

	// 3. Global constants.
	virtual void add_global_constant(const StringName &p_variable, const Variant &p_value) = 0;
	virtual void add_named_global_constant(const StringName & /*p_name*/, const Variant & /*p_value*/) {}
	virtual void remove_named_global_constant(const StringName & /*p_name*/) {}

	// 4. Threads: called on the thread concerned, between init and finish.
	virtual void thread_enter() {}
	virtual void thread_exit() {}

	// 5. Debugging.
	virtual String debug_get_error() const = 0;
	virtual int debug_get_stack_level_count() const = 0;
	virtual int debug_get_stack_level_line(int p_level) const = 0;
	virtual String debug_get_stack_level_function(int p_level) const = 0;
	virtual String debug_get_stack_level_source(int p_level) const = 0;
	virtual void debug_get_stack_level_locals(int p_level, List<String> *p_locals, List<Variant> *p_values, int p_max_subitems = -1, int p_max_depth = -1) = 0;
	virtual void debug_get_stack_level_members(int p_level, List<String> *p_members, List<Variant> *p_values, int p_max_subitems = -1, int p_max_depth = -1) = 0;
	virtual ScriptInstance *debug_get_stack_level_instance(int  /*p_level*/) { return nullptr; }
	virtual void debug_get_globals(List<String> *p_globals, List<Variant> *p_values, int p_max_subitems = -1, int p_max_depth = -1) = 0;
	virtual String debug_parse_stack_level_expression(int p_level, const String &p_expression, int p_max_subitems = -1, int p_max_depth = -1) = 0;
	// Most recent call first.
	virtual Vector<StackInfo> debug_get_current_stack_info() { return Vector<StackInfo>(); }

	// 6. Reloading.
	virtual void reload_all_scripts() = 0;
	virtual void reload_scripts(const Array &p_scripts, bool p_soft_reload) = 0;
	virtual void reload_tool_script(const Ref<Script> &p_script, bool p_soft_reload) = 0;

	// 7. Public functions, constants and annotations.
	virtual void get_recognized_extensions(List<String> *p_extensions) const = 0;
	virtual void get_public_functions(List<MethodInfo> *p_functions) const = 0;
	virtual void get_public_constants(List<Pair<String, Variant>> *p_constants) const = 0;
	virtual void get_public_annotations(List<MethodInfo> *p_annotations) const = 0;

	// 8. Profiling.
	virtual void profiling_start() = 0;
	virtual void profiling_stop() = 0;
	virtual void profiling_set_save_native_calls(bool p_enable) = 0;
	virtual int profiling_get_accumulated_data(ProfilingInfo *p_info_arr, int p_info_max) = 0;
	virtual int profiling_get_frame_data(ProfilingInfo *p_info_arr, int p_info_max) = 0;

	// 9. Once per main-loop iteration.
	virtual void frame() {}

	// 10. Global classes.
	virtual bool handles_global_class_type(const String & /*p_type*/) const { return false; }
	virtual String get_global_class_name(const String & /*p_path*/, String * /*r_base_type*/ = nullptr, String * /*r_icon_path*/ = nullptr, bool * /*r_is_abstract*/ = nullptr, bool * /*r_is_tool*/ = nullptr) const { return String(); }

	// Appends the builtin value type names that every language's highlighter colours as types.
	static void get_core_type_words(List<String> *p_core_type_words);

	virtual ~ScriptLanguage() {}
};

VARIANT_ENUM_CAST(ScriptLanguage::ScriptNameCasing);

// The process-wide registry of script languages (at most MAX_LANGUAGES) and of global script
// classes. Everything is static; there is no instance.
//
// Languages register before or after init_languages; only in the ready phase (between
// init_languages and finish_languages) do they get init at registration, and only then do threads
// enter them. The server does not own the languages: whoever registers one unregisters and
// deletes it.
class ScriptServer {
public:
	enum {
		MAX_LANGUAGES = 16
	};

	// One global script class: a script class declared under a project-wide name.
	struct GlobalClassRecord {
		StringName language;
		String path;
		StringName base;
		bool is_abstract = false;
		bool is_tool = false;
	};

private:
	static ScriptLanguage *_languages[MAX_LANGUAGES];
	static int _language_count;
	static bool languages_ready;
	static Mutex languages_mutex;
	static bool scripting_enabled;
	static bool reload_scripts_on_save;
	static thread_local bool thread_entered;

	static HashMap<StringName, GlobalClassRecord> global_classes;
	static HashMap<StringName, Vector<StringName>> inheriters_cache;
	static bool inheriters_cache_dirty;

	// The registered languages in table order, copied under the lock, so callers can call them
	// without holding it while unregister_language moves slots.
	static LocalVector<ScriptLanguage *> _snapshot_languages();
	// Takes one entry of a stored class list; entries missing a key are skipped silently.
	static void _add_global_class_from_entry(const Variant &p_entry);
	static void _get_indirect_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes, HashSet<StringName> &r_visited);

	friend class ScriptServerTestAccess;

public:
	static void set_scripting_enabled(bool p_enabled) { scripting_enabled = p_enabled; }
	static bool is_scripting_enabled() { return scripting_enabled; }
	static void set_reload_scripts_on_save(bool p_enable) { reload_scripts_on_save = p_enable; }
	static bool is_reload_scripts_on_save_enabled() { return reload_scripts_on_save; }

	// The number of registered languages, read under the lock. A walk that goes on to call
	// get_language must expect a null answer when a language was unregistered meanwhile; a walk
	// that calls the languages uses for_each_language, which holds the lock.
	static int get_language_count();
	static ScriptLanguage *get_language(int p_idx);
	static ScriptLanguage *get_language_for_extension(const String &p_extension);
	static Error register_language(ScriptLanguage *p_language);
	static Error unregister_language(const ScriptLanguage *p_language);

	// Calls p_func(language, userdata) for every registered language in table order, under the
	// languages lock, so no language can be unregistered while it is called. The callback may
	// call back into the server (the lock is recursive) but must not block on another thread that
	// takes it.
	static void for_each_language(void (*p_func)(ScriptLanguage *p_language, void *p_userdata), void *p_userdata);

	static void init_languages();
	static void finish_languages();
	static bool are_languages_initialized();

	// The calling thread enters (leaves) every language once, in the ready phase only.
	static void thread_enter();
	static void thread_exit();
	static bool thread_is_entered() { return thread_entered; }

	// One backtrace per registered language, in table order; empty outside the ready phase and
	// once the process has begun its exit.
	static Vector<Ref<ScriptBacktrace>> capture_script_backtraces(bool p_include_variables = false);

	// Global script classes.
	static void global_classes_clear();
	static void add_global_class(const StringName &p_class, const StringName &p_base, const StringName &p_language, const String &p_path, bool p_is_abstract, bool p_is_tool);
	static void remove_global_class(const StringName &p_class);
	static void remove_global_class_by_path(const String &p_path);
	static bool is_global_class(const StringName &p_class);
	static StringName get_global_class_language(const StringName &p_class);
	static String get_global_class_path(const String &p_class);
	static StringName get_global_class_base(const String &p_class);
	static StringName get_global_class_native_base(const String &p_class);
	static bool is_global_class_abstract(const String &p_class);
	static bool is_global_class_tool(const String &p_class);
	static void get_global_class_list(LocalVector<StringName> &r_global_classes);
	static void get_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes);
	static void get_indirect_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes);
	static void save_global_classes();
};

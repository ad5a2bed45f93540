// ScriptLanguage's defaults and completion ranking, and ScriptServer's language table.
#include "core/object/script_language.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/io/resource.h"
#include "core/object/script.h"
#include "core/object/script_backtrace.h"
#include "core/string/vformat.h"

#include <algorithm>

// --- ScriptLanguage ---

void ScriptLanguage::_bind_methods() {
	BIND_ENUM_CONSTANT(SCRIPT_NAME_CASING_AUTO);
	BIND_ENUM_CONSTANT(SCRIPT_NAME_CASING_PASCAL_CASE);
	BIND_ENUM_CONSTANT(SCRIPT_NAME_CASING_SNAKE_CASE);
	BIND_ENUM_CONSTANT(SCRIPT_NAME_CASING_KEBAB_CASE);
	BIND_ENUM_CONSTANT(SCRIPT_NAME_CASING_CAMEL_CASE);
}

Ref<Script> ScriptLanguage::make_template(const String &, const String &, const String &) const {
	return Ref<Script>();
}

void ScriptLanguage::get_core_type_words(List<String> *p_core_type_words) {
	static const char *const words[] = {
		"String", "Vector2", "Vector2i", "Rect2", "Rect2i", "Vector3", "Vector3i", "Transform2D",
		"Vector4", "Vector4i", "Plane", "Quaternion", "AABB", "Basis", "Transform3D", "Projection",
		"Color", "StringName", "NodePath", "RID", "Callable", "Signal", "Dictionary", "Array",
		"PackedByteArray", "PackedInt32Array", "PackedInt64Array", "PackedFloat32Array",
		"PackedFloat64Array", "PackedStringArray", "PackedVector2Array", "PackedVector3Array",
		"PackedColorArray", "PackedVector4Array"
	};
	for (const char *word : words) {
		p_core_type_words->push_back(word);
	}
}

// --- CodeCompletionOption ---

static Array _new_int_array() {
	Array array;
	array.set_typed(Variant::INT, StringName(), Variant());
	return array;
}

ScriptLanguage::CodeCompletionOption::CodeCompletionOption() :
		font_color(0, 0, 0, 1), characteristics(_new_int_array()) {}

ScriptLanguage::CodeCompletionOption::CodeCompletionOption(const CodeCompletionOption &p_other) = default;
ScriptLanguage::CodeCompletionOption &ScriptLanguage::CodeCompletionOption::operator=(const CodeCompletionOption &p_other) = default;
ScriptLanguage::CodeCompletionOption::~CodeCompletionOption() = default;

Array ScriptLanguage::CodeCompletionOption::get_option_characteristics(const String &p_base) {
	if (!matches_changed) {
		return characteristics.duplicate(false);
	}
	// A copied option shares the array with its original: recompute into a new one.
	characteristics = _new_int_array();
	if (p_base.is_empty()) {
		characteristics.push_back(location);
		matches_changed = false;
		return characteristics.duplicate(false);
	}
	characteristics.push_back(matches.size());
	characteristics.push_back(!matches.is_empty() && matches[0].first == 0 ? 0 : 1);

	// One running position over the typed text across all segments: each matched character of
	// the display text is paired with the next typed one. The editor matched case-insensitively,
	// so a differing pair is a letter typed in the other case.
	int mismatches = 0;
	int base_pos = 0;
	for (const Pair<int, int> &segment : matches) {
		for (int i = 0; i < segment.second; i++) {
			const int display_pos = segment.first + i;
			// Out-of-range segments are the caller's error; pairs past either end do not count.
			if (base_pos < p_base.length() && display_pos >= 0 && display_pos < display.length() && display[display_pos] != p_base[base_pos]) {
				mismatches++;
			}
			base_pos++;
		}
	}
	characteristics.push_back(mismatches);
	characteristics.push_back(location);
	characteristics.push_back(matches.is_empty() ? 0 : matches[0].first);
	matches_changed = false;
	return characteristics.duplicate(false);
}

Array ScriptLanguage::CodeCompletionOption::get_option_cached_characteristics() const {
	if (matches_changed) {
		WARN_PRINT("Characteristics are not up to date.");
	}
	return characteristics.duplicate(false);
}

void ScriptLanguage::CodeCompletionOption::clear_characteristics() {
	characteristics = _new_int_array();
}

bool ScriptLanguage::CodeCompletionOption::operator<(const CodeCompletionOption &p_other) const {
	const Array a = get_option_cached_characteristics();
	const Array b = p_other.get_option_cached_characteristics();
	// Both keys hold only ints: compare them as numbers, element by element, a shorter prefix first.
	for (int i = 0; i < a.size() && i < b.size(); i++) {
		const int64_t x = a[i];
		const int64_t y = b[i];
		if (x != y) {
			return x < y;
		}
	}
	if (a.size() != b.size()) {
		return a.size() < b.size();
	}
	for (int i = 0; i < matches.size() && i < p_other.matches.size(); i++) {
		if (matches[i].first != p_other.matches[i].first) {
			return matches[i].first < p_other.matches[i].first;
		}
		if (matches[i].second != p_other.matches[i].second) {
			return matches[i].second > p_other.matches[i].second;
		}
	}
	return display.naturalnocasecmp_to(p_other.display) < 0;
}

// --- ScriptServer: state ---

ScriptLanguage *ScriptServer::_languages[MAX_LANGUAGES] = {};
int ScriptServer::_language_count = 0;
bool ScriptServer::languages_ready = false;
bool ScriptServer::scripting_enabled = true;
bool ScriptServer::reload_scripts_on_save = false;
thread_local bool ScriptServer::thread_entered = false;

// The order of these definitions is the order of construction; destruction runs backwards. The
// guard's destructor marks the process as exiting before the mutex goes, so an error reported
// during exit captures no backtrace instead of locking a destroyed mutex.
Mutex ScriptServer::languages_mutex;
static bool process_exit_started = false;
namespace {
struct ProcessExitGuard {
	~ProcessExitGuard() { process_exit_started = true; }
} process_exit_guard;
} // namespace
HashMap<StringName, ScriptServer::GlobalClassRecord> ScriptServer::global_classes;
HashMap<StringName, Vector<StringName>> ScriptServer::inheriters_cache;
bool ScriptServer::inheriters_cache_dirty = true;

// --- ScriptServer: languages ---

LocalVector<ScriptLanguage *> ScriptServer::_snapshot_languages() {
	MutexLock lock(languages_mutex);
	LocalVector<ScriptLanguage *> languages;
	languages.reserve(_language_count);
	for (int i = 0; i < _language_count; i++) {
		languages.push_back(_languages[i]);
	}
	return languages;
}

int ScriptServer::get_language_count() {
	MutexLock lock(languages_mutex);
	return _language_count;
}

ScriptLanguage *ScriptServer::get_language(int p_idx) {
	MutexLock lock(languages_mutex);
	ERR_FAIL_INDEX_V(p_idx, _language_count, nullptr);
	return _languages[p_idx];
}

ScriptLanguage *ScriptServer::get_language_for_extension(const String &p_extension) {
	MutexLock lock(languages_mutex);
	for (int i = 0; i < _language_count; i++) {
		if (_languages[i] && _languages[i]->get_extension() == p_extension) {
			return _languages[i];
		}
	}
	return nullptr;
}

Error ScriptServer::register_language(ScriptLanguage *p_language) {
	MutexLock lock(languages_mutex);
	ERR_FAIL_NULL_V(p_language, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V_MSG(_language_count >= MAX_LANGUAGES, ERR_UNAVAILABLE, "Script languages limit has been reach, cannot register more.");
	for (int i = 0; i < _language_count; i++) {
		const ScriptLanguage *other_language = _languages[i];
		ERR_FAIL_COND_V_MSG(other_language->get_extension() == p_language->get_extension(), ERR_ALREADY_EXISTS, vformat("A script language with extension '%s' is already registered.", p_language->get_extension()));
		ERR_FAIL_COND_V_MSG(other_language->get_name() == p_language->get_name(), ERR_ALREADY_EXISTS, vformat("A script language with name '%s' is already registered.", p_language->get_name()));
		ERR_FAIL_COND_V_MSG(other_language->get_type() == p_language->get_type(), ERR_ALREADY_EXISTS, vformat("A script language with type '%s' is already registered.", p_language->get_type()));
	}
	_languages[_language_count++] = p_language;
	if (languages_ready) {
		p_language->init();
	}
	return OK;
}

Error ScriptServer::unregister_language(const ScriptLanguage *p_language) {
	MutexLock lock(languages_mutex);
	for (int i = 0; i < _language_count; i++) {
		if (_languages[i] == p_language) {
			_language_count--;
			if (i < _language_count) {
				SWAP(_languages[i], _languages[_language_count]);
			}
			return OK;
		}
	}
	return ERR_DOES_NOT_EXIST;
}

void ScriptServer::for_each_language(void (*p_func)(ScriptLanguage *, void *), void *p_userdata) {
	MutexLock lock(languages_mutex);
	for (int i = 0; i < _language_count; i++) {
		p_func(_languages[i], p_userdata);
	}
}

// The project's stored class list lives in its cache file, which the settings registry keeps.
static Array _stored_global_class_list() {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings ? settings->get_global_class_list() : Array();
}
static void _store_global_class_list(const Array &p_classes) {
	if (ProjectSettings *settings = ProjectSettings::get_singleton()) {
		settings->store_global_class_list(p_classes);
	}
}

// provisional: the script-facing OS wrapper removes the loggers that scripts of a language added;
// until the wrapper exists no script can add one.
static void _remove_script_loggers_provisional(const ScriptLanguage *) {}

void ScriptServer::init_languages() {
	global_classes_clear();

	ProjectSettings *settings = ProjectSettings::get_singleton();
	if (settings && settings->has_setting("_global_script_classes")) {
		const Array script_classes = settings->get_setting_with_override("_global_script_classes");
		for (int i = 0; i < script_classes.size(); i++) {
			_add_global_class_from_entry(script_classes[i]);
		}
		settings->clear("_global_script_classes");
	}
	const Array stored = _stored_global_class_list();
	for (int i = 0; i < stored.size(); i++) {
		_add_global_class_from_entry(stored[i]);
	}

	// A language's init may register scripts, threads or other languages: it runs unlocked.
	for (ScriptLanguage *language : _snapshot_languages()) {
		language->init();
	}

	MutexLock lock(languages_mutex);
	languages_ready = true;
}

void ScriptServer::finish_languages() {
	for (ScriptLanguage *language : _snapshot_languages()) {
		_remove_script_loggers_provisional(language);
		language->finish();
	}
	{
		MutexLock lock(languages_mutex);
		languages_ready = false;
	}
	global_classes_clear();
}

bool ScriptServer::are_languages_initialized() {
	MutexLock lock(languages_mutex);
	return languages_ready;
}

void ScriptServer::thread_enter() {
	if (thread_entered) {
		return;
	}
	MutexLock lock(languages_mutex);
	if (!languages_ready) {
		return; // The thread may enter once the languages are up.
	}
	for (int i = 0; i < _language_count; i++) {
		_languages[i]->thread_enter();
	}
	thread_entered = true;
}

void ScriptServer::thread_exit() {
	if (!thread_entered) {
		return;
	}
	MutexLock lock(languages_mutex);
	if (!languages_ready) {
		return; // The languages are gone; there is nothing left to leave.
	}
	for (int i = 0; i < _language_count; i++) {
		_languages[i]->thread_exit();
	}
	thread_entered = false;
}

Vector<Ref<ScriptBacktrace>> ScriptServer::capture_script_backtraces(bool p_include_variables) {
	if (process_exit_started) {
		return Vector<Ref<ScriptBacktrace>>();
	}
	MutexLock lock(languages_mutex);
	if (!languages_ready) {
		return Vector<Ref<ScriptBacktrace>>();
	}
	Vector<Ref<ScriptBacktrace>> result;
	result.resize(_language_count);
	Ref<ScriptBacktrace> *write = result.ptrw();
	for (int i = 0; i < _language_count; i++) {
		write[i].instantiate(_languages[i], p_include_variables);
	}
	return result;
}

// --- ScriptServer: global script classes ---

void ScriptServer::global_classes_clear() {
	global_classes.clear();
	inheriters_cache.clear();
}

void ScriptServer::_add_global_class_from_entry(const Variant &p_entry) {
	const Dictionary entry = p_entry;
	if (!entry.has("class") || !entry.has("language") || !entry.has("path") || !entry.has("base") || !entry.has("is_abstract") || !entry.has("is_tool")) {
		return;
	}
	add_global_class(entry["class"], entry["base"], entry["language"], entry["path"], entry["is_abstract"], entry["is_tool"]);
}

void ScriptServer::add_global_class(const StringName &p_class, const StringName &p_base, const StringName &p_language, const String &p_path, bool p_is_abstract, bool p_is_tool) {
	ERR_FAIL_COND_MSG(p_class == p_base || (global_classes.has(p_base) && get_global_class_native_base(p_base) == p_class), "Cyclic inheritance in script class.");
	GlobalClassRecord *existing = global_classes.getptr(p_class);
	if (existing) {
		if (existing->base == p_base && existing->path == p_path && existing->language == p_language) {
			return;
		}
		// An update can still close a loop of bases through registered classes; the walks over
		// bases and inheriters stop at a class they have seen instead.
		*existing = { p_language, p_path, p_base, p_is_abstract, p_is_tool };
	} else {
		global_classes.insert(p_class, { p_language, p_path, p_base, p_is_abstract, p_is_tool });
	}
	inheriters_cache_dirty = true;
}

void ScriptServer::remove_global_class(const StringName &p_class) {
	global_classes.erase(p_class);
	inheriters_cache_dirty = true;
}

void ScriptServer::remove_global_class_by_path(const String &p_path) {
	for (const KeyValue<StringName, GlobalClassRecord> &kv : global_classes) {
		if (kv.value.path == p_path) {
			global_classes.erase(kv.key);
			inheriters_cache_dirty = true;
			return;
		}
	}
}

bool ScriptServer::is_global_class(const StringName &p_class) {
	return global_classes.has(p_class);
}

StringName ScriptServer::get_global_class_language(const StringName &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), StringName());
	return global_classes[p_class].language;
}

String ScriptServer::get_global_class_path(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), String());
	return global_classes[p_class].path;
}

StringName ScriptServer::get_global_class_base(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), String());
	return global_classes[p_class].base;
}

StringName ScriptServer::get_global_class_native_base(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), String());
	// An update may have closed a loop of bases: a chain that comes back to a class it passed has
	// no native base.
	HashSet<StringName> visited;
	StringName base = global_classes[p_class].base;
	while (const GlobalClassRecord *record = global_classes.getptr(base)) {
		if (visited.has(base)) {
			return StringName();
		}
		visited.insert(base);
		base = record->base;
	}
	return base;
}

bool ScriptServer::is_global_class_abstract(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), false);
	return global_classes[p_class].is_abstract;
}

bool ScriptServer::is_global_class_tool(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), false);
	return global_classes[p_class].is_tool;
}

// Code point order, case-sensitive: the order of every sorted list of class names.
struct GlobalClassNameLess {
	bool operator()(const StringName &p_a, const StringName &p_b) const {
		return String(p_a) < String(p_b);
	}
};

void ScriptServer::get_global_class_list(LocalVector<StringName> &r_global_classes) {
	if (global_classes.is_empty()) {
		return;
	}
	const uint32_t old_size = r_global_classes.size();
	r_global_classes.reserve(old_size + global_classes.size());
	for (const KeyValue<StringName, GlobalClassRecord> &kv : global_classes) {
		r_global_classes.push_back(kv.key);
	}
	std::sort(r_global_classes.ptr() + old_size, r_global_classes.ptr() + r_global_classes.size(), GlobalClassNameLess());
}

void ScriptServer::get_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes) {
	if (inheriters_cache_dirty) {
		inheriters_cache.clear();
		for (const KeyValue<StringName, GlobalClassRecord> &kv : global_classes) {
			Vector<StringName> *inheriters = inheriters_cache.getptr(kv.value.base);
			if (!inheriters) {
				inheriters = &inheriters_cache.insert(kv.value.base, Vector<StringName>())->value;
			}
			inheriters->push_back(kv.key);
		}
		for (KeyValue<StringName, Vector<StringName>> &kv : inheriters_cache) {
			std::sort(kv.value.ptrw(), kv.value.ptrw() + kv.value.size(), GlobalClassNameLess());
		}
		inheriters_cache_dirty = false;
	}
	const Vector<StringName> *inheriters = inheriters_cache.getptr(p_base_type);
	if (!inheriters) {
		return;
	}
	for (const StringName &name : *inheriters) {
		r_classes->push_back(name);
	}
}

void ScriptServer::_get_indirect_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes, HashSet<StringName> &r_visited) {
	List<StringName> direct;
	get_inheriters_list(p_base_type, &direct);
	for (const StringName &name : direct) {
		// A loop of bases would recurse without end: each class is listed once.
		if (r_visited.has(name)) {
			continue;
		}
		r_visited.insert(name);
		r_classes->push_back(name);
		_get_indirect_inheriters_list(name, r_classes, r_visited);
	}
}

void ScriptServer::get_indirect_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes) {
	HashSet<StringName> visited;
	_get_indirect_inheriters_list(p_base_type, r_classes, visited);
}

void ScriptServer::save_global_classes() {
	HashMap<StringName, String> class_icons;
	const Array stored = _stored_global_class_list();
	for (int i = 0; i < stored.size(); i++) {
		const Dictionary entry = stored[i];
		if (entry.has("class") && entry.has("icon")) {
			class_icons[entry["class"]] = entry["icon"];
		}
	}

	LocalVector<StringName> names;
	get_global_class_list(names);
	Array list;
	for (const StringName &name : names) {
		const GlobalClassRecord &record = global_classes[name];
		Dictionary entry;
		entry["class"] = name;
		entry["language"] = record.language;
		entry["path"] = record.path;
		entry["base"] = record.base;
		const String *icon = class_icons.getptr(name);
		entry["icon"] = icon ? *icon : String();
		entry["is_abstract"] = record.is_abstract;
		entry["is_tool"] = record.is_tool;
		list.push_back(entry);
	}
	_store_global_class_list(list);
}

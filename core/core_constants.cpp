// The global constants registry: the ordered list, the name index and the per-enum lists.
#include "core/core_constants.h"

#include "core/error/error_macros.h"
#include "core/templates/vector.h"

namespace {

struct GlobalConstantEntry {
	bool ignore_value_in_docs = false;
	bool is_bitfield = false;
	StringName enum_name;
	const char *name = nullptr;
	int64_t value = 0;
};

// Static storage, empty before any start-up code runs; released at process exit.
Vector<GlobalConstantEntry> _global_constant_list;
HashMap<StringName, int> _global_constants_map;
// Iterates in insertion order, so enums come out in the order each was first registered.
HashMap<StringName, Vector<GlobalConstantEntry>> _global_enums;

} // namespace

void CoreConstants::add_global_constant(const StringName &p_enum_name, bool p_is_bitfield, const char *p_name, int64_t p_value) {
	GlobalConstantEntry entry;
	entry.is_bitfield = p_is_bitfield;
	entry.enum_name = p_enum_name;
	entry.name = p_name;
	entry.value = p_value;
	_global_constant_list.push_back(entry);
	_global_constants_map[StringName(p_name)] = (int)_global_constant_list.size() - 1;
	_global_enums[p_enum_name].push_back(entry);
}

int CoreConstants::get_global_constant_count() {
	return (int)_global_constant_list.size();
}

StringName CoreConstants::get_global_constant_enum(int p_index) {
	return _global_constant_list[p_index].enum_name;
}

bool CoreConstants::is_global_constant_bitfield(int p_index) {
	return _global_constant_list[p_index].is_bitfield;
}

bool CoreConstants::get_ignore_value_in_docs(int p_index) {
	return _global_constant_list[p_index].ignore_value_in_docs;
}

const char *CoreConstants::get_global_constant_name(int p_index) {
	return _global_constant_list[p_index].name;
}

int64_t CoreConstants::get_global_constant_value(int p_index) {
	return _global_constant_list[p_index].value;
}

bool CoreConstants::is_global_constant(const StringName &p_name) {
	return _global_constants_map.has(p_name);
}

int CoreConstants::get_global_constant_index(const StringName &p_name) {
	ERR_FAIL_COND_V_MSG(!_global_constants_map.has(p_name), -1, "Trying to get index of non-existing constant.");
	return _global_constants_map[p_name];
}

bool CoreConstants::is_global_enum(const StringName &p_enum) {
	return _global_enums.has(p_enum);
}

void CoreConstants::get_enum_values(const StringName &p_enum, HashMap<StringName, int64_t> *p_values) {
	ERR_FAIL_NULL_MSG(p_values, "Trying to get enum values with null map.");
	ERR_FAIL_COND_MSG(!_global_enums.has(p_enum), "Trying to get values of non-existing enum.");
	for (const GlobalConstantEntry &entry : _global_enums[p_enum]) {
		(*p_values)[StringName(entry.name)] = entry.value;
	}
}

void CoreConstants::get_global_enums(List<StringName> *r_values) {
	for (const KeyValue<StringName, Vector<GlobalConstantEntry>> &E : _global_enums) {
		r_values->push_back(E.key);
	}
}

void unregister_global_constants() {
	// Every entry holds interned names: this must run before the name table goes.
	_global_constant_list.clear();
	_global_constants_map.clear();
	_global_enums.clear();
}

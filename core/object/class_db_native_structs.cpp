// The table of engine structures that native extensions lay out themselves, by name.
#include "core/object/class_db.h"

namespace {

struct NativeStruct {
	String code;
	uint64_t size = 0;
};

// Insertion-ordered, so listings follow registration.
HashMap<StringName, NativeStruct> &native_struct_table() {
	static HashMap<StringName, NativeStruct> table;
	return table;
}

} // namespace

void ClassDB::register_native_struct(const StringName &p_name, const String &p_code, uint64_t p_current_size) {
	native_struct_table()[p_name] = NativeStruct{ p_code, p_current_size };
}

void ClassDB::get_native_struct_list(List<StringName> *r_names) {
	for (const KeyValue<StringName, NativeStruct> &E : native_struct_table()) {
		r_names->push_back(E.key);
	}
}

String ClassDB::get_native_struct_code(const StringName &p_name) {
	const NativeStruct *entry = native_struct_table().getptr(p_name);
	ERR_FAIL_NULL_V(entry, String());
	return entry->code;
}

uint64_t ClassDB::get_native_struct_size(const StringName &p_name) {
	// The report quotes the condition, so the table keeps its short name here.
	const HashMap<StringName, NativeStruct> &native_structs = native_struct_table();
	ERR_FAIL_COND_V(!native_structs.has(p_name), 0);
	return native_structs.get(p_name).size;
}

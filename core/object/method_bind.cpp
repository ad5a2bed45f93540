// MethodBind: ids, argument descriptions, defaults and the signature hash shared by every bind.
#include "core/object/method_bind.h"

int MethodBind::next_method_id = 0;

MethodBind::MethodBind() {
	method_id = next_method_id++;
}

MethodBind::~MethodBind() {
	if (argument_types) {
		memdelete_arr(argument_types);
	}
}

void MethodBind::_generate_argument_types(int p_count) {
	set_argument_count(p_count);
	if (argument_types) {
		memdelete_arr(argument_types);
	}
	Variant::Type *types = memnew_arr(Variant::Type, p_count + 1);
	types[0] = _gen_argument_type(-1);
	for (int i = 0; i < p_count; i++) {
		types[i + 1] = _gen_argument_type(i);
	}
	argument_types = types;
}

void MethodBind::set_default_arguments(const Vector<Variant> &p_defargs) {
	default_arguments = p_defargs;
	default_count = default_arguments.size();
}

Variant MethodBind::get_default_argument(int p_arg) const {
	const int idx = p_arg - (argument_count - default_count);
	if (idx < 0 || idx >= default_count) {
		return Variant();
	}
	return default_arguments[idx];
}

PropertyInfo MethodBind::get_argument_info(int p_argument) const {
	ERR_FAIL_INDEX_V(p_argument, get_argument_count(), PropertyInfo());

	PropertyInfo info = _gen_argument_type_info(p_argument);
	if (info.name.is_empty()) {
		info.name = p_argument < argument_names.size() ? String(argument_names[p_argument]) : "_unnamed_arg" + itos(p_argument);
	}
	return info;
}

uint32_t MethodBind::get_hash() const {
	MethodInfo mi;
	mi.return_val = get_return_info();
	mi.flags = get_hint_flags();
	if (is_const()) {
		mi.flags |= METHOD_FLAG_CONST;
	}
	if (is_vararg()) {
		mi.flags |= METHOD_FLAG_VARARG;
	}
	if (is_static()) {
		mi.flags |= METHOD_FLAG_STATIC;
	}
	for (int i = 0; i < get_argument_count(); i++) {
		mi.arguments.push_back(get_argument_info(i));
	}
	mi.default_arguments = default_arguments;
	return mi.get_compatibility_hash();
}

// Variant text forms inside containers, call error messages, and values handed to the formatters.
#include "core/variant/variant.h"

#include "core/math/color.h"
#include "core/object/object.h"
#include "core/object/script.h"
#include "core/string/format_arg.h"

// --- Text forms ---

String stringify_variant_clean(const Variant &p_variant, int p_recursion_count) {
	String s = p_variant.stringify(p_recursion_count);
	switch (p_variant.get_type()) {
		case Variant::STRING:
			return s.c_escape().quote();
		case Variant::STRING_NAME:
			return "&" + s.c_escape().quote();
		case Variant::NODE_PATH:
			return "^" + s.c_escape().quote();
		default:
			return s;
	}
}

namespace {

String join_list(const Vector<String> &p_items, const char *p_open, const char *p_close) {
	String s = p_open;
	for (int64_t i = 0; i < p_items.size(); i++) {
		if (i > 0) {
			s += ", ";
		}
		s += p_items[i];
	}
	s += p_close;
	return s;
}

} // namespace

String Variant::_stringify_array(int p_recursion_count) const {
	// A shared copy keeps the body alive even if an element's text form changes the array.
	const Array array = *_inline<Array>();
	Vector<String> items;
	items.resize(array.size());
	for (int i = 0; i < array.size(); i++) {
		items.write[i] = stringify_variant_clean(array[i], p_recursion_count + 1);
	}
	return join_list(items, "[", "]");
}

String Variant::_stringify_dictionary(int p_recursion_count) const {
	const Dictionary &dictionary = *_inline<Dictionary>();
	const LocalVector<Variant> keys = dictionary.get_key_list();
	Vector<String> pairs;
	pairs.resize(keys.size());
	for (uint32_t i = 0; i < keys.size(); i++) {
		const Variant *value = dictionary.getptr(keys[i]);
		pairs.write[i] = stringify_variant_clean(keys[i], p_recursion_count + 1) + ": " + stringify_variant_clean(value ? *value : Variant(), p_recursion_count + 1);
	}
	// Note the spaces: an empty dictionary prints as "{  }".
	return join_list(pairs, "{ ", " }");
}

template <typename T>
String Variant::_stringify_packed(int p_recursion_count) const {
	// Packed elements cannot nest, so the recursion count is passed on unchanged.
	const Vector<T> &array = _packed<T>();
	Vector<String> items;
	items.resize(array.size());
	for (int64_t i = 0; i < array.size(); i++) {
		items.write[i] = stringify_variant_clean(Variant(array[i]), p_recursion_count);
	}
	return join_list(items, "[", "]");
}

template String Variant::_stringify_packed<uint8_t>(int) const;
template String Variant::_stringify_packed<int32_t>(int) const;
template String Variant::_stringify_packed<int64_t>(int) const;
template String Variant::_stringify_packed<float>(int) const;
template String Variant::_stringify_packed<double>(int) const;
template String Variant::_stringify_packed<String>(int) const;
template String Variant::_stringify_packed<Vector2>(int) const;
template String Variant::_stringify_packed<Vector3>(int) const;
template String Variant::_stringify_packed<Color>(int) const;
template String Variant::_stringify_packed<Vector4>(int) const;

void Variant::construct_from_string(const String &p_string, Variant &r_value, void (*p_obj_construct)(const String &, void *, Variant &), void *p_construct_ud) {
	(void)p_string;
	(void)p_obj_construct;
	(void)p_construct_ud;
	r_value = Variant();
}

// --- Call error messages ---

namespace {

// The file name of the object's script when that script is saved at a resource path.
String script_file_of(Object *p_object) {
	const Ref<Script> script = p_object->get_script();
	if (script.is_null() || !script->get_path().is_resource_file()) {
		return String();
	}
	return script->get_path().get_file();
}

} // namespace

String Variant::get_call_error_text(const StringName &p_method, const Variant **p_argptrs, int p_argcount, const Callable::CallError &p_error) {
	return get_call_error_text(nullptr, p_method, p_argptrs, p_argcount, p_error);
}

String Variant::get_call_error_text(Object *p_base, const StringName &p_method, const Variant **p_argptrs, int p_argcount, const Callable::CallError &p_error) {
	String detail;
	switch (p_error.error) {
		case Callable::CallError::CALL_OK:
			return "Call OK";
		case Callable::CallError::CALL_ERROR_INVALID_METHOD:
			detail = "Method not found";
			break;
		case Callable::CallError::CALL_ERROR_INVALID_ARGUMENT: {
			const int index = p_error.argument;
			const String expected = get_type_name(Type(p_error.expected));
			if (p_argptrs) {
				// The index comes from the callee: only trust it inside the list we were given.
				const String given = (index >= 0 && index < p_argcount && p_argptrs[index]) ? get_type_name(p_argptrs[index]->get_type()) : String("[missing argptr, type unknown]");
				detail = "Cannot convert argument " + itos(index + 1) + " from " + given + " to " + expected;
			} else {
				detail = "Cannot convert argument " + itos(index + 1) + " from [missing argptr, type unknown] to " + expected;
			}
		} break;
		case Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS:
		case Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS:
			detail = "Method expected " + itos(p_error.expected) + " argument(s), but called with " + itos(p_argcount);
			break;
		case Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL:
			detail = "Instance is null";
			break;
		case Callable::CallError::CALL_ERROR_METHOD_NOT_CONST:
			detail = "Method not const in const instance";
			break;
		default:
			break;
	}

	String prefix;
	if (p_base) {
		prefix = p_base->get_class_name();
		const String script_file = script_file_of(p_base);
		if (!script_file.is_empty()) {
			prefix += "(" + script_file + ")";
		}
		prefix += "::";
	}
	return "'" + prefix + String(p_method) + "': " + detail;
}

String Variant::get_callable_error_text(const Callable &p_callable, const Variant **p_argptrs, int p_argcount, const Callable::CallError &p_error) {
	Vector<Variant> bound;
	p_callable.get_bound_arguments_ref(bound);
	const int unbound = p_callable.get_unbound_arguments_count();

	if (p_argcount < unbound) {
		return "Callable unbinds " + itos(unbound) + " arguments, but called with " + itos(p_argcount);
	}

	// What the target actually received: the caller's arguments minus the dropped tail, then the
	// bound values; indices and counts in the message then match the target's own parameters.
	const int passed = p_argcount - unbound;
	const int total = passed + (int)bound.size();
	Vector<const Variant *> argptrs;
	argptrs.resize(total);
	for (int i = 0; i < passed; i++) {
		argptrs.write[i] = p_argptrs ? p_argptrs[i] : nullptr;
	}
	for (int i = 0; i < (int)bound.size(); i++) {
		argptrs.write[passed + i] = &bound[i];
	}
	const bool have_args = p_argptrs != nullptr || passed == 0;
	return get_call_error_text(p_callable.get_object(), p_callable.get_method(), have_args ? argptrs.ptrw() : nullptr, total, p_error);
}

// --- Formatter arguments ---

Variant::operator String::FormatArg() const {
	switch (type) {
		case NIL:
			return String::FormatArg();
		case BOOL:
			return String::FormatArg(_data._bool);
		case INT:
			return String::FormatArg(_data._int);
		case FLOAT:
			return String::FormatArg(_data._float);
		case STRING:
		case STRING_NAME:
		case NODE_PATH:
			return String::FormatArg(stringify(0));
		case VECTOR2:
		case VECTOR2I:
		case VECTOR3:
		case VECTOR3I:
		case VECTOR4:
		case VECTOR4I: {
			// The vector directive reads the components as floats, through the 4D conversion.
			const Vector4 v = operator Vector4();
			const int count = (type == VECTOR2 || type == VECTOR2I) ? 2 : ((type == VECTOR3 || type == VECTOR3I) ? 3 : 4);
			return String::FormatArg::vector(Span<float>(&v.x, count), stringify(0));
		}
		default:
			// Containers and every other value take part by their text form.
			return String::FormatArg::other(stringify(0));
	}
}

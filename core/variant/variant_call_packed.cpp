// Builtin method tables of the ten packed arrays: their common methods and the older signatures
// of duplicate and bsearch; the last table step before constants.
#include "core/variant/variant_builtin_binder.h"

namespace {

// Index-checked element access, one named pair per type so reports name the type. Each type
// reports under its own fixed line, the one log filters written against these reports expect.
// A negative index is an error here, never counted from the end. The failed check leaves the
// array untouched, so a shared buffer stays shared.
#define PACKED_ELEMENT_ACCESS(m_packed, m_elem, m_line)                                                                      \
	m_elem func_##m_packed##_get(m_packed *p_instance, int64_t p_index) {                                                     \
		if (unlikely(p_index < 0 || p_index >= p_instance->size())) {                                                         \
			_err_print_index_error(FUNCTION_STR, __FILE__, m_line, p_index, p_instance->size(), "p_index", "p_instance->size()"); \
			return m_elem();                                                                                                  \
		}                                                                                                                     \
		return p_instance->get(p_index);                                                                                      \
	}                                                                                                                         \
	void func_##m_packed##_set(m_packed *p_instance, int64_t p_index, const m_elem &p_value) {                                \
		if (unlikely(p_index < 0 || p_index >= p_instance->size())) {                                                         \
			_err_print_index_error(FUNCTION_STR, __FILE__, m_line, p_index, p_instance->size(), "p_index", "p_instance->size()"); \
			return;                                                                                                           \
		}                                                                                                                     \
		p_instance->write[p_index] = p_value;                                                                                 \
	}

PACKED_ELEMENT_ACCESS(PackedByteArray, uint8_t, 671)
PACKED_ELEMENT_ACCESS(PackedColorArray, Color, 672)
PACKED_ELEMENT_ACCESS(PackedFloat32Array, float, 673)
PACKED_ELEMENT_ACCESS(PackedFloat64Array, double, 674)
PACKED_ELEMENT_ACCESS(PackedInt32Array, int32_t, 675)
PACKED_ELEMENT_ACCESS(PackedInt64Array, int64_t, 676)
PACKED_ELEMENT_ACCESS(PackedStringArray, String, 677)
PACKED_ELEMENT_ACCESS(PackedVector2Array, Vector2, 678)
PACKED_ELEMENT_ACCESS(PackedVector3Array, Vector3, 679)
PACKED_ELEMENT_ACCESS(PackedVector4Array, Vector4, 680)

#undef PACKED_ELEMENT_ACCESS

// Strings own their text, so their bytes are their UTF-8 forms, each closed by a zero byte.
PackedByteArray func_PackedStringArray_to_byte_array(PackedStringArray *p_instance) {
	PackedByteArray ret;
	const int64_t count = p_instance->size();
	if (count == 0) {
		return ret;
	}
	LocalVector<CharString> texts;
	texts.resize(count);
	int64_t total = 0;
	for (int64_t i = 0; i < count; i++) {
		texts[i] = (*p_instance)[i].utf8();
		total += texts[i].length() + 1;
	}
	ERR_FAIL_COND_V(ret.resize(total) != OK, PackedByteArray());
	uint8_t *w = ret.ptrw();
	for (const CharString &text : texts) {
		const int64_t bytes = text.length() + 1; // The closing zero travels with the text.
		memcpy(w, text.get_data(), bytes);
		w += bytes;
	}
	return ret;
}

// The signatures of duplicate and bsearch before they became const; extensions built against them
// still find them by hash.
template <typename T>
Vector<T> _duplicate_bind_compat_112290(Vector<T> *p_instance) {
	return p_instance->duplicate();
}

template <typename T>
int64_t _bsearch_bind_compat_112539(Vector<T> *p_instance, const T &p_value, bool p_before) {
	return p_instance->bsearch(p_value, p_before);
}

// How a type's to_byte_array is bound: not at all, as the Vector member, or through a function.
enum class ByteForm {
	NONE,
	MEMBER,
	STRINGS,
};

// The common methods of one packed type after get and set, in their list order.
template <typename T, ByteForm BYTES>
void bind_packed_common() {
	using P = Vector<T>;
	bind_method<P, &P::size>("size", {});
	bind_method<P, &P::is_empty>("is_empty", {});
	bind_method<P, &P::push_back>("push_back", { "value" });
	bind_method<P, &P::append>("append", { "value" });
	bind_method<P, &P::append_array>("append_array", { "array" });
	bind_method<P, &P::remove_at>("remove_at", { "index" });
	bind_method<P, &P::insert>("insert", { "at_index", "value" });
	bind_method<P, &P::fill>("fill", { "value" });
	bind_method<P, &P::resize_initialized>("resize", { "new_size" });
	bind_method<P, &P::clear>("clear", {});
	bind_method<P, &P::has>("has", { "value" });
	bind_method<P, &P::reverse>("reverse", {});
	bind_method<P, &P::slice>("slice", { "begin", "end" }, { INT32_MAX });
	if constexpr (BYTES == ByteForm::MEMBER) {
		bind_method<P, &P::to_byte_array>("to_byte_array", {});
	} else if constexpr (BYTES == ByteForm::STRINGS) {
		bind_function<P, &func_PackedStringArray_to_byte_array, true>("to_byte_array", {});
	}
	bind_method<P, &P::sort>("sort", {});
	bind_method<P, &P::template bsearch<>>("bsearch", { "value", "before" }, { true });
	bind_method<P, &P::duplicate>("duplicate", {});
	bind_compat_function<P, &_duplicate_bind_compat_112290<T>, false>("duplicate", {});
	bind_compat_function<P, &_bsearch_bind_compat_112539<T>, false>("bsearch", { "value", "before" }, { true });
	bind_method<P, &P::find>("find", { "value", "from" }, { 0 });
	bind_method<P, &P::rfind>("rfind", { "value", "from" }, { -1 });
	bind_method<P, &P::count>("count", { "value" });
	bind_method<P, &P::erase>("erase", { "value" });
}

} // namespace

void register_packed_array_methods() {
	bind_function<PackedByteArray, &func_PackedByteArray_get, true>("get", { "index" });
	bind_function<PackedColorArray, &func_PackedColorArray_get, true>("get", { "index" });
	bind_function<PackedFloat32Array, &func_PackedFloat32Array_get, true>("get", { "index" });
	bind_function<PackedFloat64Array, &func_PackedFloat64Array_get, true>("get", { "index" });
	bind_function<PackedInt32Array, &func_PackedInt32Array_get, true>("get", { "index" });
	bind_function<PackedInt64Array, &func_PackedInt64Array_get, true>("get", { "index" });
	bind_function<PackedStringArray, &func_PackedStringArray_get, true>("get", { "index" });
	bind_function<PackedVector2Array, &func_PackedVector2Array_get, true>("get", { "index" });
	bind_function<PackedVector3Array, &func_PackedVector3Array_get, true>("get", { "index" });
	bind_function<PackedVector4Array, &func_PackedVector4Array_get, true>("get", { "index" });

	bind_function<PackedByteArray, &func_PackedByteArray_set, false>("set", { "index", "value" });
	bind_function<PackedColorArray, &func_PackedColorArray_set, false>("set", { "index", "value" });
	bind_function<PackedFloat32Array, &func_PackedFloat32Array_set, false>("set", { "index", "value" });
	bind_function<PackedFloat64Array, &func_PackedFloat64Array_set, false>("set", { "index", "value" });
	bind_function<PackedInt32Array, &func_PackedInt32Array_set, false>("set", { "index", "value" });
	bind_function<PackedInt64Array, &func_PackedInt64Array_set, false>("set", { "index", "value" });
	bind_function<PackedStringArray, &func_PackedStringArray_set, false>("set", { "index", "value" });
	bind_function<PackedVector2Array, &func_PackedVector2Array_set, false>("set", { "index", "value" });
	bind_function<PackedVector3Array, &func_PackedVector3Array_set, false>("set", { "index", "value" });
	bind_function<PackedVector4Array, &func_PackedVector4Array_set, false>("set", { "index", "value" });

	bind_packed_common<uint8_t, ByteForm::NONE>();
	// The byte array's own methods (text, compression, binary encoding) follow here, before the
	// next type's block.
	bind_packed_common<int32_t, ByteForm::MEMBER>();
	bind_packed_common<int64_t, ByteForm::MEMBER>();
	bind_packed_common<float, ByteForm::MEMBER>();
	bind_packed_common<double, ByteForm::MEMBER>();
	bind_packed_common<String, ByteForm::STRINGS>();
	bind_packed_common<Vector2, ByteForm::MEMBER>();
	bind_packed_common<Vector3, ByteForm::MEMBER>();
	bind_packed_common<Color, ByteForm::MEMBER>();
	bind_packed_common<Vector4, ByteForm::MEMBER>();
}

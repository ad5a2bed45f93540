// A non-owning view of a run of elements: a pointer and a length.
#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

template <typename T>
class Span {
	const T *_ptr = nullptr;
	uint64_t _len = 0;

public:
	static constexpr bool is_string = std::is_same_v<T, char> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t> || std::is_same_v<T, wchar_t>;

	_FORCE_INLINE_ constexpr Span() = default;

	_FORCE_INLINE_ Span(const T *p_ptr, uint64_t p_len) :
			_ptr(p_ptr), _len(p_len) {
		if (unlikely(p_ptr == nullptr && p_len > 0)) {
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Internal bug, please report: Span was created from nullptr with size > 0. Recovering by using size = 0.");
			_len = 0;
		}
	}

	template <size_t N>
	_FORCE_INLINE_ constexpr Span(const T (&p_array)[N]) :
			_ptr(p_array), _len(is_string ? N - 1 : N) {}

	_FORCE_INLINE_ constexpr uint64_t size() const { return _len; }
	_FORCE_INLINE_ constexpr bool is_empty() const { return _len == 0; }
	_FORCE_INLINE_ constexpr const T *ptr() const { return _ptr; }
	_FORCE_INLINE_ constexpr const T &operator[](uint64_t p_idx) const { return _ptr[p_idx]; }
	_FORCE_INLINE_ constexpr const T *begin() const { return _ptr; }
	_FORCE_INLINE_ constexpr const T *end() const { return _ptr + _len; }
};

// BitField: a set of flags of one enum, kept as the or-ed integer so any combination is a value.
#pragma once

#include <cstdint>

template <typename T>
class BitField {
	int64_t value = 0;

public:
	BitField &set_flag(T p_flag) {
		value |= (int64_t)p_flag;
		return *this;
	}
	bool has_flag(T p_flag) const { return value & (int64_t)p_flag; }
	bool is_empty() const { return value == 0; }
	void clear_flag(T p_flag) { value &= ~(int64_t)p_flag; }
	void clear() { value = 0; }

	constexpr BitField() = default;
	constexpr BitField(int64_t p_value) :
			value(p_value) {}
	constexpr BitField(T p_value) :
			value((int64_t)p_value) {}
	operator int64_t() const { return value; }
};

// Pair: two values of any types held together, compared first by first, then by second.
#pragma once

template <typename F, typename S>
struct Pair {
	F first{};
	S second{};

	Pair() {}
	Pair(const F &p_first, const S &p_second) :
			first(p_first), second(p_second) {}

	bool operator==(const Pair &p_other) const { return first == p_other.first && second == p_other.second; }
	bool operator!=(const Pair &p_other) const { return !(*this == p_other); }
	bool operator<(const Pair &p_other) const {
		if (first == p_other.first) {
			return second < p_other.second;
		}
		return first < p_other.first;
	}
};

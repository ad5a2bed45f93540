// Test support for the hash tables: their keys in iteration order, and a seeded random run of
// operations to compare a table with a standard container.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

// The key of a table element: a map's key-value pair gives its key, a set's element is the key.
template <typename E>
const auto &key_of(const E &p_element) {
	if constexpr (requires { p_element.key; }) {
		return p_element.key;
	} else {
		return p_element;
	}
}

// The keys in iteration order.
template <typename T>
auto keys_of(const T &p_table) {
	std::vector<std::decay_t<decltype(key_of(*p_table.begin()))>> keys;
	for (const auto &element : p_table) {
		keys.push_back(key_of(element));
	}
	return keys;
}

enum class RandomOp {
	INSERT,
	ERASE,
	CLEAR,
	QUERY,
};

// 4000 steps of a fixed pseudo-random stream over the keys 0 to 199: half inserts, a quarter
// erases and a quarter queries, where a query of key 0 clears instead. p_step(op, key, step)
// applies a step to the table and its reference and checks them; the run ends at the first
// fatal failure.
template <typename F>
void run_random_ops(uint32_t p_seed, F p_step) {
	uint32_t state = p_seed;
	for (int step = 0; step < 4000 && !testing::Test::HasFatalFailure(); step++) {
		state = state * 1664525u + 1013904223u;
		const int key = (int)((state >> 8) % 200);
		const uint32_t pick = (state >> 4) % 4;
		RandomOp op = RandomOp::INSERT;
		if (pick == 2) {
			op = RandomOp::ERASE;
		} else if (pick == 3) {
			op = key == 0 ? RandomOp::CLEAR : RandomOp::QUERY;
		}
		p_step(op, key, step);
	}
}

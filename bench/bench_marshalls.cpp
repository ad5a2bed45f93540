// Binary Variant encoding of a large dictionary (String keys, int values), measured, written and
// read back, against a minimal length-prefixed serializer of the same data in std containers.
#include "bench_ratio.h"

#include "core/io/marshalls.h"
#include "core/string/string_name.h"
#include "core/variant/dictionary.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct NameTable {
	NameTable() { StringName::setup(); }
};
const NameTable name_table;

constexpr int ENTRIES = 10000;

Dictionary make_dictionary() {
	Dictionary d;
	for (int i = 0; i < ENTRIES; i++) {
		d[String("key_") + itos(i)] = int64_t(i) * 7919;
	}
	return d;
}

std::vector<std::pair<std::string, int64_t>> make_pairs() {
	std::vector<std::pair<std::string, int64_t>> out;
	for (int i = 0; i < ENTRIES; i++) {
		out.emplace_back("key_" + std::to_string(i), int64_t(i) * 7919);
	}
	return out;
}

// The reference format: count, then per entry a 4-byte length, the key bytes and an 8-byte value.
std::vector<uint8_t> flat_encode(const std::vector<std::pair<std::string, int64_t>> &p_pairs) {
	size_t size = 4;
	for (const auto &kv : p_pairs) {
		size += 4 + kv.first.size() + 8;
	}
	std::vector<uint8_t> out(size);
	uint8_t *w = out.data();
	encode_uint32(uint32_t(p_pairs.size()), w);
	w += 4;
	for (const auto &kv : p_pairs) {
		encode_uint32(uint32_t(kv.first.size()), w);
		w += 4;
		memcpy(w, kv.first.data(), kv.first.size());
		w += kv.first.size();
		encode_uint64(uint64_t(kv.second), w);
		w += 8;
	}
	return out;
}

std::unordered_map<std::string, int64_t> flat_decode(const std::vector<uint8_t> &p_bytes) {
	std::unordered_map<std::string, int64_t> out;
	const uint8_t *r = p_bytes.data();
	const uint32_t count = decode_uint32(r);
	r += 4;
	out.reserve(count);
	for (uint32_t i = 0; i < count; i++) {
		const uint32_t n = decode_uint32(r);
		r += 4;
		std::string key((const char *)r, n);
		r += n;
		out.emplace(std::move(key), int64_t(decode_uint64(r)));
		r += 8;
	}
	return out;
}

void BM_Encode_quarn(benchmark::State &state) {
	const Variant dict = make_dictionary();
	Vector<uint8_t> buffer;
	for (auto _ : state) {
		int len = 0;
		encode_variant(dict, nullptr, len);
		buffer.resize(len);
		encode_variant(dict, buffer.ptrw(), len);
		benchmark::DoNotOptimize(buffer.ptr());
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * buffer.size());
}
BENCHMARK(BM_Encode_quarn)->Name("EncodeDictionary/quarn");

void BM_Encode_flat(benchmark::State &state) {
	const auto pairs = make_pairs();
	for (auto _ : state) {
		std::vector<uint8_t> bytes = flat_encode(pairs);
		benchmark::DoNotOptimize(bytes.data());
	}
}
BENCHMARK(BM_Encode_flat)->Name("EncodeDictionary/std_flat");

void BM_Decode_quarn(benchmark::State &state) {
	const Variant dict = make_dictionary();
	int len = 0;
	encode_variant(dict, nullptr, len);
	Vector<uint8_t> buffer;
	buffer.resize(len);
	encode_variant(dict, buffer.ptrw(), len);
	for (auto _ : state) {
		Variant out;
		decode_variant(out, buffer.ptr(), buffer.size());
		benchmark::DoNotOptimize(&out);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * buffer.size());
}
BENCHMARK(BM_Decode_quarn)->Name("DecodeDictionary/quarn");

void BM_Decode_flat(benchmark::State &state) {
	const std::vector<uint8_t> bytes = flat_encode(make_pairs());
	for (auto _ : state) {
		auto map = flat_decode(bytes);
		benchmark::DoNotOptimize(&map);
	}
}
BENCHMARK(BM_Decode_flat)->Name("DecodeDictionary/std_flat");

} // namespace

QUARN_BENCHMARK_MAIN();

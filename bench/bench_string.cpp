// String against std::string (UTF-8 bytes) and std::u32string (code points): append, compare,
// hash, find and UTF-8 decoding.
#include "bench_ratio.h"

#include "core/string/ustring.h"

#include <functional>
#include <string>

namespace {

constexpr int TEXT_LENGTH = 4096;

std::string make_ascii(int p_length) {
	std::string s;
	for (int i = 0; i < p_length; i++) {
		s += (char)('a' + (i * 7) % 26);
	}
	return s;
}

// Mixed one- to four-byte sequences, the shape of real translated text.
std::string make_utf8(int p_code_points) {
	static const char *const pieces[] = { "a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "z", "q" };
	std::string s;
	for (int i = 0; i < p_code_points; i++) {
		s += pieces[i % 6];
	}
	return s;
}

void BM_Append_quarn(benchmark::State &state) {
	for (auto _ : state) {
		String s;
		for (int i = 0; i < state.range(0); i++) {
			s += U'x';
		}
		benchmark::DoNotOptimize(s.ptr());
	}
}
BENCHMARK(BM_Append_quarn)->Name("Append/quarn")->Arg(1024);

void BM_Append_u32(benchmark::State &state) {
	for (auto _ : state) {
		std::u32string s;
		for (int i = 0; i < state.range(0); i++) {
			s += U'x';
		}
		benchmark::DoNotOptimize(s.data());
	}
}
BENCHMARK(BM_Append_u32)->Name("Append/std_u32string")->Arg(1024);

void BM_Compare_quarn(benchmark::State &state) {
	const std::string text = make_ascii(TEXT_LENGTH);
	const String a(text.c_str());
	String b(text.c_str());
	for (auto _ : state) {
		benchmark::DoNotOptimize(a == b);
		benchmark::DoNotOptimize(a < b);
	}
}
BENCHMARK(BM_Compare_quarn)->Name("Compare/quarn");

void BM_Compare_std(benchmark::State &state) {
	const std::string text = make_ascii(TEXT_LENGTH);
	const std::u32string a(text.begin(), text.end());
	std::u32string b(text.begin(), text.end());
	for (auto _ : state) {
		benchmark::DoNotOptimize(a == b);
		benchmark::DoNotOptimize(a < b);
	}
}
BENCHMARK(BM_Compare_std)->Name("Compare/std_u32string");

void BM_Hash_quarn(benchmark::State &state) {
	const String s(make_ascii(TEXT_LENGTH).c_str());
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.hash());
	}
}
BENCHMARK(BM_Hash_quarn)->Name("Hash/quarn");

void BM_Hash_std(benchmark::State &state) {
	const std::string s = make_ascii(TEXT_LENGTH);
	const std::hash<std::string> hasher;
	for (auto _ : state) {
		benchmark::DoNotOptimize(hasher(s));
	}
}
BENCHMARK(BM_Hash_std)->Name("Hash/std_string");

void BM_Find_quarn(benchmark::State &state) {
	const String s((make_ascii(TEXT_LENGTH) + "needle").c_str());
	const String needle("needle");
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.find(needle));
	}
}
BENCHMARK(BM_Find_quarn)->Name("Find/quarn");

void BM_Find_std(benchmark::State &state) {
	const std::string ascii = make_ascii(TEXT_LENGTH) + "needle";
	const std::u32string s(ascii.begin(), ascii.end());
	const std::u32string needle = U"needle";
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.find(needle));
	}
}
BENCHMARK(BM_Find_std)->Name("Find/std_u32string");

void BM_DecodeUtf8_quarn(benchmark::State &state) {
	const std::string bytes = make_utf8(TEXT_LENGTH);
	for (auto _ : state) {
		String s = String::utf8(bytes.c_str(), (int)bytes.size());
		benchmark::DoNotOptimize(s.ptr());
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(BM_DecodeUtf8_quarn)->Name("DecodeUtf8/quarn");

// The reference decoder: a straightforward UTF-8 to UTF-32 loop into std::u32string, without
// the validation the engine does, so the ratio bounds the cost of checking.
void BM_DecodeUtf8_std(benchmark::State &state) {
	const std::string bytes = make_utf8(TEXT_LENGTH);
	for (auto _ : state) {
		std::u32string s;
		s.reserve(bytes.size());
		for (size_t i = 0; i < bytes.size();) {
			const uint8_t c = (uint8_t)bytes[i];
			const int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
			char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
			for (int k = 1; k < n; k++) {
				cp = (cp << 6) | ((uint8_t)bytes[i + k] & 0x3f);
			}
			s += cp;
			i += n;
		}
		benchmark::DoNotOptimize(s.data());
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(BM_DecodeUtf8_std)->Name("DecodeUtf8/std_u32string");

} // namespace

QUARN_BENCHMARK_MAIN();

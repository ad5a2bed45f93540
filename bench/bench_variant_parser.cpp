// The text value reader and writer over a large value (a dictionary of records holding numbers,
// vectors, strings, arrays and packed arrays). Reading is set against one pass over the same code
// points, the least any reader of the text must do.
#include "bench_ratio.h"

#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_parser.h"

namespace {

// Filled on first use: the name table's own statics must exist before it is set up.
void ensure_registries() {
	static const bool done = [] {
		StringName::setup();
		Variant::register_types();
		return true;
	}();
	(void)done;
}

Variant make_large_value(int p_records) {
	Dictionary root;
	for (int i = 0; i < p_records; i++) {
		Dictionary record;
		record["id"] = i;
		record["name"] = "record \"" + itos(i) + "\"";
		record["scale"] = 0.25 * i;
		record["position"] = Vector3(i, -0.5f * i, 1e-3f * i);
		record["tags"] = Array{ "a", StringName("b"), i % 7 };
		record["samples"] = Vector<float>{ 0.1f, 0.2f, 0.3f, (float)i };
		root["r" + itos(i)] = record;
	}
	return root;
}

const Variant &large_value() {
	ensure_registries();
	static const Variant value = make_large_value(2000);
	return value;
}

const String &large_text() {
	static const String text = [] {
		String t;
		VariantWriter::write_to_string(large_value(), t);
		return t;
	}();
	return text;
}

void BM_Parse_quarn(benchmark::State &state) {
	const String &text = large_text();
	for (auto _ : state) {
		VariantParser::StreamString stream;
		stream.text = text;
		Variant value;
		String error;
		int line = 0;
		const Error err = VariantParser::parse(&stream, value, error, line);
		if (err != OK) {
			state.SkipWithError("the written text did not read back");
			break;
		}
		benchmark::DoNotOptimize(&value);
	}
	state.SetBytesProcessed((int64_t)state.iterations() * text.length() * (int64_t)sizeof(char32_t));
}
BENCHMARK(BM_Parse_quarn)->Name("Parse/quarn");

// One pass over the code points through the same stream, with no tokens or values made.
void BM_Parse_scan(benchmark::State &state) {
	const String &text = large_text();
	for (auto _ : state) {
		VariantParser::StreamString stream;
		stream.text = text;
		uint64_t sum = 0;
		while (true) {
			const char32_t c = stream.get_char();
			if (c == 0) {
				break;
			}
			sum += c;
		}
		benchmark::DoNotOptimize(sum);
	}
}
BENCHMARK(BM_Parse_scan)->Name("Parse/char_scan");

void BM_Write_quarn(benchmark::State &state) {
	const Variant &value = large_value();
	for (auto _ : state) {
		String text;
		VariantWriter::write_to_string(value, text);
		benchmark::DoNotOptimize(text.ptr());
	}
	state.SetBytesProcessed((int64_t)state.iterations() * large_text().length() * (int64_t)sizeof(char32_t));
}
BENCHMARK(BM_Write_quarn)->Name("Write/quarn");

} // namespace

QUARN_BENCHMARK_MAIN()

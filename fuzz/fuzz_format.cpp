// Fuzz target: sprintf and format with fuzzed format text over a fixed set of values, as a
// script may hand any format to them.
//
// Input: the format text, optionally followed by a 0 byte and the placeholder pattern for format.
#include "fuzz/fuzz_support.h"

#include "core/string/format_arg.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
	fuzz_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (size_t)INT32_MAX) {
		return 0;
	}
	String fmt;
	String placeholder;
	fuzz_split(p_data, p_size, fmt, placeholder);

	const float components[] = { 1.5f, -2.0f, 0.25f };
	using FormatArg = String::FormatArg;
	// One value of each kind, with the edge values of numbers and characters.
	const FormatArg values[] = {
		42,
		-7,
		3.5,
		"text",
		FormatArg::vector(Span<float>(components, 3), "(1.5, -2.0, 0.25)"),
		65,
		"x",
		true,
		FormatArg(),
		-1e300,
		INT64_MIN,
		0x10ffff,
		1.0 / 0.0,
		12,
	};
	constexpr uint64_t value_count = sizeof(values) / sizeof(values[0]);

	bool error = false;
	const String all = fmt.sprintf(Span<FormatArg>(values, value_count), &error);
	FUZZ_CHECK(all.is_valid_string() || !fmt.is_valid_string());
	// Fewer values, so that the argument checks run at every position.
	const uint64_t some = (uint64_t)fmt.length() % (value_count + 1);
	fmt.sprintf(Span<FormatArg>(values, some), &error);
	fmt.sprintf(Span<FormatArg>(), nullptr);

	// format over a list, a map and key-value pairs, with the default and the fuzzed placeholder.
	const FormatArg pair_items[] = { "name", "Ada" };
	const FormatArg bad_pair_items[] = { "only" };
	const FormatArg list_items[] = { "zero", 1, 2.5, FormatArg::list(Span<FormatArg>(pair_items, 2)), FormatArg::list(Span<FormatArg>(bad_pair_items, 1)) };
	const FormatArg list = FormatArg::list(Span<FormatArg>(list_items, 5));
	const FormatArg map_items[] = { "name", "Ada", 0, "first", "age", 36 };
	const FormatArg map = FormatArg::map(Span<FormatArg>(map_items, 6));
	fmt.format(list);
	fmt.format(map);
	fmt.format(FormatArg(3));
	if (!placeholder.is_empty()) {
		fmt.format(list, placeholder);
		fmt.format(map, placeholder);
	}
	return 0;
}

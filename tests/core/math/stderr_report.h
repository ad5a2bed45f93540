// Test helper: the error reports a call writes to standard error, with line numbers removed.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace quarn_test {

// Runs p_call and returns what it wrote to standard error, each "(file:line)" turned into "(file)"
// so that expectations name the function, file and condition but survive edits to the source.
template <typename F>
std::string stderr_of(F &&p_call) {
	testing::internal::CaptureStderr();
	p_call();
	const std::string text = testing::internal::GetCapturedStderr();
	return std::regex_replace(text, std::regex(":[0-9]+\\)"), ")");
}

} // namespace quarn_test

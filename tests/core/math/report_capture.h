// Test helper: runs a callable and returns what it reported on standard error, line numbers removed.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

// Reports print "   at: function (file:line)"; the line is dropped so tests compare only
// the function, the file and the text.
template <typename F>
std::string capture_reports(F &&p_fn) {
	testing::internal::CaptureStderr();
	p_fn();
	const std::string printed = testing::internal::GetCapturedStderr();
	return std::regex_replace(printed, std::regex(":[0-9]+\\)"), ")");
}

// The expected form of one error report.
inline std::string error_report(const std::string &p_text, const std::string &p_function, const std::string &p_file) {
	return "ERROR: " + p_text + "\n   at: " + p_function + " (" + p_file + ")\n";
}

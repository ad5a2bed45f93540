// Test support: a fixture for Image tests with its own object table and captured reports, and small
// helpers to build and read pixel buffers.
#pragma once

#include "core/io/image.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ImageTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;
};

inline Vector<uint8_t> byte_vector(const std::vector<uint8_t> &p_bytes) {
	Vector<uint8_t> out;
	out.resize(int64_t(p_bytes.size()));
	for (size_t i = 0; i < p_bytes.size(); i++) {
		out.set(int64_t(i), p_bytes[i]);
	}
	return out;
}

// n bytes counting up from p_first (wrapping), so that every texel differs from its neighbours.
inline Vector<uint8_t> counting_bytes(int64_t p_count, uint8_t p_first = 1) {
	Vector<uint8_t> out;
	out.resize(p_count);
	for (int64_t i = 0; i < p_count; i++) {
		out.set(i, uint8_t(p_first + i));
	}
	return out;
}

inline std::vector<uint8_t> std_bytes(const Vector<uint8_t> &p_bytes) {
	return std::vector<uint8_t>(p_bytes.ptr(), p_bytes.ptr() + p_bytes.size());
}

inline std::string u8(const String &p_text) {
	return p_text.utf8().get_data();
}

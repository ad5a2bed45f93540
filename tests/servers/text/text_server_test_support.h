// Test support for text servers: a dummy server whose name a test chooses, and a fixture with
// fresh object tables, report capture and a text server manager.
#pragma once

#include "servers/text/text_server_dummy.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <optional>

// Answers like the dummy under another name, so tests can tell servers apart.
class NamedTextServer : public TextServerDummy {
public:
	String name;

	explicit NamedTextServer(const String &p_name) :
			name(p_name) {}
	String get_name() const override { return name; }
};

inline Ref<TextServer> named_server(const char *p_name) {
	return Ref<TextServer>(memnew(NamedTextServer(p_name)));
}

class TextServerTest : public VariantRegistryTest {
protected:
	std::optional<ReportCapture> capture;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		capture.emplace();
	}
	void TearDown() override {
		capture.reset();
		VariantRegistryTest::TearDown();
	}
};

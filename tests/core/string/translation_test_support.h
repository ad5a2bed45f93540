// Test support for translation: a fixture with fresh name, object and variant tables, one
// translation server and recorded reports, and a one-call catalogue maker.
#pragma once

#include "core/string/translation.h"
#include "core/string/translation_domain.h"
#include "core/string/translation_server.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/string/string_test_support.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <initializer_list>
#include <optional>
#include <utility>

class TranslationTest : public VariantRegistryTest {
protected:
	TranslationServer *server = nullptr;
	std::optional<ReportCapture> capture;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		server = memnew(TranslationServer);
		capture.emplace();
	}
	void TearDown() override {
		capture.reset();
		memdelete(server);
		VariantRegistryTest::TearDown();
	}

	// A catalogue for p_locale holding each (source, translation) pair without context.
	static Ref<Translation> catalogue(const char *p_locale, std::initializer_list<std::pair<const char *, const char *>> p_messages = {}) {
		Ref<Translation> t;
		t.instantiate();
		t->set_locale(S(p_locale));
		for (const std::pair<const char *, const char *> &m : p_messages) {
			t->add_message(S(m.first), S(m.second));
		}
		return t;
	}
};

// Test support: a fixture with an OS that answers chosen feature tags, a project settings registry,
// report capture, and a single-threaded rendering server on the dummy compositor.
#pragma once

#include "core/config/project_settings.h"
#include "core/os/thread.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <functional>
#include <string>
#include <vector>

// A callable that runs a test's function; valid without an object behind it.
class FunctionCallable : public CallableCustom {
	std::function<void()> function;

	static bool _equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool _less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }

public:
	explicit FunctionCallable(std::function<void()> p_function) :
			function(std::move(p_function)) {}

	uint32_t hash() const override { return uint32_t(uintptr_t(this)); }
	String get_as_text() const override { return "FunctionCallable"; }
	CompareEqualFunc get_compare_equal_func() const override { return &_equal; }
	CompareLessFunc get_compare_less_func() const override { return &_less; }
	bool is_valid() const override { return true; }
	ObjectID get_object() const override { return ObjectID(); }
	void call(const Variant **, int, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		function();
		r_return_value = Variant();
		r_call_error.error = Callable::CallError::CALL_OK;
	}
};

inline Callable function_callable(std::function<void()> p_function) {
	return Callable(memnew(FunctionCallable(std::move(p_function))));
}

// A recording OS that also reports the feature tags a test gives it, on a clock the test sets.
class FeatureOS : public quarn_test::TestOS {
public:
	std::vector<std::string> tags;
	uint64_t ticks = 0;

	uint64_t get_ticks_usec() const override { return ticks; }

	bool _check_internal_feature_support(const String &p_feature) override {
		for (const std::string &tag : tags) {
			if (tag == p_feature.utf8().get_data()) {
				return true;
			}
		}
		return false;
	}

	// The plain (non-error) lines printed so far, without their line ends.
	std::vector<std::string> printed_lines() const {
		std::vector<std::string> lines;
		for (const quarn_test::LoggedPiece &piece : pieces) {
			if (!piece.error) {
				std::string text = piece.text;
				if (!text.empty() && text.back() == '\n') {
					text.pop_back();
				}
				lines.push_back(text);
			}
		}
		return lines;
	}
};

class RenderingTest : public VariantRegistryTest {
	bool saved_print_ready = false;

protected:
	ReportCapture capture;
	FeatureOS *os = nullptr;
	ProjectSettings *ps = nullptr;
	RenderingServerDefault *rs = nullptr;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		Thread::make_main_thread();
		os = memnew(FeatureOS);
		saved_print_ready = CoreGlobals::print_ready;
		CoreGlobals::print_ready = true;
		ps = memnew(ProjectSettings);
	}

	void TearDown() override {
		stop_server();
		memdelete(ps);
		CoreGlobals::print_ready = saved_print_ready;
		memdelete(os);
		VariantRegistryTest::TearDown();
	}

	// The server as start-up builds it behind the headless display server.
	void start_server() {
		RendererCompositor::_create_func = RasterizerDummy::_create_current;
		rs = memnew(RenderingServerDefault(false));
		rs->init();
		RenderingServerDefault::changes = 0;
	}

	void stop_server() {
		if (rs) {
			rs->finish();
			memdelete(rs);
			rs = nullptr;
		}
		RenderingServerDefault::changes = 0;
	}

	RasterizerDummy *rasterizer() const { return static_cast<RasterizerDummy *>(RendererCompositor::get_singleton()); }
};

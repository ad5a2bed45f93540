// Test support for the Unix OS layer: a concrete OS_Unix, a fixture that starts its core, a
// fresh temporary folder, and a scoped environment variable.
#pragma once

#include "core/core_globals.h"
#include "core/os/memory.h"
#include "drivers/unix/os_unix.h"

#include "tests/core/object/object_db_test_access.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace quarn_test {

// OS_Unix with the platform's pure operations left empty.
class UnixTestOS : public OS_Unix {
public:
	void initialize() override {}
	void initialize_joypads() override {}
	void set_main_loop(MainLoop *) override {}
	void delete_main_loop() override {}
	void finalize() override {}
	bool _check_internal_feature_support(const String &) override { return false; }
	MainLoop *get_main_loop() const override { return nullptr; }
};

// A folder made for one test and removed with everything in it afterwards.
class TempFolder {
	std::string path;

public:
	TempFolder() {
		char templ[] = "/tmp/quarn_test_XXXXXX";
		const char *made = mkdtemp(templ);
		path = made ? made : "";
	}
	~TempFolder() {
		if (!path.empty()) {
			const std::string command = "rm -rf '" + path + "'";
			(void)!system(command.c_str());
		}
	}
	const std::string &get() const { return path; }
	std::string file(const std::string &p_name) const { return path + "/" + p_name; }
};

// Sets (or with a null value, removes) an environment variable for one scope, then restores it.
class ScopedEnv {
	std::string name;
	std::string old;
	bool had = false;

public:
	ScopedEnv(const char *p_name, const char *p_value) :
			name(p_name) {
		const char *current = getenv(p_name);
		had = current != nullptr;
		old = had ? current : "";
		if (p_value) {
			setenv(p_name, p_value, 1);
		} else {
			unsetenv(p_name);
		}
		tzset();
	}
	~ScopedEnv() {
		if (had) {
			setenv(name.c_str(), old.c_str(), 1);
		} else {
			unsetenv(name.c_str());
		}
		tzset();
	}
};

// A UnixTestOS with its core started, over a fresh object table (file accessors are objects).
class OSUnixTest : public FreshObjectDBTest {
	bool saved_ready = false;

protected:
	UnixTestOS *os = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		ASSERT_EQ(OS::get_singleton(), nullptr);
		saved_ready = CoreGlobals::print_ready;
		os = memnew(UnixTestOS);
		os->initialize_core();
	}
	void TearDown() override {
		os->finalize_core();
		memdelete(os);
		CoreGlobals::print_ready = saved_ready;
		FreshObjectDBTest::TearDown();
	}
};

} // namespace quarn_test

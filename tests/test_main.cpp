// Test program entry: runs every registered test.
#include "tests/core/string/name_test_support.h"

#include <gtest/gtest.h>

namespace {

// Fixtures set the name table up on first use and share it between tests; it is emptied once
// every test has run, so the names that registries keep for the program's life are released
// instead of being reported as leaked by the pool at exit.
class NameTableEnvironment : public testing::Environment {
public:
	void TearDown() override {
		if (StringNameTestAccess::configured()) {
			StringName::cleanup();
		}
	}
};

} // namespace

int main(int argc, char **argv) {
	testing::InitGoogleTest(&argc, argv);
	// Death tests fork; the threadsafe style re-executes the program, which is safe with sanitizers.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	testing::AddGlobalTestEnvironment(new NameTableEnvironment);
	return RUN_ALL_TESTS();
}

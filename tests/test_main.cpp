// Test program entry: runs every registered test.
#include <gtest/gtest.h>

int main(int argc, char **argv) {
	testing::InitGoogleTest(&argc, argv);
	// Death tests fork; the threadsafe style re-executes the program, which is safe with sanitizers.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	return RUN_ALL_TESTS();
}

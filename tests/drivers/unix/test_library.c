/* A library for the dynamic-library tests: one symbol to look up. */
int quarn_test_answer(void) {
	return 42;
}

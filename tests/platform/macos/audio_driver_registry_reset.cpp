// Every OS object registers its audio driver with the process-wide registry; each platform test
// starts from the registry as the program has it and leaves it so.
#include "tests/servers/audio/audio_driver_registry_test_support.h"

#include <gtest/gtest.h>

namespace {

class AudioDriverRegistryReset : public testing::EmptyTestEventListener {
	AudioDriverManagerTestAccess::Registry saved;

	void OnTestStart(const testing::TestInfo &) override { saved = AudioDriverManagerTestAccess::save(); }
	void OnTestEnd(const testing::TestInfo &) override { AudioDriverManagerTestAccess::restore(saved); }
};

const bool installed = [] {
	testing::UnitTest::GetInstance()->listeners().Append(new AudioDriverRegistryReset);
	return true;
}();

} // namespace

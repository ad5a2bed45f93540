// Tests for the servers a booted program brings up and takes down: the physics fallback, and a
// native extension that counts the main loop's callbacks and looks for every server.
#include "tests/main/quarn_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The header line and the empty line after it.
std::string header() {
	return expected_header_line() + "\n";
}

void replace_all(std::string &r_text, const std::string &p_from, const std::string &p_to) {
	for (size_t at = r_text.find(p_from); at != std::string::npos; at = r_text.find(p_from, at + p_to.size())) {
		r_text.replace(at, p_from.size(), p_to);
	}
}

size_t count_of(const std::string &p_text, const std::string &p_part) {
	size_t count = 0;
	for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
		count++;
	}
	return count;
}

TEST(MainSetup2Servers, PhysicsEnginesWithoutAServerFallBackToTheDummies) {
	const std::string warning_3d = "WARNING: Falling back to dummy PhysicsServer3D; 3D physics functionality will be disabled. If this is intended, set the physics/3d/physics_engine project setting to Dummy.\n";
	const std::string warning_2d = "WARNING: Falling back to dummy PhysicsServer2D; 2D physics functionality will be disabled. If this is intended, set the physics/2d/physics_engine project setting to Dummy.\n";
	// No engine registers a default server here, so an unknown name ends like "DEFAULT".
	for (const char *engine : { "DEFAULT", "NoSuchEngine" }) {
		SCOPED_TRACE(engine);
		TempFolder home;
		const std::string f = home.copy_boot_fixture();
		std::string project = read_text_file(f + "/project.quarn");
		replace_all(project, "\"Dummy\"", std::string("\"") + engine + "\"");
		std::ofstream(f + "/project.quarn") << project;

		const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--quit" });
		EXPECT_EQ(r.out, header());
		EXPECT_EQ(r.exit_code, 0);
		EXPECT_EQ(count_of(r.err, warning_3d), 1u) << r.err;
		EXPECT_EQ(count_of(r.err, warning_2d), 1u) << r.err;
		EXPECT_LT(r.err.find(warning_3d), r.err.find(warning_2d));
		expect_clean_shutdown(r);
	}
}

// The fixture with the test extension listed, and files for what the extension reports.
TEST(MainSetup2Servers, AMovieIsRecordedByTheWriterForItsFileType) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const std::string movie = home.get() + "/take.png";
	const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--write-movie", movie, "--quit-after", "3" });
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_NE(r.out.find("Movie Maker mode enabled, recording movie in 1152\u00d7648 @ 60 FPS..."), std::string::npos) << r.out;
	EXPECT_NE(r.out.find("Done recording movie at path: " + movie), std::string::npos) << r.out;
	for (const char *frame : { "/take00000000.png", "/take00000001.png", "/take00000002.png", "/take.wav" }) {
		EXPECT_TRUE(std::filesystem::exists(home.get() + frame)) << frame;
	}
	expect_clean_shutdown(r);
}

TEST(MainSetup2Servers, AMovieOfAnUnknownFileTypeIsNotRecorded) {
	TempFolder home;
	const std::string f = home.copy_boot_fixture();
	const std::string movie = home.get() + "/take.xyz";
	const QuarnRun r = run_quarn(home, { "--headless", "--path", f, "--write-movie", movie, "--quit-after", "3" });
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_EQ(r.out, header());
	EXPECT_EQ(count_of(r.err, "Can't find movie writer for file type, aborting: " + movie), 1u) << r.err;
	expect_clean_shutdown(r);
}

class ExtensionRun : public ::testing::Test {
protected:
	TempFolder home;
	std::string project;
	std::string counts_path;

	void SetUp() override {
		project = home.copy_boot_fixture();
		counts_path = home.get() + "/counts.txt";
		std::ofstream(project + "/test.qnextension") << "[configuration]\nentry_symbol=\"test_extension_entry\"\ncompatibility_minimum=\"4.1\"\n"
													 << "[libraries]\nmacos=\"" << QUARN_TEST_EXTENSION_PATH << "\"\n";
		std::filesystem::create_directories(project + "/.quarn");
		std::ofstream(project + "/.quarn/extension_list.cfg") << "res://test.qnextension\n";
	}

	QuarnRun run(const std::vector<std::string> &p_args, const std::string &p_servers = "") {
		QuarnRunOptions options;
		options.env.push_back("QUARN_TEST_EXTENSION_COUNTS=" + counts_path);
		if (!p_servers.empty()) {
			options.env.push_back("QUARN_TEST_EXTENSION_SERVERS=" + p_servers);
		}
		std::vector<std::string> args = { "--headless", "--path", project };
		args.insert(args.end(), p_args.begin(), p_args.end());
		return run_quarn(home, args, options);
	}
};

TEST_F(ExtensionRun, EveryFrameOneStartupAndOneShutdown) {
	const QuarnRun r = run({ "--quit-after", "30" });
	EXPECT_EQ(r.out, header());
	EXPECT_EQ(r.err, "");
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_EQ(read_text_file(counts_path), "startup=1 frame=30 shutdown=1\nmissing_classes=\nmissing_singletons=\n");
}

TEST_F(ExtensionRun, EveryServerIsRegisteredAndPublishedWhenTheMainLoopStarts) {
	const QuarnRun r = run({ "--quit" }, "TextServerManager,NavigationServer2DManager,PhysicsServer2DManager,NavigationServer3DManager,PhysicsServer3DManager,"
										 "AudioServer,CameraServer,DisplayServer,NativeMenu,RenderingServer,NavigationServer2D,NavigationServer3D,PhysicsServer2D,PhysicsServer3D,XRServer,Performance,"
										 // A name nobody registers shows that the look-up can fail.
										 "NoSuchServer");
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_EQ(read_text_file(counts_path), "startup=1 frame=1 shutdown=1\nmissing_classes=NoSuchServer\nmissing_singletons=NoSuchServer\n");
	EXPECT_NE(r.err.find("Failed to retrieve non-existent singleton 'NoSuchServer'."), std::string::npos) << r.err;
	expect_clean_shutdown(r);
}

} // namespace

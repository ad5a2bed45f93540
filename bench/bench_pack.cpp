// Reading every file of a 200 MB pack through FileAccess (registry lookup, pack window, buffered
// reads) against a plain fread loop over the same files on disk.
#include "bench/bench_ratio.h"

#include "core/io/file_access_pack.h"
#include "core/io/pck_packer.h"
#include "core/string/string_name.h"
#include "drivers/unix/file_access_unix.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FILE_COUNT = 800; // 800 files of 256 KiB: 200 MiB
constexpr size_t FILE_SIZE = 256 << 10;
constexpr size_t CHUNK = 64 << 10;

std::string folder() {
	static const std::string path = "/tmp/quarn_bench_pack_" + std::to_string(getpid());
	return path;
}

std::string loose_path(int p_index) {
	return folder() + "/f" + std::to_string(p_index) + ".bin";
}

// Writes the loose files and packs them once; the registry then holds the pack.
void prepare() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	StringName::setup();
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	std::system(("mkdir -p " + folder()).c_str());

	std::mt19937 rng(7);
	std::vector<uint8_t> bytes(FILE_SIZE);
	Ref<PCKPacker> packer;
	packer.instantiate();
	packer->pck_start(String::utf8((folder() + "/data.pck").c_str()));
	for (int i = 0; i < FILE_COUNT; i++) {
		for (uint8_t &b : bytes) {
			b = uint8_t(rng());
		}
		FILE *f = fopen(loose_path(i).c_str(), "wb");
		fwrite(bytes.data(), 1, bytes.size(), f);
		fclose(f);
		packer->add_file(String::utf8(("res://data/f" + std::to_string(i) + ".bin").c_str()), String::utf8(loose_path(i).c_str()));
	}
	packer->flush();
	memnew(PackedData);
	PackedData::get_singleton()->add_pack(String::utf8((folder() + "/data.pck").c_str()), false, 0);
}

void BM_read_all_quarn(benchmark::State &p_state) {
	prepare();
	std::vector<String> paths;
	for (int i = 0; i < FILE_COUNT; i++) {
		paths.push_back(String::utf8(("res://data/f" + std::to_string(i) + ".bin").c_str()));
	}
	std::vector<uint8_t> buffer(CHUNK);
	for (auto _ : p_state) {
		uint64_t total = 0;
		for (const String &path : paths) {
			Ref<FileAccess> f = FileAccess::open(path, FileAccess::READ);
			uint64_t got = 0;
			while ((got = f->get_buffer(buffer.data(), CHUNK)) > 0) {
				total += got;
			}
		}
		if (total != uint64_t(FILE_COUNT) * FILE_SIZE) {
			p_state.SkipWithError("the pack did not read back whole");
			break;
		}
		benchmark::DoNotOptimize(buffer.data());
	}
	p_state.SetBytesProcessed(int64_t(p_state.iterations()) * FILE_COUNT * int64_t(FILE_SIZE));
}

void BM_read_all_fread(benchmark::State &p_state) {
	prepare();
	std::vector<uint8_t> buffer(CHUNK);
	for (auto _ : p_state) {
		uint64_t total = 0;
		for (int i = 0; i < FILE_COUNT; i++) {
			FILE *f = fopen(loose_path(i).c_str(), "rb");
			size_t got = 0;
			while ((got = fread(buffer.data(), 1, CHUNK, f)) > 0) {
				total += got;
			}
			fclose(f);
		}
		if (total != uint64_t(FILE_COUNT) * FILE_SIZE) {
			p_state.SkipWithError("the loose files did not read back whole");
			break;
		}
		benchmark::DoNotOptimize(buffer.data());
	}
	p_state.SetBytesProcessed(int64_t(p_state.iterations()) * FILE_COUNT * int64_t(FILE_SIZE));
}

} // namespace

BENCHMARK(BM_read_all_quarn)->Name("pack_read_all/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_all_fread)->Name("pack_read_all/fread")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
	const int result = quarn_bench::run(argc, argv);
	if (PackedData::get_singleton()) {
		memdelete(PackedData::get_singleton());
	}
	std::system(("rm -rf " + folder()).c_str());
	return result;
}

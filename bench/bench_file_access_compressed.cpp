// Reading a block-compressed file of 64 MiB from start to end in 64 KiB requests, against reading
// the same content stored as one compressed buffer and decompressing it whole.
#include "bench/bench_ratio.h"

#include "core/io/compression.h"
#include "core/io/file_access_compressed.h"
#include "drivers/unix/file_access_unix.h"

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t DATA_SIZE = 64 << 20;
constexpr size_t REQUEST = 64 << 10;

std::string temp_path(const char *p_suffix) {
	return "/tmp/quarn_bench_fac_" + std::to_string(getpid()) + p_suffix;
}

std::vector<uint8_t> content() {
	static const char *words[] = { "engine ", "scene ", "node ", "resource ", "texture ", "\n", "0.25, " };
	std::mt19937 rng(9);
	std::vector<uint8_t> out;
	out.reserve(DATA_SIZE + 16);
	while (out.size() < DATA_SIZE) {
		const std::string w = words[rng() % 7];
		out.insert(out.end(), w.begin(), w.end());
	}
	out.resize(DATA_SIZE);
	return out;
}

// Writes both forms once: the block-compressed file and the single compressed buffer.
void prepare() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	const std::vector<uint8_t> data = content();
	Ref<FileAccess> f = FileAccess::open_compressed(String::utf8(temp_path(".qcpf").c_str()), FileAccess::WRITE, FileAccess::COMPRESSION_ZSTD);
	f->store_buffer(data.data(), data.size());
	f->close();

	std::vector<uint8_t> packed(Compression::get_max_compressed_buffer_size(DATA_SIZE, Compression::MODE_ZSTD));
	packed.resize(Compression::compress(packed.data(), data.data(), DATA_SIZE, Compression::MODE_ZSTD));
	FILE *out = fopen(temp_path(".zst").c_str(), "wb");
	fwrite(packed.data(), 1, packed.size(), out);
	fclose(out);
}

void BM_read_quarn(benchmark::State &p_state) {
	prepare();
	std::vector<uint8_t> chunk(REQUEST);
	for (auto _ : p_state) {
		Ref<FileAccess> f = FileAccess::open_compressed(String::utf8(temp_path(".qcpf").c_str()), FileAccess::READ, FileAccess::COMPRESSION_ZSTD);
		uint64_t total = 0;
		while (uint64_t got = f->get_buffer(chunk.data(), REQUEST)) {
			total += got;
		}
		benchmark::DoNotOptimize(total);
	}
	p_state.SetBytesProcessed(int64_t(p_state.iterations()) * DATA_SIZE);
}

void BM_read_whole_buffer(benchmark::State &p_state) {
	prepare();
	std::vector<uint8_t> out(DATA_SIZE);
	for (auto _ : p_state) {
		FILE *in = fopen(temp_path(".zst").c_str(), "rb");
		fseek(in, 0, SEEK_END);
		std::vector<uint8_t> packed(size_t(ftell(in)));
		fseek(in, 0, SEEK_SET);
		benchmark::DoNotOptimize(fread(packed.data(), 1, packed.size(), in));
		fclose(in);
		benchmark::DoNotOptimize(Compression::decompress(out.data(), DATA_SIZE, packed.data(), int64_t(packed.size()), Compression::MODE_ZSTD));
	}
	p_state.SetBytesProcessed(int64_t(p_state.iterations()) * DATA_SIZE);
}

} // namespace

BENCHMARK(BM_read_quarn)->Name("compressed_file_read/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_whole_buffer)->Name("compressed_file_read/whole_buffer")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
	const int result = quarn_bench::run(argc, argv);
	unlink(temp_path(".qcpf").c_str());
	unlink(temp_path(".zst").c_str());
	return result;
}

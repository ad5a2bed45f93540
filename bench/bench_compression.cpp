// Buffer compression of 64 MiB in the Deflate, GZip and Zstandard modes against the gzip and zstd
// command-line tools at the same levels (the tools read a file and write to /dev/null, so their
// figures include starting the process and reading the file, a few milliseconds of the total).
#include "bench/bench_ratio.h"

#include "core/io/compression.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t DATA_SIZE = 64 << 20;

// Text-like data: words from a small vocabulary with some noise, so every codec has work to do.
const std::vector<uint8_t> &data() {
	static const std::vector<uint8_t> bytes = [] {
		static const char *words[] = { "engine ", "scene ", "node ", "resource ", "texture ", "shader ", "mesh ", "\n", "0.25, ", "1024 " };
		std::mt19937 rng(42);
		std::vector<uint8_t> out;
		out.reserve(DATA_SIZE + 16);
		while (out.size() < DATA_SIZE) {
			const std::string w = words[rng() % 10];
			out.insert(out.end(), w.begin(), w.end());
			if (rng() % 7 == 0) {
				out.push_back(uint8_t('a' + rng() % 26));
			}
		}
		out.resize(DATA_SIZE);
		return out;
	}();
	return bytes;
}

std::string write_temp(const std::vector<uint8_t> &p_bytes, const char *p_suffix) {
	std::string path = "/tmp/quarn_bench_compression_" + std::to_string(getpid()) + p_suffix;
	FILE *f = fopen(path.c_str(), "wb");
	fwrite(p_bytes.data(), 1, p_bytes.size(), f);
	fclose(f);
	return path;
}

std::vector<uint8_t> compressed(Compression::Mode p_mode) {
	std::vector<uint8_t> out(Compression::get_max_compressed_buffer_size(DATA_SIZE, p_mode));
	out.resize(Compression::compress(out.data(), data().data(), DATA_SIZE, p_mode));
	return out;
}

void run_tool(benchmark::State &p_state, const std::string &p_command) {
	for (auto _ : p_state) {
		if (std::system(p_command.c_str()) != 0) {
			p_state.SkipWithError(("command failed: " + p_command).c_str());
			break;
		}
	}
	p_state.SetBytesProcessed(int64_t(p_state.iterations()) * DATA_SIZE);
}

void compress_quarn(benchmark::State &p_state, Compression::Mode p_mode) {
	std::vector<uint8_t> out(Compression::get_max_compressed_buffer_size(DATA_SIZE, p_mode));
	for (auto _ : p_state) {
		benchmark::DoNotOptimize(Compression::compress(out.data(), data().data(), DATA_SIZE, p_mode));
	}
	p_state.SetBytesProcessed(int64_t(p_state.iterations()) * DATA_SIZE);
}

void decompress_quarn(benchmark::State &p_state, Compression::Mode p_mode) {
	const std::vector<uint8_t> packed = compressed(p_mode);
	std::vector<uint8_t> out(DATA_SIZE);
	for (auto _ : p_state) {
		benchmark::DoNotOptimize(Compression::decompress(out.data(), DATA_SIZE, packed.data(), int64_t(packed.size()), p_mode));
	}
	p_state.SetBytesProcessed(int64_t(p_state.iterations()) * DATA_SIZE);
}

// The engine's default levels: zlib's default (6) for Deflate and GZip, 3 for Zstandard.
void BM_gzip_compress_quarn(benchmark::State &s) { compress_quarn(s, Compression::MODE_GZIP); }
void BM_gzip_compress_tool(benchmark::State &s) { run_tool(s, "gzip -6 -c " + write_temp(data(), ".raw") + " > /dev/null"); }
void BM_deflate_compress_quarn(benchmark::State &s) { compress_quarn(s, Compression::MODE_DEFLATE); }
void BM_deflate_compress_tool(benchmark::State &s) { run_tool(s, "gzip -6 -c " + write_temp(data(), ".raw") + " > /dev/null"); }
void BM_zstd_compress_quarn(benchmark::State &s) { compress_quarn(s, Compression::MODE_ZSTD); }
void BM_zstd_compress_tool(benchmark::State &s) { run_tool(s, "zstd -q -3 -c " + write_temp(data(), ".raw") + " > /dev/null"); }

void BM_gzip_decompress_quarn(benchmark::State &s) { decompress_quarn(s, Compression::MODE_GZIP); }
void BM_gzip_decompress_tool(benchmark::State &s) { run_tool(s, "gzip -d -c " + write_temp(compressed(Compression::MODE_GZIP), ".gz") + " > /dev/null"); }
void BM_deflate_decompress_quarn(benchmark::State &s) { decompress_quarn(s, Compression::MODE_DEFLATE); }
void BM_deflate_decompress_tool(benchmark::State &s) { run_tool(s, "gzip -d -c " + write_temp(compressed(Compression::MODE_GZIP), ".gz") + " > /dev/null"); }
void BM_zstd_decompress_quarn(benchmark::State &s) { decompress_quarn(s, Compression::MODE_ZSTD); }
void BM_zstd_decompress_tool(benchmark::State &s) { run_tool(s, "zstd -q -d -c " + write_temp(compressed(Compression::MODE_ZSTD), ".zst") + " > /dev/null"); }

} // namespace

BENCHMARK(BM_gzip_compress_quarn)->Name("gzip_compress/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gzip_compress_tool)->Name("gzip_compress/gzip_tool")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_deflate_compress_quarn)->Name("deflate_compress/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_deflate_compress_tool)->Name("deflate_compress/gzip_tool")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zstd_compress_quarn)->Name("zstd_compress/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zstd_compress_tool)->Name("zstd_compress/zstd_tool")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gzip_decompress_quarn)->Name("gzip_decompress/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gzip_decompress_tool)->Name("gzip_decompress/gzip_tool")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_deflate_decompress_quarn)->Name("deflate_decompress/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_deflate_decompress_tool)->Name("deflate_decompress/gzip_tool")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zstd_decompress_quarn)->Name("zstd_decompress/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zstd_decompress_tool)->Name("zstd_decompress/zstd_tool")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
	const int result = quarn_bench::run(argc, argv);
	std::system(("rm -f /tmp/quarn_bench_compression_" + std::to_string(getpid()) + ".*").c_str());
	return result;
}

// File access over the host accessor against plain C stream loops: buffered writes and reads in
// 4 KiB pieces, and reading a large text file line by line.
#include "bench_ratio.h"

#include "core/io/file_access.h"
#include "core/string/string_name.h"
#include "drivers/unix/file_access_unix.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr size_t FILE_SIZE = 8 * 1024 * 1024;
constexpr size_t PIECE = 4096;

// A scratch folder with one large text file, made once and removed at exit.
struct Scratch {
	std::string dir;
	std::string text_path;
	std::string write_path;
	std::vector<uint8_t> piece;

	Scratch() {
		StringName::setup();
		FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);

		std::string pattern = (std::filesystem::temp_directory_path() / "quarn_bench_XXXXXX").string();
		dir = mkdtemp(pattern.data());
		text_path = dir + "/lines.txt";
		write_path = dir + "/out.bin";
		piece.assign(PIECE, 'x');

		// Lines of varying length, like source or settings text.
		FILE *f = fopen(text_path.c_str(), "wb");
		size_t written = 0;
		for (int i = 0; written < FILE_SIZE; i++) {
			const std::string line = "line " + std::to_string(i) + " " + std::string(10 + i % 90, 'a' + i % 26) + "\n";
			fwrite(line.data(), 1, line.size(), f);
			written += line.size();
		}
		fclose(f);
	}
	~Scratch() { std::filesystem::remove_all(dir); }
};
Scratch &scratch() {
	static Scratch s;
	return s;
}

void write_buffered_quarn(benchmark::State &state) {
	Scratch &s = scratch();
	const String path = String::utf8(s.write_path.c_str());
	for (auto _ : state) {
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
		for (size_t done = 0; done < FILE_SIZE; done += PIECE) {
			f->store_buffer(s.piece.data(), PIECE);
		}
	}
	state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(write_buffered_quarn)->Name("write_buffered/quarn")->Unit(benchmark::kMillisecond);

void write_buffered_fwrite(benchmark::State &state) {
	Scratch &s = scratch();
	for (auto _ : state) {
		FILE *f = fopen(s.write_path.c_str(), "wb");
		for (size_t done = 0; done < FILE_SIZE; done += PIECE) {
			fwrite(s.piece.data(), 1, PIECE, f);
		}
		fclose(f);
	}
	state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(write_buffered_fwrite)->Name("write_buffered/fwrite")->Unit(benchmark::kMillisecond);

void read_buffered_quarn(benchmark::State &state) {
	Scratch &s = scratch();
	const String path = String::utf8(s.text_path.c_str());
	std::vector<uint8_t> buffer(PIECE);
	for (auto _ : state) {
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::READ);
		uint64_t total = 0;
		uint64_t got;
		while ((got = f->get_buffer(buffer.data(), PIECE)) > 0) {
			total += got;
		}
		benchmark::DoNotOptimize(total);
	}
	state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(read_buffered_quarn)->Name("read_buffered/quarn")->Unit(benchmark::kMillisecond);

void read_buffered_fread(benchmark::State &state) {
	Scratch &s = scratch();
	std::vector<uint8_t> buffer(PIECE);
	for (auto _ : state) {
		FILE *f = fopen(s.text_path.c_str(), "rb");
		uint64_t total = 0;
		size_t got;
		while ((got = fread(buffer.data(), 1, PIECE, f)) > 0) {
			total += got;
		}
		fclose(f);
		benchmark::DoNotOptimize(total);
	}
	state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(read_buffered_fread)->Name("read_buffered/fread")->Unit(benchmark::kMillisecond);

// Both sides decode each line into text, as every caller of a line reader does.
void get_line_quarn(benchmark::State &state) {
	Scratch &s = scratch();
	const String path = String::utf8(s.text_path.c_str());
	for (auto _ : state) {
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::READ);
		int64_t chars = 0;
		while (!f->eof_reached()) {
			chars += f->get_line().length();
		}
		benchmark::DoNotOptimize(chars);
	}
	state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(get_line_quarn)->Name("get_line/quarn")->Unit(benchmark::kMillisecond);

void get_line_getline(benchmark::State &state) {
	Scratch &s = scratch();
	for (auto _ : state) {
		FILE *f = fopen(s.text_path.c_str(), "rb");
		char *line = nullptr;
		size_t cap = 0;
		ssize_t len;
		int64_t chars = 0;
		while ((len = getline(&line, &cap, f)) != -1) {
			if (len > 0 && line[len - 1] == '\n') {
				len--;
			}
			chars += String::utf8(line, (int)len).length();
		}
		free(line);
		fclose(f);
		benchmark::DoNotOptimize(chars);
	}
	state.SetBytesProcessed(state.iterations() * FILE_SIZE);
}
BENCHMARK(get_line_getline)->Name("get_line/getline")->Unit(benchmark::kMillisecond);

} // namespace

QUARN_BENCHMARK_MAIN();

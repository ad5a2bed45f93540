// Loading and saving a binary resource of 1,000 sub-resources holding 10 MB of packed arrays, plain
// and compressed, against reading the same file into memory with fread and writing it with fwrite.
#include "bench/bench_ratio.h"

#include "core/io/resource_format_binary.h"
#include "core/object/class_db.h"
#include "core/variant/array.h"
#include "drivers/unix/file_access_unix.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int MESH_COUNT = 1000;
// 500 points (6,000 bytes) and 1,000 indices (4,000 bytes): 10 MB over all meshes.
constexpr int POINTS_PER_MESH = 500;
constexpr int INDICES_PER_MESH = 1000;

class BenchMesh : public Resource {
	QNCLASS(BenchMesh, Resource);

	PackedVector3Array points;
	PackedInt32Array indices;

public:
	void set_points(const PackedVector3Array &p_points) { points = p_points; }
	PackedVector3Array get_points() const { return points; }
	void set_indices(const PackedInt32Array &p_indices) { indices = p_indices; }
	PackedInt32Array get_indices() const { return indices; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_points", "points"), &BenchMesh::set_points);
		ClassDB::bind_method(D_METHOD("get_points"), &BenchMesh::get_points);
		ClassDB::bind_method(D_METHOD("set_indices", "indices"), &BenchMesh::set_indices);
		ClassDB::bind_method(D_METHOD("get_indices"), &BenchMesh::get_indices);
		ADD_PROPERTY(PropertyInfo(Variant::PACKED_VECTOR3_ARRAY, "points"), "set_points", "get_points");
		ADD_PROPERTY(PropertyInfo(Variant::PACKED_INT32_ARRAY, "indices"), "set_indices", "get_indices");
	}
};

class BenchLibrary : public Resource {
	QNCLASS(BenchLibrary, Resource);

	Array meshes;

public:
	void set_meshes(const Array &p_meshes) { meshes = p_meshes; }
	Array get_meshes() const { return meshes; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_meshes", "meshes"), &BenchLibrary::set_meshes);
		ClassDB::bind_method(D_METHOD("get_meshes"), &BenchLibrary::get_meshes);
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "meshes"), "set_meshes", "get_meshes");
	}
};

std::string temp_path(const char *p_suffix) {
	return "/tmp/quarn_bench_res_" + std::to_string(getpid()) + p_suffix;
}

String temp_string(const char *p_suffix) {
	return String::utf8(temp_path(p_suffix).c_str());
}

Ref<BenchLibrary> &library() {
	static Ref<BenchLibrary> lib;
	return lib;
}

// Builds the library once and writes it plain and compressed.
void prepare() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	StringName::setup();
	Variant::register_types();
	ClassDB::register_class<Resource>();
	ClassDB::register_class<BenchMesh>();
	ClassDB::register_class<BenchLibrary>();
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);

	Array meshes;
	for (int m = 0; m < MESH_COUNT; m++) {
		Ref<BenchMesh> mesh;
		mesh.instantiate();
		PackedVector3Array points;
		points.resize(POINTS_PER_MESH);
		for (int i = 0; i < POINTS_PER_MESH; i++) {
			points.write[i] = Vector3(m, i, real_t(i) * 0.5f);
		}
		PackedInt32Array indices;
		indices.resize(INDICES_PER_MESH);
		for (int i = 0; i < INDICES_PER_MESH; i++) {
			indices.write[i] = (i * 7) % POINTS_PER_MESH;
		}
		mesh->set_points(points);
		mesh->set_indices(indices);
		meshes.push_back(mesh);
	}
	library().instantiate();
	library()->set_meshes(meshes);

	ResourceFormatSaverBinaryInstance plain;
	plain.save(temp_string(".res"), library());
	ResourceFormatSaverBinaryInstance compressed;
	compressed.save(temp_string("_c.res"), library(), ResourceSaver::FLAG_COMPRESS);
}

void load_quarn(benchmark::State &p_state, const char *p_suffix) {
	prepare();
	const String path = temp_string(p_suffix);
	for (auto _ : p_state) {
		ResourceLoaderBinary loader;
		loader.set_local_path(path);
		loader.set_cache_mode(ResourceFormatLoader::CACHE_MODE_IGNORE);
		loader.open(FileAccess::open(path, FileAccess::READ));
		if (loader.load() != OK) {
			p_state.SkipWithError("load failed");
			break;
		}
		benchmark::DoNotOptimize(loader.get_resource().ptr());
	}
}

void load_fread(benchmark::State &p_state, const char *p_suffix) {
	prepare();
	const std::string path = temp_path(p_suffix);
	for (auto _ : p_state) {
		FILE *in = fopen(path.c_str(), "rb");
		fseek(in, 0, SEEK_END);
		std::vector<uint8_t> data(size_t(ftell(in)));
		fseek(in, 0, SEEK_SET);
		benchmark::DoNotOptimize(fread(data.data(), 1, data.size(), in));
		fclose(in);
	}
}

void BM_load_plain_quarn(benchmark::State &p_state) {
	load_quarn(p_state, ".res");
}
void BM_load_plain_fread(benchmark::State &p_state) {
	load_fread(p_state, ".res");
}
void BM_load_compressed_quarn(benchmark::State &p_state) {
	load_quarn(p_state, "_c.res");
}
void BM_load_compressed_fread(benchmark::State &p_state) {
	load_fread(p_state, "_c.res");
}

void BM_save_quarn(benchmark::State &p_state) {
	prepare();
	const String path = temp_string("_save.res");
	for (auto _ : p_state) {
		ResourceFormatSaverBinaryInstance saver;
		if (saver.save(path, library()) != OK) {
			p_state.SkipWithError("save failed");
			break;
		}
	}
}

void BM_save_fwrite(benchmark::State &p_state) {
	prepare();
	// The same bytes the saver writes, from memory.
	FILE *in = fopen(temp_path(".res").c_str(), "rb");
	fseek(in, 0, SEEK_END);
	std::vector<uint8_t> data(size_t(ftell(in)));
	fseek(in, 0, SEEK_SET);
	benchmark::DoNotOptimize(fread(data.data(), 1, data.size(), in));
	fclose(in);
	const std::string path = temp_path("_fwrite.res");
	for (auto _ : p_state) {
		FILE *out = fopen(path.c_str(), "wb");
		fwrite(data.data(), 1, data.size(), out);
		fclose(out);
	}
}

} // namespace

BENCHMARK(BM_load_plain_quarn)->Name("load_plain/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_plain_fread)->Name("load_plain/fread")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_compressed_quarn)->Name("load_compressed/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_compressed_fread)->Name("load_compressed/fread")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_quarn)->Name("save/quarn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_fwrite)->Name("save/fwrite")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
	const int result = quarn_bench::run(argc, argv);
	library().unref();
	Variant::unregister_types();
	ClassDB::cleanup();
	StringName::cleanup();
	for (const char *suffix : { ".res", "_c.res", "_save.res", "_fwrite.res" }) {
		unlink(temp_path(suffix).c_str());
	}
	return result;
}

// Test support for the binary resource format: a resource with free-form stored properties, a
// fixture over a temporary project, and a builder of hand-made file bytes.
#pragma once

#include "core/io/missing_resource.h"
#include "core/io/resource_format_binary.h"

#include "core/variant/array.h"

#include "tests/core/io/resource_test_support.h"
#include "tests/drivers/unix/unix_file_system_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

// A resource whose stored properties are whatever "v_" names are set on it, listed in the order
// they were first set, so a test chooses any mix of values.
class Bag : public Resource {
	QNCLASS(Bag, Resource);

	HashMap<StringName, Variant> values;

protected:
	bool _set(const StringName &p_name, const Variant &p_value) {
		if (!String(p_name).begins_with("v_")) {
			return false;
		}
		values[p_name] = p_value;
		return true;
	}
	bool _get(const StringName &p_name, Variant &r_ret) const {
		const Variant *value = values.getptr(p_name);
		if (!value) {
			return false;
		}
		r_ret = *value;
		return true;
	}
	void _get_property_list(List<PropertyInfo> *p_list) const {
		for (const KeyValue<StringName, Variant> &E : values) {
			p_list->push_back(PropertyInfo(E.value.get_type(), E.key));
		}
	}
	static void _bind_methods() {}
};

// A resource whose "items" property starts as an int-typed array.
class Shelf : public Resource {
	QNCLASS(Shelf, Resource);

	Array items;

public:
	void set_items(const Array &p_items) { items = p_items; }
	Array get_items() const { return items; }

	Shelf() { items.set_typed(Variant::INT, StringName(), Variant()); }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_items", "items"), &Shelf::set_items);
		ClassDB::bind_method(D_METHOD("get_items"), &Shelf::get_items);
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "items"), "set_items", "get_items");
	}
};

namespace quarn_test {

class BinaryResourceTest : public UnixFileSystemTest {
	NamedMembersForTest named_members;

protected:
	static void SetUpTestSuite() { ensure_variant_registries(); }

	void SetUp() override {
		UnixFileSystemTest::SetUp();
		named_members.acquire();
		ClassDB::register_class<Bag>();
		ClassDB::register_class<Gem>();
		ClassDB::register_class<Shelf>();
		ClassDB::register_class<MissingResource>();
		std::filesystem::create_directories(project + "/a");
	}
	void TearDown() override {
		ResourceLoader::create_missing_resources_if_class_unavailable = false;
		ResourceLoader::abort_on_missing_resource = true;
		EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0) << "the test left resources registered";
		named_members.release();
		UnixFileSystemTest::TearDown();
	}

	Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0) {
		ResourceFormatSaverBinaryInstance saver;
		return saver.save(p_path, p_resource, p_flags);
	}

	// Runs a loader over the file at p_path; the error goes to r_error.
	Ref<Resource> load(const String &p_path, Error &r_error, ResourceFormatLoader::CacheMode p_mode = ResourceFormatLoader::CACHE_MODE_REUSE) {
		ResourceLoaderBinary loader;
		loader.set_local_path(p_path);
		loader.set_cache_mode(p_mode);
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
		if (f.is_null()) {
			r_error = ERR_FILE_CANT_OPEN;
			return Ref<Resource>();
		}
		loader.open(f);
		r_error = loader.load();
		return loader.get_resource();
	}

	// The host path of a "res://" path.
	std::string host(const String &p_path) const { return project + "/" + str(p_path.substr(6)); }
	std::string file_bytes(const String &p_path) const { return read_file(host(p_path)); }
	void put_file(const String &p_path, const std::string &p_bytes) { write_file(host(p_path), p_bytes); }
};

// File bytes built by hand, in the byte order chosen at construction.
struct FileBytes {
	std::string bytes;
	bool big_endian = false;

	FileBytes &raw(const std::string &p_bytes) {
		bytes += p_bytes;
		return *this;
	}
	FileBytes &u16(uint16_t p_value) { return number(p_value, 2); }
	FileBytes &u32(uint32_t p_value) { return number(p_value, 4); }
	FileBytes &u64(uint64_t p_value) { return number(p_value, 8); }
	// A counted string: the count includes the NUL that ends the text.
	FileBytes &str(const std::string &p_text) {
		u32(uint32_t(p_text.size() + 1));
		bytes += p_text;
		bytes.push_back('\0');
		return *this;
	}
	FileBytes &number(uint64_t p_value, int p_size) {
		for (int i = 0; i < p_size; i++) {
			const int shift = big_endian ? 8 * (p_size - 1 - i) : 8 * i;
			bytes.push_back(char((p_value >> shift) & 0xff));
		}
		return *this;
	}
};

// An entry of the external resource table.
struct ExternalEntry {
	std::string type;
	std::string path;
	int64_t uid = -1;
};

// A whole plain file: the header naming the class Bag (with p_flags, UIDs included unless told
// otherwise), the string table, the external entries, one internal entry per (path, record) pair
// (the last is the main resource), the records, and the trailing magic.
inline std::string binary_file_records(const std::vector<std::string> &p_strings, const std::vector<std::pair<std::string, std::string>> &p_records, uint32_t p_format = 6, uint32_t p_major = 4, const std::vector<ExternalEntry> &p_externals = {}, uint32_t p_flags = 3) {
	FileBytes b;
	b.raw("RSRC").u32(0).u32(0).u32(p_major).u32(6).u32(p_format).str("Bag").u64(0).u32(p_flags).u64(uint64_t(-1));
	if (p_flags & 8) {
		b.str("ScriptedBag");
	}
	for (int i = 0; i < 11; i++) {
		b.u32(0);
	}
	b.u32(uint32_t(p_strings.size()));
	for (const std::string &s : p_strings) {
		b.str(s);
	}
	b.u32(uint32_t(p_externals.size()));
	for (const ExternalEntry &e : p_externals) {
		b.str(e.type).str(e.path);
		if (p_flags & 2) {
			b.u64(uint64_t(e.uid));
		}
	}
	b.u32(uint32_t(p_records.size()));
	uint64_t offset = b.bytes.size();
	for (const auto &entry : p_records) {
		offset += 4 + entry.first.size() + 1 + 8;
	}
	for (const auto &entry : p_records) {
		b.str(entry.first).u64(offset);
		offset += entry.second.size();
	}
	for (const auto &entry : p_records) {
		b.raw(entry.second);
	}
	b.raw("RSRC");
	return b.bytes;
}

// The same with the main resource's record only.
inline std::string binary_file(const std::vector<std::string> &p_strings, const std::string &p_record, uint32_t p_format = 6, uint32_t p_major = 4) {
	return binary_file_records(p_strings, { { "res://x.res", p_record } }, p_format, p_major);
}

} // namespace quarn_test

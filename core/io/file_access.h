// FileAccess: the one interface through which the engine reads and writes files, whatever serves them.
//
// An accessor is reference counted and made closed by the factory registered for the path's
// family ("res://" and "uid://", "user://", "pipe://", any other path); `open` picks and opens it:
//
//     Error err;
//     Ref<FileAccess> f = FileAccess::open("user://save.dat", FileAccess::WRITE, &err);
//     if (f.is_valid()) {
//         f->store_32(version);
//         f->store_pascal_string(name);
//     } // the last reference closes the file
//
// Concrete accessors supply a few primitive operations (buffer reads and writes, position, length,
// error state); every typed read and write is built on those here, so the formats are the same for
// every kind of file.
#pragma once

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/variant/bit_field.h"
#include "core/variant/variant.h"

class FileAccessTestAccess;

class FileAccess : public RefCounted {
	QNCLASS(FileAccess, RefCounted);

public:
	// The family of paths an accessor serves.
	enum AccessType : int32_t {
		ACCESS_RESOURCES,
		ACCESS_USERDATA,
		ACCESS_FILESYSTEM,
		ACCESS_PIPE,
		ACCESS_MAX,
	};

	// Opening modes; BYPASS_PACKS may be or-ed into a mode given to `open`.
	enum ModeFlags {
		READ = 1,
		WRITE = 2,
		READ_WRITE = 3,
		WRITE_READ = 7,
		BYPASS_PACKS = 16,
	};

	// The block compression modes, numbered as the compression layer numbers them.
	enum CompressionMode {
		COMPRESSION_FASTLZ,
		COMPRESSION_DEFLATE,
		COMPRESSION_ZSTD,
		COMPRESSION_GZIP,
		COMPRESSION_BROTLI,
	};

	// The Unix mode bits.
	enum UnixPermissionFlags {
		UNIX_EXECUTE_OTHER = 0x001,
		UNIX_WRITE_OTHER = 0x002,
		UNIX_READ_OTHER = 0x004,
		UNIX_EXECUTE_GROUP = 0x008,
		UNIX_WRITE_GROUP = 0x010,
		UNIX_READ_GROUP = 0x020,
		UNIX_EXECUTE_OWNER = 0x040,
		UNIX_WRITE_OWNER = 0x080,
		UNIX_READ_OWNER = 0x100,
		UNIX_RESTRICTED_DELETE = 0x200,
		UNIX_SET_GROUP_ID = 0x400,
		UNIX_SET_USER_ID = 0x800,
	};

	typedef Ref<FileAccess> (*CreateFunc)();
	typedef void (*FileCloseFailNotify)(const String &);

	// Called with the target path when a safe save could not put its temporary file in place.
	static inline FileCloseFailNotify close_fail_notify = nullptr;

	// While set, `get_real` reads 8-byte doubles; the binary resource reader sets it from its header.
	bool real_is_double = false;

private:
	friend class FileAccessTestAccess;

	static inline bool backup_save = false;
	static thread_local Error last_file_open_error;
	static inline CreateFunc create_func[ACCESS_MAX] = {};

	bool big_endian = false;
	AccessType _access_type = ACCESS_FILESYSTEM;
	bool is_temp_file = false;
	bool keep_temp_file = false;
	String temp_path;

	// One step of `get_csv_line`: the physical lines of one record, quotes balanced.
	String _gather_csv_record() const;

	template <typename T>
	static Ref<FileAccess> _create_builtin() {
		return memnew(T);
	}

protected:
	static void _bind_methods() {}

	virtual void _set_access_type(AccessType p_access);

	// Opens this accessor; the mode is one of the four ModeFlags values, packs already bypassed.
	virtual Error open_internal(const String &p_path, int p_mode_flags) = 0;

	virtual uint64_t _get_modified_time(const String &p_file) = 0;
	virtual uint64_t _get_access_time(const String &p_file) = 0;
	virtual int64_t _get_size(const String &p_file) = 0;

	virtual BitField<UnixPermissionFlags> _get_unix_permissions(const String &p_file) = 0;
	virtual Error _set_unix_permissions(const String &p_file, BitField<UnixPermissionFlags> p_permissions) = 0;
	virtual bool _get_hidden_attribute(const String &p_file) = 0;
	virtual Error _set_hidden_attribute(const String &p_file, bool p_hidden) = 0;
	virtual bool _get_read_only_attribute(const String &p_file) = 0;
	virtual Error _set_read_only_attribute(const String &p_file, bool p_ro) = 0;

	virtual PackedByteArray _get_extended_attribute(const String &p_file, const String &p_attribute_name);
	virtual Error _set_extended_attribute(const String &p_file, const String &p_attribute_name, const PackedByteArray &p_data);
	virtual Error _remove_extended_attribute(const String &p_file, const String &p_attribute_name);
	virtual PackedStringArray _get_extended_attributes_list(const String &p_file);

public:
	AccessType get_access_type() const { return _access_type; }

	// Every platform accessor passes each path through this before touching the host: backslashes
	// become "/", and "res://", "uid://" and "user://" become host paths for the accessor's type.
	// A scheme path that climbs above its root gives an empty path, with a report.
	virtual String fix_path(const String &p_path) const;

	// --- The process-wide factory table (file_access.cpp) ---

	// Registers T's factory for one access type; the platform layer does it once at start-up.
	template <typename T>
	static void make_default(AccessType p_access) {
		create_func[p_access] = _create_builtin<T>;
	}
	// The registered factory; no range check, callers pass a valid type.
	static CreateFunc get_create_func(AccessType p_access) { return create_func[p_access]; }

	// A new, closed accessor of the type, or null (reported) when the type has no factory.
	static Ref<FileAccess> create(AccessType p_type);
	// A new, closed accessor of the type the path's scheme selects, or null.
	static Ref<FileAccess> create_for_path(const String &p_path);
	// Whether a file exists at the path; never opens it.
	static bool exists(const String &p_name);

	// An open accessor, or null with the error in r_error when given.
	static Ref<FileAccess> open(const String &p_path, int p_mode_flags, Error *r_error = nullptr);
	// The script form: the error goes to the calling thread's last open error.
	static Ref<FileAccess> _open(const String &p_path, ModeFlags p_mode_flags);
	// The calling thread's last script-level opening error; OK on a thread that opened nothing.
	static Error get_open_error();

	// An encrypted accessor over the opened file (key and initialisation vector as bytes, or a
	// pass phrase), or a block-compressed one; null on failure, the error in get_open_error().
	static Ref<FileAccess> open_encrypted(const String &p_path, ModeFlags p_mode_flags, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_iv = Vector<uint8_t>());
	static Ref<FileAccess> open_encrypted_pass(const String &p_path, ModeFlags p_mode_flags, const String &p_pass);
	static Ref<FileAccess> open_compressed(const String &p_path, ModeFlags p_mode_flags, CompressionMode p_compress_mode = COMPRESSION_FASTLZ);

	// Safe save: a file opened with exactly WRITE is written beside its target and moved in place
	// when closed.
	static void set_backup_save(bool p_enable) { backup_save = p_enable; }
	static bool is_backup_save_enabled() { return backup_save; }

	// Opens this same accessor again without asking the packs.
	virtual Error reopen(const String &p_path, int p_mode_flags);

	// --- The primitive operations every accessor supplies ---

	virtual bool is_open() const = 0;
	// The path as given to the open.
	virtual String get_path() const { return String(); }
	// The host path actually open.
	virtual String get_path_absolute() const { return String(); }

	virtual void seek(uint64_t p_position) = 0;
	virtual void seek_end(int64_t p_position = 0) = 0;
	virtual uint64_t get_position() const = 0;
	virtual uint64_t get_length() const = 0;
	virtual bool eof_reached() const = 0;

	// Reads up to p_length bytes; the count read, or -1 as an unsigned count on failure.
	virtual uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const = 0;
	virtual Error get_error() const = 0;
	virtual Error resize(int64_t p_length) = 0;
	virtual void flush() = 0;
	// Writes the bytes; true when every one was written. The base writes byte by byte.
	virtual bool store_buffer(const uint8_t *p_src, uint64_t p_length);
	virtual void close() = 0;
	// Tests a path without opening this accessor.
	virtual bool file_exists(const String &p_name) = 0;

	// --- Typed reads and writes (file_access_typed.cpp) ---

	virtual uint8_t get_8() const;
	virtual uint16_t get_16() const;
	virtual uint32_t get_32() const;
	virtual uint64_t get_64() const;
	virtual float get_half() const;
	virtual float get_float() const;
	virtual double get_double() const;
	virtual float get_real() const;

	PackedByteArray get_buffer(int64_t p_length) const;

	virtual String get_line() const;
	virtual String get_token() const;
	virtual Vector<String> get_csv_line(const String &p_delim = ",") const;
	virtual String get_as_utf8_string() const;
	// The whole file as text, whatever the position, which is kept.
	String get_as_text() const;

	virtual void set_big_endian(bool p_big_endian) { big_endian = p_big_endian; }
	bool is_big_endian() const { return big_endian; }

	virtual bool store_8(uint8_t p_dest);
	virtual bool store_16(uint16_t p_dest);
	virtual bool store_32(uint32_t p_dest);
	virtual bool store_64(uint64_t p_dest);
	virtual bool store_half(float p_dest);
	virtual bool store_float(float p_dest);
	virtual bool store_double(double p_dest);
	virtual bool store_real(float p_real);

	virtual bool store_string(const String &p_string);
	virtual bool store_line(const String &p_line);
	virtual bool store_csv_line(const Vector<String> &p_values, const String &p_delim = ",");
	virtual bool store_pascal_string(const String &p_string);
	virtual String get_pascal_string();

	bool store_buffer(const PackedByteArray &p_buffer);

	// An engine value behind a 32-bit length, in the binary value encoding.
	Variant get_var(bool p_allow_objects = false) const;
	bool store_var(const Variant &p_var, bool p_full_objects = false);

	// --- Whole-file and per-path helpers (file_access_helpers.cpp) ---

	static PackedByteArray get_file_as_bytes(const String &p_path, Error *r_error = nullptr);
	static String get_file_as_string(const String &p_path, Error *r_error = nullptr);
	static String get_md5(const String &p_file);
	static String get_sha256(const String &p_file);
	static String get_multiple_md5(const Vector<String> &p_file);

	static uint64_t get_modified_time(const String &p_file);
	static uint64_t get_access_time(const String &p_file);
	static int64_t get_size(const String &p_file);
	static BitField<UnixPermissionFlags> get_unix_permissions(const String &p_file);
	static Error set_unix_permissions(const String &p_file, BitField<UnixPermissionFlags> p_permissions);
	static bool get_hidden_attribute(const String &p_file);
	static Error set_hidden_attribute(const String &p_file, bool p_hidden);
	static bool get_read_only_attribute(const String &p_file);
	static Error set_read_only_attribute(const String &p_file, bool p_ro);
	static PackedByteArray get_extended_attribute(const String &p_file, const String &p_attribute_name);
	static String get_extended_attribute_string(const String &p_file, const String &p_attribute_name);
	static Error set_extended_attribute(const String &p_file, const String &p_attribute_name, const PackedByteArray &p_data);
	static Error set_extended_attribute_string(const String &p_file, const String &p_attribute_name, const String &p_data);
	static Error remove_extended_attribute(const String &p_file, const String &p_attribute_name);
	static PackedStringArray get_extended_attributes_list(const String &p_file);

	// --- Temporary files (file_access_temp.cpp) ---

	// An open accessor on a new, uniquely named file in the system's temporary folder, removed
	// when the last reference goes unless p_keep.
	static Ref<FileAccess> create_temp(int p_mode_flags, const String &p_prefix = "", const String &p_extension = "", bool p_keep = false, Error *r_error = nullptr);
	static Ref<FileAccess> _create_temp(int p_mode_flags, const String &p_prefix = "", const String &p_extension = "", bool p_keep = false);
	// Removes this accessor's temporary file now, unless it is to be kept.
	void _delete_temp();

	FileAccess() {}
	~FileAccess() override;
};

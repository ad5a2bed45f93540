// StringName: an interned name, one pointer to a shared, reference-counted entry of one global table.
//
// Equal texts share one entry, so copying, comparing and hashing a name cost a pointer copy, a
// pointer comparison and a field read. The table lives between setup() and cleanup():
//
//     StringName::setup();                    // core registration, before any name is made
//     StringName a("speed"), b(String("speed"));
//     DEV_ASSERT(a == b);                     // one entry: a pointer comparison
//     ...
//     StringName::cleanup();                  // core unregistration; reports names still held
//
// Names left alive after cleanup() may only be destroyed, which then does nothing.
#pragma once

#include "core/string/ustring.h"
#include "core/templates/safe_refcount.h"

#include <atomic>

class StringName {
	struct _Data {
		std::atomic<uint32_t> refcount{ 0 };
		SafeNumeric<uint32_t> static_count;
		String name; // Never empty, never changed while the entry lives.
		uint32_t debug_references = 0; // Only counted in debug mode, under the table mutex.
		uint32_t hash = 0;
		_Data *prev = nullptr;
		_Data *next = nullptr;
	};

	struct Table; // The buckets, their mutex and the entry pool; defined next to the code that uses them.

	friend struct StringNameTestAccess;

	_Data *_data = nullptr;

	static inline bool configured = false;

	// Takes one more reference on a live entry; false when the entry is dying (count 0) or saturated.
	static bool _try_ref(_Data *p_data);

	template <typename T>
	void _intern(const T &p_text, uint32_t p_hash, bool p_static);
	void _take_reference(const StringName &p_name);

public:
	// Set by the "--debug-stringnames" option: every entry is kept until cleanup(), which ranks
	// all names by how often they were looked up.
	static inline bool debug_stringname = false;

	// Orders names by their texts (code points as unsigned values) for sorted name lists;
	// operator< orders by entry identity instead, which is cheap but not alphabetical.
	struct AlphCompare {
		bool operator()(const StringName &p_a, const StringName &p_b) const;
	};

	static void setup();
	static void cleanup();

	// The String hash of the empty text (5381), the hash of the empty name.
	static uint32_t get_empty_hash();

	// Drops this name's reference and makes it empty; the last reference frees the entry.
	void unref();

	_FORCE_INLINE_ bool is_empty() const { return _data == nullptr; }
	int length() const { return _data ? _data->name.length() : 0; }
	_FORCE_INLINE_ uint32_t hash() const { return _data ? _data->hash : get_empty_hash(); }

	// The code point at p_index; the length and length + 1 read as 0, anything else is fatal.
	const char32_t &operator[](int p_index) const;

	_FORCE_INLINE_ operator String() const { return _data ? _data->name : String(); }

	_FORCE_INLINE_ bool operator==(const StringName &p_name) const { return _data == p_name._data; }
	_FORCE_INLINE_ bool operator!=(const StringName &p_name) const { return _data != p_name._data; }
	// Identity order: stable while the names live, not alphabetical (see AlphCompare).
	_FORCE_INLINE_ bool operator<(const StringName &p_name) const { return _data < p_name._data; }

	bool operator==(const String &p_name) const;
	bool operator==(const char *p_name) const;
	bool operator!=(const String &p_name) const { return !(*this == p_name); }
	bool operator!=(const char *p_name) const { return !(*this == p_name); }

	void operator=(const StringName &p_name);

	StringName() {}
	StringName(const StringName &p_name);
	// p_static marks names held in static storage: they may outlive their users until cleanup().
	StringName(const char *p_name, bool p_static = false);
	StringName(const String &p_name, bool p_static = false);

	_FORCE_INLINE_ ~StringName() {
		// After cleanup() the entry is gone: a leftover (often static) name must not touch it.
		if (likely(configured) && _data) {
			unref();
		}
	}
};

bool operator==(const String &p_name, const StringName &p_string_name);
bool operator!=(const String &p_name, const StringName &p_string_name);
bool operator==(const char *p_name, const StringName &p_string_name);
bool operator!=(const char *p_name, const StringName &p_string_name);

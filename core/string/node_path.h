// NodePath: a pre-parsed path to a node ("Main/Player") and into its properties (":position:x").
//
// The names are interned, the parsed record is shared by reference counting, and the hash is
// computed once per record, so paths serve as cheap keys. An absolute path starts at the root
// ("/root/Main"); "." and ".." are ordinary names except for simplify() and rel_path_to().
#pragma once

#include "core/string/string_name.h"
#include "core/templates/vector.h"

class NodePath {
	struct Data; // The shared record; its caches are filled on first use.

	Data *data = nullptr;

	void _update_hash_cache() const;

public:
	bool is_absolute() const;
	int get_name_count() const;
	StringName get_name(int p_idx) const;
	int get_subname_count() const;
	StringName get_subname(int p_idx) const;
	int get_total_name_count() const;
	Vector<StringName> get_names() const;
	Vector<StringName> get_subnames() const;

	// The names joined with "/" (no leading "/") and the subnames joined with ":" (no leading ":").
	StringName get_concatenated_names() const;
	StringName get_concatenated_subnames() const;

	// Names followed by subnames, from p_begin up to but excluding p_end; negative counts from the end.
	NodePath slice(int p_begin, int p_end = INT32_MAX) const;
	// The relative path from this absolute path to the absolute p_np.
	NodePath rel_path_to(const NodePath &p_np) const;
	// The same path as subnames only: "/root/a:b" becomes ":root/a:b".
	NodePath get_as_property_path() const;

	// Changes the shared record in place: copies made earlier change with it.
	void prepend_period();
	void simplify();
	NodePath simplified() const;

	uint32_t hash() const;
	operator String() const;
	_FORCE_INLINE_ bool is_empty() const { return data == nullptr; }

	bool operator==(const NodePath &p_path) const;
	bool operator!=(const NodePath &p_path) const { return !(*this == p_path); }
	void operator=(const NodePath &p_path);

	void unref();

	NodePath() {}
	NodePath(const String &p_path);
	NodePath(const Vector<StringName> &p_path, bool p_absolute);
	NodePath(const Vector<StringName> &p_path, const Vector<StringName> &p_subpath, bool p_absolute);
	NodePath(const NodePath &p_path);
	~NodePath() { unref(); }
};

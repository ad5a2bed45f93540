// ServerEngineRegistry: the engines a server manager can create, by name, with the proposed
// default. The physics and navigation managers (2D and 3D) each own one and keep their own
// reports, so a refusal still names the manager that made it.
#pragma once

#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"

class ServerEngineRegistry {
	struct Entry {
		String name;
		Callable create_callback;
	};

	// An entry's index is its id; entries are never removed.
	Vector<Entry> entries;
	int default_id = -1;
	int default_priority = -1;

public:
	// The callable is only checked when a server is asked of it.
	void add(const String &p_name, const Callable &p_create_callback) { entries.push_back({ p_name, p_create_callback }); }
	// Strictly higher only: of two equal proposals the first stays.
	void propose_default(int p_id, int p_priority);
	int get_default_id() const { return default_id; }

	// The id of the newest entry with this exact name, or -1.
	int find(const String &p_name) const;
	int size() const { return entries.size(); }
	// p_id must be in range.
	const String &get_name(int p_id) const { return entries[p_id].name; }
	// Calls the entry's creation callable; the caller checks the call and the kind of object.
	Variant create(int p_id, Callable::CallError &r_error) const;

	// Offers "DEFAULT" and then the names, newest first, as the choices of the engine setting,
	// which needs a restart and is basic. Without project settings there is nothing to offer to.
	void publish_choices(const String &p_setting) const;
};

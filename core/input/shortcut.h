// Shortcut: a resource naming the input events, any one of which triggers a command.
#pragma once

#include "core/input/input_event.h"
#include "core/io/resource.h"
#include "core/variant/array.h"

class Shortcut : public Resource {
	QNCLASS(Shortcut, Resource);

	// Shared with whoever set it or read it: set_events keeps the caller's very array.
	Array events;

protected:
	static void _bind_methods();

public:
	// Refuses an array holding an InputEventShortcut; the previous events stay.
	void set_events(const Array &p_events);
	// Empties the held array in place, then appends; every holder of the array sees the change.
	void set_events_list(const List<Ref<InputEvent>> *p_events);
	Array get_events() const { return events; }

	bool has_valid_event() const;
	// An InputEventShortcut matches only the Shortcut it refers to; other events by exact match.
	bool matches_event(const Ref<InputEvent> &p_event) const;
	String get_as_text() const;

	static Ref<Shortcut> make_from_action(const StringName &p_action);
	static bool is_event_array_equal(const Array &p_event_array1, const Array &p_event_array2);
};

// Time: the script-visible singleton that converts between Unix time, date-time dictionaries and
// ISO 8601-style text, and reads the system clock and tick counters through OS.
//
// Unix time is a signed 64-bit count of seconds since 1970-01-01 00:00:00 in the proleptic
// Gregorian calendar with a year 0; the conversions apply no time zone. Only the *_from_system
// operations and the tick counters consult the operating system.
//
//     Time *time = memnew(Time);   // the core registration makes the one instance
//     String text = Time::get_singleton()->get_datetime_string_from_unix_time(0, true);
//     // text is "1970-01-01 00:00:00"
#pragma once

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/variant/dictionary.h"
#include "core/variant/type_info.h"

class Time : public Object {
	QNCLASS(Time, Object);

	static inline Time *singleton = nullptr;

protected:
	static void _bind_methods();

public:
	enum Month : uint8_t {
		MONTH_JANUARY = 1,
		MONTH_FEBRUARY,
		MONTH_MARCH,
		MONTH_APRIL,
		MONTH_MAY,
		MONTH_JUNE,
		MONTH_JULY,
		MONTH_AUGUST,
		MONTH_SEPTEMBER,
		MONTH_OCTOBER,
		MONTH_NOVEMBER,
		MONTH_DECEMBER,
	};

	enum Weekday : uint8_t {
		WEEKDAY_SUNDAY,
		WEEKDAY_MONDAY,
		WEEKDAY_TUESDAY,
		WEEKDAY_WEDNESDAY,
		WEEKDAY_THURSDAY,
		WEEKDAY_FRIDAY,
		WEEKDAY_SATURDAY,
	};

	static Time *get_singleton() { return singleton; }

	// Unix time to dictionaries and text; any 64-bit value, negative ones included.
	Dictionary get_datetime_dict_from_unix_time(int64_t p_unix_time_val) const;
	Dictionary get_date_dict_from_unix_time(int64_t p_unix_time_val) const;
	Dictionary get_time_dict_from_unix_time(int64_t p_unix_time_val) const;
	String get_datetime_string_from_unix_time(int64_t p_unix_time_val, bool p_use_space = false) const;
	String get_date_string_from_unix_time(int64_t p_unix_time_val) const;
	String get_time_string_from_unix_time(int64_t p_unix_time_val) const;

	// Parses "date", "time", "dateTtime" or "date time" without checking ranges; a malformed text
	// gives an empty dictionary.
	Dictionary get_datetime_dict_from_datetime_string(const String &p_datetime, bool p_weekday) const;
	// The checked conversions give "" or 0 for a value out of range; the text parser gives -1 for
	// a malformed text.
	String get_datetime_string_from_datetime_dict(const Dictionary &p_datetime, bool p_use_space) const;
	int64_t get_unix_time_from_datetime_dict(const Dictionary &p_datetime) const;
	int64_t get_unix_time_from_datetime_string(const String &p_datetime) const;
	// "+05:30" for 330 minutes.
	String get_offset_string_from_offset_minutes(int64_t p_offset_minutes) const;

	// The system clock, local time unless p_utc.
	Dictionary get_datetime_dict_from_system(bool p_utc = false) const;
	Dictionary get_date_dict_from_system(bool p_utc = false) const;
	Dictionary get_time_dict_from_system(bool p_utc = false) const;
	String get_datetime_string_from_system(bool p_utc = false, bool p_use_space = false) const;
	String get_date_string_from_system(bool p_utc = false) const;
	String get_time_string_from_system(bool p_utc = false) const;
	Dictionary get_time_zone_from_system() const;
	double get_unix_time_from_system() const;
	uint64_t get_ticks_msec() const;
	uint64_t get_ticks_usec() const;

	Time();
	~Time() override;
};

VARIANT_ENUM_CAST(Time::Month);
VARIANT_ENUM_CAST(Time::Weekday);

// Time: calendar arithmetic over day numbers counted from 0000-01-01, the ISO 8601-style parser,
// the range checks, and the system clock queries.
#include "core/os/time.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "core/string/vformat.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 24 * 60 * 60;
// 1970-01-01 counted from 0000-01-01; a Thursday.
constexpr int64_t UNIX_EPOCH_DAY = 719528;
// 1969-12-28 counted from 0000-01-01: the Sunday before the epoch, weekday 0.
constexpr int64_t SUNDAY_BEFORE_EPOCH_DAY = 719524;
constexpr int64_t UNIX_EPOCH_YEAR = 1970;
constexpr int64_t DAYS_PER_400_YEARS = 146097;

const uint8_t DAYS_IN_MONTH_TABLE[2][12] = {
	{ 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 },
	{ 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 },
};

// Truncating remainders give the same answer for -y as for y, so negative years need no case.
bool is_leap_year(int64_t p_year) {
	return p_year % 4 == 0 && (p_year % 100 != 0 || p_year % 400 == 0);
}

// p_month is 1 to 12.
int days_in_month(int64_t p_year, int64_t p_month) {
	return DAYS_IN_MONTH_TABLE[is_leap_year(p_year) ? 1 : 0][p_month - 1];
}

// Day number of January 1st of p_year; year 0 is a leap year and year -1 precedes it.
int64_t year_start_day(int64_t p_year) {
	if (p_year > 0) {
		const int64_t y = p_year - 1;
		return 365 * p_year + y / 4 - y / 100 + y / 400 + 1;
	}
	const int64_t n = -p_year;
	return 365 * p_year - (n / 4 - n / 100 + n / 400);
}

// Day number of a date whose month is 1 to 12; larger months count only the twelve known lengths.
int64_t day_number(int64_t p_year, int64_t p_month, int64_t p_day) {
	int64_t days = p_day - 1 + year_start_day(p_year);
	for (int64_t m = 1; m < p_month && m <= 12; m++) {
		days += days_in_month(p_year, m);
	}
	return days;
}

int64_t floor_div(int64_t p_a, int64_t p_b) {
	const int64_t q = p_a / p_b;
	return (p_a % p_b != 0 && ((p_a < 0) != (p_b < 0))) ? q - 1 : q;
}

int64_t positive_mod(int64_t p_a, int64_t p_b) {
	const int64_t r = p_a % p_b;
	return r < 0 ? r + p_b : r;
}

struct BrokenDownTime {
	int64_t year = UNIX_EPOCH_YEAR;
	uint8_t month = 1;
	uint8_t day = 1;
	uint8_t weekday = 0;
	uint8_t hour = 0;
	uint8_t minute = 0;
	uint8_t second = 0;
};

BrokenDownTime break_down_unix_time(int64_t p_unix_time) {
	BrokenDownTime t;
	const int64_t seconds_of_day = positive_mod(p_unix_time, SECONDS_PER_DAY);
	t.hour = uint8_t(seconds_of_day / 3600);
	t.minute = uint8_t((seconds_of_day / 60) % 60);
	t.second = uint8_t(seconds_of_day % 60);

	const int64_t unix_day = floor_div(p_unix_time, SECONDS_PER_DAY);
	const int64_t d = unix_day + UNIX_EPOCH_DAY;
	// The estimate is off by at most one year either way; the two corrections below settle it.
	int64_t year = 400 * d / DAYS_PER_400_YEARS;
	if (d < -365) {
		year--;
	}
	if (year_start_day(year) > d) {
		year--;
	}
	if (year_start_day(year + 1) <= d) {
		year++;
	}
	t.year = year;

	int64_t remaining = d - year_start_day(year);
	int month = 1;
	while (remaining >= days_in_month(year, month)) {
		remaining -= days_in_month(year, month);
		month++;
	}
	t.month = uint8_t(month);
	t.day = uint8_t(remaining + 1);
	t.weekday = uint8_t(positive_mod(unix_day + 4, 7));
	return t;
}

String date_text(int64_t p_year, int p_month, int p_day) {
	return vformat("%04d-%02d-%02d", p_year, p_month, p_day);
}

String time_text(int p_hour, int p_minute, int p_second) {
	return vformat("%02d:%02d:%02d", p_hour, p_minute, p_second);
}

String datetime_text(int64_t p_year, int p_month, int p_day, int p_hour, int p_minute, int p_second, bool p_use_space) {
	const char *format = p_use_space ? "%04d-%02d-%02d %02d:%02d:%02d" : "%04d-%02d-%02dT%02d:%02d:%02d";
	return vformat(format, p_year, p_month, p_day, p_hour, p_minute, p_second);
}

// The dictionary fields a consumer reads, with the defaults of a missing key.
struct DictionaryFields {
	int64_t year;
	int32_t month;
	int32_t day;
	int32_t hour;
	int32_t minute;
	int32_t second;
};

DictionaryFields read_dictionary(const Dictionary &p_datetime) {
	DictionaryFields f;
	f.year = p_datetime.get("year", UNIX_EPOCH_YEAR);
	f.month = (int32_t)(int64_t)p_datetime.get("month", 1);
	f.day = (int32_t)(int64_t)p_datetime.get("day", 1);
	f.hour = (int32_t)(int64_t)p_datetime.get("hour", 0);
	f.minute = (int32_t)(int64_t)p_datetime.get("minute", 0);
	f.second = (int32_t)(int64_t)p_datetime.get("second", 0);
	return f;
}

} // namespace

// Parses p_datetime into year, month, day, hour, minute and second; a malformed date or time part
// is reported and returns m_ret from the calling function. A macro so that the reports name the
// caller and its return value.
#define PARSE_ISO8601_STRING(m_ret)                                                                   \
	int64_t year = UNIX_EPOCH_YEAR;                                                                   \
	int32_t month = 1;                                                                                \
	int32_t day = 1;                                                                                  \
	int32_t hour = 0;                                                                                 \
	int32_t minute = 0;                                                                               \
	int32_t second = 0;                                                                               \
	{                                                                                                 \
		bool has_date = false;                                                                        \
		bool has_time = false;                                                                        \
		String date;                                                                                  \
		String time;                                                                                  \
		if (p_datetime.find_char('T') > 0) {                                                          \
			Vector<String> array = p_datetime.split("T");                                            \
			ERR_FAIL_COND_V_MSG(array.size() < 2, m_ret, "Invalid ISO 8601 date/time string.");       \
			date = array[0];                                                                          \
			time = array[1];                                                                          \
			has_date = has_time = true;                                                               \
		} else if (p_datetime.find_char(' ') > 0) {                                                   \
			Vector<String> array = p_datetime.split(" ");                                            \
			ERR_FAIL_COND_V_MSG(array.size() < 2, m_ret, "Invalid ISO 8601 date/time string.");       \
			date = array[0];                                                                          \
			time = array[1];                                                                          \
			has_date = has_time = true;                                                               \
		} else if (p_datetime.find_char('-', 1) > 0) {                                                \
			date = p_datetime;                                                                        \
			has_date = true;                                                                          \
		} else if (p_datetime.find_char(':') > 0) {                                                   \
			time = p_datetime;                                                                        \
			has_time = true;                                                                          \
		}                                                                                             \
		if (has_date) {                                                                               \
			Vector<int32_t> array = date.split_ints("-", false);                                     \
			ERR_FAIL_COND_V_MSG(array.size() < 3, m_ret, "Invalid ISO 8601 date string.");           \
			year = array[0];                                                                          \
			month = array[1];                                                                         \
			day = array[2];                                                                           \
			/* A leading "-" is the sign of the year, which the split dropped. */                     \
			if (p_datetime.find_char('-') == 0) {                                                     \
				year = -year;                                                                         \
			}                                                                                         \
		}                                                                                             \
		if (has_time) {                                                                               \
			Vector<int32_t> array = time.split_ints(":", false);                                     \
			ERR_FAIL_COND_V_MSG(array.size() < 3, m_ret, "Invalid ISO 8601 time string.");           \
			hour = array[0];                                                                          \
			minute = array[1];                                                                        \
			second = array[2];                                                                        \
		}                                                                                             \
	}

// Checks the fields in a fixed order and returns m_ret from the caller at the first one out of
// range; month is checked before day, so the month length lookup is safe.
#define VALIDATE_YMDHMS(m_ret)                                                                                                                                \
	ERR_FAIL_COND_V_MSG(month == 0, m_ret, "Invalid month value of: " + itos(month) + ", months are 1-indexed and cannot be 0. See the Time.Month enum for valid values."); \
	ERR_FAIL_COND_V_MSG(month < 0, m_ret, "Invalid month value of: " + itos(month) + ".");                                                                    \
	ERR_FAIL_COND_V_MSG(month > 12, m_ret, "Invalid month value of: " + itos(month) + ". See the Time.Month enum for valid values.");                        \
	ERR_FAIL_COND_V_MSG(hour > 23, m_ret, "Invalid hour value of: " + itos(hour) + ".");                                                                      \
	ERR_FAIL_COND_V_MSG(hour < 0, m_ret, "Invalid hour value of: " + itos(hour) + ".");                                                                       \
	ERR_FAIL_COND_V_MSG(minute > 59, m_ret, "Invalid minute value of: " + itos(minute) + ".");                                                                \
	ERR_FAIL_COND_V_MSG(minute < 0, m_ret, "Invalid minute value of: " + itos(minute) + ".");                                                                 \
	ERR_FAIL_COND_V_MSG(second > 59, m_ret, "Invalid second value of: " + itos(second) + " (leap seconds are not supported).");                              \
	ERR_FAIL_COND_V_MSG(second < 0, m_ret, "Invalid second value of: " + itos(second) + ".");                                                                 \
	ERR_FAIL_COND_V_MSG(day == 0, m_ret, "Invalid day value of: " + itos(day) + ", days are 1-indexed and cannot be 0.");                                     \
	ERR_FAIL_COND_V_MSG(day < 0, m_ret, "Invalid day value of: " + itos(day) + ".");                                                                          \
	{                                                                                                                                                         \
		const int days_in_this_month = days_in_month(year, month);                                                                                            \
		ERR_FAIL_COND_V_MSG(day > days_in_this_month, m_ret, "Invalid day value of: " + itos(day) + " which is larger than the maximum for this month, " + itos(days_in_this_month) + "."); \
	}

// Seconds since the epoch of a checked date and time.
#define YMDHMS_TO_UNIX_TIME (((day_number(year, month, day) - UNIX_EPOCH_DAY) * SECONDS_PER_DAY) + hour * 3600 + minute * 60 + second)

Dictionary Time::get_datetime_dict_from_unix_time(int64_t p_unix_time_val) const {
	const BrokenDownTime t = break_down_unix_time(p_unix_time_val);
	Dictionary datetime;
	datetime["year"] = t.year;
	datetime["month"] = t.month;
	datetime["day"] = t.day;
	datetime["weekday"] = t.weekday;
	datetime["hour"] = t.hour;
	datetime["minute"] = t.minute;
	datetime["second"] = t.second;
	return datetime;
}

Dictionary Time::get_date_dict_from_unix_time(int64_t p_unix_time_val) const {
	const BrokenDownTime t = break_down_unix_time(p_unix_time_val);
	Dictionary date;
	date["year"] = t.year;
	date["month"] = t.month;
	date["day"] = t.day;
	date["weekday"] = t.weekday;
	return date;
}

Dictionary Time::get_time_dict_from_unix_time(int64_t p_unix_time_val) const {
	const BrokenDownTime t = break_down_unix_time(p_unix_time_val);
	Dictionary time;
	time["hour"] = t.hour;
	time["minute"] = t.minute;
	time["second"] = t.second;
	return time;
}

String Time::get_datetime_string_from_unix_time(int64_t p_unix_time_val, bool p_use_space) const {
	const BrokenDownTime t = break_down_unix_time(p_unix_time_val);
	return datetime_text(t.year, t.month, t.day, t.hour, t.minute, t.second, p_use_space);
}

String Time::get_date_string_from_unix_time(int64_t p_unix_time_val) const {
	const BrokenDownTime t = break_down_unix_time(p_unix_time_val);
	return date_text(t.year, t.month, t.day);
}

String Time::get_time_string_from_unix_time(int64_t p_unix_time_val) const {
	const BrokenDownTime t = break_down_unix_time(p_unix_time_val);
	return time_text(t.hour, t.minute, t.second);
}

Dictionary Time::get_datetime_dict_from_datetime_string(const String &p_datetime, bool p_weekday) const {
	PARSE_ISO8601_STRING(Dictionary());
	// Unchecked: the month keeps only its low 8 bits, as the dictionary's month field is 8-bit.
	const uint8_t month_value = uint8_t(month);
	Dictionary datetime;
	datetime["year"] = year;
	datetime["month"] = month_value;
	datetime["day"] = day;
	if (p_weekday) {
		datetime["weekday"] = uint8_t(positive_mod(day_number(year, month_value, day) - SUNDAY_BEFORE_EPOCH_DAY, 7));
	}
	datetime["hour"] = hour;
	datetime["minute"] = minute;
	datetime["second"] = second;
	return datetime;
}

String Time::get_datetime_string_from_datetime_dict(const Dictionary &p_datetime, bool p_use_space) const {
	ERR_FAIL_COND_V_MSG(p_datetime.is_empty(), "", "Invalid datetime Dictionary: Dictionary is empty.");
	const DictionaryFields f = read_dictionary(p_datetime);
	const int64_t year = f.year;
	const int32_t month = f.month, day = f.day, hour = f.hour, minute = f.minute, second = f.second;
	VALIDATE_YMDHMS("");
	return datetime_text(year, month, day, hour, minute, second, p_use_space);
}

int64_t Time::get_unix_time_from_datetime_dict(const Dictionary &p_datetime) const {
	ERR_FAIL_COND_V_MSG(p_datetime.is_empty(), 0, "Invalid datetime Dictionary: Dictionary is empty");
	const DictionaryFields f = read_dictionary(p_datetime);
	const int64_t year = f.year;
	const int32_t month = f.month, day = f.day, hour = f.hour, minute = f.minute, second = f.second;
	VALIDATE_YMDHMS(0);
	return YMDHMS_TO_UNIX_TIME;
}

int64_t Time::get_unix_time_from_datetime_string(const String &p_datetime) const {
	PARSE_ISO8601_STRING(-1);
	VALIDATE_YMDHMS(0);
	return YMDHMS_TO_UNIX_TIME;
}

String Time::get_offset_string_from_offset_minutes(int64_t p_offset_minutes) const {
	String sign;
	if (p_offset_minutes < 0) {
		sign = "-";
		p_offset_minutes = -p_offset_minutes;
	} else {
		sign = "+";
	}
	return vformat("%s%02d:%02d", sign, p_offset_minutes / 60, p_offset_minutes % 60);
}

Dictionary Time::get_datetime_dict_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	Dictionary datetime;
	datetime["year"] = dt.year;
	datetime["month"] = dt.month;
	datetime["day"] = dt.day;
	datetime["weekday"] = dt.weekday;
	datetime["hour"] = dt.hour;
	datetime["minute"] = dt.minute;
	datetime["second"] = dt.second;
	datetime["dst"] = dt.dst;
	return datetime;
}

Dictionary Time::get_date_dict_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	Dictionary date;
	date["year"] = dt.year;
	date["month"] = dt.month;
	date["day"] = dt.day;
	date["weekday"] = dt.weekday;
	return date;
}

Dictionary Time::get_time_dict_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	Dictionary time;
	time["hour"] = dt.hour;
	time["minute"] = dt.minute;
	time["second"] = dt.second;
	return time;
}

String Time::get_datetime_string_from_system(bool p_utc, bool p_use_space) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	return datetime_text(dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second, p_use_space);
}

String Time::get_date_string_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	return date_text(dt.year, dt.month, dt.day);
}

String Time::get_time_string_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	return time_text(dt.hour, dt.minute, dt.second);
}

Dictionary Time::get_time_zone_from_system() const {
	const OS::TimeZoneInfo info = OS::get_singleton()->get_time_zone_info();
	Dictionary zone;
	zone["bias"] = info.bias;
	zone["name"] = info.name;
	return zone;
}

double Time::get_unix_time_from_system() const {
	return OS::get_singleton()->get_unix_time();
}

uint64_t Time::get_ticks_msec() const {
	return OS::get_singleton()->get_ticks_msec();
}

uint64_t Time::get_ticks_usec() const {
	return OS::get_singleton()->get_ticks_usec();
}

void Time::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_datetime_dict_from_unix_time", "unix_time_val"), &Time::get_datetime_dict_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_date_dict_from_unix_time", "unix_time_val"), &Time::get_date_dict_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_time_dict_from_unix_time", "unix_time_val"), &Time::get_time_dict_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_datetime_string_from_unix_time", "unix_time_val", "use_space"), &Time::get_datetime_string_from_unix_time, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_date_string_from_unix_time", "unix_time_val"), &Time::get_date_string_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_time_string_from_unix_time", "unix_time_val"), &Time::get_time_string_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_datetime_dict_from_datetime_string", "datetime", "weekday"), &Time::get_datetime_dict_from_datetime_string);
	ClassDB::bind_method(D_METHOD("get_datetime_string_from_datetime_dict", "datetime", "use_space"), &Time::get_datetime_string_from_datetime_dict);
	ClassDB::bind_method(D_METHOD("get_unix_time_from_datetime_dict", "datetime"), &Time::get_unix_time_from_datetime_dict);
	ClassDB::bind_method(D_METHOD("get_unix_time_from_datetime_string", "datetime"), &Time::get_unix_time_from_datetime_string);
	ClassDB::bind_method(D_METHOD("get_offset_string_from_offset_minutes", "offset_minutes"), &Time::get_offset_string_from_offset_minutes);
	ClassDB::bind_method(D_METHOD("get_datetime_dict_from_system", "utc"), &Time::get_datetime_dict_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_date_dict_from_system", "utc"), &Time::get_date_dict_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_time_dict_from_system", "utc"), &Time::get_time_dict_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_datetime_string_from_system", "utc", "use_space"), &Time::get_datetime_string_from_system, DEFVAL(false), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_date_string_from_system", "utc"), &Time::get_date_string_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_time_string_from_system", "utc"), &Time::get_time_string_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_time_zone_from_system"), &Time::get_time_zone_from_system);
	ClassDB::bind_method(D_METHOD("get_unix_time_from_system"), &Time::get_unix_time_from_system);
	ClassDB::bind_method(D_METHOD("get_ticks_msec"), &Time::get_ticks_msec);
	ClassDB::bind_method(D_METHOD("get_ticks_usec"), &Time::get_ticks_usec);

	BIND_ENUM_CONSTANT(MONTH_JANUARY);
	BIND_ENUM_CONSTANT(MONTH_FEBRUARY);
	BIND_ENUM_CONSTANT(MONTH_MARCH);
	BIND_ENUM_CONSTANT(MONTH_APRIL);
	BIND_ENUM_CONSTANT(MONTH_MAY);
	BIND_ENUM_CONSTANT(MONTH_JUNE);
	BIND_ENUM_CONSTANT(MONTH_JULY);
	BIND_ENUM_CONSTANT(MONTH_AUGUST);
	BIND_ENUM_CONSTANT(MONTH_SEPTEMBER);
	BIND_ENUM_CONSTANT(MONTH_OCTOBER);
	BIND_ENUM_CONSTANT(MONTH_NOVEMBER);
	BIND_ENUM_CONSTANT(MONTH_DECEMBER);

	BIND_ENUM_CONSTANT(WEEKDAY_SUNDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_MONDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_TUESDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_WEDNESDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_THURSDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_FRIDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_SATURDAY);
}

Time::Time() {
	ERR_FAIL_COND_MSG(singleton, "Singleton for Time already exists.");
	singleton = this;
}

Time::~Time() {
	// A second instance refused by the constructor must not clear the first one's pointer.
	if (singleton == this) {
		singleton = nullptr;
	}
}

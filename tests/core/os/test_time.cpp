// Tests for Time: the calendar conversions, the ISO 8601-style parser, the range checks, the
// offset text, the system queries and the singleton rule.
#include "core/os/time.h"

#include "core/object/method_bind.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/os/capture_os.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TimeTest : public FreshObjectDBTest {
protected:
	Time *time = nullptr;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		time = memnew(Time);
	}
	void TearDown() override {
		memdelete(time);
		FreshObjectDBTest::TearDown();
	}

	static int64_t field(const Dictionary &p_dict, const char *p_key) { return p_dict[p_key]; }

	static std::string keys(const Dictionary &p_dict) {
		std::string out;
		for (const Variant &key : p_dict.keys()) {
			out += (out.empty() ? "" : ",") + U8(String(key));
		}
		return out;
	}
};

TEST_F(TimeTest, UnixTimeToDateAndTime) {
	struct Case {
		int64_t unix_time;
		int64_t year;
		int month, day, weekday, hour, minute, second;
	};
	const Case cases[] = {
		{ 0, 1970, 1, 1, 4, 0, 0, 0 },
		{ -1, 1969, 12, 31, 3, 23, 59, 59 },
		{ 951782400, 2000, 2, 29, 2, 0, 0, 0 },
		{ -62167219200, 0, 1, 1, 6, 0, 0, 0 },
		{ -62167219200 - 86400, -1, 12, 31, 5, 0, 0, 0 },
		{ 3661, 1970, 1, 1, 4, 1, 1, 1 },
		{ 4102444800, 2100, 1, 1, 5, 0, 0, 0 },
		// 2100 is not a leap year, 2400 is.
		{ 4107542400, 2100, 3, 1, 1, 0, 0, 0 },
		{ 13574563200, 2400, 2, 29, 2, 0, 0, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.unix_time);
		const Dictionary d = time->get_datetime_dict_from_unix_time(c.unix_time);
		EXPECT_EQ(keys(d), "year,month,day,weekday,hour,minute,second");
		EXPECT_EQ(field(d, "year"), c.year);
		EXPECT_EQ(field(d, "month"), c.month);
		EXPECT_EQ(field(d, "day"), c.day);
		EXPECT_EQ(field(d, "weekday"), c.weekday);
		EXPECT_EQ(field(d, "hour"), c.hour);
		EXPECT_EQ(field(d, "minute"), c.minute);
		EXPECT_EQ(field(d, "second"), c.second);
		EXPECT_EQ(time->get_unix_time_from_datetime_dict(d), c.unix_time) << "back to the same Unix time";
	}
}

TEST_F(TimeTest, RoundTripsAcrossTheRange) {
	ReportCapture capture;
	for (int64_t t = -400LL * 366 * 86400 * 5; t < 400LL * 366 * 86400 * 5; t += 86400LL * 97 + 3607) {
		const Dictionary d = time->get_datetime_dict_from_unix_time(t);
		ASSERT_EQ(time->get_unix_time_from_datetime_dict(d), t);
	}
	capture.expect_none();
}

TEST_F(TimeTest, PartialDictionariesAndTextForms) {
	EXPECT_EQ(keys(time->get_date_dict_from_unix_time(0)), "year,month,day,weekday");
	EXPECT_EQ(keys(time->get_time_dict_from_unix_time(0)), "hour,minute,second");
	EXPECT_EQ(U8(time->get_date_string_from_unix_time(0)), "1970-01-01");
	EXPECT_EQ(U8(time->get_time_string_from_unix_time(3661)), "01:01:01");
	EXPECT_EQ(U8(time->get_datetime_string_from_unix_time(0, true)), "1970-01-01 00:00:00");
	EXPECT_EQ(U8(time->get_datetime_string_from_unix_time(0, false)), "1970-01-01T00:00:00");
	EXPECT_EQ(U8(time->get_datetime_string_from_unix_time(-62167219200 - 86400)), "-001-12-31T00:00:00");
}

TEST_F(TimeTest, TextToUnixTime) {
	struct Case {
		const char *text;
		int64_t unix_time;
	};
	const Case cases[] = {
		{ "2000-02-29", 951782400 },
		{ "10:20:30", 37230 },
		{ "", 0 },
		{ "nothing", 0 },
		{ "2024-01-05 07:08:09", 1704438489 },
		{ "2024-01-05T07:08:09", 1704438489 },
		// A leading "T" does not split: the rest is a time alone.
		{ "T10:00:00", 36000 },
		{ "0000-01-01T00:00:00", -62167219200 },
		// A leading "-" is the sign of the year.
		{ "-0001-12-31", -62167219200 - 86400 },
	};
	ReportCapture capture;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(time->get_unix_time_from_datetime_string(c.text), c.unix_time);
	}
	capture.expect_none();
}

TEST_F(TimeTest, MalformedTextIsReported) {
	struct Case {
		const char *text;
		const char *message;
	};
	const Case cases[] = {
		{ "2024-01-01T10:20", "Invalid ISO 8601 time string." },
		{ "2024-01T10:20:00", "Invalid ISO 8601 date string." },
		{ "10:20", "Invalid ISO 8601 time string." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		ReportCapture capture;
		EXPECT_EQ(time->get_unix_time_from_datetime_string(c.text), -1);
		const std::string condition = std::string("Condition \"array.size() < 3\" is true. Returning: -1");
		capture.expect_one("get_unix_time_from_datetime_string", "core/os/time.cpp", condition, c.message);

		EXPECT_TRUE(time->get_datetime_dict_from_datetime_string(c.text, false).is_empty());
		capture.expect_one("get_datetime_dict_from_datetime_string", "core/os/time.cpp", "Condition \"array.size() < 3\" is true. Returning: Dictionary()", c.message);
	}
}

TEST_F(TimeTest, OutOfRangeFieldsAreReportedInOrder) {
	struct Case {
		const char *text;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ "2024-00-01", "month == 0", "Invalid month value of: 0, months are 1-indexed and cannot be 0. See the Time.Month enum for valid values." },
		{ "2024-13-40", "month > 12", "Invalid month value of: 13. See the Time.Month enum for valid values." },
		{ "2024-01-01T24:00:00", "hour > 23", "Invalid hour value of: 24." },
		{ "2024-01-01T10:60:00", "minute > 59", "Invalid minute value of: 60." },
		{ "2024-01-01T10:20:60", "second > 59", "Invalid second value of: 60 (leap seconds are not supported)." },
		{ "2024-01-00", "day == 0", "Invalid day value of: 0, days are 1-indexed and cannot be 0." },
		{ "2001-02-29", "day > days_in_this_month", "Invalid day value of: 29 which is larger than the maximum for this month, 28." },
		// The month is checked before the hour.
		{ "2024-00-01T99:00:00", "month == 0", "Invalid month value of: 0, months are 1-indexed and cannot be 0. See the Time.Month enum for valid values." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		ReportCapture capture;
		EXPECT_EQ(time->get_unix_time_from_datetime_string(c.text), 0);
		capture.expect_one("get_unix_time_from_datetime_string", "core/os/time.cpp", std::string("Condition \"") + c.condition + "\" is true. Returning: 0", c.message);
	}
}

TEST_F(TimeTest, NegativeFieldsOfADictionaryAreReported) {
	struct Case {
		const char *key;
		const char *condition;
		const char *message;
	};
	const Case cases[] = {
		{ "month", "month < 0", "Invalid month value of: -1." },
		{ "hour", "hour < 0", "Invalid hour value of: -1." },
		{ "minute", "minute < 0", "Invalid minute value of: -1." },
		{ "second", "second < 0", "Invalid second value of: -1." },
		{ "day", "day < 0", "Invalid day value of: -1." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.key);
		Dictionary d;
		d[c.key] = -1;
		ReportCapture capture;
		EXPECT_EQ(U8(time->get_datetime_string_from_datetime_dict(d, false)), "");
		capture.expect_one("get_datetime_string_from_datetime_dict", "core/os/time.cpp", std::string("Condition \"") + c.condition + "\" is true. Returning: \"\"", c.message);
	}
}

TEST_F(TimeTest, DictionaryConsumers) {
	Dictionary year_only;
	year_only["year"] = 2024;
	EXPECT_EQ(U8(time->get_datetime_string_from_datetime_dict(year_only, false)), "2024-01-01T00:00:00");
	EXPECT_EQ(time->get_unix_time_from_datetime_dict(year_only), 1704067200);

	ReportCapture capture;
	EXPECT_EQ(time->get_unix_time_from_datetime_dict(Dictionary()), 0);
	capture.expect_one("get_unix_time_from_datetime_dict", "core/os/time.cpp", "Condition \"p_datetime.is_empty()\" is true. Returning: 0", "Invalid datetime Dictionary: Dictionary is empty");
	EXPECT_EQ(U8(time->get_datetime_string_from_datetime_dict(Dictionary(), true)), "");
	capture.expect_one("get_datetime_string_from_datetime_dict", "core/os/time.cpp", "Condition \"p_datetime.is_empty()\" is true. Returning: \"\"", "Invalid datetime Dictionary: Dictionary is empty.");
}

TEST_F(TimeTest, ParsedDictionaryIsUnchecked) {
	ReportCapture capture;
	const Dictionary d = time->get_datetime_dict_from_datetime_string("2024-13-40", false);
	EXPECT_EQ(keys(d), "year,month,day,hour,minute,second");
	EXPECT_EQ(field(d, "month"), 13);
	EXPECT_EQ(field(d, "day"), 40);

	const Dictionary with_weekday = time->get_datetime_dict_from_datetime_string("2024-01-05 07:08:09", true);
	EXPECT_EQ(keys(with_weekday), "year,month,day,weekday,hour,minute,second");
	EXPECT_EQ(field(with_weekday, "weekday"), 5);
	EXPECT_EQ(field(with_weekday, "second"), 9);

	EXPECT_EQ(field(time->get_datetime_dict_from_datetime_string("-0044-03-15", true), "year"), -44);
	// The month keeps only its low 8 bits.
	EXPECT_EQ(field(time->get_datetime_dict_from_datetime_string("2024-257-01", false), "month"), 1);
	capture.expect_none();
}

TEST_F(TimeTest, OffsetText) {
	struct Case {
		int64_t minutes;
		const char *text;
	};
	const Case cases[] = { { 330, "+05:30" }, { -90, "-01:30" }, { 0, "+00:00" }, { 600, "+10:00" } };
	for (const Case &c : cases) {
		EXPECT_EQ(U8(time->get_offset_string_from_offset_minutes(c.minutes)), c.text);
	}
}

// A clock that always reads 2024-03-05 06:07:08, a Tuesday in summer time, 90 minutes east.
class FixedClockOS : public quarn_test::NeutralOS {
public:
	mutable bool last_utc = false;

	DateTime get_datetime(bool p_utc) const override {
		last_utc = p_utc;
		DateTime dt;
		dt.year = 2024;
		dt.month = 3;
		dt.day = 5;
		dt.weekday = 2;
		dt.hour = 6;
		dt.minute = 7;
		dt.second = 8;
		dt.dst = true;
		return dt;
	}
	TimeZoneInfo get_time_zone_info() const override {
		TimeZoneInfo info;
		info.bias = 90;
		info.name = "XST";
		return info;
	}
	double get_unix_time() const override { return 12.5; }
	uint64_t get_ticks_usec() const override { return 123456789; }
};

TEST_F(TimeTest, SystemQueriesCopyTheOSAnswers) {
	FixedClockOS *os = memnew(FixedClockOS);
	const Dictionary d = time->get_datetime_dict_from_system(true);
	EXPECT_TRUE(os->last_utc);
	EXPECT_EQ(keys(d), "year,month,day,weekday,hour,minute,second,dst");
	EXPECT_EQ(field(d, "weekday"), 2);
	EXPECT_TRUE(bool(d["dst"]));
	EXPECT_EQ(keys(time->get_date_dict_from_system()), "year,month,day,weekday");
	EXPECT_FALSE(os->last_utc);
	EXPECT_EQ(keys(time->get_time_dict_from_system()), "hour,minute,second");
	EXPECT_EQ(U8(time->get_datetime_string_from_system(false, true)), "2024-03-05 06:07:08");
	EXPECT_EQ(U8(time->get_date_string_from_system()), "2024-03-05");
	EXPECT_EQ(U8(time->get_time_string_from_system()), "06:07:08");
	const Dictionary zone = time->get_time_zone_from_system();
	EXPECT_EQ(keys(zone), "bias,name");
	EXPECT_EQ(field(zone, "bias"), 90);
	EXPECT_EQ(U8(String(zone["name"])), "XST");
	EXPECT_EQ(time->get_unix_time_from_system(), 12.5);
	EXPECT_EQ(time->get_ticks_usec(), 123456789u);
	EXPECT_EQ(time->get_ticks_msec(), 123456u);
	memdelete(os);
}

TEST_F(TimeTest, ASecondInstanceIsRefusedAndLeavesTheFirst) {
	ASSERT_EQ(Time::get_singleton(), time);
	ReportCapture capture;
	Time *second = memnew(Time);
	capture.expect_one("Time", "core/os/time.cpp", "Condition \"singleton\" is true.", "Singleton for Time already exists.");
	EXPECT_EQ(Time::get_singleton(), time);
	memdelete(second);
	EXPECT_EQ(Time::get_singleton(), time) << "the refused instance must not clear the pointer";
}

TEST_F(TimeTest, MethodsAreBoundWithTheirDefaults) {
	struct Case {
		const char *method;
		int arguments;
		int defaults;
	};
	const Case cases[] = {
		{ "get_datetime_string_from_unix_time", 2, 1 },
		{ "get_datetime_dict_from_datetime_string", 2, 0 },
		{ "get_datetime_string_from_datetime_dict", 2, 0 },
		{ "get_datetime_string_from_system", 2, 2 },
		{ "get_time_zone_from_system", 0, 0 },
		{ "get_ticks_usec", 0, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.method);
		MethodBind *bind = ClassDB::get_method("Time", c.method);
		ASSERT_NE(bind, nullptr);
		EXPECT_EQ(bind->get_argument_count(), c.arguments);
		EXPECT_EQ(bind->get_default_argument_count(), c.defaults);
	}
	Callable::CallError error;
	const Variant zero = 0;
	const Variant *args[] = { &zero };
	EXPECT_EQ(U8(String(ClassDB::get_method("Time", "get_datetime_string_from_unix_time")->call(time, args, 1, error))), "1970-01-01T00:00:00");
}

TEST_F(TimeTest, EnumsAreBoundUnderTheirShortNames) {
	EXPECT_TRUE(ClassDB::has_enum("Time", "Month"));
	EXPECT_TRUE(ClassDB::has_enum("Time", "Weekday"));
	EXPECT_EQ(ClassDB::get_integer_constant("Time", "MONTH_DECEMBER"), 12);
	EXPECT_EQ(ClassDB::get_integer_constant("Time", "WEEKDAY_SATURDAY"), 6);
	EXPECT_EQ(ClassDB::get_integer_constant_enum("Time", "MONTH_MAY"), StringName("Month"));
}

} // namespace

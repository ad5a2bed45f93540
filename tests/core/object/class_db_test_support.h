// Test support for the class database: a fixture that records reports, descriptors made on the fly,
// and small classes with bound methods, properties, signals and constants.
#pragma once

#include "core/object/class_db.h"
#include "core/object/method_bind.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/string/string_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

// A test with fresh object and name tables (and so a fresh class database) whose reports are recorded.
class ClassDBTest : public FreshObjectDBTest {
protected:
	std::optional<ReportCapture> capture;

	void SetUp() override {
		FreshObjectDBTest::SetUp();
		// These tests read the whole class table: start it empty whatever earlier tests
		// registered, and with no default values read from classes of an earlier test. Classes
		// register again on their next use.
		ClassDB::cleanup();
		ClassDB::cleanup_defaults();
		capture.emplace();
	}
	void TearDown() override {
		capture.reset();
		FreshObjectDBTest::TearDown();
	}

	// The messages (or condition texts) reported so far, clearing the record.
	std::vector<std::string> take() {
		std::vector<std::string> out = capture->texts();
		capture->reports.clear();
		return out;
	}
	// The condition texts reported so far, clearing the record.
	std::vector<std::string> take_conditions() {
		std::vector<std::string> out;
		for (const ReportCapture::Report &r : capture->reports) {
			out.push_back(r.error);
		}
		capture->reports.clear();
		return out;
	}

	// A descriptor for a class that exists only by name; the class database's pool frees it.
	static const QNType &make_type(const char *p_name, const QNType *p_parent = nullptr) {
		static std::deque<QNType *> slots;
		slots.push_back(memnew(QNType(p_parent, StringName(p_name))));
		ClassDB::qntype_autorelease_pool.push_back(&slots.back());
		return *slots.back();
	}
};

inline std::vector<std::string> names_of(const List<StringName> &p_list) {
	std::vector<std::string> out;
	for (const StringName &name : p_list) {
		out.push_back(U8(name));
	}
	return out;
}

inline std::vector<std::string> names_of(const LocalVector<StringName> &p_list) {
	std::vector<std::string> out;
	for (const StringName &name : p_list) {
		out.push_back(U8(name));
	}
	return out;
}

inline std::vector<std::string> names_of(const List<MethodInfo> &p_list) {
	std::vector<std::string> out;
	for (const MethodInfo &mi : p_list) {
		out.push_back(U8(mi.name));
	}
	return out;
}

inline std::vector<std::string> names_of(const List<PropertyInfo> &p_list) {
	std::vector<std::string> out;
	for (const PropertyInfo &pi : p_list) {
		out.push_back(U8(pi.name));
	}
	return out;
}

// p_own followed by what Object itself registered (p_object), as every listing that walks the whole
// chain ends with the root class's entries.
inline std::vector<std::string> then_object(std::vector<std::string> p_own, const std::vector<std::string> &p_object) {
	p_own.insert(p_own.end(), p_object.begin(), p_object.end());
	return p_own;
}

// Counts the notifications that reach it, to tell creation with and without post-initialisation.
class CdbCounted : public Object {
	QNCLASS(CdbCounted, Object);

public:
	int postinitialized = 0;

protected:
	void _notification(int p_what) {
		if (p_what == NOTIFICATION_POSTINITIALIZE) {
			postinitialized++;
		}
	}
};

// A three-level chain for inheritance and method lookups.
class CdbBase : public Object {
	QNCLASS(CdbBase, Object);

public:
	int64_t speed = 0;
	int64_t slots[4] = {};

	void set_speed(int64_t p_speed) { speed = p_speed; }
	int64_t get_speed() const { return speed; }
	void set_slot(int p_index, int64_t p_value) {
		if (p_index >= 0 && p_index < 4) {
			slots[p_index] = p_value;
		}
	}
	int64_t get_slot(int p_index) const { return p_index >= 0 && p_index < 4 ? slots[p_index] : -1; }
	int64_t ping() const { return 1; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_speed", "speed"), &CdbBase::set_speed);
		ClassDB::bind_method(D_METHOD("get_speed"), &CdbBase::get_speed);
		ClassDB::bind_method(D_METHOD("set_slot", "index", "value"), &CdbBase::set_slot);
		ClassDB::bind_method(D_METHOD("get_slot", "index"), &CdbBase::get_slot);
		ClassDB::bind_method(D_METHOD("ping"), &CdbBase::ping);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "speed"), "set_speed", "get_speed");
	}
};

class CdbMiddle : public CdbBase {
	QNCLASS(CdbMiddle, CdbBase);

public:
	int64_t pong() const { return 2; }
};

class CdbLeaf : public CdbMiddle {
	QNCLASS(CdbLeaf, CdbMiddle);
};

// Cannot be created: registered as abstract.
class CdbAbstract : public Object {
	QNCLASS(CdbAbstract, Object);
};

// Registered under the editor API.
class CdbEditorOnly : public Object {
	QNCLASS(CdbEditorOnly, Object);
};

// Stands in for a renamed class.
class CdbRenamed : public Object {
	QNCLASS(CdbRenamed, Object);
};

// Kept unexposed.
class CdbHidden : public Object {
	QNCLASS(CdbHidden, Object);
};

// Switched off.
class CdbDisabled : public Object {
	QNCLASS(CdbDisabled, Object);
};

// Test support: small resource classes and a fixture with its own object table and report capture.
#pragma once

#include "core/io/resource.h"
#include "core/object/class_db.h"

#include "tests/core/error/report_capture.h"
#include "tests/core/object/object_db_test_access.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <string>
#include <vector>

// A resource with a stored int "power" and a stored sub-resource "sub", which logs the signals it
// emits and counts its path-change hooks.
class Gem : public Resource {
	QNCLASS(Gem, Resource);

	int power = 0;
	Ref<Resource> sub;

public:
	std::vector<std::string> emitted;
	int path_changes = 0;

	void set_power(int p_power) {
		power = p_power;
		emit_changed();
	}
	int get_power() const { return power; }
	void set_sub(const Ref<Resource> &p_sub) { sub = p_sub; }
	Ref<Resource> get_sub() const { return sub; }

	Error emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount) override {
		emitted.push_back(String(p_name).utf8().get_data());
		return Resource::emit_signalp(p_name, p_args, p_argcount);
	}

protected:
	void _resource_path_changed() override { path_changes++; }

	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_power", "power"), &Gem::set_power);
		ClassDB::bind_method(D_METHOD("get_power"), &Gem::get_power);
		ClassDB::bind_method(D_METHOD("set_sub", "sub"), &Gem::set_sub);
		ClassDB::bind_method(D_METHOD("get_sub"), &Gem::get_sub);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "power"), "set_power", "get_power");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "sub", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_sub", "get_sub");
	}
};

// Another resource class, for copies between classes.
class Pebble : public Resource {
	QNCLASS(Pebble, Resource);
};

// Counts the calls it receives through a callable.
class ChangeCounter : public Object {
	QNCLASS(ChangeCounter, Object);

public:
	int count = 0;
	void on_changed() { count++; }
};

// Each test gets its own object table and name table, and collects reports. Resources made in a
// test must be gone by its end, which also leaves the process-wide resource cache empty.
class ResourceTest : public FreshObjectDBTest {
protected:
	ReportCapture capture;

	static void SetUpTestSuite() { ensure_variant_registries(); }
	void SetUp() override {
		FreshObjectDBTest::SetUp();
	}
	void TearDown() override {
		EXPECT_EQ(ResourceCache::get_cached_resource_count(), 0) << "the test left resources registered";
		FreshObjectDBTest::TearDown();
	}
};

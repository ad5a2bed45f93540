// Test support for the Variant registries: filled once per test program, a fixture with fresh name
// and object tables, and a one-call wrapper of Variant::construct.
#pragma once

#include "core/variant/variant.h"

#include "tests/core/object/object_db_test_access.h"
#include "tests/core/error/report_capture.h"
#include "tests/core/string/name_test_support.h"
#include "tests/core/string/string_test_support.h"

#include <initializer_list>
#include <ostream>
#include <vector>

// The registries are keyed by names: the name table comes first and, once made here, stays for
// the whole program so the keys never dangle.
inline void ensure_variant_registries() {
	static const bool registered = [] {
		if (!StringNameTestAccess::configured()) {
			StringName::setup();
		}
		Variant::register_types();
		return true;
	}();
	(void)registered;
}

// The named members (Vector2.x, ...) for one test. When the process-wide registries already hold
// them they are left in place, so later tests of the same process still find them; otherwise
// they are registered here and taken away again before the name table they use is emptied.
class NamedMembersForTest {
	bool owned = false;

public:
	void acquire() {
		if (!Variant::has_member(Variant::VECTOR2, "x")) {
			Variant::_register_variant_setters_getters();
			owned = true;
		}
	}
	void release() {
		if (owned) {
			Variant::_unregister_variant_setters_getters();
			owned = false;
		}
	}
};

// How test failures print a value: its type name and text form.
inline void PrintTo(const Variant &p_value, std::ostream *p_stream) {
	*p_stream << Variant::get_type_name(p_value.get_type()).utf8().get_data() << "(" << p_value.stringify().utf8().get_data() << ")";
}

class VariantRegistryTest : public FreshObjectDBTest {
protected:
	static void SetUpTestSuite() { ensure_variant_registries(); }
};

// Marks the fields that an operation must leave alone.
constexpr int UNTOUCHED = -7;

struct ConstructOutcome {
	Variant value;
	Callable::CallError error;
};

// Variant::construct over p_args, starting from p_initial and a call error whose fields all hold
// UNTOUCHED-like values, so unchanged fields can be told apart.
inline ConstructOutcome construct_with(Variant::Type p_type, std::initializer_list<Variant> p_args, const Variant &p_initial = Variant("untouched")) {
	std::vector<const Variant *> pointers;
	for (const Variant &arg : p_args) {
		pointers.push_back(&arg);
	}
	ConstructOutcome outcome;
	outcome.value = p_initial;
	outcome.error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
	outcome.error.argument = UNTOUCHED;
	outcome.error.expected = UNTOUCHED;
	Variant::construct(p_type, outcome.value, pointers.data(), (int)pointers.size(), outcome.error);
	return outcome;
}

// provisional: text forms of Vector2, Vector3 and Vector4 until the vectors' own text forms land.
// The definitions are weak, so the real ones replace them at link time without a clash; the
// number form here (shortest round-trip digits, ".0" added to whole numbers) stands in for
// String::num_real.
#include "core/math/vector2.h"
#include "core/math/vector3.h"
#include "core/math/vector4.h"
#include "core/string/ustring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static String provisional_real_text(real_t p_value) {
	char buffer[64];
	for (int precision = 1; precision <= 9; precision++) {
		snprintf(buffer, sizeof(buffer), "%.*g", precision, (double)p_value);
		if (strtof(buffer, nullptr) == p_value) {
			break;
		}
	}
	if (!strpbrk(buffer, ".en")) {
		strcat(buffer, ".0");
	}
	return String(buffer);
}

__attribute__((weak)) Vector2::operator String() const {
	return "(" + provisional_real_text(x) + ", " + provisional_real_text(y) + ")";
}

__attribute__((weak)) Vector3::operator String() const {
	return "(" + provisional_real_text(x) + ", " + provisional_real_text(y) + ", " + provisional_real_text(z) + ")";
}

__attribute__((weak)) Vector4::operator String() const {
	return "(" + provisional_real_text(x) + ", " + provisional_real_text(y) + ", " + provisional_real_text(z) + ", " + provisional_real_text(w) + ")";
}

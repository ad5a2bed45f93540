// Shortest decimal digits of a binary float that read back to the same value (Grisu2).
#pragma once

#include "core/typedefs.h"

// Writes the digits of p_value (finite and > 0) into r_digits without a terminator and returns
// their count (at most 17); the value is digits × 10^r_exponent. The float form works on the
// single-precision neighbours, so it gives the shortest text for a float, not for its widened double.
int float_shortest_digits(double p_value, char r_digits[18], int &r_exponent);
int float_shortest_digits(float p_value, char r_digits[18], int &r_exponent);

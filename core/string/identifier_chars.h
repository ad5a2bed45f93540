// Unicode identifier character classes: who may start an identifier and who may continue one.
#pragma once

#include "core/typedefs.h"

// True when p_char may begin an identifier: it has the Unicode 16.0 property XID_Start, or is "_".
bool is_unicode_identifier_start(char32_t p_char);
// True when p_char may follow the first character: the Unicode 16.0 property XID_Continue (digits and "_" included).
bool is_unicode_identifier_continue(char32_t p_char);

// Whether a path resolved below a root folder climbs above it through ".." parts.
#pragma once

class String;

// True when p_below, a path meant to stay under some root and given without that root ("../x",
// "a/../../b"), climbs above the root. "/" and "\" both separate parts, since the host layers
// normalise either into a separator after this check.
bool path_climbs_above_root(const String &p_below);

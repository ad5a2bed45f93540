// The engine's version: what packs record and accept, and what the command line prints.
#pragma once

#include <cstdint>

namespace QuarnVersion {

inline constexpr uint32_t MAJOR = 4;
inline constexpr uint32_t MINOR = 6;
inline constexpr uint32_t PATCH = 3;

} // namespace QuarnVersion

// The engine's version: what packs record and accept, and what the command line prints.
#pragma once

#include "core/version_hash.gen.h" // QUARN_VERSION_HASH: the source revision, or "" outside a checkout.

#include <cstdint>

#define QUARN_VERSION_SHORT_NAME "quarn"
#define QUARN_VERSION_NAME "Quarn Engine"
#define QUARN_VERSION_MAJOR 4
#define QUARN_VERSION_MINOR 6
#define QUARN_VERSION_PATCH 3
#define QUARN_VERSION_STATUS "stable"
#define QUARN_VERSION_BUILD "official"
#define QUARN_VERSION_TIMESTAMP 0

// "4.6.3": the numbers alone.
#define QUARN_VERSION_NUMBER "4.6.3"
// "4.6.3.stable": the numbers and the release status.
#define QUARN_VERSION_FULL_CONFIG QUARN_VERSION_NUMBER "." QUARN_VERSION_STATUS
// "4.6.3.stable.official": with the build name too.
#define QUARN_VERSION_FULL_BUILD QUARN_VERSION_FULL_CONFIG "." QUARN_VERSION_BUILD
// "Quarn Engine v4.6.3.stable.official".
#define QUARN_VERSION_FULL_NAME QUARN_VERSION_NAME " v" QUARN_VERSION_FULL_BUILD

namespace QuarnVersion {

inline constexpr uint32_t MAJOR = QUARN_VERSION_MAJOR;
inline constexpr uint32_t MINOR = QUARN_VERSION_MINOR;
inline constexpr uint32_t PATCH = QUARN_VERSION_PATCH;

} // namespace QuarnVersion

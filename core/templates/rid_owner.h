// RID_AllocBase: the one counter from which every resource identifier in the process is taken.
#pragma once

#include "core/templates/rid.h"
#include "core/templates/safe_refcount.h"

// Every RID pool and the scripts' rid_allocate_id draw from the same counter, so an identifier is
// never handed out twice, whoever asks.
class RID_AllocBase {
	static inline SafeNumeric<uint64_t> base_id{ 0 };

public:
	// The next identifier, safe from any thread; the first is 1, since 0 names nothing.
	static uint64_t _gen_id() { return base_id.increment(); }
	static RID _make_from_id(uint64_t p_id) { return RID::from_uint64(p_id); }
};

// The rendering device's resource descriptions: the identifier storage of a uniform.
#include "servers/rendering/rendering_device.h"

#include "core/error/error_macros.h"

RID RenderingDevice::Uniform::get_id(uint32_t p_idx) const {
	if (id.is_valid()) {
		ERR_FAIL_COND_V(p_idx != 0, RID());
		return id;
	}
	ERR_FAIL_UNSIGNED_INDEX_V(p_idx, (uint32_t)ids.size(), RID());
	return ids[p_idx];
}

void RenderingDevice::Uniform::append_id(const RID &p_id) {
	if (!ids.is_empty()) {
		ids.push_back(p_id);
	} else if (id.is_valid()) {
		// The second identifier moves the first into the list, so one form holds them all.
		ids.push_back(id);
		ids.push_back(p_id);
		id = RID();
	} else {
		id = p_id;
	}
}

void RenderingDevice::Uniform::clear_ids() {
	id = RID();
	ids.clear();
}

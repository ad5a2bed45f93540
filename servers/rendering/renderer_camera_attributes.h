// RendererCameraAttributes: exposure and depth-of-field records of cameras. The records are still
// to come; until then the object exists and owns nothing.
#pragma once

#include "core/templates/rid.h"

class RendererCameraAttributes {
public:
	bool owns_camera_attributes(RID) const { return false; }
};

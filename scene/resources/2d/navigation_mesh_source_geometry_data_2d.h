// NavigationMeshSourceGeometryData2D: the 2D scene geometry gathered for baking navigation polygons.
#pragma once

#include "core/io/resource.h"

// For now only a resource that can be handed to the navigation servers by reference; its content
// and operations come with the navigation resources themselves.
class NavigationMeshSourceGeometryData2D : public Resource {
	QNCLASS(NavigationMeshSourceGeometryData2D, Resource);
};

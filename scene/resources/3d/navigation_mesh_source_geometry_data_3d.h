// NavigationMeshSourceGeometryData3D: the 3D scene geometry gathered for baking a navigation mesh.
#pragma once

#include "core/io/resource.h"

// For now only a resource that can be handed to the navigation servers by reference; its content
// and operations come with the navigation resources themselves.
class NavigationMeshSourceGeometryData3D : public Resource {
	QNCLASS(NavigationMeshSourceGeometryData3D, Resource);
};

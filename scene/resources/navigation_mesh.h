// NavigationMesh: the 3D navigation mesh that a navigation region places on a map.
#pragma once

#include "core/io/resource.h"

// For now only a resource that can be handed to the navigation servers by reference; its content
// and operations come with the navigation resources themselves.
class NavigationMesh : public Resource {
	QNCLASS(NavigationMesh, Resource);
};

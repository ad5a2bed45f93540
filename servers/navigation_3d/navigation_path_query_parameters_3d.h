// NavigationPathQueryParameters3D: what one 3D path query asks for.
#pragma once

#include "core/object/ref_counted.h"

// For now only an object that can be handed to query_path by reference; the query's settings come
// with the path search.
class NavigationPathQueryParameters3D : public RefCounted {
	QNCLASS(NavigationPathQueryParameters3D, RefCounted);
};

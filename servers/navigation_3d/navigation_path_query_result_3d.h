// NavigationPathQueryResult3D: the outcome of one 3D path query: the points, per point the kind,
// RID and owner of the primitive it lies on, and the path's length.
#pragma once

#include "core/object/ref_counted.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

class NavigationPathQueryResult3D : public RefCounted {
	QNCLASS(NavigationPathQueryResult3D, RefCounted);

	Vector<Vector3> path;
	Vector<int32_t> path_types;
	Array path_rids;
	Vector<int64_t> path_owner_ids;
	float path_length = 0.0;

public:
	enum PathSegmentType {
		PATH_SEGMENT_TYPE_REGION = 0,
		PATH_SEGMENT_TYPE_LINK = 1,
	};

	void set_path(const Vector<Vector3> &p_path) { path = p_path; }
	const Vector<Vector3> &get_path() const { return path; }
	void set_path_types(const Vector<int32_t> &p_path_types) { path_types = p_path_types; }
	const Vector<int32_t> &get_path_types() const { return path_types; }
	// Shares the given array rather than copying it.
	void set_path_rids(const Array &p_path_rids) { path_rids = p_path_rids; }
	Array get_path_rids() const { return path_rids; }
	void set_path_owner_ids(const Vector<int64_t> &p_path_owner_ids) { path_owner_ids = p_path_owner_ids; }
	const Vector<int64_t> &get_path_owner_ids() const { return path_owner_ids; }
	void set_path_length(float p_length) { path_length = p_length; }
	float get_path_length() const { return path_length; }

	NavigationPathQueryResult3D() { path_rids.set_typed(Variant::RID, StringName(), Variant()); }
};

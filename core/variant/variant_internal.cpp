// VariantInternal: default values made in place by type code.
#include "core/variant/variant_internal.h"

void VariantInternal::initialize(Variant *p_v, Variant::Type p_type) {
	p_v->clear();
	switch (p_type) {
		case Variant::NIL:
			zero_payload(p_v);
			set_type(p_v, Variant::NIL);
			break;
		case Variant::BOOL:
			VariantInternalType<bool>::init(p_v);
			break;
		case Variant::INT:
			VariantInternalType<int64_t>::init(p_v);
			break;
		case Variant::FLOAT:
			VariantInternalType<double>::init(p_v);
			break;
		case Variant::STRING:
			VariantInternalType<String>::init(p_v);
			break;
		case Variant::VECTOR2:
			VariantInternalType<Vector2>::init(p_v);
			break;
		case Variant::VECTOR2I:
			VariantInternalType<Vector2i>::init(p_v);
			break;
		case Variant::RECT2:
			VariantInternalType<Rect2>::init(p_v);
			break;
		case Variant::RECT2I:
			VariantInternalType<Rect2i>::init(p_v);
			break;
		case Variant::VECTOR3:
			VariantInternalType<Vector3>::init(p_v);
			break;
		case Variant::VECTOR3I:
			VariantInternalType<Vector3i>::init(p_v);
			break;
		case Variant::TRANSFORM2D:
			VariantInternalType<Transform2D>::init(p_v);
			break;
		case Variant::VECTOR4:
			VariantInternalType<Vector4>::init(p_v);
			break;
		case Variant::VECTOR4I:
			VariantInternalType<Vector4i>::init(p_v);
			break;
		case Variant::PLANE:
			VariantInternalType<Plane>::init(p_v);
			break;
		case Variant::QUATERNION:
			VariantInternalType<Quaternion>::init(p_v);
			break;
		case Variant::AABB:
			VariantInternalType<::AABB>::init(p_v);
			break;
		case Variant::BASIS:
			VariantInternalType<Basis>::init(p_v);
			break;
		case Variant::TRANSFORM3D:
			VariantInternalType<Transform3D>::init(p_v);
			break;
		case Variant::PROJECTION:
			VariantInternalType<Projection>::init(p_v);
			break;
		case Variant::COLOR:
			VariantInternalType<Color>::init(p_v);
			break;
		case Variant::STRING_NAME:
			VariantInternalType<StringName>::init(p_v);
			break;
		case Variant::NODE_PATH:
			VariantInternalType<NodePath>::init(p_v);
			break;
		case Variant::RID:
			VariantInternalType<::RID>::init(p_v);
			break;
		case Variant::OBJECT:
			VariantInternalType<Object *>::init(p_v);
			break;
		case Variant::CALLABLE:
			VariantInternalType<Callable>::init(p_v);
			break;
		case Variant::SIGNAL:
			VariantInternalType<Signal>::init(p_v);
			break;
		case Variant::DICTIONARY:
			VariantInternalType<Dictionary>::init(p_v);
			break;
		case Variant::ARRAY:
			VariantInternalType<Array>::init(p_v);
			break;
		case Variant::PACKED_BYTE_ARRAY:
			VariantInternalType<Vector<uint8_t>>::init(p_v);
			break;
		case Variant::PACKED_INT32_ARRAY:
			VariantInternalType<Vector<int32_t>>::init(p_v);
			break;
		case Variant::PACKED_INT64_ARRAY:
			VariantInternalType<Vector<int64_t>>::init(p_v);
			break;
		case Variant::PACKED_FLOAT32_ARRAY:
			VariantInternalType<Vector<float>>::init(p_v);
			break;
		case Variant::PACKED_FLOAT64_ARRAY:
			VariantInternalType<Vector<double>>::init(p_v);
			break;
		case Variant::PACKED_STRING_ARRAY:
			VariantInternalType<Vector<String>>::init(p_v);
			break;
		case Variant::PACKED_VECTOR2_ARRAY:
			VariantInternalType<Vector<Vector2>>::init(p_v);
			break;
		case Variant::PACKED_VECTOR3_ARRAY:
			VariantInternalType<Vector<Vector3>>::init(p_v);
			break;
		case Variant::PACKED_COLOR_ARRAY:
			VariantInternalType<Vector<Color>>::init(p_v);
			break;
		case Variant::PACKED_VECTOR4_ARRAY:
			VariantInternalType<Vector<Vector4>>::init(p_v);
			break;
		default:
			ERR_FAIL_MSG("Unknown Variant type.");
	}
}

void *VariantInternal::get_opaque_pointer(Variant *p_v) {
	switch (p_v->get_type()) {
		case Variant::NIL:
			return nullptr;
		case Variant::BOOL:
			return (void *)VariantInternalType<bool>::get(p_v);
		case Variant::INT:
			return (void *)VariantInternalType<int64_t>::get(p_v);
		case Variant::FLOAT:
			return (void *)VariantInternalType<double>::get(p_v);
		case Variant::STRING:
			return (void *)VariantInternalType<String>::get(p_v);
		case Variant::VECTOR2:
			return (void *)VariantInternalType<Vector2>::get(p_v);
		case Variant::VECTOR2I:
			return (void *)VariantInternalType<Vector2i>::get(p_v);
		case Variant::RECT2:
			return (void *)VariantInternalType<Rect2>::get(p_v);
		case Variant::RECT2I:
			return (void *)VariantInternalType<Rect2i>::get(p_v);
		case Variant::VECTOR3:
			return (void *)VariantInternalType<Vector3>::get(p_v);
		case Variant::VECTOR3I:
			return (void *)VariantInternalType<Vector3i>::get(p_v);
		case Variant::TRANSFORM2D:
			return (void *)VariantInternalType<Transform2D>::get(p_v);
		case Variant::VECTOR4:
			return (void *)VariantInternalType<Vector4>::get(p_v);
		case Variant::VECTOR4I:
			return (void *)VariantInternalType<Vector4i>::get(p_v);
		case Variant::PLANE:
			return (void *)VariantInternalType<Plane>::get(p_v);
		case Variant::QUATERNION:
			return (void *)VariantInternalType<Quaternion>::get(p_v);
		case Variant::AABB:
			return (void *)VariantInternalType<::AABB>::get(p_v);
		case Variant::BASIS:
			return (void *)VariantInternalType<Basis>::get(p_v);
		case Variant::TRANSFORM3D:
			return (void *)VariantInternalType<Transform3D>::get(p_v);
		case Variant::PROJECTION:
			return (void *)VariantInternalType<Projection>::get(p_v);
		case Variant::COLOR:
			return (void *)VariantInternalType<Color>::get(p_v);
		case Variant::STRING_NAME:
			return (void *)VariantInternalType<StringName>::get(p_v);
		case Variant::NODE_PATH:
			return (void *)VariantInternalType<NodePath>::get(p_v);
		case Variant::RID:
			return (void *)VariantInternalType<::RID>::get(p_v);
		case Variant::OBJECT:
			return (void *)VariantInternalType<Object *>::get(p_v);
		case Variant::CALLABLE:
			return (void *)VariantInternalType<Callable>::get(p_v);
		case Variant::SIGNAL:
			return (void *)VariantInternalType<Signal>::get(p_v);
		case Variant::DICTIONARY:
			return (void *)VariantInternalType<Dictionary>::get(p_v);
		case Variant::ARRAY:
			return (void *)VariantInternalType<Array>::get(p_v);
		case Variant::PACKED_BYTE_ARRAY:
			return (void *)VariantInternalType<Vector<uint8_t>>::get(p_v);
		case Variant::PACKED_INT32_ARRAY:
			return (void *)VariantInternalType<Vector<int32_t>>::get(p_v);
		case Variant::PACKED_INT64_ARRAY:
			return (void *)VariantInternalType<Vector<int64_t>>::get(p_v);
		case Variant::PACKED_FLOAT32_ARRAY:
			return (void *)VariantInternalType<Vector<float>>::get(p_v);
		case Variant::PACKED_FLOAT64_ARRAY:
			return (void *)VariantInternalType<Vector<double>>::get(p_v);
		case Variant::PACKED_STRING_ARRAY:
			return (void *)VariantInternalType<Vector<String>>::get(p_v);
		case Variant::PACKED_VECTOR2_ARRAY:
			return (void *)VariantInternalType<Vector<Vector2>>::get(p_v);
		case Variant::PACKED_VECTOR3_ARRAY:
			return (void *)VariantInternalType<Vector<Vector3>>::get(p_v);
		case Variant::PACKED_COLOR_ARRAY:
			return (void *)VariantInternalType<Vector<Color>>::get(p_v);
		case Variant::PACKED_VECTOR4_ARRAY:
			return (void *)VariantInternalType<Vector<Vector4>>::get(p_v);
		default:
			return nullptr;
	}
}

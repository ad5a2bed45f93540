// Variant storage: construction, copying and release, the block pools, type names and predicates,
// and the reports that name this file (text-form recursion, freed objects, call-wrapper errors).
#include "core/variant/variant.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/face3.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/templates/hash_map.h"
#include "core/templates/paged_allocator.h"

#include <mutex>
#include <new>

static_assert(sizeof(Variant) == 24, "A Variant is a type code and a 16-byte payload.");
static_assert(sizeof(Callable) <= 16 && sizeof(Signal) <= 16 && sizeof(Array) <= 16 && sizeof(Dictionary) <= 16);
static_assert(sizeof(String) <= 16 && sizeof(StringName) <= 16 && sizeof(NodePath) <= 16);
static_assert(sizeof(Transform2D) <= sizeof(Variant::Pools::BucketSmall) && sizeof(AABB) <= sizeof(Variant::Pools::BucketSmall));
static_assert(sizeof(Basis) <= sizeof(Variant::Pools::BucketMedium) && sizeof(Transform3D) <= sizeof(Variant::Pools::BucketMedium));
static_assert(sizeof(Projection) <= sizeof(Variant::Pools::BucketLarge));
static_assert(sizeof(Plane) <= 16 && sizeof(Quaternion) <= 16 && sizeof(Color) <= 16 && sizeof(Rect2) <= 16);

// --- Block pools ---

namespace {

// A pool built on first use and never destroyed: values with pooled payloads may be released by
// static destructors of any translation unit, in any order, while the process exits.
template <typename T>
PagedAllocator<T, true> &immortal_pool() {
	alignas(PagedAllocator<T, true>) static uint8_t storage[sizeof(PagedAllocator<T, true>)];
	static PagedAllocator<T, true> *pool = new (storage) PagedAllocator<T, true>(4096);
	return *pool;
}

} // namespace

void *Variant::Pools::alloc_small() {
	return immortal_pool<BucketSmall>().alloc();
}

void *Variant::Pools::alloc_medium() {
	return immortal_pool<BucketMedium>().alloc();
}

void *Variant::Pools::alloc_large() {
	return immortal_pool<BucketLarge>().alloc();
}

void Variant::Pools::free_small(void *p_block) {
	if (p_block) {
		immortal_pool<BucketSmall>().free(static_cast<BucketSmall *>(p_block));
	}
}

void Variant::Pools::free_medium(void *p_block) {
	if (p_block) {
		immortal_pool<BucketMedium>().free(static_cast<BucketMedium *>(p_block));
	}
}

void Variant::Pools::free_large(void *p_block) {
	if (p_block) {
		immortal_pool<BucketLarge>().free(static_cast<BucketLarge *>(p_block));
	}
}

// --- Type names ---

namespace {

const char *const type_names[Variant::VARIANT_MAX] = {
	"Nil",
	"bool",
	"int",
	"float",
	"String",
	"Vector2",
	"Vector2i",
	"Rect2",
	"Rect2i",
	"Vector3",
	"Vector3i",
	"Transform2D",
	"Vector4",
	"Vector4i",
	"Plane",
	"Quaternion",
	"AABB",
	"Basis",
	"Transform3D",
	"Projection",
	"Color",
	"StringName",
	"NodePath",
	"RID",
	"Object",
	"Callable",
	"Signal",
	"Dictionary",
	"Array",
	"PackedByteArray",
	"PackedInt32Array",
	"PackedInt64Array",
	"PackedFloat32Array",
	"PackedFloat64Array",
	"PackedStringArray",
	"PackedVector2Array",
	"PackedVector3Array",
	"PackedColorArray",
	"PackedVector4Array",
};

} // namespace

String Variant::get_type_name(Type p_type) {
	if (p_type < 0 || p_type >= VARIANT_MAX) {
		return String();
	}
	return type_names[p_type];
}

Variant::Type Variant::get_type_by_name(const String &p_name) {
	// Built once, thread-safely, on first use; released with the other statics at exit.
	static const HashMap<String, Type> by_name = [] {
		HashMap<String, Type> map;
		for (int i = 0; i < VARIANT_MAX; i++) {
			map.insert(type_names[i], Type(i));
		}
		return map;
	}();
	const Type *found = by_name.getptr(p_name);
	return found ? *found : VARIANT_MAX;
}

// --- Objects ---

namespace {

// Drops the reference a value held on a reference-counted object; the last one deletes it.
void release_ref_counted(Object *p_object) {
	if (static_cast<RefCounted *>(p_object)->unreference()) {
		memdelete(p_object); // Runs predelete_handler first, which may keep the object.
	}
}

} // namespace

void Variant::ObjData::ref(const ObjData &p_from) {
	if (id == p_from.id) {
		return;
	}
	const ObjData old = *this;
	id = p_from.id;
	obj = p_from.obj;
	// Take the new reference before dropping the old one: both may be the last holders of a chain.
	if (id.is_ref_counted() && !static_cast<RefCounted *>(obj)->reference()) {
		// The object is already being destroyed: hold nothing rather than a dangling pointer.
		id = ObjectID();
		obj = nullptr;
	}
	if (old.id.is_ref_counted()) {
		release_ref_counted(old.obj);
	}
}

void Variant::ObjData::ref_pointer(Object *p_object) {
	if (p_object == obj) {
		return;
	}
	const ObjData old = *this;
	if (p_object) {
		id = p_object->get_instance_id();
		obj = p_object;
		if (p_object->is_ref_counted() && !static_cast<RefCounted *>(p_object)->init_ref()) {
			id = ObjectID();
			obj = nullptr;
		}
	} else {
		id = ObjectID();
		obj = nullptr;
	}
	if (old.id.is_ref_counted()) {
		release_ref_counted(old.obj);
	}
}

void Variant::ObjData::unref() {
	if (id.is_ref_counted()) {
		release_ref_counted(obj);
	}
	id = ObjectID();
	obj = nullptr;
}

Object *Variant::get_validated_object() const {
	if (type != OBJECT) {
		return nullptr;
	}
	return ObjectDB::get_instance(_get_obj().id);
}

Object *Variant::get_validated_object_with_check(bool &r_previously_freed) const {
	if (type != OBJECT) {
		r_previously_freed = false;
		return nullptr;
	}
	Object *instance = ObjectDB::get_instance(_get_obj().id);
	r_previously_freed = !instance && _get_obj().id.is_valid();
	return instance;
}

bool Variant::is_null() const {
	return !(type == OBJECT && _get_obj().obj);
}

bool Variant::is_ref_counted() const {
	return type == OBJECT && _get_obj().id.is_ref_counted();
}

// --- Copying and releasing ---

template <typename T>
void Variant::_init_packed(Type p_type, const Vector<T> &p_vector) {
	type = p_type;
	_data.packed_array = PackedArrayRef<T>::create(p_vector);
}

namespace {

// A new, empty holder of the element type of a packed-array type.
Variant::PackedArrayRefBase *new_empty_holder(Variant::Type p_type) {
	switch (p_type) {
		case Variant::PACKED_BYTE_ARRAY:
			return Variant::PackedArrayRef<uint8_t>::create();
		case Variant::PACKED_INT32_ARRAY:
			return Variant::PackedArrayRef<int32_t>::create();
		case Variant::PACKED_INT64_ARRAY:
			return Variant::PackedArrayRef<int64_t>::create();
		case Variant::PACKED_FLOAT32_ARRAY:
			return Variant::PackedArrayRef<float>::create();
		case Variant::PACKED_FLOAT64_ARRAY:
			return Variant::PackedArrayRef<double>::create();
		case Variant::PACKED_STRING_ARRAY:
			return Variant::PackedArrayRef<String>::create();
		case Variant::PACKED_VECTOR2_ARRAY:
			return Variant::PackedArrayRef<Vector2>::create();
		case Variant::PACKED_VECTOR3_ARRAY:
			return Variant::PackedArrayRef<Vector3>::create();
		case Variant::PACKED_COLOR_ARRAY:
			return Variant::PackedArrayRef<Color>::create();
		case Variant::PACKED_VECTOR4_ARRAY:
			return Variant::PackedArrayRef<Vector4>::create();
		default:
			return nullptr;
	}
}

} // namespace

void Variant::reference(const Variant &p_variant) {
	if (type == OBJECT && p_variant.type == OBJECT) {
		_get_obj().ref(p_variant._get_obj());
		return;
	}

	clear();
	// Inline types promise zeroed spare bytes: nothing of the old payload may show through.
	_data._words[0] = 0;
	_data._words[1] = 0;
	type = p_variant.type;

	switch (p_variant.type) {
		case NIL:
			break;
		case BOOL:
			_data._bool = p_variant._data._bool;
			break;
		case INT:
		case VECTOR2:
		case VECTOR2I:
		case RID:
			_data._words[0] = p_variant._data._words[0];
			break;
		case FLOAT:
			_data._float = p_variant._data._float;
			break;
		case VECTOR3:
		case VECTOR3I:
			memcpy(_data._mem, p_variant._data._mem, 12);
			break;
		case RECT2:
		case RECT2I:
		case VECTOR4:
		case VECTOR4I:
		case PLANE:
		case QUATERNION:
		case COLOR:
			memcpy(_data._mem, p_variant._data._mem, 16);
			break;
		case STRING:
			memnew_placement(_data._mem, String(*p_variant._inline<String>()));
			break;
		case STRING_NAME:
			memnew_placement(_data._mem, StringName(*p_variant._inline<StringName>()));
			break;
		case NODE_PATH:
			memnew_placement(_data._mem, NodePath(*p_variant._inline<NodePath>()));
			break;
		case CALLABLE:
			memnew_placement(_data._mem, Callable(*p_variant._inline<Callable>()));
			break;
		case SIGNAL:
			memnew_placement(_data._mem, Signal(*p_variant._inline<Signal>()));
			break;
		case DICTIONARY:
			memnew_placement(_data._mem, Dictionary(*p_variant._inline<Dictionary>()));
			break;
		case ARRAY:
			memnew_placement(_data._mem, Array(*p_variant._inline<Array>()));
			break;
		case OBJECT:
			memnew_placement(_data._mem, ObjData);
			_get_obj().ref(p_variant._get_obj());
			break;
		// Pooled values are never shared: each value owns its block.
		case TRANSFORM2D:
			_data._transform2d = new (Pools::alloc_small()) Transform2D(*p_variant._data._transform2d);
			break;
		case AABB:
			_data._aabb = new (Pools::alloc_small())::AABB(*p_variant._data._aabb);
			break;
		case BASIS:
			_data._basis = new (Pools::alloc_medium()) Basis(*p_variant._data._basis);
			break;
		case TRANSFORM3D:
			_data._transform3d = new (Pools::alloc_medium()) Transform3D(*p_variant._data._transform3d);
			break;
		case PROJECTION:
			_data._projection = new (Pools::alloc_large()) Projection(*p_variant._data._projection);
			break;
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY:
			_data.packed_array = p_variant._data.packed_array->reference();
			if (!_data.packed_array) {
				// The source holder is dying on another thread; never revive it.
				_data.packed_array = new_empty_holder(type);
			}
			break;
		default:
			break;
	}
}

void Variant::_clear_internal() {
	switch (type) {
		case STRING:
			_inline<String>()->~String();
			break;
		case TRANSFORM2D:
			Pools::free_small(_data._transform2d);
			break;
		case AABB:
			Pools::free_small(_data._aabb);
			break;
		case BASIS:
			Pools::free_medium(_data._basis);
			break;
		case TRANSFORM3D:
			Pools::free_medium(_data._transform3d);
			break;
		case PROJECTION:
			Pools::free_large(_data._projection);
			break;
		case STRING_NAME:
			// A name outliving the name table only forgets its entry (the destructor knows).
			_inline<StringName>()->~StringName();
			break;
		case NODE_PATH:
			_inline<NodePath>()->~NodePath();
			break;
		case OBJECT:
			_get_obj().unref();
			break;
		case CALLABLE:
			_inline<Callable>()->~Callable();
			break;
		case SIGNAL:
			_inline<Signal>()->~Signal();
			break;
		case DICTIONARY:
			_inline<Dictionary>()->~Dictionary();
			break;
		case ARRAY:
			_inline<Array>()->~Array();
			break;
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY:
			PackedArrayRefBase::destroy(_data.packed_array);
			break;
		default:
			break;
	}
}

void Variant::_assign(const Variant &p_variant) {
	if (this == &p_variant) {
		return;
	}
	if (type != p_variant.type) {
		reference(p_variant);
		return;
	}

	switch (p_variant.type) {
		case NIL:
			break;
		case BOOL:
		case INT:
		case FLOAT:
		case VECTOR2:
		case VECTOR2I:
		case RECT2:
		case RECT2I:
		case VECTOR3:
		case VECTOR3I:
		case VECTOR4:
		case VECTOR4I:
		case PLANE:
		case QUATERNION:
		case COLOR:
		case RID:
			_data._words[0] = p_variant._data._words[0];
			_data._words[1] = p_variant._data._words[1];
			break;
		// Same pooled type: overwrite the block this value already owns.
		case TRANSFORM2D:
			*_data._transform2d = *p_variant._data._transform2d;
			break;
		case AABB:
			*_data._aabb = *p_variant._data._aabb;
			break;
		case BASIS:
			*_data._basis = *p_variant._data._basis;
			break;
		case TRANSFORM3D:
			*_data._transform3d = *p_variant._data._transform3d;
			break;
		case PROJECTION:
			*_data._projection = *p_variant._data._projection;
			break;
		case STRING:
			*_inline<String>() = *p_variant._inline<String>();
			break;
		case STRING_NAME:
			*_inline<StringName>() = *p_variant._inline<StringName>();
			break;
		case NODE_PATH:
			*_inline<NodePath>() = *p_variant._inline<NodePath>();
			break;
		case CALLABLE:
			*_inline<Callable>() = *p_variant._inline<Callable>();
			break;
		case SIGNAL:
			*_inline<Signal>() = *p_variant._inline<Signal>();
			break;
		case DICTIONARY:
			*_inline<Dictionary>() = *p_variant._inline<Dictionary>();
			break;
		case ARRAY:
			*_inline<Array>() = *p_variant._inline<Array>();
			break;
		case OBJECT:
			_get_obj().ref(p_variant._get_obj());
			break;
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY: {
			if (_data.packed_array == p_variant._data.packed_array) {
				break;
			}
			// A dying source holder leaves this value with its old array (unlike a fresh copy,
			// which gets a new empty one: it has no old array to keep).
			PackedArrayRefBase *taken = p_variant._data.packed_array->reference();
			if (taken) {
				PackedArrayRefBase::destroy(_data.packed_array);
				_data.packed_array = taken;
			}
		} break;
		default:
			break;
	}
}

// --- Construction ---

Variant::Variant(signed char p_char) :
		type(INT) {
	_data._int = p_char;
}

Variant::Variant(unsigned char p_char) :
		type(INT) {
	_data._int = p_char;
}

Variant::Variant(short p_short) :
		type(INT) {
	_data._int = p_short;
}

Variant::Variant(unsigned short p_short) :
		type(INT) {
	_data._int = p_short;
}

Variant::Variant(unsigned int p_int) :
		type(INT) {
	_data._int = p_int;
}

Variant::Variant(unsigned long p_long) :
		type(INT) {
	_data._int = (int64_t)p_long;
}

Variant::Variant(unsigned long long p_int) :
		type(INT) {
	// Stored bit for bit: values above the signed range read back negative as an int.
	_data._int = (int64_t)p_int;
}

Variant::Variant(const ObjectID &p_id) :
		type(INT) {
	_data._int = (int64_t)(uint64_t)p_id;
}

Variant::Variant(const String &p_string) :
		type(STRING) {
	memnew_placement(_data._mem, String(p_string));
}

Variant::Variant(const StringName &p_string) :
		type(STRING_NAME) {
	memnew_placement(_data._mem, StringName(p_string));
}

Variant::Variant(const char *p_string) :
		type(STRING) {
	String *s = memnew_placement(_data._mem, String);
	if (p_string) {
		s->append_latin1(Span(p_string, strlen(p_string)));
	}
}

Variant::Variant(const char32_t *p_string) :
		type(STRING) {
	String *s = memnew_placement(_data._mem, String);
	if (p_string) {
		uint64_t len = 0;
		while (p_string[len]) {
			len++;
		}
		s->append_utf32(Span(p_string, len));
	}
}

Variant::Variant(const Vector2 &p_vector2) :
		type(VECTOR2) {
	memnew_placement(_data._mem, Vector2(p_vector2));
}

Variant::Variant(const Vector2i &p_vector2i) :
		type(VECTOR2I) {
	memnew_placement(_data._mem, Vector2i(p_vector2i));
}

Variant::Variant(const Rect2 &p_rect2) :
		type(RECT2) {
	memnew_placement(_data._mem, Rect2(p_rect2));
}

Variant::Variant(const Rect2i &p_rect2i) :
		type(RECT2I) {
	memnew_placement(_data._mem, Rect2i(p_rect2i));
}

Variant::Variant(const Vector3 &p_vector3) :
		type(VECTOR3) {
	memnew_placement(_data._mem, Vector3(p_vector3));
}

Variant::Variant(const Vector3i &p_vector3i) :
		type(VECTOR3I) {
	memnew_placement(_data._mem, Vector3i(p_vector3i));
}

Variant::Variant(const Vector4 &p_vector4) :
		type(VECTOR4) {
	memnew_placement(_data._mem, Vector4(p_vector4));
}

Variant::Variant(const Vector4i &p_vector4i) :
		type(VECTOR4I) {
	memnew_placement(_data._mem, Vector4i(p_vector4i));
}

Variant::Variant(const Plane &p_plane) :
		type(PLANE) {
	memnew_placement(_data._mem, Plane(p_plane));
}

Variant::Variant(const ::AABB &p_aabb) :
		type(AABB) {
	_data._aabb = new (Pools::alloc_small())::AABB(p_aabb);
}

Variant::Variant(const Quaternion &p_quaternion) :
		type(QUATERNION) {
	memnew_placement(_data._mem, Quaternion(p_quaternion));
}

Variant::Variant(const Basis &p_basis) :
		type(BASIS) {
	_data._basis = new (Pools::alloc_medium()) Basis(p_basis);
}

Variant::Variant(const Transform2D &p_transform) :
		type(TRANSFORM2D) {
	_data._transform2d = new (Pools::alloc_small()) Transform2D(p_transform);
}

Variant::Variant(const Transform3D &p_transform) :
		type(TRANSFORM3D) {
	_data._transform3d = new (Pools::alloc_medium()) Transform3D(p_transform);
}

Variant::Variant(const Projection &p_projection) :
		type(PROJECTION) {
	_data._projection = new (Pools::alloc_large()) Projection(p_projection);
}

Variant::Variant(const Color &p_color) :
		type(COLOR) {
	memnew_placement(_data._mem, Color(p_color));
}

Variant::Variant(const NodePath &p_node_path) :
		type(NODE_PATH) {
	memnew_placement(_data._mem, NodePath(p_node_path));
}

Variant::Variant(const ::RID &p_rid) :
		type(RID) {
	memnew_placement(_data._mem, ::RID(p_rid));
}

Variant::Variant(const Object *p_object) :
		type(OBJECT) {
	memnew_placement(_data._mem, ObjData);
	_get_obj().ref_pointer(const_cast<Object *>(p_object));
}

Variant::Variant(const Callable &p_callable) :
		type(CALLABLE) {
	memnew_placement(_data._mem, Callable(p_callable));
}

Variant::Variant(const Signal &p_signal) :
		type(SIGNAL) {
	memnew_placement(_data._mem, Signal(p_signal));
}

Variant::Variant(const Dictionary &p_dictionary) :
		type(DICTIONARY) {
	memnew_placement(_data._mem, Dictionary(p_dictionary));
}

Variant::Variant(const Array &p_array) :
		type(ARRAY) {
	memnew_placement(_data._mem, Array(p_array));
}

Variant::Variant(std::initializer_list<Variant> p_init) :
		type(ARRAY) {
	memnew_placement(_data._mem, Array(p_init));
}

Variant::Variant(const Vector<uint8_t> &p_byte_array) {
	_init_packed(PACKED_BYTE_ARRAY, p_byte_array);
}

Variant::Variant(const Vector<int32_t> &p_int32_array) {
	_init_packed(PACKED_INT32_ARRAY, p_int32_array);
}

Variant::Variant(const Vector<int64_t> &p_int64_array) {
	_init_packed(PACKED_INT64_ARRAY, p_int64_array);
}

Variant::Variant(const Vector<float> &p_float32_array) {
	_init_packed(PACKED_FLOAT32_ARRAY, p_float32_array);
}

Variant::Variant(const Vector<double> &p_float64_array) {
	_init_packed(PACKED_FLOAT64_ARRAY, p_float64_array);
}

Variant::Variant(const Vector<String> &p_string_array) {
	_init_packed(PACKED_STRING_ARRAY, p_string_array);
}

Variant::Variant(const Vector<Vector2> &p_vector2_array) {
	_init_packed(PACKED_VECTOR2_ARRAY, p_vector2_array);
}

Variant::Variant(const Vector<Vector3> &p_vector3_array) {
	_init_packed(PACKED_VECTOR3_ARRAY, p_vector3_array);
}

Variant::Variant(const Vector<Color> &p_color_array) {
	_init_packed(PACKED_COLOR_ARRAY, p_color_array);
}

Variant::Variant(const Vector<Vector4> &p_vector4_array) {
	_init_packed(PACKED_VECTOR4_ARRAY, p_vector4_array);
}

namespace {

template <typename T>
Array array_of(const Vector<T> &p_from) {
	Array array;
	const int size = (int)p_from.size();
	array.resize(size);
	for (int i = 0; i < size; i++) {
		array[i] = Variant(p_from[i]);
	}
	return array;
}

} // namespace

Variant::Variant(const Vector<::RID> &p_array) :
		type(ARRAY) {
	memnew_placement(_data._mem, Array(array_of(p_array)));
}

Variant::Variant(const Vector<Plane> &p_array) :
		type(ARRAY) {
	memnew_placement(_data._mem, Array(array_of(p_array)));
}

Variant::Variant(const Vector<Variant> &p_array) :
		type(ARRAY) {
	memnew_placement(_data._mem, Array(array_of(p_array)));
}

Variant::Variant(const Vector<Face3> &p_face_array) {
	Vector<Vector3> vertices;
	const int64_t faces = p_face_array.size();
	vertices.resize(faces * 3);
	if (faces) {
		Vector3 *w = vertices.ptrw();
		const Face3 *r = p_face_array.ptr();
		for (int64_t i = 0; i < faces; i++) {
			for (int j = 0; j < 3; j++) {
				w[i * 3 + j] = r[i].vertex[j];
			}
		}
	}
	_init_packed(PACKED_VECTOR3_ARRAY, vertices);
}

Variant::Variant(const Vector<StringName> &p_array) {
	Vector<String> texts;
	const int64_t size = p_array.size();
	texts.resize(size);
	if (size) {
		String *w = texts.ptrw();
		for (int64_t i = 0; i < size; i++) {
			w[i] = p_array[i];
		}
	}
	_init_packed(PACKED_STRING_ARRAY, texts);
}

// --- Predicates ---

bool Variant::is_type_shared(Type p_type) {
	return p_type == OBJECT || p_type == DICTIONARY || p_type == ARRAY;
}

bool Variant::is_read_only() const {
	switch (type) {
		case ARRAY:
			return _inline<Array>()->is_read_only();
		case DICTIONARY:
			return _inline<Dictionary>()->is_read_only();
		default:
			return false;
	}
}

namespace {

// Numeric comparison with 0, so -0.0 counts as zero and NaN does not.
template <typename T>
bool all_zero(const T *p_components, int p_count) {
	for (int i = 0; i < p_count; i++) {
		if (p_components[i] != 0) {
			return false;
		}
	}
	return true;
}

template <typename T>
bool all_one(const T *p_components, int p_count) {
	for (int i = 0; i < p_count; i++) {
		if (p_components[i] != 1) {
			return false;
		}
	}
	return true;
}

bool is_identity_components(const real_t *p_matrix, int p_columns, int p_rows) {
	for (int c = 0; c < p_columns; c++) {
		for (int r = 0; r < p_rows; r++) {
			if (p_matrix[c * p_rows + r] != (c == r ? 1 : 0)) {
				return false;
			}
		}
	}
	return true;
}

} // namespace

bool Variant::is_zero() const {
	switch (type) {
		case NIL:
			return true;
		case BOOL:
			return !_data._bool;
		case INT:
			return _data._int == 0;
		case FLOAT:
			return _data._float == 0;
		case STRING:
			return _inline<String>()->is_empty();
		case VECTOR2:
		case RECT2:
		case VECTOR3:
		case VECTOR4:
		case PLANE:
			return all_zero(_inline<real_t>(), type == VECTOR2 ? 2 : (type == VECTOR3 ? 3 : 4));
		case VECTOR2I:
		case RECT2I:
		case VECTOR3I:
		case VECTOR4I:
			return all_zero(_inline<int32_t>(), type == VECTOR2I ? 2 : (type == VECTOR3I ? 3 : 4));
		case AABB:
			return all_zero(&_data._aabb->position.x, 3) && all_zero(&_data._aabb->size.x, 3);
		case QUATERNION: {
			const real_t *q = _inline<real_t>();
			return q[0] == 0 && q[1] == 0 && q[2] == 0 && q[3] == 1;
		}
		case COLOR: {
			const Color &c = *_inline<Color>();
			return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 1;
		}
		case TRANSFORM2D: {
			// Columns x, y and origin: the first two form the identity, the origin is zero.
			const Transform2D &t = *_data._transform2d;
			return t.columns[0].x == 1 && t.columns[0].y == 0 && t.columns[1].x == 0 && t.columns[1].y == 1 && t.columns[2].x == 0 && t.columns[2].y == 0;
		}
		case BASIS:
			return is_identity_components(&_data._basis->rows[0].x, 3, 3);
		case TRANSFORM3D:
			return is_identity_components(&_data._transform3d->basis.rows[0].x, 3, 3) && all_zero(&_data._transform3d->origin.x, 3);
		case PROJECTION:
			return is_identity_components(&_data._projection->columns[0].x, 4, 4);
		case STRING_NAME:
			return _inline<StringName>()->is_empty();
		case NODE_PATH:
			return _inline<NodePath>()->is_empty();
		case RID:
			return !_inline<::RID>()->is_valid();
		case OBJECT:
			return get_validated_object() == nullptr;
		case CALLABLE:
			return _data._words[0] == 0 && _data._words[1] == 0;
		case SIGNAL:
			return _inline<Signal>()->is_null();
		case DICTIONARY:
			return _inline<Dictionary>()->is_empty();
		case ARRAY:
			return _inline<Array>()->is_empty();
		case PACKED_BYTE_ARRAY:
			return _packed<uint8_t>().is_empty();
		case PACKED_INT32_ARRAY:
			return _packed<int32_t>().is_empty();
		case PACKED_INT64_ARRAY:
			return _packed<int64_t>().is_empty();
		case PACKED_FLOAT32_ARRAY:
			return _packed<float>().is_empty();
		case PACKED_FLOAT64_ARRAY:
			return _packed<double>().is_empty();
		case PACKED_STRING_ARRAY:
			return _packed<String>().is_empty();
		case PACKED_VECTOR2_ARRAY:
			return _packed<Vector2>().is_empty();
		case PACKED_VECTOR3_ARRAY:
			return _packed<Vector3>().is_empty();
		case PACKED_COLOR_ARRAY:
			return _packed<Color>().is_empty();
		case PACKED_VECTOR4_ARRAY:
			return _packed<Vector4>().is_empty();
		default:
			return false;
	}
}

bool Variant::is_one() const {
	switch (type) {
		case NIL:
			return true;
		case BOOL:
			return _data._bool;
		case INT:
			return _data._int == 1;
		case FLOAT:
			return _data._float == 1;
		case VECTOR2:
		case RECT2:
		case VECTOR3:
		case VECTOR4:
		case PLANE:
		case COLOR:
			return all_one(_inline<real_t>(), type == VECTOR2 ? 2 : (type == VECTOR3 ? 3 : 4));
		case VECTOR2I:
		case RECT2I:
		case VECTOR3I:
		case VECTOR4I:
			return all_one(_inline<int32_t>(), type == VECTOR2I ? 2 : (type == VECTOR3I ? 3 : 4));
		default:
			return !is_zero();
	}
}

void Variant::zero() {
	switch (type) {
		case NIL:
			break;
		case BOOL:
		case INT:
		case FLOAT:
		case VECTOR2:
		case VECTOR2I:
		case VECTOR3:
		case VECTOR3I:
		case RECT2:
		case RECT2I:
		case VECTOR4:
		case VECTOR4I:
		case PLANE:
			_data._words[0] = 0;
			_data._words[1] = 0;
			break;
		case QUATERNION:
			*_inline<Quaternion>() = Quaternion();
			break;
		case COLOR:
			*_inline<Color>() = Color(0, 0, 0, 1);
			break;
		default: {
			// Every other type's default is what its argument-less constructor builds.
			const Type t = type;
			clear();
			switch (t) {
				case STRING:
					*this = String();
					break;
				case TRANSFORM2D:
					*this = Transform2D();
					break;
				case AABB:
					*this = ::AABB();
					break;
				case BASIS:
					*this = Basis();
					break;
				case TRANSFORM3D:
					*this = Transform3D();
					break;
				case PROJECTION:
					*this = Projection();
					break;
				case STRING_NAME:
					*this = StringName();
					break;
				case NODE_PATH:
					*this = NodePath();
					break;
				case RID:
					*this = ::RID();
					break;
				case OBJECT:
					*this = (Object *)nullptr;
					break;
				case CALLABLE:
					*this = Callable();
					break;
				case SIGNAL:
					*this = Signal();
					break;
				case DICTIONARY:
					*this = Dictionary();
					break;
				case ARRAY:
					*this = Array();
					break;
				default:
					// Packed arrays: a new holder, never the old one emptied (copies still share it).
					type = t;
					_data.packed_array = new_empty_holder(t);
					break;
			}
		} break;
	}
}

// --- Registries ---

void Variant::register_types() {
	// Fixed order: later registries may look up what earlier ones registered.
	_register_variant_operators();
	_register_variant_methods();
	_register_variant_setters_getters();
	_register_variant_constructors();
	_register_variant_destructors();
	_register_variant_utility_functions();
}

void Variant::unregister_types() {
	// Released in the same order as register_types fills them.
	_unregister_variant_operators();
	_unregister_variant_methods();
	_unregister_variant_setters_getters();
	_unregister_variant_constructors();
	_unregister_variant_destructors();
	_unregister_variant_utility_functions();
}

// --- Reports that name this file ---

String Variant::stringify(int p_recursion_count) const {
	const int recursion_count = p_recursion_count; // Named so for the recursion reports.
	switch (type) {
		case NIL:
			return "<null>";
		case BOOL:
			return _data._bool ? "true" : "false";
		case INT:
			return itos(_data._int);
		case FLOAT:
			return String::num_real(_data._float, true);
		case STRING:
			return *_inline<String>();
		case VECTOR2:
			return *_inline<Vector2>();
		case VECTOR2I:
			return *_inline<Vector2i>();
		case RECT2:
			return *_inline<Rect2>();
		case RECT2I:
			return *_inline<Rect2i>();
		case VECTOR3:
			return *_inline<Vector3>();
		case VECTOR3I:
			return *_inline<Vector3i>();
		case TRANSFORM2D:
			return *_data._transform2d;
		case VECTOR4:
			return *_inline<Vector4>();
		case VECTOR4I:
			return *_inline<Vector4i>();
		case PLANE:
			return *_inline<Plane>();
		case QUATERNION:
			return *_inline<Quaternion>();
		case AABB:
			return *_data._aabb;
		case BASIS:
			return *_data._basis;
		case TRANSFORM3D:
			return *_data._transform3d;
		case PROJECTION:
			return *_data._projection;
		case COLOR:
			return *_inline<Color>();
		case STRING_NAME:
			return *_inline<StringName>();
		case NODE_PATH:
			return *_inline<NodePath>();
		case RID:
			return "RID(" + uitos(_inline<::RID>()->get_id()) + ")";
		case OBJECT: {
			const ObjData &od = _get_obj();
			if (!od.obj) {
				return "<Object#null>";
			}
			// A reference-counted object is kept alive by this very value; others may be gone.
			if (!od.id.is_ref_counted() && !ObjectDB::get_instance(od.id)) {
				return "<Freed Object>";
			}
			return od.obj->to_string();
		}
		case CALLABLE:
			return *_inline<Callable>();
		case SIGNAL:
			return *_inline<Signal>();
		case DICTIONARY:
			ERR_FAIL_COND_V_MSG(recursion_count > 100, "{ ... }", "Maximum dictionary recursion reached!");
			return _stringify_dictionary(recursion_count);
		case ARRAY:
			ERR_FAIL_COND_V_MSG(recursion_count > 100, "[...]", "Maximum array recursion reached!");
			return _stringify_array(recursion_count);
		case PACKED_BYTE_ARRAY:
			return _stringify_packed<uint8_t>(p_recursion_count);
		case PACKED_INT32_ARRAY:
			return _stringify_packed<int32_t>(p_recursion_count);
		case PACKED_INT64_ARRAY:
			return _stringify_packed<int64_t>(p_recursion_count);
		case PACKED_FLOAT32_ARRAY:
			return _stringify_packed<float>(p_recursion_count);
		case PACKED_FLOAT64_ARRAY:
			return _stringify_packed<double>(p_recursion_count);
		case PACKED_STRING_ARRAY:
			return _stringify_packed<String>(p_recursion_count);
		case PACKED_VECTOR2_ARRAY:
			return _stringify_packed<Vector2>(p_recursion_count);
		case PACKED_VECTOR3_ARRAY:
			return _stringify_packed<Vector3>(p_recursion_count);
		case PACKED_COLOR_ARRAY:
			return _stringify_packed<Color>(p_recursion_count);
		case PACKED_VECTOR4_ARRAY:
			return _stringify_packed<Vector4>(p_recursion_count);
		default:
			return "<" + get_type_name(type) + ">";
	}
}

Variant::operator ::RID() const {
	if (type == RID) {
		return *_inline<::RID>();
	}
	if (type != OBJECT || !_get_obj().obj) {
		return ::RID();
	}
	Object *object = ObjectDB::get_instance(_get_obj().id);
	if (unlikely(!object)) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"ObjectDB::get_instance(_get_obj().id)\" is null.", "Invalid pointer (object was freed).");
		return ::RID();
	}
	// Objects that stand for a server resource answer "get_rid"; any failure means no RID.
	Callable::CallError error;
	const Variant ret = object->callp(StringName("get_rid"), nullptr, 0, error);
	if (error.error == Callable::CallError::CALL_OK && ret.type == RID) {
		return *ret._inline<::RID>();
	}
	return ::RID();
}

void Variant::_variant_call_error(const String &p_method, Callable::CallError &p_error) {
	switch (p_error.error) {
		case Callable::CallError::CALL_ERROR_INVALID_ARGUMENT: {
			const String message = "Invalid type for argument #" + itos(p_error.argument) + ", expected '" + get_type_name(Type(p_error.expected)) + "'.";
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, message);
		} break;
		case Callable::CallError::CALL_ERROR_INVALID_METHOD: {
			const String message = "Invalid method '" + p_method + "' for type '" + get_type_name(type) + "'.";
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, message);
		} break;
		case Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS: {
			const String message = "Too many arguments for method '" + p_method + "'";
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, message);
		} break;
		default:
			break;
	}
}

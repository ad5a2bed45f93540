// Variant: the dynamically typed value of the engine, one of 39 builtin types in 24 bytes.
#pragma once

#include "core/io/ip_address.h"
#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/face3.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector2.h"
#include "core/math/vector2i.h"
#include "core/math/vector3.h"
#include "core/math/vector3i.h"
#include "core/math/vector4.h"
#include "core/math/vector4i.h"
#include "core/object/object_id.h"
#include "core/os/memory.h"
#include "core/string/node_path.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/list.h"
#include "core/templates/rid.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/callable.h"
#include "core/variant/dictionary.h"
#include "core/variant/resource_deep_duplicate_mode.h"

#include <initializer_list>

// Every math type is complete here: overload resolution on a Variant looks through its conversion
// operators, including those to vectors of these types, which need the element types complete.
class Object;
struct MethodInfo;
struct PropertyInfo;

typedef Vector<uint8_t> PackedByteArray;
typedef Vector<int32_t> PackedInt32Array;
typedef Vector<int64_t> PackedInt64Array;
typedef Vector<float> PackedFloat32Array;
typedef Vector<double> PackedFloat64Array;
typedef Vector<String> PackedStringArray;
typedef Vector<Vector2> PackedVector2Array;
typedef Vector<Vector3> PackedVector3Array;
typedef Vector<Color> PackedColorArray;
typedef Vector<Vector4> PackedVector4Array;

// A value of any builtin type. Small values (numbers, vectors up to four components, rectangles,
// planes, quaternions, colours, ids and every handle type) live inline in a 16-byte payload; the
// five larger math types take a block from a pool, and packed arrays a shared holder.
//
//     Variant v = 3;                 // INT
//     v = String("three");           // STRING: the old value is released first
//     int n = Variant(2.9);          // 2: reading a value never fails, it converts or gives 0
//     if (Variant::can_convert(v.get_type(), Variant::INT)) { ... }  // ask first to reject values
//
// Copies share strings, containers, packed arrays and objects; pooled math values are copied.
// A Variant is not locked: one value must not be written by two threads at once.
class Variant {
public:
	// The codes are stored in files, sent over the wire and seen by scripts: never reorder.
	enum Type : int32_t {
		NIL,

		// Atomic types.
		BOOL,
		INT,
		FLOAT,
		STRING,

		// Math types.
		VECTOR2,
		VECTOR2I,
		RECT2,
		RECT2I,
		VECTOR3,
		VECTOR3I,
		TRANSFORM2D,
		VECTOR4,
		VECTOR4I,
		PLANE,
		QUATERNION,
		AABB,
		BASIS,
		TRANSFORM3D,
		PROJECTION,

		// Miscellaneous types.
		COLOR,
		STRING_NAME,
		NODE_PATH,
		RID,
		OBJECT,
		CALLABLE,
		SIGNAL,
		DICTIONARY,
		ARRAY,

		// Typed arrays.
		PACKED_BYTE_ARRAY,
		PACKED_INT32_ARRAY,
		PACKED_INT64_ARRAY,
		PACKED_FLOAT32_ARRAY,
		PACKED_FLOAT64_ARRAY,
		PACKED_STRING_ARRAY,
		PACKED_VECTOR2_ARRAY,
		PACKED_VECTOR3_ARRAY,
		PACKED_COLOR_ARRAY,
		PACKED_VECTOR4_ARRAY,

		VARIANT_MAX
	};

	// The deepest nesting that readers and writers of serialised values follow; deeper input is refused.
	static constexpr int MAX_RECURSION_DEPTH = 1024;

	// Script operators; the numbers index the operator tables.
	enum Operator {
		OP_EQUAL,
		OP_NOT_EQUAL,
		OP_LESS,
		OP_LESS_EQUAL,
		OP_GREATER,
		OP_GREATER_EQUAL,
		OP_ADD,
		OP_SUBTRACT,
		OP_MULTIPLY,
		OP_DIVIDE,
		OP_NEGATE,
		OP_POSITIVE,
		OP_MODULE,
		OP_POWER,
		OP_SHIFT_LEFT,
		OP_SHIFT_RIGHT,
		OP_BIT_AND,
		OP_BIT_OR,
		OP_BIT_XOR,
		OP_BIT_NEGATE,
		OP_AND,
		OP_OR,
		OP_XOR,
		OP_NOT,
		OP_IN,
		OP_MAX
	};

	// Whether releasing a value of each type has work to do; types without it cost nothing to drop.
	static constexpr bool type_needs_clear[VARIANT_MAX] = {
		false, // NIL
		false, // BOOL
		false, // INT
		false, // FLOAT
		true, // STRING
		false, // VECTOR2
		false, // VECTOR2I
		false, // RECT2
		false, // RECT2I
		false, // VECTOR3
		false, // VECTOR3I
		true, // TRANSFORM2D
		false, // VECTOR4
		false, // VECTOR4I
		false, // PLANE
		false, // QUATERNION
		true, // AABB
		true, // BASIS
		true, // TRANSFORM3D
		true, // PROJECTION
		false, // COLOR
		true, // STRING_NAME
		true, // NODE_PATH
		false, // RID
		true, // OBJECT
		true, // CALLABLE
		true, // SIGNAL
		true, // DICTIONARY
		true, // ARRAY
		true, // PACKED_BYTE_ARRAY
		true, // PACKED_INT32_ARRAY
		true, // PACKED_INT64_ARRAY
		true, // PACKED_FLOAT32_ARRAY
		true, // PACKED_FLOAT64_ARRAY
		true, // PACKED_STRING_ARRAY
		true, // PACKED_VECTOR2_ARRAY
		true, // PACKED_VECTOR3_ARRAY
		true, // PACKED_COLOR_ARRAY
		true, // PACKED_VECTOR4_ARRAY
	};

	// Payload of an OBJECT value. Bit 63 of id marks a reference-counted object on which this value
	// holds one reference. For other objects the pointer may outlive the object: only id proves it alive.
	struct ObjData {
		ObjectID id;
		Object *obj = nullptr;

		// Takes over p_from's object (and a reference on it), releasing the object held before.
		void ref(const ObjData &p_from);
		// Points to p_object (taking its first or next reference), releasing the object held before.
		void ref_pointer(Object *p_object);
		// Releases the held object and becomes a null object.
		void unref();
	};

	// Shared holder of a packed array. Copies of a packed-array value share one holder; its count
	// is never raised from zero, so a holder being destroyed on another thread is never revived.
	struct PackedArrayRefBase {
		SafeRefCount refcount;

		// A new reference on this holder, or null when it is already dying.
		_FORCE_INLINE_ PackedArrayRefBase *reference() {
			return refcount.ref() ? this : nullptr;
		}
		// Drops one reference; the last one destroys the holder.
		static _FORCE_INLINE_ void destroy(PackedArrayRefBase *p_holder) {
			if (p_holder->refcount.unref()) {
				memdelete(p_holder);
			}
		}

		PackedArrayRefBase() { refcount.init(); }
		virtual ~PackedArrayRefBase() {}
	};

	template <typename T>
	struct PackedArrayRef : public PackedArrayRefBase {
		Vector<T> array;

		static _FORCE_INLINE_ PackedArrayRef<T> *create() { return memnew(PackedArrayRef<T>); }
		static _FORCE_INLINE_ PackedArrayRef<T> *create(const Vector<T> &p_from) { return memnew(PackedArrayRef<T>(p_from)); }
		static _FORCE_INLINE_ Vector<T> &get_array(PackedArrayRefBase *p_holder) { return static_cast<PackedArrayRef<T> *>(p_holder)->array; }
		static _FORCE_INLINE_ const Vector<T> &get_array(const PackedArrayRefBase *p_holder) { return static_cast<const PackedArrayRef<T> *>(p_holder)->array; }

		PackedArrayRef() {}
		PackedArrayRef(const Vector<T> &p_from) :
				array(p_from) {}
	};

	// Block pools of the pooled math types. They are never destroyed: a static Variant anywhere may
	// still hold a block while the process exits.
	struct Pools {
		union BucketSmall {
			BucketSmall() {}
			~BucketSmall() {}
			alignas(real_t) uint8_t _transform2d[sizeof(real_t) * 6];
			alignas(real_t) uint8_t _aabb[sizeof(real_t) * 6];
		};
		union BucketMedium {
			BucketMedium() {}
			~BucketMedium() {}
			alignas(real_t) uint8_t _basis[sizeof(real_t) * 9];
			alignas(real_t) uint8_t _transform3d[sizeof(real_t) * 12];
		};
		union BucketLarge {
			BucketLarge() {}
			~BucketLarge() {}
			alignas(real_t) uint8_t _projection[sizeof(real_t) * 16];
		};

		static void *alloc_small();
		static void *alloc_medium();
		static void *alloc_large();
		static void free_small(void *p_block);
		static void free_medium(void *p_block);
		static void free_large(void *p_block);
	};

private:
	friend struct VariantTestAccess;
	friend class VariantInternal;

	Type type = NIL;

	// Two 64-bit words. Inline values fill the first bytes, the rest stays zero; pooled and packed
	// values keep one pointer in the first word.
	union {
		bool _bool;
		int64_t _int;
		double _float;
		Transform2D *_transform2d;
		::AABB *_aabb;
		Basis *_basis;
		Transform3D *_transform3d;
		Projection *_projection;
		PackedArrayRefBase *packed_array;
		void *_ptr;
		uint64_t _words[2] = { 0, 0 };
		alignas(8) uint8_t _mem[16];
	} _data;

	static_assert(sizeof(ObjData) <= sizeof(_data), "ObjData must fit the payload.");

	template <typename T>
	_FORCE_INLINE_ T *_inline() { return reinterpret_cast<T *>(_data._mem); }
	template <typename T>
	_FORCE_INLINE_ const T *_inline() const { return reinterpret_cast<const T *>(_data._mem); }
	_FORCE_INLINE_ ObjData &_get_obj() { return *_inline<ObjData>(); }
	_FORCE_INLINE_ const ObjData &_get_obj() const { return *_inline<ObjData>(); }
	template <typename T>
	_FORCE_INLINE_ Vector<T> &_packed() { return PackedArrayRef<T>::get_array(_data.packed_array); }
	template <typename T>
	_FORCE_INLINE_ const Vector<T> &_packed() const { return PackedArrayRef<T>::get_array(_data.packed_array); }

	// Releases the payload of a type whose type_needs_clear flag is set; leaves type unchanged.
	void _clear_internal();

	// Builds this NIL value as a packed array sharing p_vector's buffer.
	template <typename T>
	void _init_packed(Type p_type, const Vector<T> &p_vector);

	// Reads an ARRAY or any packed array element by element as a vector of T; other types give an
	// empty vector.
	template <typename T>
	Vector<T> _convert_elements() const;
	// A packed array's elements, each wrapped in a Variant of its type.
	Array _packed_to_array() const;

	// Stringifies this value with the container recursion count.
	String _stringify_array(int p_recursion_count) const;
	String _stringify_dictionary(int p_recursion_count) const;
	template <typename T>
	String _stringify_packed(int p_recursion_count) const;

public:
	_FORCE_INLINE_ Type get_type() const { return type; }

	// The name scripts and messages use for a type; "" for codes outside 0 to 38.
	static String get_type_name(Type p_type);
	// The type named exactly (case-sensitive) p_name, or VARIANT_MAX.
	static Type get_type_by_name(const String &p_name);

	// Whether a value of type p_from may be read as p_to: the lenient matrix accepts more sources
	// (any value to String, strings to numbers), the strict one only lossless ones.
	static bool can_convert(Type p_from, Type p_to);
	static bool can_convert_strict(Type p_from, Type p_to);

	// OBJECT, DICTIONARY and ARRAY share their contents between copies.
	static bool is_type_shared(Type p_type);
	bool is_shared() const { return is_type_shared(type); }
	bool is_read_only() const;

	// False only for an OBJECT value holding a non-null pointer (even if that object was freed).
	bool is_null() const;
	// Whether the value equals its type's default (0, empty, identity, (0, 0, 0, 1), a dead object).
	bool is_zero() const;
	bool is_one() const;
	bool is_ref_counted() const;

	// The object still registered under this value's id, or null (freed, null or not an OBJECT).
	Object *get_validated_object() const;
	// As get_validated_object; r_previously_freed tells a freed object from a null one.
	Object *get_validated_object_with_check(bool &r_previously_freed) const;

	// Makes this value a copy of p_variant (sharing what the type shares).
	void reference(const Variant &p_variant);
	// The assignment of values whose payloads need more than a byte copy.
	void _assign(const Variant &p_variant);
	// Resets the value to its type's default, keeping the type.
	void zero();
	_FORCE_INLINE_ void clear() {
		if (unlikely(type_needs_clear[type])) {
			_clear_internal();
		}
		type = NIL;
	}

	// Fills and releases the global Variant registries; once each, at core start-up and shut-down.
	static void register_types();
	static void unregister_types();

	// --- Operators (variant_op.cpp) ---
	// An operator on operands whose types the caller guarantees; r_ret must already hold a value
	// of the type get_operator_return_type reports.
	typedef void (*ValidatedOperatorEvaluator)(const Variant *p_left, const Variant *p_right, Variant *r_ret);
	// The same on raw values in the native extension layout (an Object as the address of a pointer).
	typedef void (*PTROperatorEvaluator)(const void *p_left, const void *p_right, void *r_ret);

	// Evaluates a script operator through the operator table; r_valid is false when the table has
	// no evaluator for the operand types (the result is then nil) or the evaluator failed (the
	// result is then the message). Unary operators take a nil right operand.
	static void evaluate(const Operator &p_op, const Variant &p_a, const Variant &p_b, Variant &r_ret, bool &r_valid);
	// NIL when the operator is not defined for the two types.
	static Type get_operator_return_type(Operator p_operator, Type p_type_a, Type p_type_b);
	// Null when the operator is not defined for the two types.
	static ValidatedOperatorEvaluator get_validated_operator_evaluator(Operator p_operator, Type p_type_a, Type p_type_b);
	static PTROperatorEvaluator get_ptr_operator_evaluator(Operator p_operator, Type p_type_a, Type p_type_b);
	// The script spelling: "==", "unary-", "and", "in"...
	static String get_operator_name(Operator p_op);
	// The truth value scripts use; the same as operator bool.
	bool booleanize() const { return !is_zero(); }
	// Whether p_index is contained in this value (the script "p_index in self").
	bool in(const Variant &p_index, bool *r_valid = nullptr) const;
	// Fills the operator tables; called first by register_types. Running it again refills them.
	static void _register_variant_operators();
	// The tables are never emptied: evaluations during shutdown still find their operators.
	static void _unregister_variant_operators();

	// --- Conversions: reading a value never fails; unhandled sources give the target's default ---
	operator bool() const { return !is_zero(); }
	operator signed char() const;
	operator unsigned char() const;
	operator short() const;
	operator unsigned short() const;
	operator int() const;
	operator unsigned int() const;
	operator long() const;
	operator unsigned long() const;
	operator long long() const;
	operator unsigned long long() const;
	operator char32_t() const;
	operator ObjectID() const;
	operator float() const;
	operator double() const;
	operator String() const;
	operator StringName() const;
	operator NodePath() const;
	operator Vector2() const;
	operator Vector2i() const;
	operator Rect2() const;
	operator Rect2i() const;
	operator Vector3() const;
	operator Vector3i() const;
	operator Vector4() const;
	operator Vector4i() const;
	operator Plane() const;
	operator ::AABB() const;
	operator Quaternion() const;
	operator Basis() const;
	operator Transform2D() const;
	operator Transform3D() const;
	operator Projection() const;
	operator Color() const;
	operator ::RID() const;
	operator Object *() const;
	operator Callable() const;
	operator Signal() const;
	operator Dictionary() const;
	operator Array() const;
	operator Vector<uint8_t>() const;
	operator Vector<int32_t>() const;
	operator Vector<int64_t>() const;
	operator Vector<float>() const;
	operator Vector<double>() const;
	operator Vector<String>() const;
	operator Vector<Vector2>() const;
	operator Vector<Vector3>() const;
	operator Vector<Color>() const;
	operator Vector<Vector4>() const;
	operator Vector<::RID>() const;
	operator Vector<Plane>() const;
	operator Vector<Face3>() const;
	operator Vector<Variant>() const;
	operator Vector<StringName>() const;
	// Four numbers of a packed array as an IPv4 address, else the address parsed from the text form.
	operator IPAddress() const;
	// Lets any value be handed to sprintf, format and vformat.
	operator String::FormatArg() const;

	// --- Comparison and hashing ---
	// Type-strict structural equality: INT 1 differs from FLOAT 1.0; two NaN floats are equal.
	bool operator==(const Variant &p_variant) const { return hash_compare(p_variant, 0, true); }
	// Exactly the negation of ==, so a NaN float is not unequal to itself here, unlike the script
	// operator "!=", which keeps IEEE semantics.
	bool operator!=(const Variant &p_variant) const { return !hash_compare(p_variant, 0, true); }
	// Values of different types order by type code; same types by the script operator "<".
	bool operator<(const Variant &p_variant) const;
	bool hash_compare(const Variant &p_variant, int p_recursion_count = 0, bool p_nan_equal = true) const;
	// Whether both values are the very same object, container or packed-array holder.
	bool identity_compare(const Variant &p_variant) const;
	uint32_t hash() const { return recursive_hash(0); }
	uint32_t recursive_hash(int p_recursion_count) const;

	// --- Text forms and call errors ---
	String stringify(int p_recursion_count = 0) const;
	// Ignores the text and makes r_value nil: parsing is the text value grammar's job.
	static void construct_from_string(const String &p_string, Variant &r_value, void (*p_obj_construct)(const String &, void *, Variant &) = nullptr, void *p_construct_ud = nullptr);
	static String get_call_error_text(const StringName &p_method, const Variant **p_argptrs, int p_argcount, const Callable::CallError &p_error);
	static String get_call_error_text(Object *p_base, const StringName &p_method, const Variant **p_argptrs, int p_argcount, const Callable::CallError &p_error);
	// As get_call_error_text, in terms of the target method's own parameters (bound and unbound
	// arguments of wrapper callables accounted for).
	static String get_callable_error_text(const Callable &p_callable, const Variant **p_argptrs, int p_argcount, const Callable::CallError &p_error);
	// Prints the error of a failed call made on this value through the call wrappers.
	void _variant_call_error(const String &p_method, Callable::CallError &p_error);

	// --- Constructor registry (variant_construct.cpp) ---
	// A constructor on arguments that hold exactly its declared types; nothing is checked.
	typedef void (*ValidatedConstructor)(Variant *r_base, const Variant **p_args);
	// The same on raw values in the native extension layout; r_base holds no live value yet.
	typedef void (*PTRConstructor)(void *r_base, const void **p_args);

	// Builds a p_type value with the first registered constructor whose arguments accept
	// p_args under the strict conversion matrix; r_error tells what went wrong.
	static void construct(Type p_type, Variant &r_base, const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	static int get_constructor_count(Type p_type);
	static ValidatedConstructor get_validated_constructor(Type p_type, int p_constructor);
	static PTRConstructor get_ptr_constructor(Type p_type, int p_constructor);
	static int get_constructor_argument_count(Type p_type, int p_constructor);
	static Type get_constructor_argument_type(Type p_type, int p_constructor, int p_argument);
	static String get_constructor_argument_name(Type p_type, int p_constructor, int p_argument);
	static void get_constructor_list(Type p_type, List<MethodInfo> *r_list);
	static void _register_variant_constructors();
	static void _unregister_variant_constructors();

	// --- Destructor registry (variant_destruct.cpp) ---
	// Runs the destructor of a raw native value in place; the storage itself is not freed.
	typedef void (*PTRDestructor)(void *p_base);
	static PTRDestructor get_ptr_destructor(Type p_type);
	static bool has_destructor(Type p_type);
	static void _register_variant_destructors();
	static void _unregister_variant_destructors();

	// --- Builtin methods (variant_call.cpp) ---
	// A method on arguments that hold exactly its declared types; nothing is checked. r_ret already
	// holds a value of the return type.
	typedef void (*ValidatedBuiltInMethod)(Variant *p_base, const Variant **p_args, int p_argcount, Variant *r_ret);
	// The same on raw values in the pointer-call encoding (bool one byte, integers 64-bit, floats
	// double, objects as pointers, other types as themselves).
	typedef void (*PTRBuiltInMethod)(void *p_base, const void **p_args, void *r_ret, int p_argcount);

	// Calls a method of this value: the object's for an object, else the type's builtin method.
	// Failures only fill r_error; r_ret is left alone when the method is not run.
	void callp(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error);
	// As callp, refusing methods that could change the value (CALL_ERROR_METHOD_NOT_CONST).
	void call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) const;
	bool has_method(const StringName &p_method) const;
	// Appends the value's methods: the object's, or the type's builtin methods in registration order.
	void get_method_list(List<MethodInfo> *p_list) const;
	// Calls the static builtin method p_method of p_type; p_type must be a valid type code.
	static void call_static(Type p_type, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error);

	// Signature queries. A bad type code or an unknown method is reported (has_builtin_method is
	// silent) and gives the neutral answer.
	static bool has_builtin_method(Type p_type, const StringName &p_method);
	static ValidatedBuiltInMethod get_validated_builtin_method(Type p_type, const StringName &p_method);
	static PTRBuiltInMethod get_ptr_builtin_method(Type p_type, const StringName &p_method);
	// The current signature when its hash matches, else the first older one that does; null otherwise.
	static PTRBuiltInMethod get_ptr_builtin_method_with_compatibility(Type p_type, const StringName &p_method, uint32_t p_hash);
	static MethodInfo get_builtin_method_info(Type p_type, const StringName &p_method);
	static int get_builtin_method_argument_count(Type p_type, const StringName &p_method);
	static Type get_builtin_method_argument_type(Type p_type, const StringName &p_method, int p_argument);
	static String get_builtin_method_argument_name(Type p_type, const StringName &p_method, int p_argument);
	static Vector<Variant> get_builtin_method_default_arguments(Type p_type, const StringName &p_method);
	static bool has_builtin_method_return_value(Type p_type, const StringName &p_method);
	static Type get_builtin_method_return_type(Type p_type, const StringName &p_method);
	static bool is_builtin_method_const(Type p_type, const StringName &p_method);
	static bool is_builtin_method_static(Type p_type, const StringName &p_method);
	static bool is_builtin_method_vararg(Type p_type, const StringName &p_method);
	static uint32_t get_builtin_method_hash(Type p_type, const StringName &p_method);
	static Vector<uint32_t> get_builtin_method_compatibility_hashes(Type p_type, const StringName &p_method);
	// Appends without clearing p_list.
	static void get_builtin_method_list(Type p_type, List<StringName> *p_list);
	// -1 for a bad type code.
	static int get_builtin_method_count(Type p_type);

	// Constants and enums of the builtin types (variant_call_constants.cpp).
	static void get_constants_for_type(Type p_type, List<StringName> *p_constants);
	static int get_constants_count_for_type(Type p_type);
	static bool has_constant(Type p_type, const StringName &p_value);
	// An int -1 (r_valid false) for an absent name.
	static Variant get_constant_value(Type p_type, const StringName &p_value, bool *r_valid = nullptr);
	static void get_enums_for_type(Type p_type, List<StringName> *p_enums);
	static void get_enumerations_for_enum(Type p_type, const StringName &p_enum_name, List<StringName> *p_enumerations);
	static int get_enum_value(Type p_type, const StringName &p_enum_name, const StringName &p_enumeration, bool *r_valid = nullptr);
	static bool has_enum(Type p_type, const StringName &p_enum_name);
	static StringName get_enum_for_enumeration(Type p_type, const StringName &p_enumeration);

	static void _register_variant_methods();
	static void _unregister_variant_methods();

	// --- Utility functions (variant_utility.cpp) ---
	// Published to extensions as "math", "random" and "general": never renumber.
	enum UtilityCategory : int32_t {
		UTILITY_CATEGORY_MATH,
		UTILITY_CATEGORY_RANDOM,
		UTILITY_CATEGORY_GENERAL,
	};
	typedef void (*ValidatedUtilityFunction)(Variant *r_ret, const Variant **p_args, int p_argcount);
	typedef void (*PTRUtilityFunction)(void *r_ret, const void **p_args, int p_argcount);
	// Calls a global function by name with checked arguments. An unknown name or a wrong count of a
	// fixed-argument function sets r_error and leaves r_ret alone; nothing is printed.
	//
	//     Callable::CallError error;
	//     const Variant *args[] = { &angle };
	//     Variant::call_utility_function("sin", &ret, args, 1, error);
	static void call_utility_function(const StringName &p_name, Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	static bool has_utility_function(const StringName &p_name);
	// Appends the names in registration order, without clearing r_functions.
	static void get_utility_function_list(List<StringName> *r_functions);
	static int get_utility_function_count();
	// Reported and empty for an index out of range; empty and silent for an unknown name.
	static String get_utility_function_argument_name(const StringName &p_name, int p_arg);
	// The signature hash extensions check before they take a pointer form; reported 0 when unknown.
	static uint32_t get_utility_function_hash(const StringName &p_name);
	// Lookups by name; an unknown name gives the neutral answer without a report.
	static ValidatedUtilityFunction get_validated_utility_function(const StringName &p_name);
	static PTRUtilityFunction get_ptr_utility_function(const StringName &p_name);
	static UtilityCategory get_utility_function_type(const StringName &p_name);
	static MethodInfo get_utility_function_info(const StringName &p_name);
	static int get_utility_function_argument_count(const StringName &p_name);
	static Type get_utility_function_argument_type(const StringName &p_name, int p_arg);
	static bool has_utility_function_return_value(const StringName &p_name);
	static Type get_utility_function_return_type(const StringName &p_name);
	static bool is_utility_function_vararg(const StringName &p_name);
	static void _register_variant_utility_functions();
	static void _unregister_variant_utility_functions();

	// --- Member access, iteration and duplication (variant_setget.cpp) ---
	// Fills the named-member, indexed and keyed tables; unregistering empties the named members only.
	static void _register_variant_setters_getters();
	static void _unregister_variant_setters_getters();

	// Why Variant::set or Variant::get failed; the numbers are part of the script runtime's contract.
	enum VariantSetError {
		SET_OK,
		SET_KEYED_ERR,
		SET_NAMED_ERR,
		SET_INDEXED_ERR,
	};
	enum VariantGetError {
		GET_OK,
		GET_KEYED_ERR,
		GET_NAMED_ERR,
		GET_INDEXED_ERR,
	};

	// Named members (Vector2.x, Rect2.end, Color.h ...). The validated forms take values of exactly
	// the member's type (a getter's result already holds that type); the pointer forms take raw
	// native values, float members as double and int members as int64_t.
	typedef void (*ValidatedSetter)(Variant *p_base, const Variant *p_value);
	typedef void (*ValidatedGetter)(const Variant *p_base, Variant *r_value);
	typedef void (*PTRSetter)(void *p_base, const void *p_value);
	typedef void (*PTRGetter)(const void *p_base, void *r_value);

	static bool has_member(Type p_type, const StringName &p_member);
	// NIL for an unknown name.
	static Type get_member_type(Type p_type, const StringName &p_member);
	// Appends the type's member names in their fixed order; p_type must be a valid type code.
	static void get_member_list(Type p_type, List<StringName> *r_members);
	static int get_member_count(Type p_type);
	static ValidatedSetter get_member_validated_setter(Type p_type, const StringName &p_member);
	static ValidatedGetter get_member_validated_getter(Type p_type, const StringName &p_member);
	static PTRSetter get_member_ptr_setter(Type p_type, const StringName &p_member);
	static PTRGetter get_member_ptr_getter(Type p_type, const StringName &p_member);

	// A member, else an object property or a dictionary entry named p_member. Nothing is reported:
	// r_valid alone tells a refusal.
	void set_named(const StringName &p_member, const Variant &p_value, bool &r_valid);
	// As set_named; reading also finds the type's builtin methods, as callables on a copy of this value.
	Variant get_named(const StringName &p_member, bool &r_valid) const;

	// Elements by integer index (characters, components, columns, packed and array elements, and
	// dictionary entries under integer keys). Strings, packed arrays and arrays count a negative index
	// from the end; the fixed-size types do not. r_oob tells an index out of range (and, on a
	// read-only container, a refused write).
	typedef void (*ValidatedIndexedSetter)(Variant *p_base, int64_t p_index, const Variant *p_value, bool *r_oob);
	typedef void (*ValidatedIndexedGetter)(const Variant *p_base, int64_t p_index, Variant *r_value, bool *r_oob);
	// An index out of range is reported and nothing is read or written.
	typedef void (*PTRIndexedSetter)(void *p_base, int64_t p_index, const void *p_value);
	typedef void (*PTRIndexedGetter)(const void *p_base, int64_t p_index, void *r_value);

	static bool has_indexing(Type p_type);
	static Type get_indexed_element_type(Type p_type);
	static uint32_t get_indexed_element_usage(Type p_type);
	static ValidatedIndexedSetter get_member_validated_indexed_setter(Type p_type);
	static ValidatedIndexedGetter get_member_validated_indexed_getter(Type p_type);
	static PTRIndexedSetter get_member_ptr_indexed_setter(Type p_type);
	static PTRIndexedGetter get_member_ptr_indexed_getter(Type p_type);

	void set_indexed(int64_t p_index, const Variant &p_value, bool &r_valid, bool &r_oob);
	Variant get_indexed(int64_t p_index, bool &r_valid, bool &r_oob) const;
	// 0 for a type without indexing.
	uint64_t get_indexed_size() const;

	// Any key: dictionary entries and object properties. Keyed access has no separate validated
	// form: these checked functions are what the validated lookups hand out.
	typedef void (*ValidatedKeyedSetter)(Variant *p_base, const Variant *p_key, const Variant *p_value, bool *r_valid);
	typedef void (*ValidatedKeyedGetter)(const Variant *p_base, const Variant *p_key, Variant *r_value, bool *r_valid);
	typedef bool (*ValidatedKeyedChecker)(const Variant *p_base, const Variant *p_key, bool *r_valid);
	typedef void (*PTRKeyedSetter)(void *p_base, const void *p_key, const void *p_value);
	typedef void (*PTRKeyedGetter)(const void *p_base, const void *p_key, void *r_value);
	typedef uint32_t (*PTRKeyedChecker)(const void *p_base, const void *p_key);

	static bool is_keyed(Type p_type);
	static ValidatedKeyedSetter get_member_validated_keyed_setter(Type p_type);
	static ValidatedKeyedGetter get_member_validated_keyed_getter(Type p_type);
	static ValidatedKeyedChecker get_member_validated_keyed_checker(Type p_type);
	static PTRKeyedSetter get_member_ptr_keyed_setter(Type p_type);
	static PTRKeyedGetter get_member_ptr_keyed_getter(Type p_type);
	static PTRKeyedChecker get_member_ptr_keyed_checker(Type p_type);

	void set_keyed(const Variant &p_key, const Variant &p_value, bool &r_valid);
	Variant get_keyed(const Variant &p_key, bool &r_valid) const;
	bool has_key(const Variant &p_key, bool &r_valid) const;

	// The script runtime's "a.b = c" and "a[b] = c": dictionaries and objects by key, otherwise a
	// name (StringName or String) as a member and a number as an index.
	//
	//     VariantSetError error;
	//     bool valid;
	//     vec.set(1, 2.5, &valid, &error);   // vec.y = 2.5
	//     vec.set(7, 2.5, &valid, &error);   // valid false, error SET_INDEXED_ERR
	void set(const Variant &p_key, const Variant &p_value, bool *r_valid = nullptr, VariantSetError *r_error = nullptr);
	Variant get(const Variant &p_key, bool *r_valid = nullptr, VariantGetError *r_error = nullptr) const;

	// The value's properties: named members, a dictionary's string keys or an object's property list.
	void get_property_list(List<PropertyInfo> *r_list) const;

	// Script loops: r_iter is the caller's position; r_valid is false for a value that cannot be
	// iterated. iter_init and iter_next answer whether there is a current element.
	//
	//     Variant it; bool valid;
	//     for (bool more = v.iter_init(it, valid); more; more = v.iter_next(it, valid)) {
	//         Variant element = v.iter_get(it, valid);
	//     }
	bool iter_init(Variant &r_iter, bool &r_valid) const;
	bool iter_next(Variant &r_iter, bool &r_valid) const;
	Variant iter_get(const Variant &r_iter, bool &r_valid) const;
	// Containers are copied (their contents too when p_deep); packed arrays get a holder of their own.
	Variant duplicate(bool p_deep = false) const;
	Variant duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode = DEEP_DUPLICATE_INTERNAL) const;
	Variant recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const;

	// --- Construction ---
	_FORCE_INLINE_ Variant(bool p_bool) :
			type(BOOL) { _data._bool = p_bool; }
	Variant(signed char p_char);
	Variant(unsigned char p_char);
	Variant(short p_short);
	Variant(unsigned short p_short);
	_FORCE_INLINE_ Variant(int p_int) :
			type(INT) { _data._int = p_int; }
	Variant(unsigned int p_int);
	_FORCE_INLINE_ Variant(long p_long) :
			type(INT) { _data._int = p_long; }
	Variant(unsigned long p_long);
	_FORCE_INLINE_ Variant(long long p_int) :
			type(INT) { _data._int = p_int; }
	Variant(unsigned long long p_int);
	_FORCE_INLINE_ Variant(float p_float) :
			type(FLOAT) { _data._float = p_float; }
	_FORCE_INLINE_ Variant(double p_double) :
			type(FLOAT) { _data._float = p_double; }
	Variant(const ObjectID &p_id);
	Variant(const String &p_string);
	Variant(const StringName &p_string);
	Variant(const char *p_string);
	Variant(const char32_t *p_string);
	Variant(const Vector2 &p_vector2);
	Variant(const Vector2i &p_vector2i);
	Variant(const Rect2 &p_rect2);
	Variant(const Rect2i &p_rect2i);
	Variant(const Vector3 &p_vector3);
	Variant(const Vector3i &p_vector3i);
	Variant(const Vector4 &p_vector4);
	Variant(const Vector4i &p_vector4i);
	Variant(const Plane &p_plane);
	Variant(const ::AABB &p_aabb);
	Variant(const Quaternion &p_quaternion);
	Variant(const Basis &p_basis);
	Variant(const Transform2D &p_transform);
	Variant(const Transform3D &p_transform);
	Variant(const Projection &p_projection);
	Variant(const Color &p_color);
	Variant(const NodePath &p_node_path);
	Variant(const ::RID &p_rid);
	Variant(const Object *p_object);
	Variant(const Callable &p_callable);
	Variant(const Signal &p_signal);
	Variant(const Dictionary &p_dictionary);
	Variant(const Array &p_array);
	Variant(std::initializer_list<Variant> p_init);
	Variant(const Vector<uint8_t> &p_byte_array);
	Variant(const Vector<int32_t> &p_int32_array);
	Variant(const Vector<int64_t> &p_int64_array);
	Variant(const Vector<float> &p_float32_array);
	Variant(const Vector<double> &p_float64_array);
	Variant(const Vector<String> &p_string_array);
	Variant(const Vector<Vector2> &p_vector2_array);
	Variant(const Vector<Vector3> &p_vector3_array);
	Variant(const Vector<Color> &p_color_array);
	Variant(const Vector<Vector4> &p_vector4_array);
	Variant(const Vector<::RID> &p_array);
	Variant(const Vector<Plane> &p_array);
	Variant(const Vector<Variant> &p_array);
	Variant(const Vector<Face3> &p_face_array);
	Variant(const Vector<StringName> &p_array);
	// The address's text form, as a STRING.
	Variant(const IPAddress &p_address);

	// Plain payloads (numbers, small vectors, colours, RIDs) copy as bytes; the rest take references.
	_FORCE_INLINE_ Variant(const Variant &p_variant) {
		if (likely(!type_needs_clear[p_variant.type])) {
			type = p_variant.type;
			_data._words[0] = p_variant._data._words[0];
			_data._words[1] = p_variant._data._words[1];
		} else {
			reference(p_variant);
		}
	}
	_FORCE_INLINE_ Variant() {}
	_FORCE_INLINE_ ~Variant() {
		if (unlikely(type_needs_clear[type])) {
			_clear_internal();
		}
	}

	// Same-type assignment reuses the payload (a pooled block is overwritten, not reallocated).
	_FORCE_INLINE_ void operator=(const Variant &p_variant) {
		if (likely(!type_needs_clear[type] && !type_needs_clear[p_variant.type])) {
			type = p_variant.type;
			_data._words[0] = p_variant._data._words[0];
			_data._words[1] = p_variant._data._words[1];
			return;
		}
		_assign(p_variant);
	}
};

// Equality for maps whose keys may be a String or a StringName: the two are one key when their
// texts match.
struct StringLikeVariantComparator {
	static bool compare(const Variant &p_lhs, const Variant &p_rhs);
};

// Strict weak order for sorting such keys: texts by code point, otherwise by type, then by "<".
struct StringLikeVariantOrder {
	static bool compare(const Variant &p_lhs, const Variant &p_rhs);
	_FORCE_INLINE_ bool operator()(const Variant &p_lhs, const Variant &p_rhs) const { return compare(p_lhs, p_rhs); }
};

// The text form used inside containers: strings, names and paths quoted and escaped.
String stringify_variant_clean(const Variant &p_variant, int p_recursion_count);

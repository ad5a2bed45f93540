// Writes values in the text value grammar, the form every text file of the engine stores them in.
#include "core/variant/variant_parser.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/object/object.h"
#include "core/object/property_info.h"
#include "core/object/script.h"
#include "core/templates/local_vector.h"
#include "core/templates/sort_array.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include <cfloat>
#include <cmath>

// What one write shares across its recursion. Once the nesting limit has been met, a container or
// object that is already being written further up is not expanded again: a value holding itself
// several times would otherwise be written out as a tree whose size grows as a power of the limit.
struct VariantWriter::WriteState {
	StoreStringFunc store = nullptr;
	void *store_ud = nullptr;
	EncodeResourceFunc encode = nullptr;
	void *encode_ud = nullptr;
	bool compat = true;
	bool limit_met = false;
	// The containers and objects being written, outermost first.
	LocalVector<uint64_t> open;

	bool is_open(uint64_t p_identity) const {
		for (uint64_t id : open) {
			if (id == p_identity) {
				return true;
			}
		}
		return false;
	}

	void put(const String &p_piece) const { store(store_ud, p_piece); }
	void put(const char *p_piece) const { store(store_ud, String(p_piece)); }
};

namespace {

String real_text(float p_value, bool p_compat) {
	if (p_value == 0.0f) {
		return "0";
	}
	if (p_compat && std::isinf(p_value) && p_value < 0) {
		return "inf_neg";
	}
	if (std::isnan(p_value)) {
		return "nan";
	}
	return String::num_scientific(p_value);
}

String double_text(double p_value, bool p_compat) {
	if (p_value == 0.0) {
		return "0";
	}
	if (p_compat && std::isinf(p_value) && p_value < 0) {
		return "inf_neg";
	}
	// A double holding a value taken from a float is written with the float's short digits.
	if (std::isinf(p_value) || (std::fabs(p_value) <= FLT_MAX && (double)(float)p_value == p_value)) {
		return String::num_scientific((float)p_value);
	}
	return String::num_scientific(p_value);
}

String float_scalar_text(double p_value, bool p_compat) {
	String s = double_text(p_value, p_compat);
	if (s != "inf" && s != "-inf" && s != "nan" && s.find_char('.') < 0 && s.find_char('e') < 0 && s.find_char('E') < 0) {
		s += ".0";
	}
	return s;
}

// "Name(a, b, c)" from float components.
String real_form(const char *p_name, std::initializer_list<float> p_components, bool p_compat) {
	String s = p_name;
	s += "(";
	bool first = true;
	for (float c : p_components) {
		if (!first) {
			s += ", ";
		}
		s += real_text(c, p_compat);
		first = false;
	}
	return s + ")";
}

String int_form(const char *p_name, std::initializer_list<int64_t> p_components) {
	String s = p_name;
	s += "(";
	bool first = true;
	for (int64_t c : p_components) {
		if (!first) {
			s += ", ";
		}
		s += itos(c);
		first = false;
	}
	return s + ")";
}

String reals_joined(std::initializer_list<float> p_components, bool p_compat) {
	String s;
	bool first = true;
	for (float c : p_components) {
		if (!first) {
			s += ", ";
		}
		s += real_text(c, p_compat);
		first = false;
	}
	return s;
}

// The type text of a typed container's element, key or value without a script.
String type_text(uint32_t p_builtin, const StringName &p_class_name, bool p_container_side) {
	if (p_class_name != StringName()) {
		return p_class_name;
	}
	if (p_container_side && p_builtin == Variant::NIL) {
		return "Variant";
	}
	return Variant::get_type_name((Variant::Type)p_builtin);
}

// "Name(" and ")" around the elements, each element and each separator one piece.
template <typename T, typename Text>
void write_packed_elements(const VariantWriter::StoreStringFunc p_store, void *p_ud, const char *p_open, const Vector<T> &p_data, Text p_text) {
	p_store(p_ud, String(p_open));
	const int size = p_data.size();
	const T *r = p_data.ptr();
	for (int i = 0; i < size; i++) {
		if (i > 0) {
			p_store(p_ud, String(", "));
		}
		p_store(p_ud, p_text(r[i]));
	}
	p_store(p_ud, String(")"));
}

} // namespace

String VariantWriter::resource_reference_text(const String &p_path) {
	const ResourceUID::ID uid = ResourceLoader::get_resource_uid(p_path);
	const ResourceUID *uids = ResourceUID::get_singleton();
	if (uid != ResourceUID::INVALID_ID && uids) {
		// The UID first, so that a moved file is still found.
		return "Resource(\"" + uids->id_to_text(uid) + "\", \"" + p_path.c_escape_multiline() + "\")";
	}
	return "Resource(\"" + p_path.c_escape_multiline() + "\")";
}

String VariantWriter::_resource_text(const Ref<Resource> &p_resource, const WriteState &p_state) {
	String text;
	if (p_state.encode) {
		text = p_state.encode(p_state.encode_ud, p_resource);
	}
	// A sub-resource saved inside another file ("::" in its path) has no reference of its own.
	if (text.is_empty() && p_resource->get_path().is_resource_file()) {
		text = resource_reference_text(p_resource->get_path());
	}
	return text;
}

String VariantWriter::_type_text(uint32_t p_builtin, const StringName &p_class_name, const Variant &p_script, TypeOf p_of, const WriteState &p_state) {
	// Untyped sides hold a null script: no object lookup for them.
	const Ref<Script> script = p_script.is_null() ? Ref<Script>() : Ref<Script>(p_script);
	if (script.is_valid()) {
		const String text = _resource_text(script, p_state);
		if (!text.is_empty()) {
			return text;
		}
		static const char *const messages[] = {
			"Failed to encode a path to a custom script for an array type.",
			"Failed to encode a path to a custom script for a dictionary key type.",
			"Failed to encode a path to a custom script for a dictionary value type.",
		};
		_err_print_error("write", __FILE__, __LINE__, messages[p_of]);
		return p_class_name;
	}
	return type_text(p_builtin, p_class_name, p_of != TYPE_OF_ELEMENT);
}

Error VariantWriter::_write(const Variant &p_variant, WriteState &p_state, int p_recursion_count) {
	const bool compat = p_state.compat;
	switch (p_variant.get_type()) {
		case Variant::NIL:
			p_state.put("null");
			break;
		case Variant::BOOL:
			p_state.put(p_variant.operator bool() ? "true" : "false");
			break;
		case Variant::INT:
			p_state.put(itos(p_variant.operator int64_t()));
			break;
		case Variant::FLOAT:
			p_state.put(float_scalar_text(p_variant.operator double(), compat));
			break;
		case Variant::STRING:
			p_state.put("\"" + p_variant.operator String().c_escape_multiline() + "\"");
			break;
		case Variant::VECTOR2: {
			const Vector2 v = p_variant;
			p_state.put(real_form("Vector2", { v.x, v.y }, compat));
		} break;
		case Variant::VECTOR2I: {
			const Vector2i v = p_variant;
			p_state.put(int_form("Vector2i", { v.x, v.y }));
		} break;
		case Variant::RECT2: {
			const Rect2 r = p_variant;
			p_state.put(real_form("Rect2", { r.position.x, r.position.y, r.size.x, r.size.y }, compat));
		} break;
		case Variant::RECT2I: {
			const Rect2i r = p_variant;
			p_state.put(int_form("Rect2i", { r.position.x, r.position.y, r.size.x, r.size.y }));
		} break;
		case Variant::VECTOR3: {
			const Vector3 v = p_variant;
			p_state.put(real_form("Vector3", { v.x, v.y, v.z }, compat));
		} break;
		case Variant::VECTOR3I: {
			const Vector3i v = p_variant;
			p_state.put(int_form("Vector3i", { v.x, v.y, v.z }));
		} break;
		case Variant::TRANSFORM2D: {
			const Transform2D t = p_variant;
			p_state.put(real_form("Transform2D", { t.columns[0].x, t.columns[0].y, t.columns[1].x, t.columns[1].y, t.columns[2].x, t.columns[2].y }, compat));
		} break;
		case Variant::VECTOR4: {
			const Vector4 v = p_variant;
			p_state.put(real_form("Vector4", { v.x, v.y, v.z, v.w }, compat));
		} break;
		case Variant::VECTOR4I: {
			const Vector4i v = p_variant;
			p_state.put(int_form("Vector4i", { v.x, v.y, v.z, v.w }));
		} break;
		case Variant::PLANE: {
			const Plane p = p_variant;
			p_state.put(real_form("Plane", { p.normal.x, p.normal.y, p.normal.z, p.d }, compat));
		} break;
		case Variant::QUATERNION: {
			const Quaternion q = p_variant;
			p_state.put(real_form("Quaternion", { q.x, q.y, q.z, q.w }, compat));
		} break;
		case Variant::AABB: {
			const AABB b = p_variant;
			p_state.put(real_form("AABB", { b.position.x, b.position.y, b.position.z, b.size.x, b.size.y, b.size.z }, compat));
		} break;
		case Variant::BASIS: {
			const Basis b = p_variant;
			p_state.put(real_form("Basis", { b.rows[0].x, b.rows[0].y, b.rows[0].z, b.rows[1].x, b.rows[1].y, b.rows[1].z, b.rows[2].x, b.rows[2].y, b.rows[2].z }, compat));
		} break;
		case Variant::TRANSFORM3D: {
			const Transform3D t = p_variant;
			const Basis &b = t.basis;
			p_state.put(real_form("Transform3D", { b.rows[0].x, b.rows[0].y, b.rows[0].z, b.rows[1].x, b.rows[1].y, b.rows[1].z, b.rows[2].x, b.rows[2].y, b.rows[2].z, t.origin.x, t.origin.y, t.origin.z }, compat));
		} break;
		case Variant::PROJECTION: {
			const Projection p = p_variant;
			const Vector4 *c = p.columns;
			p_state.put(real_form("Projection", { c[0].x, c[0].y, c[0].z, c[0].w, c[1].x, c[1].y, c[1].z, c[1].w, c[2].x, c[2].y, c[2].z, c[2].w, c[3].x, c[3].y, c[3].z, c[3].w }, compat));
		} break;
		case Variant::COLOR: {
			const Color c = p_variant;
			p_state.put(real_form("Color", { c.r, c.g, c.b, c.a }, compat));
		} break;
		case Variant::STRING_NAME:
			p_state.put("&\"" + String(p_variant.operator StringName()).c_escape() + "\"");
			break;
		case Variant::NODE_PATH:
			p_state.put("NodePath(\"" + String(p_variant.operator NodePath()).c_escape() + "\")");
			break;
		case Variant::RID: {
			const ::RID rid = p_variant;
			if (rid.get_id() == 0) {
				p_state.put("RID()");
			} else {
				p_state.put("RID(" + itos((int64_t)rid.get_id()) + ")");
			}
		} break;
		case Variant::OBJECT: {
			if (p_recursion_count > MAX_RECURSION) {
				if (!p_state.limit_met) {
					_err_print_error("write", __FILE__, __LINE__, "Max recursion reached");
					p_state.limit_met = true;
				}
				p_state.put("null");
				break;
			}
			Object *obj = p_variant.get_validated_object();
			if (!obj) {
				p_state.put("null");
				break;
			}
			const Ref<Resource> res = dynamic_cast<Resource *>(obj) ? Ref<Resource>(p_variant) : Ref<Resource>();
			if (res.is_valid()) {
				const String text = _resource_text(res, p_state);
				if (!text.is_empty()) {
					p_state.put(text);
					break;
				}
			}
			const uint64_t identity = (uint64_t)(uintptr_t)obj;
			if (p_state.limit_met && p_state.is_open(identity)) {
				p_state.put("null");
				break;
			}
			p_state.put("Object(" + String(obj->get_class_name()) + ",");
			p_state.open.push_back(identity);
			List<PropertyInfo> props;
			obj->get_property_list(&props);
			bool first = true;
			for (const PropertyInfo &pi : props) {
				if (!(pi.usage & (PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_SCRIPT_VARIABLE))) {
					continue;
				}
				if (!first) {
					p_state.put(",");
				}
				first = false;
				p_state.put("\"" + pi.name + "\":");
				_write(obj->get(pi.name), p_state, p_recursion_count + 1);
			}
			p_state.open.remove_at(p_state.open.size() - 1);
			p_state.put(")\n");
		} break;
		case Variant::CALLABLE:
			p_state.put("Callable()");
			break;
		case Variant::SIGNAL:
			p_state.put("Signal()");
			break;
		case Variant::DICTIONARY: {
			const Dictionary dict = p_variant;
			if (dict.is_typed()) {
				p_state.put("Dictionary[");
				p_state.put(_type_text(dict.get_typed_key_builtin(), dict.get_typed_key_class_name(), dict.get_typed_key_script(), TYPE_OF_KEY, p_state));
				p_state.put(", ");
				p_state.put(_type_text(dict.get_typed_value_builtin(), dict.get_typed_value_class_name(), dict.get_typed_value_script(), TYPE_OF_VALUE, p_state));
				p_state.put("](");
			}
			const uint64_t identity = dict.id();
			if (p_recursion_count > MAX_RECURSION) {
				if (!p_state.limit_met) {
					_err_print_error("write", __FILE__, __LINE__, "Max recursion reached");
					p_state.limit_met = true;
				}
				p_state.put("{}");
			} else if (p_state.limit_met && p_state.is_open(identity)) {
				p_state.put("{}");
			} else {
				LocalVector<Variant> keys = dict.get_key_list();
				if (keys.is_empty()) {
					p_state.put("{}");
				} else {
					SortArray<Variant, StringLikeVariantOrder> sorter;
					sorter.sort(keys.ptr(), keys.size());
					p_state.open.push_back(identity);
					p_state.put("{\n");
					for (uint32_t i = 0; i < keys.size(); i++) {
						_write(keys[i], p_state, p_recursion_count + 1);
						p_state.put(": ");
						_write(dict[keys[i]], p_state, p_recursion_count + 1);
						p_state.put(i + 1 < keys.size() ? ",\n" : "\n");
					}
					p_state.put("}");
					p_state.open.remove_at(p_state.open.size() - 1);
				}
			}
			if (dict.is_typed()) {
				p_state.put(")");
			}
		} break;
		case Variant::ARRAY: {
			const Array array = p_variant;
			if (array.is_typed()) {
				p_state.put("Array[");
				p_state.put(_type_text(array.get_typed_builtin(), array.get_typed_class_name(), array.get_typed_script(), TYPE_OF_ELEMENT, p_state));
				p_state.put("](");
			}
			const uint64_t identity = array.id();
			if (p_recursion_count > MAX_RECURSION) {
				if (!p_state.limit_met) {
					_err_print_error("write", __FILE__, __LINE__, "Max recursion reached");
					p_state.limit_met = true;
				}
				p_state.put("[]");
			} else if (p_state.limit_met && p_state.is_open(identity)) {
				p_state.put("[]");
			} else {
				p_state.open.push_back(identity);
				p_state.put("[");
				const int size = array.size();
				for (int i = 0; i < size; i++) {
					if (i > 0) {
						p_state.put(", ");
					}
					_write(array[i], p_state, p_recursion_count + 1);
				}
				p_state.put("]");
				p_state.open.remove_at(p_state.open.size() - 1);
			}
			if (array.is_typed()) {
				p_state.put(")");
			}
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			const Vector<uint8_t> data = p_variant;
			if (compat) {
				write_packed_elements(p_state.store, p_state.store_ud, "PackedByteArray(", data, [](uint8_t v) { return itos(v); });
			} else {
				p_state.put("PackedByteArray(");
				if (!data.is_empty()) {
					p_state.put("\"");
					p_state.put(CryptoCore::b64_encode_str(data.ptr(), data.size()));
					p_state.put("\"");
				}
				p_state.put(")");
			}
		} break;
		case Variant::PACKED_INT32_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedInt32Array(", p_variant.operator Vector<int32_t>(), [](int32_t v) { return itos(v); });
			break;
		case Variant::PACKED_INT64_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedInt64Array(", p_variant.operator Vector<int64_t>(), [](int64_t v) { return itos(v); });
			break;
		case Variant::PACKED_FLOAT32_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedFloat32Array(", p_variant.operator Vector<float>(), [compat](float v) { return real_text(v, compat); });
			break;
		case Variant::PACKED_FLOAT64_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedFloat64Array(", p_variant.operator Vector<double>(), [compat](double v) { return double_text(v, compat); });
			break;
		case Variant::PACKED_STRING_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedStringArray(", p_variant.operator Vector<String>(), [](const String &v) { return "\"" + v.c_escape() + "\""; });
			break;
		case Variant::PACKED_VECTOR2_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedVector2Array(", p_variant.operator Vector<Vector2>(), [compat](const Vector2 &v) { return reals_joined({ v.x, v.y }, compat); });
			break;
		case Variant::PACKED_VECTOR3_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedVector3Array(", p_variant.operator Vector<Vector3>(), [compat](const Vector3 &v) { return reals_joined({ v.x, v.y, v.z }, compat); });
			break;
		case Variant::PACKED_COLOR_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedColorArray(", p_variant.operator Vector<Color>(), [compat](const Color &v) { return reals_joined({ v.r, v.g, v.b, v.a }, compat); });
			break;
		case Variant::PACKED_VECTOR4_ARRAY:
			write_packed_elements(p_state.store, p_state.store_ud, "PackedVector4Array(", p_variant.operator Vector<Vector4>(), [compat](const Vector4 &v) { return reals_joined({ v.x, v.y, v.z, v.w }, compat); });
			break;
		default:
			_err_print_error("write", __FILE__, __LINE__, "Unknown variant type");
			return ERR_BUG;
	}
	return OK;
}

Error VariantWriter::write(const Variant &p_variant, StoreStringFunc p_store_string_func, void *p_store_string_ud, EncodeResourceFunc p_encode_res_func, void *p_encode_res_ud, int p_recursion_count, bool p_compat) {
	WriteState state;
	state.store = p_store_string_func;
	state.store_ud = p_store_string_ud;
	state.encode = p_encode_res_func;
	state.encode_ud = p_encode_res_ud;
	state.compat = p_compat;
	return _write(p_variant, state, p_recursion_count);
}

static Error append_to_string(void *p_ud, const String &p_piece) {
	*(String *)p_ud += p_piece;
	return OK;
}

Error VariantWriter::write_to_string(const Variant &p_variant, String &r_string, EncodeResourceFunc p_encode_res_func, void *p_encode_res_ud, bool p_compat) {
	r_string = String();
	return write(p_variant, append_to_string, &r_string, p_encode_res_func, p_encode_res_ud, 0, p_compat);
}

// The text value grammar: one value, with its containers, constructors, objects and references.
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
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/script.h"
#include "core/string/vformat.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include <cmath>

namespace {

// Nesting of the value being read on this thread. A thread-wide count rather than an argument, so
// that values read again inside resource callbacks still count towards the same stack.
thread_local int parse_depth = 0;

// Holds one level of nesting for its scope; ok() is false once the bound is passed.
class NestingLevel {
public:
	NestingLevel() { parse_depth++; }
	~NestingLevel() { parse_depth--; }
	bool ok() const { return parse_depth <= VariantParser::MAX_NESTING; }
	NestingLevel(const NestingLevel &) = delete;
	NestingLevel &operator=(const NestingLevel &) = delete;
};

Error failure(String &r_err_str, const String &p_message, Error p_code = ERR_PARSE_ERROR) {
	r_err_str = p_message;
	return p_code;
}

Error nesting_failure(String &r_err_str) {
	return failure(r_err_str, vformat("Nesting deeper than %d levels", VariantParser::MAX_NESTING));
}

// The four words that stand for infinities and NaN in number lists; false for any other text.
bool special_number(const String &p_id, double &r_value) {
	if (p_id == "inf") {
		r_value = INFINITY;
	} else if (p_id == "-inf" || p_id == "inf_neg") {
		r_value = -INFINITY;
	} else if (p_id == "nan") {
		r_value = NAN;
	} else {
		return false;
	}
	return true;
}

// Builds a packed array of groups of p_group floats; numbers after the last whole group are dropped.
template <typename T, int p_group, typename Make>
Variant grouped(const Vector<float> &p_args, Make p_make) {
	Vector<T> out;
	const int count = p_args.size() / p_group;
	out.resize(count);
	T *w = out.ptrw();
	const float *r = p_args.ptr();
	for (int i = 0; i < count; i++) {
		w[i] = p_make(r + i * p_group);
	}
	return out;
}

} // namespace

template <typename T>
Error VariantParser::_parse_number_list(Stream *p_stream, Vector<T> &r_construct, int &line, String &r_err_str) {
	Token token;
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '(' in constructor");
	}
	bool first = true;
	while (true) {
		if (!first) {
			get_token(p_stream, token, line, r_err_str);
			if (token.kind == TOKEN_PAREN_CLOSE) {
				break;
			} else if (token.kind != TOKEN_COMMA) {
				return failure(r_err_str, "Expected ',' or ')' in constructor");
			}
		}
		get_token(p_stream, token, line, r_err_str);
		if (first && token.kind == TOKEN_PAREN_CLOSE) {
			break;
		}
		double special;
		if (token.kind == TOKEN_NUMBER) {
			r_construct.push_back((T)token.value);
		} else if (token.kind == TOKEN_IDENTIFIER && special_number(token.value, special)) {
			r_construct.push_back((T)Variant(special));
		} else {
			return failure(r_err_str, "Expected float in constructor");
		}
		first = false;
	}
	return OK;
}

template <typename T>
Error VariantParser::_parse_fixed_list(Stream *p_stream, Vector<T> &r_args, int p_count, int &line, String &r_err_str) {
	const Error err = _parse_number_list(p_stream, r_args, line, r_err_str);
	if (err) {
		return err;
	}
	if (r_args.size() != p_count) {
		return failure(r_err_str, vformat("Expected %d arguments for constructor", p_count));
	}
	return OK;
}

Error VariantParser::_parse_byte_array(Stream *p_stream, Vector<uint8_t> &r_construct, int &line, String &r_err_str) {
	Token token;
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '(' in constructor");
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind == TOKEN_STRING) {
		const CharString text = String(token.value).utf8();
		const int length = text.length();
		Vector<uint8_t> bytes;
		bytes.resize((length / 4) * 3 + 1);
		size_t decoded = 0;
		if (CryptoCore::b64_decode(bytes.ptrw(), bytes.size(), &decoded, (const uint8_t *)text.get_data(), length) != OK) {
			return failure(r_err_str, "Invalid base64-encoded string");
		}
		bytes.resize((int)decoded);
		r_construct = bytes;
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_PAREN_CLOSE) {
			return failure(r_err_str, "Expected ')' in constructor");
		}
		return OK;
	}
	if (token.kind == TOKEN_PAREN_CLOSE) {
		return OK;
	}
	if (token.kind != TOKEN_NUMBER && token.kind != TOKEN_IDENTIFIER) {
		return failure(r_err_str, "Expected base64 string, or list of numbers in constructor");
	}
	while (true) {
		double special;
		if (token.kind == TOKEN_NUMBER) {
			r_construct.push_back((uint8_t)token.value);
		} else if (token.kind == TOKEN_IDENTIFIER && special_number(token.value, special)) {
			r_construct.push_back((uint8_t)Variant(special));
		} else {
			return failure(r_err_str, "Expected number in constructor");
		}
		get_token(p_stream, token, line, r_err_str);
		if (token.kind == TOKEN_PAREN_CLOSE) {
			return OK;
		}
		if (token.kind != TOKEN_COMMA) {
			return failure(r_err_str, "Expected ',' or ')' in constructor");
		}
		get_token(p_stream, token, line, r_err_str);
	}
}

Error VariantParser::_parse_string_list(Stream *p_stream, Vector<String> &r_construct, int &line, String &r_err_str) {
	Token token;
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '('");
	}
	while (true) {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind == TOKEN_PAREN_CLOSE) {
			return OK;
		}
		if (token.kind != TOKEN_STRING) {
			return failure(r_err_str, "Expected string");
		}
		r_construct.push_back(token.value);
		get_token(p_stream, token, line, r_err_str);
		if (token.kind == TOKEN_PAREN_CLOSE) {
			return OK;
		}
		if (token.kind != TOKEN_COMMA) {
			return failure(r_err_str, "Expected ',' or ')'");
		}
	}
}

Error VariantParser::_parse_resource_reference(const String &p_id, Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '('");
	}
	if (p_res_parser) {
		ResourceRefCallback callback = nullptr;
		if (p_id == "Resource") {
			callback = p_res_parser->on_resource;
		} else if (p_id == "ExtResource") {
			callback = p_res_parser->on_ext_resource;
		} else {
			callback = p_res_parser->on_sub_resource;
		}
		if (callback) {
			Ref<Resource> res;
			const Error err = callback(p_res_parser->context, p_stream, res, line, r_err_str);
			// A missing external file leaves an empty reference instead of failing the value.
			const bool missing_file = p_id == "ExtResource" && (err == ERR_FILE_NOT_FOUND || err == ERR_FILE_CANT_OPEN || err == ERR_CANT_OPEN);
			if (err != OK && !missing_file) {
				return err;
			}
			value = res;
			return OK;
		}
	}

	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_STRING) {
		return failure(r_err_str, "Expected string as argument for Resource()");
	}
	String path;
	String uid_string;
	const String first = token.value;
	if (first.begins_with("uid://")) {
		uid_string = first;
	} else {
		path = first;
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind == TOKEN_COMMA) {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_STRING) {
			return failure(r_err_str, "Expected string in Resource reference");
		}
		const String second = token.value;
		if (second.begins_with("uid://")) {
			if (!uid_string.is_empty()) {
				return failure(r_err_str, "Two uid:// paths in one Resource reference");
			}
			uid_string = second;
		} else {
			if (!path.is_empty()) {
				return failure(r_err_str, "Two non-uid paths in one Resource reference");
			}
			path = second;
		}
		get_token(p_stream, token, line, r_err_str);
	}
	// The UID wins over the path; the path is the fallback when the UID is unknown or its file
	// does not load.
	Ref<Resource> res;
	const ResourceUID *uids = ResourceUID::get_singleton();
	if (!uid_string.is_empty() && uids) {
		const ResourceUID::ID uid = uids->text_to_id(uid_string);
		if (uid != ResourceUID::INVALID_ID && uids->has_id(uid)) {
			const String uid_path = uids->get_id_path(uid);
			if (!uid_path.is_empty()) {
				res = ResourceLoader::load(uid_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
			}
		}
	}
	if (res.is_null() && !path.is_empty()) {
		res = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
	}
	if (res.is_null()) {
		return failure(r_err_str, "Can't load resource at path: " + path + " with uid: " + uid_string);
	}
	if (token.kind != TOKEN_PAREN_CLOSE) {
		return failure(r_err_str, "Expected ')'");
	}
	value = res;
	return OK;
}

Error VariantParser::_parse_object(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	NestingLevel level;
	if (!level.ok()) {
		return nesting_failure(r_err_str);
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '('");
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_IDENTIFIER) {
		return failure(r_err_str, "Expected identifier with type of object");
	}
	const String type = token.value;
	Object *obj = ClassDB::instantiate(type);
	if (!obj) {
		return failure(r_err_str, vformat("Can't instantiate Object() of type '%s'", type));
	}

	// Owns the new object until the construct is complete: a reference-counted one through its
	// Ref, any other one is deleted here when a later part of the construct fails.
	struct Owner {
		Object *object;
		Ref<RefCounted> ref;
		bool handed_over = false;
		~Owner() {
			if (!handed_over && ref.is_null()) {
				memdelete(object);
			}
		}
	} owner{ obj, Ref<RefCounted>(dynamic_cast<RefCounted *>(obj)) };

	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_COMMA) {
		return failure(r_err_str, "Expected ',' after object type");
	}

	bool need_comma = false;
	while (true) {
		if (p_stream->is_eof()) {
			return failure(r_err_str, "Unexpected EOF while parsing Object()", ERR_FILE_CORRUPT);
		}
		Error err = get_token(p_stream, token, line, r_err_str);
		if (err != OK) {
			return err;
		}
		if (token.kind == TOKEN_PAREN_CLOSE) {
			if (owner.ref.is_valid()) {
				value = owner.ref;
			} else {
				value = obj;
			}
			owner.handed_over = true;
			return OK;
		}
		if (need_comma) {
			if (token.kind != TOKEN_COMMA) {
				return failure(r_err_str, "Expected ',' or ')' after property value");
			}
			need_comma = false;
			continue;
		}
		if (token.kind != TOKEN_STRING) {
			return failure(r_err_str, "Expected property name as string");
		}
		const StringName key = String(token.value);
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_COLON) {
			return failure(r_err_str, "Expected ':'");
		}
		get_token(p_stream, token, line, r_err_str);
		Variant v;
		err = parse_value(token, v, p_stream, line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		// Reading text must never attach a script to an object: that would run the script's code
		// as a side effect of loading a settings file or a value. A null script, which the writer
		// puts in every object it writes, attaches nothing and is skipped quietly.
		if (key == StringName("script")) {
			if (v.get_type() != Variant::NIL) {
				ERR_PRINT(vformat("Refusing to set the \"script\" property of an Object() of type '%s' read from text.", type));
			}
		} else {
			obj->set(key, v);
		}
		need_comma = true;
	}
}

Error VariantParser::_parse_container_type(Token &token, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser, TokenKind p_bare_follower, Variant::Type &r_type, StringName &r_class, Variant &r_script, bool &r_consumed) {
	r_type = Variant::NIL;
	r_consumed = false;
	const String name = token.value;
	const Variant::Type builtin = Variant::get_type_by_name(name);
	if (builtin != Variant::VARIANT_MAX && builtin != Variant::NIL) {
		r_type = builtin;
		return OK;
	}
	if (name == "Resource" || name == "ExtResource" || name == "SubResource") {
		Variant res;
		const Error err = parse_value(token, res, p_stream, line, r_err_str, p_res_parser);
		if (err == ERR_PARSE_ERROR && name == "Resource" && r_err_str == "Expected '('" && token.kind == p_bare_follower) {
			// The bare class name "Resource": the token read in search of "(" closes the type.
			r_err_str = String();
			r_type = Variant::OBJECT;
			r_class = StringName("Resource");
			r_consumed = true;
			return OK;
		}
		if (err) {
			return err;
		}
		const Ref<Script> script = res.is_null() ? Ref<Script>() : Ref<Script>(res);
		if (script.is_valid() && script->is_valid()) {
			r_type = Variant::OBJECT;
			r_class = script->get_instance_base_type();
			r_script = script;
		}
		return OK;
	}
	if (ClassDB::class_exists(name)) {
		r_type = Variant::OBJECT;
		r_class = name;
	}
	return OK;
}

Error VariantParser::_parse_typed_array(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	NestingLevel level;
	if (!level.ok()) {
		return nesting_failure(r_err_str);
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_BRACKET_OPEN) {
		return failure(r_err_str, "Expected '['");
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_IDENTIFIER) {
		return failure(r_err_str, "Expected type identifier");
	}
	Variant::Type type;
	StringName class_name;
	Variant script;
	bool consumed;
	Error err = _parse_container_type(token, p_stream, line, r_err_str, p_res_parser, TOKEN_BRACKET_CLOSE, type, class_name, script, consumed);
	if (err) {
		return err;
	}
	Array array;
	if (type != Variant::NIL) {
		array.set_typed(type, class_name, script);
	}
	if (!consumed) {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_BRACKET_CLOSE) {
			return failure(r_err_str, "Expected ']'");
		}
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '('");
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_BRACKET_OPEN) {
		return failure(r_err_str, "Expected '['");
	}
	Array values;
	err = _parse_array(values, p_stream, line, r_err_str, p_res_parser);
	if (err) {
		return err;
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_CLOSE) {
		return failure(r_err_str, "Expected ')'");
	}
	array.assign(values);
	value = array;
	return OK;
}

Error VariantParser::_parse_typed_dictionary(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	NestingLevel level;
	if (!level.ok()) {
		return nesting_failure(r_err_str);
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_BRACKET_OPEN) {
		return failure(r_err_str, "Expected '['");
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_IDENTIFIER) {
		return failure(r_err_str, "Expected type identifier for key");
	}
	Variant::Type key_type;
	StringName key_class;
	Variant key_script;
	bool consumed;
	Error err = _parse_container_type(token, p_stream, line, r_err_str, p_res_parser, TOKEN_COMMA, key_type, key_class, key_script, consumed);
	if (err) {
		return err;
	}
	if (!consumed) {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_COMMA) {
			return failure(r_err_str, "Expected ',' after key type");
		}
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_IDENTIFIER) {
		return failure(r_err_str, "Expected type identifier for value");
	}
	Variant::Type value_type;
	StringName value_class;
	Variant value_script;
	err = _parse_container_type(token, p_stream, line, r_err_str, p_res_parser, TOKEN_BRACKET_CLOSE, value_type, value_class, value_script, consumed);
	if (err) {
		return err;
	}
	Dictionary dict;
	if (key_type != Variant::NIL || value_type != Variant::NIL) {
		dict.set_typed(key_type, key_class, key_script, value_type, value_class, value_script);
	}
	if (!consumed) {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_BRACKET_CLOSE) {
			return failure(r_err_str, "Expected ']'");
		}
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		return failure(r_err_str, "Expected '('");
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_BRACE_OPEN) {
		return failure(r_err_str, "Expected '{'");
	}
	Dictionary values;
	err = _parse_dictionary(values, p_stream, line, r_err_str, p_res_parser);
	if (err) {
		return err;
	}
	get_token(p_stream, token, line, r_err_str);
	if (token.kind != TOKEN_PAREN_CLOSE) {
		return failure(r_err_str, "Expected ')'");
	}
	dict.assign(values);
	value = dict;
	return OK;
}

// Kept out of _parse_identifier so that the frames on the path of nested containers stay small.
_NO_INLINE_ Error VariantParser::_parse_construct(const String &id, Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str) {
	if (id == "Vector2") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 2, line, r_err_str)) {
			return err;
		}
		value = Vector2(args[0], args[1]);
	} else if (id == "Vector2i") {
		Vector<int32_t> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 2, line, r_err_str)) {
			return err;
		}
		value = Vector2i(args[0], args[1]);
	} else if (id == "Rect2") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 4, line, r_err_str)) {
			return err;
		}
		value = Rect2(args[0], args[1], args[2], args[3]);
	} else if (id == "Rect2i") {
		Vector<int32_t> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 4, line, r_err_str)) {
			return err;
		}
		value = Rect2i(args[0], args[1], args[2], args[3]);
	} else if (id == "Vector3") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 3, line, r_err_str)) {
			return err;
		}
		value = Vector3(args[0], args[1], args[2]);
	} else if (id == "Vector3i") {
		Vector<int32_t> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 3, line, r_err_str)) {
			return err;
		}
		value = Vector3i(args[0], args[1], args[2]);
	} else if (id == "Vector4") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 4, line, r_err_str)) {
			return err;
		}
		value = Vector4(args[0], args[1], args[2], args[3]);
	} else if (id == "Vector4i") {
		Vector<int32_t> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 4, line, r_err_str)) {
			return err;
		}
		value = Vector4i(args[0], args[1], args[2], args[3]);
	} else if (id == "Transform2D" || id == "Matrix32") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 6, line, r_err_str)) {
			return err;
		}
		Transform2D m;
		m.columns[0] = Vector2(args[0], args[1]);
		m.columns[1] = Vector2(args[2], args[3]);
		m.columns[2] = Vector2(args[4], args[5]);
		value = m;
	} else if (id == "Plane") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 4, line, r_err_str)) {
			return err;
		}
		value = Plane(Vector3(args[0], args[1], args[2]), args[3]);
	} else if (id == "Quaternion" || id == "Quat") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 4, line, r_err_str)) {
			return err;
		}
		Quaternion q;
		q.x = args[0];
		q.y = args[1];
		q.z = args[2];
		q.w = args[3];
		value = q;
	} else if (id == "AABB" || id == "Rect3") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 6, line, r_err_str)) {
			return err;
		}
		value = AABB(Vector3(args[0], args[1], args[2]), Vector3(args[3], args[4], args[5]));
	} else if (id == "Basis" || id == "Matrix3") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 9, line, r_err_str)) {
			return err;
		}
		value = Basis(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]);
	} else if (id == "Transform3D" || id == "Transform") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 12, line, r_err_str)) {
			return err;
		}
		value = Transform3D(Basis(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]), Vector3(args[9], args[10], args[11]));
	} else if (id == "Projection") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 16, line, r_err_str)) {
			return err;
		}
		Projection p;
		for (int i = 0; i < 4; i++) {
			p.columns[i] = Vector4(args[i * 4], args[i * 4 + 1], args[i * 4 + 2], args[i * 4 + 3]);
		}
		value = p;
	} else if (id == "Color") {
		Vector<float> args;
		if (const Error err = _parse_fixed_list(p_stream, args, 4, line, r_err_str)) {
			return err;
		}
		value = Color(args[0], args[1], args[2], args[3]);
	} else if (id == "NodePath") {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_PAREN_OPEN) {
			return failure(r_err_str, "Expected '('");
		}
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_STRING) {
			return failure(r_err_str, "Expected string as argument for NodePath()");
		}
		value = NodePath(String(token.value));
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_PAREN_CLOSE) {
			return failure(r_err_str, "Expected ')'");
		}
	} else if (id == "RID") {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_PAREN_OPEN) {
			return failure(r_err_str, "Expected '('");
		}
		get_token(p_stream, token, line, r_err_str);
		if (token.kind == TOKEN_PAREN_CLOSE) {
			value = RID();
		} else if (token.kind == TOKEN_NUMBER) {
			value = RID::from_uint64((uint64_t)token.value);
			get_token(p_stream, token, line, r_err_str);
			if (token.kind != TOKEN_PAREN_CLOSE) {
				return failure(r_err_str, "Expected ')'");
			}
		} else {
			return failure(r_err_str, "Expected number as argument or ')'");
		}
	} else if (id == "Signal" || id == "Callable") {
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_PAREN_OPEN) {
			return failure(r_err_str, "Expected '('");
		}
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_PAREN_CLOSE) {
			return failure(r_err_str, "Expected ')'");
		}
		if (id == "Signal") {
			value = Signal();
		} else {
			value = Callable();
		}
	} else if (id == "PackedByteArray" || id == "PoolByteArray" || id == "ByteArray") {
		Vector<uint8_t> args;
		if (const Error err = _parse_byte_array(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = args;
	} else if (id == "PackedInt32Array" || id == "PackedIntArray" || id == "PoolIntArray" || id == "IntArray") {
		Vector<int32_t> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = args;
	} else if (id == "PackedInt64Array") {
		Vector<int64_t> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = args;
	} else if (id == "PackedFloat32Array" || id == "PackedRealArray" || id == "PoolRealArray" || id == "FloatArray") {
		Vector<float> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = args;
	} else if (id == "PackedFloat64Array") {
		Vector<double> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = args;
	} else if (id == "PackedStringArray" || id == "PoolStringArray" || id == "StringArray") {
		Vector<String> args;
		if (const Error err = _parse_string_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = args;
	} else if (id == "PackedVector2Array" || id == "PoolVector2Array" || id == "Vector2Array") {
		Vector<float> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = grouped<Vector2, 2>(args, [](const float *c) { return Vector2(c[0], c[1]); });
	} else if (id == "PackedVector3Array" || id == "PoolVector3Array" || id == "Vector3Array") {
		Vector<float> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = grouped<Vector3, 3>(args, [](const float *c) { return Vector3(c[0], c[1], c[2]); });
	} else if (id == "PackedVector4Array" || id == "PoolVector4Array" || id == "Vector4Array") {
		Vector<float> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = grouped<Vector4, 4>(args, [](const float *c) { return Vector4(c[0], c[1], c[2], c[3]); });
	} else if (id == "PackedColorArray" || id == "PoolColorArray" || id == "ColorArray") {
		Vector<float> args;
		if (const Error err = _parse_number_list(p_stream, args, line, r_err_str)) {
			return err;
		}
		value = grouped<Color, 4>(args, [](const float *c) { return Color(c[0], c[1], c[2], c[3]); });
	} else {
		return failure(r_err_str, vformat("Unexpected identifier '%s'", id));
	}
	return OK;
}

Error VariantParser::_parse_identifier(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	const String id = token.value;

	if (id == "true") {
		value = true;
	} else if (id == "false") {
		value = false;
	} else if (id == "null" || id == "nil") {
		value = Variant();
	} else if (id == "inf") {
		value = INFINITY;
	} else if (id == "-inf" || id == "inf_neg") {
		value = -INFINITY;
	} else if (id == "nan") {
		value = NAN;
	} else if (id == "Object") {
		return _parse_object(token, value, p_stream, line, r_err_str, p_res_parser);
	} else if (id == "Resource" || id == "ExtResource" || id == "SubResource") {
		return _parse_resource_reference(id, token, value, p_stream, line, r_err_str, p_res_parser);
	} else if (id == "Array") {
		return _parse_typed_array(token, value, p_stream, line, r_err_str, p_res_parser);
	} else if (id == "Dictionary") {
		return _parse_typed_dictionary(token, value, p_stream, line, r_err_str, p_res_parser);
	} else {
		return _parse_construct(id, token, value, p_stream, line, r_err_str);
	}
	return OK;
}

Error VariantParser::parse_value(Token &token, Variant &value, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	switch (token.kind) {
		case TOKEN_BRACE_OPEN: {
			NestingLevel level;
			if (!level.ok()) {
				return nesting_failure(r_err_str);
			}
			Dictionary d;
			const Error err = _parse_dictionary(d, p_stream, line, r_err_str, p_res_parser);
			if (err) {
				return err;
			}
			value = d;
			return OK;
		}
		case TOKEN_BRACKET_OPEN: {
			NestingLevel level;
			if (!level.ok()) {
				return nesting_failure(r_err_str);
			}
			Array a;
			const Error err = _parse_array(a, p_stream, line, r_err_str, p_res_parser);
			if (err) {
				return err;
			}
			value = a;
			return OK;
		}
		case TOKEN_IDENTIFIER:
			return _parse_identifier(token, value, p_stream, line, r_err_str, p_res_parser);
		case TOKEN_STRING:
		case TOKEN_STRING_NAME:
		case TOKEN_NUMBER:
		case TOKEN_COLOR:
			value = token.value;
			return OK;
		default:
			return failure(r_err_str, vformat("Expected value, got '%s'", String(token_names[token.kind])));
	}
}

Error VariantParser::_parse_array(Array &array, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	Token token;
	bool need_comma = false;
	while (true) {
		if (p_stream->is_eof()) {
			return failure(r_err_str, "Unexpected EOF while parsing array", ERR_FILE_CORRUPT);
		}
		Error err = get_token(p_stream, token, line, r_err_str);
		if (err != OK) {
			return err;
		}
		if (token.kind == TOKEN_BRACKET_CLOSE) {
			return OK;
		}
		if (need_comma) {
			if (token.kind != TOKEN_COMMA) {
				return failure(r_err_str, "Expected ','");
			}
			need_comma = false;
			continue;
		}
		Variant v;
		err = parse_value(token, v, p_stream, line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		array.push_back(v);
		need_comma = true;
	}
}

Error VariantParser::_parse_dictionary(Dictionary &object, Stream *p_stream, int &line, String &r_err_str, ResourceParser *p_res_parser) {
	Token token;
	bool need_comma = false;
	while (true) {
		if (p_stream->is_eof()) {
			return failure(r_err_str, "Unexpected EOF while parsing dictionary", ERR_FILE_CORRUPT);
		}
		Error err = get_token(p_stream, token, line, r_err_str);
		if (err != OK) {
			return err;
		}
		if (token.kind == TOKEN_BRACE_CLOSE) {
			return OK;
		}
		if (need_comma) {
			if (token.kind != TOKEN_COMMA) {
				return failure(r_err_str, "Expected '}' or ','");
			}
			need_comma = false;
			continue;
		}
		Variant key;
		err = parse_value(token, key, p_stream, line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		get_token(p_stream, token, line, r_err_str);
		if (token.kind != TOKEN_COLON) {
			return failure(r_err_str, "Expected ':'");
		}
		if (p_stream->is_eof()) {
			return failure(r_err_str, "Unexpected EOF while parsing dictionary", ERR_FILE_CORRUPT);
		}
		err = get_token(p_stream, token, line, r_err_str);
		if (err != OK) {
			return err;
		}
		Variant v;
		err = parse_value(token, v, p_stream, line, r_err_str, p_res_parser);
		// A missing dependency still leaves a usable entry.
		if (err && err != ERR_FILE_MISSING_DEPENDENCIES) {
			return err;
		}
		object[key] = v;
		need_comma = true;
	}
}

Error VariantParser::parse(Stream *p_stream, Variant &r_ret, String &r_err_str, int &r_err_line, ResourceParser *p_res_parser) {
	Token token;
	const Error err = get_token(p_stream, token, r_err_line, r_err_str);
	if (err) {
		return err;
	}
	if (token.kind == TOKEN_EOF) {
		return ERR_FILE_EOF;
	}
	return parse_value(token, r_ret, p_stream, r_err_line, r_err_str, p_res_parser);
}

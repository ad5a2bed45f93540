// Tests for TextServerExtension: the once-per-run report of a required method nobody supplies, the
// defaults of optional methods, script overrides and their failures, the registered overridable
// methods, and native extensions of the older and the current interface.
#include "servers/text/text_server_extension.h"

#include "core/object/class_db.h"
#include "core/object/object_qnextension.h"

#include "tests/core/object/object_layers_test_support.h"
#include "tests/core/string/string_test_support.h"
#include "tests/servers/text/text_server_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char *EXTENSION_FILE = "servers/text/text_server_extension";

class TextServerExtensionTest : public TextServerTest {
protected:
	Ref<TextServerExtension> server;

	void SetUp() override {
		TextServerTest::SetUp();
		server.instantiate();
	}
	void TearDown() override {
		if (server.is_valid()) {
			server->set_script_instance(nullptr);
		}
		server.unref();
		TextServerTest::TearDown();
	}

	// A script instance on the server answering p_method with p_answer.
	TableScriptInstance *attach_script() {
		TableScriptInstance *script = memnew(TableScriptInstance);
		server->set_script_instance(script);
		return script;
	}
};

// The reported flags live for the whole run, so each required method is left unsupplied in one
// test only.
TEST_F(TextServerExtensionTest, AMissingRequiredMethodIsReportedOnceAndAnswersItsDefault) {
	EXPECT_EQ(U8(server->get_name()), "Unknown");
	capture->expect_one("_qnvirtual__get_name_call", EXTENSION_FILE,
			"Required virtual method TextServerExtension::_get_name must be overridden before calling.", "");
	EXPECT_EQ(U8(server->get_name()), "Unknown");
	// Another instance does not report again either.
	const Ref<TextServerExtension> other = memnew(TextServerExtension);
	EXPECT_EQ(U8(other->get_name()), "Unknown");
	capture->expect_none();

	EXPECT_EQ(server->shaped_text_get_trim_pos(RID()), -1);
	EXPECT_EQ(capture->take().size(), 1u);
}

TEST_F(TextServerExtensionTest, OptionalMethodsAnswerTheirDefaultsSilently) {
	const RID font;
	EXPECT_EQ(server->font_get_weight(font), 400);
	EXPECT_EQ(server->font_get_stretch(font), 100);
	EXPECT_EQ(server->font_get_face_count(font), 1);
	EXPECT_EQ(server->font_get_oversampling(font), -1.0);
	EXPECT_TRUE(server->font_get_keep_rounding_remainders(font));
	EXPECT_EQ(server->font_get_transform(font), Transform2D());
	EXPECT_EQ(server->shaped_text_get_inferred_direction(RID()), TextServer::DIRECTION_LTR);
	EXPECT_EQ(server->shaped_get_run_direction(RID(), 0), TextServer::DIRECTION_LTR);
	EXPECT_EQ(server->is_confusable("abc", PackedStringArray()), -1);
	EXPECT_FALSE(server->spoof_check("abc"));
	EXPECT_EQ(U8(server->string_to_upper("abc", "")), "abc");
	EXPECT_EQ(U8(server->string_to_title("abc", "")), "abc");
	EXPECT_EQ(server->font_get_kerning_list(font, 16).get_typed_builtin(), uint32_t(Variant::VECTOR2I));
	// Does nothing without a supplier of the native form.
	server->font_set_data_ptr(font, nullptr, 0);
	capture->expect_none();
}

TEST_F(TextServerExtensionTest, AScriptOverrideAnswersFirst) {
	TableScriptInstance *script = attach_script();
	script->methods.insert("_font_get_weight", [](const Variant **, int p_argcount, Callable::CallError &) -> Variant {
		return p_argcount == 1 ? Variant(700) : Variant();
	});
	script->methods.insert("_shaped_text_get_inferred_direction", [](const Variant **, int, Callable::CallError &) -> Variant {
		return int64_t(TextServer::DIRECTION_RTL);
	});
	EXPECT_EQ(server->font_get_weight(RID()), 700);
	EXPECT_EQ(server->shaped_text_get_inferred_direction(RID()), TextServer::DIRECTION_RTL);
	capture->expect_none();
}

TEST_F(TextServerExtensionTest, AFailingScriptCallFallsThroughToTheDefault) {
	TableScriptInstance *script = attach_script();
	script->methods.insert("_has_feature", [](const Variant **, int p_argcount, Callable::CallError &r_error) -> Variant {
		if (p_argcount != 0) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
			r_error.expected = 0;
		}
		return true;
	});
	EXPECT_FALSE(server->has_feature(TextServer::FEATURE_SHAPING));
	capture->expect_one("_qnvirtual__has_feature_call", EXTENSION_FILE,
			"Required virtual method TextServerExtension::_has_feature must be overridden before calling.", "");
}

TEST_F(TextServerExtensionTest, GlobalOversamplingIsNeverForwarded) {
	TableScriptInstance *script = attach_script();
	int calls = 0;
	for (const char *name : { "_font_get_global_oversampling", "_font_set_global_oversampling" }) {
		script->methods.insert(name, [&calls](const Variant **, int, Callable::CallError &) -> Variant {
			calls++;
			return 3.0;
		});
	}
	server->font_set_global_oversampling(2.0);
	EXPECT_EQ(server->font_get_global_oversampling(), 1.0);
	EXPECT_EQ(calls, 0);
}

TEST_F(TextServerExtensionTest, OverridableMethodsAreRegisteredWithTheirFlagsAndPointerHints) {
	List<MethodInfo> methods;
	ClassDB::get_virtual_methods(TextServerExtension::get_class_static(), &methods, true);
	HashMap<String, MethodInfo> by_name;
	std::vector<std::string> order;
	for (const MethodInfo &method : methods) {
		by_name[method.name] = method;
		order.push_back(U8(method.name));
	}
	EXPECT_EQ(by_name.size(), 242u);

	// Registration follows the slot order except for a few moves that extensions rely on.
	auto position = [&order](const char *p_name) { return std::find(order.begin(), order.end(), p_name) - order.begin(); };
	EXPECT_EQ(order.front(), "_has_feature");
	EXPECT_EQ(order.back(), "_cleanup");
	EXPECT_EQ(position("_shaped_text_get_ellipsis_glyph_count") + 1, position("_shaped_text_get_ellipsis_glyphs"));
	EXPECT_EQ(position("_shaped_text_hit_test_position") + 1, position("_shaped_text_draw"));
	EXPECT_EQ(position("_percent_sign") + 1, position("_strip_diacritics"));
	EXPECT_EQ(position("_string_to_title") + 1, position("_parse_structured_text"));

	const struct {
		const char *name;
		uint32_t flags;
	} flags[] = {
		{ "_get_name", 140 },
		{ "_free_rid", 136 },
		{ "_font_get_weight", 12 },
		{ "_font_set_weight", 8 },
		{ "_cleanup", 8 },
	};
	for (const auto &f : flags) {
		SCOPED_TRACE(f.name);
		ASSERT_TRUE(by_name.has(f.name));
		EXPECT_EQ(by_name[f.name].flags, f.flags);
	}

	const MethodInfo &glyphs = by_name["_shaped_text_get_glyphs"];
	EXPECT_EQ(glyphs.return_val.hint, PROPERTY_HINT_INT_IS_POINTER);
	EXPECT_EQ(U8(glyphs.return_val.hint_string), "const Glyph");
	const MethodInfo &carets = by_name["_shaped_text_get_carets"];
	ASSERT_EQ(carets.arguments.size(), 3);
	EXPECT_EQ(U8(carets.arguments[2].hint_string), "CaretInfo");
	EXPECT_EQ(U8(carets.arguments[2].name), "caret");
	const MethodInfo &style_name = by_name["_font_set_style_name"];
	ASSERT_EQ(style_name.arguments.size(), 2);
	EXPECT_EQ(U8(style_name.arguments[1].name), "name_style");
	// The older draw forms are recorded as compatibility signatures of the same names.
	EXPECT_EQ(ClassDB::get_virtual_method_compatibility_hashes(TextServerExtension::get_class_static(), "_font_draw_glyph").size(), 1);
	EXPECT_EQ(ClassDB::get_virtual_method_compatibility_hashes(TextServerExtension::get_class_static(), "_shaped_text_draw_outline").size(), 1);
}

// A native-extension class built against the older interface: it offers lookups by name only and
// supplies the six-argument glyph drawing, the older shaped-text drawing and the glyph array.
struct OldExtension {
	static inline std::vector<std::string> calls;
	static inline std::vector<std::string> lookups;
	static inline Glyph glyphs[2];

	static void draw_glyph(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr) {
		calls.push_back("draw_glyph index=" + std::to_string(*(const int64_t *)p_args[4]));
	}
	static void draw_shaped(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr) {
		calls.push_back("draw_shaped clip_r=" + std::to_string(int(*(const double *)p_args[4])));
	}
	static void get_glyphs(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *, QNExtensionTypePtr r_ret) {
		*(const Glyph **)r_ret = glyphs;
	}
	static void get_glyph_count(QNExtensionClassInstancePtr, const QNExtensionConstTypePtr *, QNExtensionTypePtr r_ret) {
		*(int64_t *)r_ret = 2;
	}
	static void *lookup(void *, QNExtensionConstStringNamePtr p_name) {
		const std::string name = U8(*(const StringName *)p_name);
		lookups.push_back(name);
		if (name == "_font_draw_glyph") {
			return (void *)&draw_glyph;
		}
		if (name == "_shaped_text_draw") {
			return (void *)&draw_shaped;
		}
		if (name == "_shaped_text_get_glyphs") {
			return (void *)&get_glyphs;
		}
		if (name == "_shaped_text_get_glyph_count") {
			return (void *)&get_glyph_count;
		}
		return nullptr;
	}
};

TEST_F(TextServerExtensionTest, AnOlderExtensionDrawsThroughTheFormsItHas) {
	ObjectQNExtension record;
	record.class_name = StringName("OldTextServer");
	record.get_virtual_v1 = &OldExtension::lookup;
	server->_set_extension(&record, nullptr);
	OldExtension::calls.clear();
	OldExtension::lookups.clear();

	// Callers hold the interface, whose declarations carry the defaults.
	const Ref<TextServer> text_server = server;
	for (int64_t index : { 7, 8 }) {
		text_server->font_draw_glyph(RID(), RID(), 16, Vector2(), index);
	}
	EXPECT_EQ(OldExtension::calls, (std::vector<std::string>{ "draw_glyph index=7", "draw_glyph index=8" }));
	// The current form is required and nobody supplies it: said once.
	capture->expect_one("_qnvirtual__font_draw_glyph_call", EXTENSION_FILE,
			"Required virtual method TextServerExtension::_font_draw_glyph must be overridden before calling.", "");

	OldExtension::calls.clear();
	text_server->shaped_text_draw(RID(), RID(), Vector2(), -1, 120);
	EXPECT_EQ(OldExtension::calls, (std::vector<std::string>{ "draw_shaped clip_r=120" }));

	// Glyph arrays cross as the supplier's own address.
	EXPECT_EQ(server->shaped_text_get_glyphs(RID()), OldExtension::glyphs);
	EXPECT_EQ(server->shaped_text_get_glyph_count(RID()), 2);
	server->shaped_text_get_glyphs(RID());
	capture->expect_none();

	// Each form was looked up once by name; name lookups never serve a changed signature.
	EXPECT_EQ(OldExtension::lookups, (std::vector<std::string>{ "_font_draw_glyph", "_shaped_text_draw", "_shaped_text_get_glyphs", "_shaped_text_get_glyph_count" }));
	server->_set_extension(nullptr, nullptr);
}


// A native-extension class of the current interface: it looks methods up by name and hash, and
// every call goes through its call-with-data callback with the arguments in their native forms.
struct CurrentExtension {
	static inline int instance = 0;
	static inline std::vector<std::string> lookups;
	static inline std::vector<std::string> calls;
	// The hash each method was registered with; a lookup under any other hash finds nothing, as
	// it does in a real extension.
	static inline std::map<std::string, uint32_t> registered;

	static void *lookup(void *, QNExtensionConstStringNamePtr p_name, uint32_t p_hash) {
		const std::string name = U8(*(const StringName *)p_name);
		lookups.push_back(name);
		for (const char *supplied : { "_font_get_weight", "_font_draw_glyph", "_string_to_upper" }) {
			if (name == supplied && registered[name] == p_hash) {
				// The call data names the method, so the callback can tell them apart.
				return (void *)supplied;
			}
		}
		return nullptr;
	}
	static void call(QNExtensionClassInstancePtr p_instance, QNExtensionConstStringNamePtr p_name, void *p_data, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret) {
		const std::string name = (const char *)p_data;
		EXPECT_EQ(U8(*(const StringName *)p_name), name);
		EXPECT_EQ(p_instance, &instance);
		if (name == "_font_get_weight") {
			*(int64_t *)r_ret = 600 + int64_t((*(const RID *)p_args[0]).get_id());
		} else if (name == "_font_draw_glyph") {
			calls.push_back("draw_glyph size=" + std::to_string(*(const int64_t *)p_args[2]) + " index=" + std::to_string(*(const int64_t *)p_args[4]) +
					" oversampling=" + std::to_string(*(const double *)p_args[6]));
		} else if (name == "_string_to_upper") {
			*(String *)r_ret = *(const String *)p_args[0] + "/" + *(const String *)p_args[1];
		}
	}
};

TEST_F(TextServerExtensionTest, ACurrentExtensionIsCalledWithNativeValuesAndLooksUpOncePerInstance) {
	List<MethodInfo> methods;
	ClassDB::get_virtual_methods(TextServerExtension::get_class_static(), &methods, true);
	CurrentExtension::registered.clear();
	for (const MethodInfo &method : methods) {
		CurrentExtension::registered[U8(method.name)] = method.get_compatibility_hash();
	}
	CurrentExtension::lookups.clear();
	CurrentExtension::calls.clear();

	ObjectQNExtension record;
	record.class_name = StringName("CurrentTextServer");
	record.get_virtual_call_data = &CurrentExtension::lookup;
	record.call_virtual_with_data = &CurrentExtension::call;
	const Ref<TextServerExtension> other = memnew(TextServerExtension);
	server->_set_extension(&record, &CurrentExtension::instance);
	other->_set_extension(&record, &CurrentExtension::instance);

	const Ref<TextServer> text_server = server;
	EXPECT_EQ(text_server->font_get_weight(RID::from_uint64(5)), 605);
	EXPECT_EQ(text_server->font_get_weight(RID::from_uint64(7)), 607);
	text_server->font_draw_glyph(RID(), RID(), 16, Vector2(), 9, Color(), 0.5f);
	EXPECT_EQ(U8(text_server->string_to_upper("abc", "de")), "abc/de");
	// Not supplied: the optional default, without a report.
	EXPECT_EQ(text_server->font_get_stretch(RID()), 100);
	EXPECT_EQ(other->font_get_weight(RID()), 600);
	capture->expect_none();

	// The current form draws alone: the older form is asked for under its own hash and absent.
	EXPECT_EQ(CurrentExtension::calls, (std::vector<std::string>{ "draw_glyph size=16 index=9 oversampling=0.500000" }));
	EXPECT_EQ(CurrentExtension::lookups, (std::vector<std::string>{ "_font_get_weight", "_font_draw_glyph", "_font_draw_glyph", "_string_to_upper", "_font_get_stretch", "_font_get_weight" }));
	server->_set_extension(nullptr, nullptr);
	other->_set_extension(nullptr, nullptr);
}

} // namespace

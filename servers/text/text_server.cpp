// TextServer: the shared records, the project settings every server declares and the bodies of
// the operations that the interface itself answers.
#include "servers/text/text_server.h"

#include "core/config/project_settings.h"
#include "core/io/image.h"
#include "core/object/class_db.h"

bool Glyph::operator==(const Glyph &p_other) const {
	return start == p_other.start && font_rid == p_other.font_rid && font_size == p_other.font_size && index == p_other.index;
}

bool Glyph::operator!=(const Glyph &p_other) const {
	return !(*this == p_other);
}

bool Glyph::operator<(const Glyph &p_other) const {
	if (start != p_other.start) {
		return p_other.start < start;
	}
	if (count != p_other.count) {
		return count < p_other.count;
	}
	return (p_other.flags & TextServer::GRAPHEME_IS_VIRTUAL) != 0;
}

bool Glyph::operator>(const Glyph &p_other) const {
	if (start != p_other.start) {
		return p_other.start > start;
	}
	if (count != p_other.count) {
		return count > p_other.count;
	}
	return (p_other.flags & TextServer::GRAPHEME_IS_VIRTUAL) == 0;
}

BitField<TextServer::TextOverrunFlag> TextServer::get_overrun_flags_from_behavior(OverrunBehavior p_behavior) {
	switch (p_behavior) {
		case OVERRUN_TRIM_CHAR:
			return OVERRUN_TRIM;
		case OVERRUN_TRIM_WORD:
			return OVERRUN_TRIM | OVERRUN_TRIM_WORD_ONLY;
		case OVERRUN_TRIM_ELLIPSIS:
			return OVERRUN_TRIM | OVERRUN_ADD_ELLIPSIS;
		case OVERRUN_TRIM_WORD_ELLIPSIS:
			return OVERRUN_TRIM | OVERRUN_TRIM_WORD_ONLY | OVERRUN_ADD_ELLIPSIS;
		case OVERRUN_TRIM_ELLIPSIS_FORCE:
			return OVERRUN_TRIM | OVERRUN_ADD_ELLIPSIS | OVERRUN_SHORT_STRING_ELLIPSIS;
		case OVERRUN_TRIM_WORD_ELLIPSIS_FORCE:
			return OVERRUN_TRIM | OVERRUN_TRIM_WORD_ONLY | OVERRUN_ADD_ELLIPSIS | OVERRUN_SHORT_STRING_ELLIPSIS;
		default:
			return OVERRUN_NO_TRIM;
	}
}

Array TextServer::_typed_array(Variant::Type p_type) {
	Array array;
	array.set_typed(p_type, StringName(), Variant());
	return array;
}

void TextServer::_bind_methods() {
	BIND_ENUM_CONSTANT(FONT_ANTIALIASING_NONE);
	BIND_ENUM_CONSTANT(FONT_ANTIALIASING_GRAY);
	BIND_ENUM_CONSTANT(FONT_ANTIALIASING_LCD);

	BIND_ENUM_CONSTANT(FONT_LCD_SUBPIXEL_LAYOUT_NONE);
	BIND_ENUM_CONSTANT(FONT_LCD_SUBPIXEL_LAYOUT_HRGB);
	BIND_ENUM_CONSTANT(FONT_LCD_SUBPIXEL_LAYOUT_HBGR);
	BIND_ENUM_CONSTANT(FONT_LCD_SUBPIXEL_LAYOUT_VRGB);
	BIND_ENUM_CONSTANT(FONT_LCD_SUBPIXEL_LAYOUT_VBGR);
	BIND_ENUM_CONSTANT(FONT_LCD_SUBPIXEL_LAYOUT_MAX);

	BIND_ENUM_CONSTANT(DIRECTION_AUTO);
	BIND_ENUM_CONSTANT(DIRECTION_LTR);
	BIND_ENUM_CONSTANT(DIRECTION_RTL);
	BIND_ENUM_CONSTANT(DIRECTION_INHERITED);

	BIND_ENUM_CONSTANT(ORIENTATION_HORIZONTAL);
	BIND_ENUM_CONSTANT(ORIENTATION_VERTICAL);

	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_NONE", JUSTIFICATION_NONE, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_KASHIDA", JUSTIFICATION_KASHIDA, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_WORD_BOUND", JUSTIFICATION_WORD_BOUND, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_TRIM_EDGE_SPACES", JUSTIFICATION_TRIM_EDGE_SPACES, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_AFTER_LAST_TAB", JUSTIFICATION_AFTER_LAST_TAB, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_CONSTRAIN_ELLIPSIS", JUSTIFICATION_CONSTRAIN_ELLIPSIS, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_SKIP_LAST_LINE", JUSTIFICATION_SKIP_LAST_LINE, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_SKIP_LAST_LINE_WITH_VISIBLE_CHARS", JUSTIFICATION_SKIP_LAST_LINE_WITH_VISIBLE_CHARS, true);
	ClassDB::bind_integer_constant(get_class_static(), "JustificationFlag", "JUSTIFICATION_DO_NOT_SKIP_SINGLE_LINE", JUSTIFICATION_DO_NOT_SKIP_SINGLE_LINE, true);

	BIND_ENUM_CONSTANT(AUTOWRAP_OFF);
	BIND_ENUM_CONSTANT(AUTOWRAP_ARBITRARY);
	BIND_ENUM_CONSTANT(AUTOWRAP_WORD);
	BIND_ENUM_CONSTANT(AUTOWRAP_WORD_SMART);

	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_NONE", BREAK_NONE, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_MANDATORY", BREAK_MANDATORY, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_WORD_BOUND", BREAK_WORD_BOUND, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_GRAPHEME_BOUND", BREAK_GRAPHEME_BOUND, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_ADAPTIVE", BREAK_ADAPTIVE, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_TRIM_EDGE_SPACES", BREAK_TRIM_EDGE_SPACES, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_TRIM_INDENT", BREAK_TRIM_INDENT, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_TRIM_START_EDGE_SPACES", BREAK_TRIM_START_EDGE_SPACES, true);
	ClassDB::bind_integer_constant(get_class_static(), "LineBreakFlag", "BREAK_TRIM_END_EDGE_SPACES", BREAK_TRIM_END_EDGE_SPACES, true);

	BIND_ENUM_CONSTANT(VC_CHARS_BEFORE_SHAPING);
	BIND_ENUM_CONSTANT(VC_CHARS_AFTER_SHAPING);
	BIND_ENUM_CONSTANT(VC_GLYPHS_AUTO);
	BIND_ENUM_CONSTANT(VC_GLYPHS_LTR);
	BIND_ENUM_CONSTANT(VC_GLYPHS_RTL);

	BIND_ENUM_CONSTANT(OVERRUN_NO_TRIMMING);
	BIND_ENUM_CONSTANT(OVERRUN_TRIM_CHAR);
	BIND_ENUM_CONSTANT(OVERRUN_TRIM_WORD);
	BIND_ENUM_CONSTANT(OVERRUN_TRIM_ELLIPSIS);
	BIND_ENUM_CONSTANT(OVERRUN_TRIM_WORD_ELLIPSIS);
	BIND_ENUM_CONSTANT(OVERRUN_TRIM_ELLIPSIS_FORCE);
	BIND_ENUM_CONSTANT(OVERRUN_TRIM_WORD_ELLIPSIS_FORCE);

	ClassDB::bind_integer_constant(get_class_static(), "TextOverrunFlag", "OVERRUN_NO_TRIM", OVERRUN_NO_TRIM, true);
	ClassDB::bind_integer_constant(get_class_static(), "TextOverrunFlag", "OVERRUN_TRIM", OVERRUN_TRIM, true);
	ClassDB::bind_integer_constant(get_class_static(), "TextOverrunFlag", "OVERRUN_TRIM_WORD_ONLY", OVERRUN_TRIM_WORD_ONLY, true);
	ClassDB::bind_integer_constant(get_class_static(), "TextOverrunFlag", "OVERRUN_ADD_ELLIPSIS", OVERRUN_ADD_ELLIPSIS, true);
	ClassDB::bind_integer_constant(get_class_static(), "TextOverrunFlag", "OVERRUN_ENFORCE_ELLIPSIS", OVERRUN_ENFORCE_ELLIPSIS, true);
	ClassDB::bind_integer_constant(get_class_static(), "TextOverrunFlag", "OVERRUN_JUSTIFICATION_AWARE", OVERRUN_JUSTIFICATION_AWARE, true);
	ClassDB::bind_integer_constant(get_class_static(), "TextOverrunFlag", "OVERRUN_SHORT_STRING_ELLIPSIS", OVERRUN_SHORT_STRING_ELLIPSIS, true);

	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_VALID", GRAPHEME_IS_VALID, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_RTL", GRAPHEME_IS_RTL, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_VIRTUAL", GRAPHEME_IS_VIRTUAL, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_SPACE", GRAPHEME_IS_SPACE, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_BREAK_HARD", GRAPHEME_IS_BREAK_HARD, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_BREAK_SOFT", GRAPHEME_IS_BREAK_SOFT, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_TAB", GRAPHEME_IS_TAB, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_ELONGATION", GRAPHEME_IS_ELONGATION, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_PUNCTUATION", GRAPHEME_IS_PUNCTUATION, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_UNDERSCORE", GRAPHEME_IS_UNDERSCORE, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_CONNECTED", GRAPHEME_IS_CONNECTED, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_SAFE_TO_INSERT_TATWEEL", GRAPHEME_IS_SAFE_TO_INSERT_TATWEEL, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_EMBEDDED_OBJECT", GRAPHEME_IS_EMBEDDED_OBJECT, true);
	ClassDB::bind_integer_constant(get_class_static(), "GraphemeFlag", "GRAPHEME_IS_SOFT_HYPHEN", GRAPHEME_IS_SOFT_HYPHEN, true);

	BIND_ENUM_CONSTANT(HINTING_NONE);
	BIND_ENUM_CONSTANT(HINTING_LIGHT);
	BIND_ENUM_CONSTANT(HINTING_NORMAL);

	BIND_ENUM_CONSTANT(SUBPIXEL_POSITIONING_DISABLED);
	BIND_ENUM_CONSTANT(SUBPIXEL_POSITIONING_AUTO);
	BIND_ENUM_CONSTANT(SUBPIXEL_POSITIONING_ONE_HALF);
	BIND_ENUM_CONSTANT(SUBPIXEL_POSITIONING_ONE_QUARTER);
	BIND_ENUM_CONSTANT(SUBPIXEL_POSITIONING_ONE_HALF_MAX_SIZE);
	BIND_ENUM_CONSTANT(SUBPIXEL_POSITIONING_ONE_QUARTER_MAX_SIZE);

	BIND_ENUM_CONSTANT(FEATURE_SIMPLE_LAYOUT);
	BIND_ENUM_CONSTANT(FEATURE_BIDI_LAYOUT);
	BIND_ENUM_CONSTANT(FEATURE_VERTICAL_LAYOUT);
	BIND_ENUM_CONSTANT(FEATURE_SHAPING);
	BIND_ENUM_CONSTANT(FEATURE_KASHIDA_JUSTIFICATION);
	BIND_ENUM_CONSTANT(FEATURE_BREAK_ITERATORS);
	BIND_ENUM_CONSTANT(FEATURE_FONT_BITMAP);
	BIND_ENUM_CONSTANT(FEATURE_FONT_DYNAMIC);
	BIND_ENUM_CONSTANT(FEATURE_FONT_MSDF);
	BIND_ENUM_CONSTANT(FEATURE_FONT_SYSTEM);
	BIND_ENUM_CONSTANT(FEATURE_FONT_VARIABLE);
	BIND_ENUM_CONSTANT(FEATURE_CONTEXT_SENSITIVE_CASE_CONVERSION);
	BIND_ENUM_CONSTANT(FEATURE_USE_SUPPORT_DATA);
	BIND_ENUM_CONSTANT(FEATURE_UNICODE_IDENTIFIERS);
	BIND_ENUM_CONSTANT(FEATURE_UNICODE_SECURITY);

	BIND_ENUM_CONSTANT(CONTOUR_CURVE_TAG_ON);
	BIND_ENUM_CONSTANT(CONTOUR_CURVE_TAG_OFF_CONIC);
	BIND_ENUM_CONSTANT(CONTOUR_CURVE_TAG_OFF_CUBIC);

	BIND_ENUM_CONSTANT(SPACING_GLYPH);
	BIND_ENUM_CONSTANT(SPACING_SPACE);
	BIND_ENUM_CONSTANT(SPACING_TOP);
	BIND_ENUM_CONSTANT(SPACING_BOTTOM);
	BIND_ENUM_CONSTANT(SPACING_MAX);

	ClassDB::bind_integer_constant(get_class_static(), "FontStyle", "FONT_BOLD", FONT_BOLD, true);
	ClassDB::bind_integer_constant(get_class_static(), "FontStyle", "FONT_ITALIC", FONT_ITALIC, true);
	ClassDB::bind_integer_constant(get_class_static(), "FontStyle", "FONT_FIXED_WIDTH", FONT_FIXED_WIDTH, true);

	BIND_ENUM_CONSTANT(STRUCTURED_TEXT_DEFAULT);
	BIND_ENUM_CONSTANT(STRUCTURED_TEXT_URI);
	BIND_ENUM_CONSTANT(STRUCTURED_TEXT_FILE);
	BIND_ENUM_CONSTANT(STRUCTURED_TEXT_EMAIL);
	BIND_ENUM_CONSTANT(STRUCTURED_TEXT_LIST);
	BIND_ENUM_CONSTANT(STRUCTURED_TEXT_QNSCRIPT);
	BIND_ENUM_CONSTANT(STRUCTURED_TEXT_CUSTOM);

	BIND_ENUM_CONSTANT(FIXED_SIZE_SCALE_DISABLE);
	BIND_ENUM_CONSTANT(FIXED_SIZE_SCALE_INTEGER_ONLY);
	BIND_ENUM_CONSTANT(FIXED_SIZE_SCALE_ENABLED);
}

TextServer::TextServer() {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	if (settings) {
		// Declaring again when another server is built keeps any value the project already holds.
		settings->_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/default_font_antialiasing", PROPERTY_HINT_ENUM, "None,Grayscale,LCD Subpixel", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_RESTART_IF_CHANGED), 1, true);
		settings->_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/default_font_hinting", PROPERTY_HINT_ENUM, "None,Light,Normal", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_RESTART_IF_CHANGED), 1, true);
		settings->_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/default_font_subpixel_positioning", PROPERTY_HINT_ENUM, "Disabled,Auto,One Half of a Pixel,One Quarter of a Pixel", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_RESTART_IF_CHANGED), 1, true);
		settings->_GLOBAL_DEF("gui/theme/default_font_multichannel_signed_distance_field", false, true);
		settings->_GLOBAL_DEF("gui/theme/default_font_generate_mipmaps", false, true);
		settings->_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/lcd_subpixel_layout", PROPERTY_HINT_ENUM, "Disabled,Horizontal RGB,Horizontal BGR,Vertical RGB,Vertical BGR"), 1);
		settings->_GLOBAL_DEF("internationalization/locale/include_text_server_data", false, false, false, true);
		settings->_GLOBAL_DEF(PropertyInfo(Variant::INT, "internationalization/locale/line_breaking_strictness", PROPERTY_HINT_ENUM, "Auto,Loose,Normal,Strict"), 0, false, false, true);
	}
	// The diacritics table is filled with the text utilities that read it.
}

TextServer::~TextServer() {}

// Bodies of the replaceable operations. The layout algorithms (breaking, carets, hit tests,
// drawing, number and identifier utilities, structured text) are not written yet: until they
// are, these answer the neutral value of their result, which a caller treats as "nothing found".

bool TextServer::is_locale_using_support_data(const String &p_locale) const {
	(void)p_locale;
	return false;
}

int64_t TextServer::name_to_tag(const String &p_name) const {
	(void)p_name;
	return 0;
}

String TextServer::tag_to_name(int64_t p_tag) const {
	(void)p_tag;
	return String();
}

Dictionary TextServer::font_get_ot_name_strings(const RID &p_font_rid) const {
	(void)p_font_rid;
	return Dictionary();
}

void TextServer::font_clear_system_fallback_cache() {
}

double TextServer::font_get_global_oversampling() const {
	return 1.0;
}

void TextServer::font_set_global_oversampling(double p_oversampling) {
	(void)p_oversampling;
}

void TextServer::reference_oversampling_level(double p_oversampling) {
	(void)p_oversampling;
}

void TextServer::unreference_oversampling_level(double p_oversampling) {
	(void)p_oversampling;
}

Vector2 TextServer::get_hex_code_box_size(int64_t p_size, int64_t p_index) const {
	(void)p_size;
	(void)p_index;
	return Vector2();
}

void TextServer::draw_hex_code_box(const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color) const {
	(void)p_canvas;
	(void)p_size;
	(void)p_pos;
	(void)p_index;
	(void)p_color;
}

PackedInt32Array TextServer::shaped_text_get_line_breaks_adv(const RID &p_shaped, const PackedFloat32Array &p_width, int64_t p_start, bool p_once, BitField<LineBreakFlag> p_break_flags) const {
	(void)p_shaped;
	(void)p_width;
	(void)p_start;
	(void)p_once;
	(void)p_break_flags;
	return PackedInt32Array();
}

PackedInt32Array TextServer::shaped_text_get_line_breaks(const RID &p_shaped, double p_width, int64_t p_start, BitField<LineBreakFlag> p_break_flags) const {
	(void)p_shaped;
	(void)p_width;
	(void)p_start;
	(void)p_break_flags;
	return PackedInt32Array();
}

PackedInt32Array TextServer::shaped_text_get_word_breaks(const RID &p_shaped, BitField<GraphemeFlag> p_grapheme_flags, BitField<GraphemeFlag> p_skip_grapheme_flags) const {
	(void)p_shaped;
	(void)p_grapheme_flags;
	(void)p_skip_grapheme_flags;
	return PackedInt32Array();
}

TextServer::Direction TextServer::shaped_text_get_dominant_direction_in_range(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	(void)p_shaped;
	(void)p_start;
	(void)p_end;
	return DIRECTION_AUTO;
}

void TextServer::shaped_text_get_carets(const RID &p_shaped, int64_t p_position, CaretInfo *p_caret) const {
	(void)p_shaped;
	(void)p_position;
	(void)p_caret;
}

PackedVector2Array TextServer::shaped_text_get_selection(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	(void)p_shaped;
	(void)p_start;
	(void)p_end;
	return PackedVector2Array();
}

int64_t TextServer::shaped_text_hit_test_grapheme(const RID &p_shaped, double p_coord) const {
	(void)p_shaped;
	(void)p_coord;
	return -1;
}

int64_t TextServer::shaped_text_hit_test_position(const RID &p_shaped, double p_coord) const {
	(void)p_shaped;
	(void)p_coord;
	return 0;
}

Vector2 TextServer::shaped_text_get_grapheme_bounds(const RID &p_shaped, int64_t p_pos) const {
	(void)p_shaped;
	(void)p_pos;
	return Vector2();
}

int64_t TextServer::shaped_text_next_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	(void)p_shaped;
	return p_pos;
}

int64_t TextServer::shaped_text_prev_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	(void)p_shaped;
	return p_pos;
}

int64_t TextServer::shaped_text_next_character_pos(const RID &p_shaped, int64_t p_pos) const {
	(void)p_shaped;
	return p_pos;
}

int64_t TextServer::shaped_text_prev_character_pos(const RID &p_shaped, int64_t p_pos) const {
	(void)p_shaped;
	return p_pos;
}

int64_t TextServer::shaped_text_closest_character_pos(const RID &p_shaped, int64_t p_pos) const {
	(void)p_shaped;
	return p_pos;
}

void TextServer::shaped_text_draw(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, const Color &p_color, float p_oversampling) const {
	(void)p_shaped;
	(void)p_canvas;
	(void)p_pos;
	(void)p_clip_l;
	(void)p_clip_r;
	(void)p_color;
	(void)p_oversampling;
}

void TextServer::shaped_text_draw_outline(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, int64_t p_outline_size, const Color &p_color, float p_oversampling) const {
	(void)p_shaped;
	(void)p_canvas;
	(void)p_pos;
	(void)p_clip_l;
	(void)p_clip_r;
	(void)p_outline_size;
	(void)p_color;
	(void)p_oversampling;
}

String TextServer::format_number(const String &p_number, const String &p_language) const {
	(void)p_language;
	return p_number;
}

String TextServer::parse_number(const String &p_number, const String &p_language) const {
	(void)p_language;
	return p_number;
}

String TextServer::percent_sign(const String &p_language) const {
	(void)p_language;
	return "%";
}

PackedInt32Array TextServer::string_get_character_breaks(const String &p_string, const String &p_language) const {
	(void)p_string;
	(void)p_language;
	return PackedInt32Array();
}

int64_t TextServer::is_confusable(const String &p_string, const PackedStringArray &p_dict) const {
	(void)p_string;
	(void)p_dict;
	return -1;
}

bool TextServer::spoof_check(const String &p_string) const {
	(void)p_string;
	return false;
}

String TextServer::strip_diacritics(const String &p_string) const {
	return p_string;
}

bool TextServer::is_valid_identifier(const String &p_string) const {
	(void)p_string;
	return false;
}

bool TextServer::is_valid_letter(uint64_t p_unicode) const {
	(void)p_unicode;
	return false;
}

Array TextServer::parse_structured_text(StructuredTextParser p_parser_type, const Array &p_args, const String &p_text) const {
	(void)p_parser_type;
	(void)p_args;
	(void)p_text;
	return _typed_array(Variant::VECTOR3I);
}

void TextServer::cleanup() {
}

// TextServerExtension: forwarding of the hex code box, shaped text and string operations.
#include "servers/text/text_server_extension_forwarding.h"

Vector2 TextServerExtension::get_hex_code_box_size(int64_t p_size, int64_t p_index) const {
	Vector2 ret = Vector2();
	if (_forward(SLOT_GET_HEX_CODE_BOX_SIZE, &ret, p_size, p_index)) {
		return ret;
	}
	return TextServer::get_hex_code_box_size(p_size, p_index);
}

void TextServerExtension::draw_hex_code_box(const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color) const {
	if (_forward<void>(SLOT_DRAW_HEX_CODE_BOX, nullptr, p_canvas, p_size, p_pos, p_index, p_color)) {
		return;
	}
	TextServer::draw_hex_code_box(p_canvas, p_size, p_pos, p_index, p_color);
}

RID TextServerExtension::create_shaped_text(Direction p_direction, Orientation p_orientation) {
	RID ret = RID();
	if (_forward(SLOT_CREATE_SHAPED_TEXT, &ret, p_direction, p_orientation)) {
		return ret;
	}
	_report_missing(SLOT_CREATE_SHAPED_TEXT);
	return ret;
}

void TextServerExtension::shaped_text_clear(const RID &p_rid) {
	if (_forward<void>(SLOT_SHAPED_TEXT_CLEAR, nullptr, p_rid)) {
		return;
	}
	_report_missing(SLOT_SHAPED_TEXT_CLEAR);
}

RID TextServerExtension::shaped_text_duplicate(const RID &p_rid) {
	RID ret = RID();
	if (_forward(SLOT_SHAPED_TEXT_DUPLICATE, &ret, p_rid)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_DUPLICATE);
	return ret;
}

void TextServerExtension::shaped_text_set_direction(const RID &p_shaped, Direction p_direction) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_DIRECTION, nullptr, p_shaped, p_direction);
}

TextServer::Direction TextServerExtension::shaped_text_get_direction(const RID &p_shaped) const {
	Direction ret = Direction();
	_forward(SLOT_SHAPED_TEXT_GET_DIRECTION, &ret, p_shaped);
	return ret;
}

TextServer::Direction TextServerExtension::shaped_text_get_inferred_direction(const RID &p_shaped) const {
	Direction ret = DIRECTION_LTR;
	_forward(SLOT_SHAPED_TEXT_GET_INFERRED_DIRECTION, &ret, p_shaped);
	return ret;
}

void TextServerExtension::shaped_text_set_bidi_override(const RID &p_shaped, const Array &p_override) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_BIDI_OVERRIDE, nullptr, p_shaped, p_override);
}

void TextServerExtension::shaped_text_set_custom_punctuation(const RID &p_shaped, const String &p_punct) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_CUSTOM_PUNCTUATION, nullptr, p_shaped, p_punct);
}

String TextServerExtension::shaped_text_get_custom_punctuation(const RID &p_shaped) const {
	String ret = String();
	_forward(SLOT_SHAPED_TEXT_GET_CUSTOM_PUNCTUATION, &ret, p_shaped);
	return ret;
}

void TextServerExtension::shaped_text_set_custom_ellipsis(const RID &p_shaped, int64_t p_char) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_CUSTOM_ELLIPSIS, nullptr, p_shaped, p_char);
}

int64_t TextServerExtension::shaped_text_get_custom_ellipsis(const RID &p_shaped) const {
	int64_t ret = 0;
	_forward(SLOT_SHAPED_TEXT_GET_CUSTOM_ELLIPSIS, &ret, p_shaped);
	return ret;
}

void TextServerExtension::shaped_text_set_orientation(const RID &p_shaped, Orientation p_orientation) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_ORIENTATION, nullptr, p_shaped, p_orientation);
}

TextServer::Orientation TextServerExtension::shaped_text_get_orientation(const RID &p_shaped) const {
	Orientation ret = Orientation();
	_forward(SLOT_SHAPED_TEXT_GET_ORIENTATION, &ret, p_shaped);
	return ret;
}

void TextServerExtension::shaped_text_set_preserve_invalid(const RID &p_shaped, bool p_enabled) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_PRESERVE_INVALID, nullptr, p_shaped, p_enabled);
}

bool TextServerExtension::shaped_text_get_preserve_invalid(const RID &p_shaped) const {
	bool ret = false;
	_forward(SLOT_SHAPED_TEXT_GET_PRESERVE_INVALID, &ret, p_shaped);
	return ret;
}

void TextServerExtension::shaped_text_set_preserve_control(const RID &p_shaped, bool p_enabled) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_PRESERVE_CONTROL, nullptr, p_shaped, p_enabled);
}

bool TextServerExtension::shaped_text_get_preserve_control(const RID &p_shaped) const {
	bool ret = false;
	_forward(SLOT_SHAPED_TEXT_GET_PRESERVE_CONTROL, &ret, p_shaped);
	return ret;
}

void TextServerExtension::shaped_text_set_spacing(const RID &p_shaped, SpacingType p_spacing, int64_t p_value) {
	_forward<void>(SLOT_SHAPED_TEXT_SET_SPACING, nullptr, p_shaped, p_spacing, p_value);
}

int64_t TextServerExtension::shaped_text_get_spacing(const RID &p_shaped, SpacingType p_spacing) const {
	int64_t ret = 0;
	_forward(SLOT_SHAPED_TEXT_GET_SPACING, &ret, p_shaped, p_spacing);
	return ret;
}

bool TextServerExtension::shaped_text_add_string(const RID &p_shaped, const String &p_text, const Array &p_fonts, int64_t p_size, const Dictionary &p_opentype_features, const String &p_language, const Variant &p_meta) {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_ADD_STRING, &ret, p_shaped, p_text, p_fonts, p_size, p_opentype_features, p_language, p_meta)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_ADD_STRING);
	return ret;
}

bool TextServerExtension::shaped_text_add_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, int64_t p_length, double p_baseline) {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_ADD_OBJECT, &ret, p_shaped, p_key, p_size, p_inline_align, p_length, p_baseline)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_ADD_OBJECT);
	return ret;
}

bool TextServerExtension::shaped_text_resize_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, double p_baseline) {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_RESIZE_OBJECT, &ret, p_shaped, p_key, p_size, p_inline_align, p_baseline)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_RESIZE_OBJECT);
	return ret;
}

bool TextServerExtension::shaped_text_has_object(const RID &p_shaped, const Variant &p_key) const {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_HAS_OBJECT, &ret, p_shaped, p_key)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_HAS_OBJECT);
	return ret;
}

String TextServerExtension::shaped_get_text(const RID &p_shaped) const {
	String ret = String();
	if (_forward(SLOT_SHAPED_GET_TEXT, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_GET_TEXT);
	return ret;
}

int64_t TextServerExtension::shaped_get_span_count(const RID &p_shaped) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_GET_SPAN_COUNT, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_GET_SPAN_COUNT);
	return ret;
}

Variant TextServerExtension::shaped_get_span_meta(const RID &p_shaped, int64_t p_index) const {
	Variant ret = Variant();
	if (_forward(SLOT_SHAPED_GET_SPAN_META, &ret, p_shaped, p_index)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_GET_SPAN_META);
	return ret;
}

Variant TextServerExtension::shaped_get_span_embedded_object(const RID &p_shaped, int64_t p_index) const {
	Variant ret = Variant();
	if (_forward(SLOT_SHAPED_GET_SPAN_EMBEDDED_OBJECT, &ret, p_shaped, p_index)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_GET_SPAN_EMBEDDED_OBJECT);
	return ret;
}

String TextServerExtension::shaped_get_span_text(const RID &p_shaped, int64_t p_index) const {
	String ret = String();
	if (_forward(SLOT_SHAPED_GET_SPAN_TEXT, &ret, p_shaped, p_index)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_GET_SPAN_TEXT);
	return ret;
}

Variant TextServerExtension::shaped_get_span_object(const RID &p_shaped, int64_t p_index) const {
	Variant ret = Variant(false);
	if (_forward(SLOT_SHAPED_GET_SPAN_OBJECT, &ret, p_shaped, p_index)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_GET_SPAN_OBJECT);
	return ret;
}

void TextServerExtension::shaped_set_span_update_font(const RID &p_shaped, int64_t p_index, const Array &p_fonts, int64_t p_size, const Dictionary &p_opentype_features) {
	if (_forward<void>(SLOT_SHAPED_SET_SPAN_UPDATE_FONT, nullptr, p_shaped, p_index, p_fonts, p_size, p_opentype_features)) {
		return;
	}
	_report_missing(SLOT_SHAPED_SET_SPAN_UPDATE_FONT);
}

int64_t TextServerExtension::shaped_get_run_count(const RID &p_shaped) const {
	int64_t ret = 0;
	_forward(SLOT_SHAPED_GET_RUN_COUNT, &ret, p_shaped);
	return ret;
}

String TextServerExtension::shaped_get_run_text(const RID &p_shaped, int64_t p_index) const {
	String ret = String();
	_forward(SLOT_SHAPED_GET_RUN_TEXT, &ret, p_shaped, p_index);
	return ret;
}

Vector2i TextServerExtension::shaped_get_run_range(const RID &p_shaped, int64_t p_index) const {
	Vector2i ret = Vector2i();
	_forward(SLOT_SHAPED_GET_RUN_RANGE, &ret, p_shaped, p_index);
	return ret;
}

Vector2i TextServerExtension::shaped_get_run_glyph_range(const RID &p_shaped, int64_t p_index) const {
	Vector2i ret = Vector2i();
	_forward(SLOT_SHAPED_GET_RUN_GLYPH_RANGE, &ret, p_shaped, p_index);
	return ret;
}

RID TextServerExtension::shaped_get_run_font_rid(const RID &p_shaped, int64_t p_index) const {
	RID ret = RID();
	_forward(SLOT_SHAPED_GET_RUN_FONT_RID, &ret, p_shaped, p_index);
	return ret;
}

int32_t TextServerExtension::shaped_get_run_font_size(const RID &p_shaped, int64_t p_index) const {
	int32_t ret = 0;
	_forward(SLOT_SHAPED_GET_RUN_FONT_SIZE, &ret, p_shaped, p_index);
	return ret;
}

String TextServerExtension::shaped_get_run_language(const RID &p_shaped, int64_t p_index) const {
	String ret = String();
	_forward(SLOT_SHAPED_GET_RUN_LANGUAGE, &ret, p_shaped, p_index);
	return ret;
}

TextServer::Direction TextServerExtension::shaped_get_run_direction(const RID &p_shaped, int64_t p_index) const {
	Direction ret = DIRECTION_LTR;
	_forward(SLOT_SHAPED_GET_RUN_DIRECTION, &ret, p_shaped, p_index);
	return ret;
}

Variant TextServerExtension::shaped_get_run_object(const RID &p_shaped, int64_t p_index) const {
	Variant ret = Variant();
	_forward(SLOT_SHAPED_GET_RUN_OBJECT, &ret, p_shaped, p_index);
	return ret;
}

RID TextServerExtension::shaped_text_substr(const RID &p_shaped, int64_t p_start, int64_t p_length) const {
	RID ret = RID();
	if (_forward(SLOT_SHAPED_TEXT_SUBSTR, &ret, p_shaped, p_start, p_length)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_SUBSTR);
	return ret;
}

RID TextServerExtension::shaped_text_get_parent(const RID &p_shaped) const {
	RID ret = RID();
	if (_forward(SLOT_SHAPED_TEXT_GET_PARENT, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_PARENT);
	return ret;
}

double TextServerExtension::shaped_text_fit_to_width(const RID &p_shaped, double p_width, BitField<JustificationFlag> p_justification_flags) {
	double ret = 0.0;
	_forward(SLOT_SHAPED_TEXT_FIT_TO_WIDTH, &ret, p_shaped, p_width, p_justification_flags);
	return ret;
}

double TextServerExtension::shaped_text_tab_align(const RID &p_shaped, const PackedFloat32Array &p_tab_stops) {
	double ret = 0.0;
	_forward(SLOT_SHAPED_TEXT_TAB_ALIGN, &ret, p_shaped, p_tab_stops);
	return ret;
}

bool TextServerExtension::shaped_text_shape(const RID &p_shaped) {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_SHAPE, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_SHAPE);
	return ret;
}

bool TextServerExtension::shaped_text_update_breaks(const RID &p_shaped) {
	bool ret = false;
	_forward(SLOT_SHAPED_TEXT_UPDATE_BREAKS, &ret, p_shaped);
	return ret;
}

bool TextServerExtension::shaped_text_update_justification_ops(const RID &p_shaped) {
	bool ret = false;
	_forward(SLOT_SHAPED_TEXT_UPDATE_JUSTIFICATION_OPS, &ret, p_shaped);
	return ret;
}

bool TextServerExtension::shaped_text_is_ready(const RID &p_shaped) const {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_IS_READY, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_IS_READY);
	return ret;
}

const Glyph * TextServerExtension::shaped_text_get_glyphs(const RID &p_shaped) const {
	const Glyph * ret = nullptr;
	if (_forward(SLOT_SHAPED_TEXT_GET_GLYPHS, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_GLYPHS);
	return ret;
}

const Glyph * TextServerExtension::shaped_text_sort_logical(const RID &p_shaped) {
	const Glyph * ret = nullptr;
	if (_forward(SLOT_SHAPED_TEXT_SORT_LOGICAL, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_SORT_LOGICAL);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_glyph_count(const RID &p_shaped) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_GET_GLYPH_COUNT, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_GLYPH_COUNT);
	return ret;
}

Vector2i TextServerExtension::shaped_text_get_range(const RID &p_shaped) const {
	Vector2i ret = Vector2i();
	if (_forward(SLOT_SHAPED_TEXT_GET_RANGE, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_RANGE);
	return ret;
}

PackedInt32Array TextServerExtension::shaped_text_get_line_breaks_adv(const RID &p_shaped, const PackedFloat32Array &p_width, int64_t p_start, bool p_once, BitField<LineBreakFlag> p_break_flags) const {
	PackedInt32Array ret = PackedInt32Array();
	if (_forward(SLOT_SHAPED_TEXT_GET_LINE_BREAKS_ADV, &ret, p_shaped, p_width, p_start, p_once, p_break_flags)) {
		return ret;
	}
	return TextServer::shaped_text_get_line_breaks_adv(p_shaped, p_width, p_start, p_once, p_break_flags);
}

PackedInt32Array TextServerExtension::shaped_text_get_line_breaks(const RID &p_shaped, double p_width, int64_t p_start, BitField<LineBreakFlag> p_break_flags) const {
	PackedInt32Array ret = PackedInt32Array();
	if (_forward(SLOT_SHAPED_TEXT_GET_LINE_BREAKS, &ret, p_shaped, p_width, p_start, p_break_flags)) {
		return ret;
	}
	return TextServer::shaped_text_get_line_breaks(p_shaped, p_width, p_start, p_break_flags);
}

PackedInt32Array TextServerExtension::shaped_text_get_word_breaks(const RID &p_shaped, BitField<GraphemeFlag> p_grapheme_flags, BitField<GraphemeFlag> p_skip_grapheme_flags) const {
	PackedInt32Array ret = PackedInt32Array();
	if (_forward(SLOT_SHAPED_TEXT_GET_WORD_BREAKS, &ret, p_shaped, p_grapheme_flags, p_skip_grapheme_flags)) {
		return ret;
	}
	return TextServer::shaped_text_get_word_breaks(p_shaped, p_grapheme_flags, p_skip_grapheme_flags);
}

int64_t TextServerExtension::shaped_text_get_trim_pos(const RID &p_shaped) const {
	int64_t ret = -1;
	if (_forward(SLOT_SHAPED_TEXT_GET_TRIM_POS, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_TRIM_POS);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_ellipsis_pos(const RID &p_shaped) const {
	int64_t ret = -1;
	if (_forward(SLOT_SHAPED_TEXT_GET_ELLIPSIS_POS, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_ELLIPSIS_POS);
	return ret;
}

const Glyph * TextServerExtension::shaped_text_get_ellipsis_glyphs(const RID &p_shaped) const {
	const Glyph * ret = nullptr;
	if (_forward(SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPHS, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPHS);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_ellipsis_glyph_count(const RID &p_shaped) const {
	int64_t ret = -1;
	if (_forward(SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPH_COUNT, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPH_COUNT);
	return ret;
}

void TextServerExtension::shaped_text_overrun_trim_to_width(const RID &p_shaped, double p_width, BitField<TextOverrunFlag> p_trim_flags) {
	_forward<void>(SLOT_SHAPED_TEXT_OVERRUN_TRIM_TO_WIDTH, nullptr, p_shaped, p_width, p_trim_flags);
}

Array TextServerExtension::shaped_text_get_objects(const RID &p_shaped) const {
	Array ret = Array();
	if (_forward(SLOT_SHAPED_TEXT_GET_OBJECTS, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_OBJECTS);
	return ret;
}

Rect2 TextServerExtension::shaped_text_get_object_rect(const RID &p_shaped, const Variant &p_key) const {
	Rect2 ret = Rect2();
	if (_forward(SLOT_SHAPED_TEXT_GET_OBJECT_RECT, &ret, p_shaped, p_key)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_OBJECT_RECT);
	return ret;
}

Vector2i TextServerExtension::shaped_text_get_object_range(const RID &p_shaped, const Variant &p_key) const {
	Vector2i ret = Vector2i();
	if (_forward(SLOT_SHAPED_TEXT_GET_OBJECT_RANGE, &ret, p_shaped, p_key)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_OBJECT_RANGE);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_object_glyph(const RID &p_shaped, const Variant &p_key) const {
	int64_t ret = -1;
	if (_forward(SLOT_SHAPED_TEXT_GET_OBJECT_GLYPH, &ret, p_shaped, p_key)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_OBJECT_GLYPH);
	return ret;
}

Size2 TextServerExtension::shaped_text_get_size(const RID &p_shaped) const {
	Size2 ret = Size2();
	if (_forward(SLOT_SHAPED_TEXT_GET_SIZE, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_SIZE);
	return ret;
}

double TextServerExtension::shaped_text_get_ascent(const RID &p_shaped) const {
	double ret = 0.0;
	if (_forward(SLOT_SHAPED_TEXT_GET_ASCENT, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_ASCENT);
	return ret;
}

double TextServerExtension::shaped_text_get_descent(const RID &p_shaped) const {
	double ret = 0.0;
	if (_forward(SLOT_SHAPED_TEXT_GET_DESCENT, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_DESCENT);
	return ret;
}

double TextServerExtension::shaped_text_get_width(const RID &p_shaped) const {
	double ret = 0.0;
	if (_forward(SLOT_SHAPED_TEXT_GET_WIDTH, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_WIDTH);
	return ret;
}

double TextServerExtension::shaped_text_get_underline_position(const RID &p_shaped) const {
	double ret = 0.0;
	if (_forward(SLOT_SHAPED_TEXT_GET_UNDERLINE_POSITION, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_UNDERLINE_POSITION);
	return ret;
}

double TextServerExtension::shaped_text_get_underline_thickness(const RID &p_shaped) const {
	double ret = 0.0;
	if (_forward(SLOT_SHAPED_TEXT_GET_UNDERLINE_THICKNESS, &ret, p_shaped)) {
		return ret;
	}
	_report_missing(SLOT_SHAPED_TEXT_GET_UNDERLINE_THICKNESS);
	return ret;
}

TextServer::Direction TextServerExtension::shaped_text_get_dominant_direction_in_range(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	Direction ret = DIRECTION_AUTO;
	if (_forward(SLOT_SHAPED_TEXT_GET_DOMINANT_DIRECTION_IN_RANGE, &ret, p_shaped, p_start, p_end)) {
		return ret;
	}
	return TextServer::shaped_text_get_dominant_direction_in_range(p_shaped, p_start, p_end);
}

void TextServerExtension::shaped_text_get_carets(const RID &p_shaped, int64_t p_position, CaretInfo *p_caret) const {
	if (_forward<void>(SLOT_SHAPED_TEXT_GET_CARETS, nullptr, p_shaped, p_position, p_caret)) {
		return;
	}
	TextServer::shaped_text_get_carets(p_shaped, p_position, p_caret);
}

PackedVector2Array TextServerExtension::shaped_text_get_selection(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	PackedVector2Array ret = PackedVector2Array();
	if (_forward(SLOT_SHAPED_TEXT_GET_SELECTION, &ret, p_shaped, p_start, p_end)) {
		return ret;
	}
	return TextServer::shaped_text_get_selection(p_shaped, p_start, p_end);
}

int64_t TextServerExtension::shaped_text_hit_test_grapheme(const RID &p_shaped, double p_coord) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_HIT_TEST_GRAPHEME, &ret, p_shaped, p_coord)) {
		return ret;
	}
	return TextServer::shaped_text_hit_test_grapheme(p_shaped, p_coord);
}

int64_t TextServerExtension::shaped_text_hit_test_position(const RID &p_shaped, double p_coord) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_HIT_TEST_POSITION, &ret, p_shaped, p_coord)) {
		return ret;
	}
	return TextServer::shaped_text_hit_test_position(p_shaped, p_coord);
}

Vector2 TextServerExtension::shaped_text_get_grapheme_bounds(const RID &p_shaped, int64_t p_pos) const {
	Vector2 ret = Vector2();
	if (_forward(SLOT_SHAPED_TEXT_GET_GRAPHEME_BOUNDS, &ret, p_shaped, p_pos)) {
		return ret;
	}
	return TextServer::shaped_text_get_grapheme_bounds(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_next_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_NEXT_GRAPHEME_POS, &ret, p_shaped, p_pos)) {
		return ret;
	}
	return TextServer::shaped_text_next_grapheme_pos(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_prev_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_PREV_GRAPHEME_POS, &ret, p_shaped, p_pos)) {
		return ret;
	}
	return TextServer::shaped_text_prev_grapheme_pos(p_shaped, p_pos);
}

PackedInt32Array TextServerExtension::shaped_text_get_character_breaks(const RID &p_shaped) const {
	PackedInt32Array ret = PackedInt32Array();
	_forward(SLOT_SHAPED_TEXT_GET_CHARACTER_BREAKS, &ret, p_shaped);
	return ret;
}

int64_t TextServerExtension::shaped_text_next_character_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_NEXT_CHARACTER_POS, &ret, p_shaped, p_pos)) {
		return ret;
	}
	return TextServer::shaped_text_next_character_pos(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_prev_character_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_PREV_CHARACTER_POS, &ret, p_shaped, p_pos)) {
		return ret;
	}
	return TextServer::shaped_text_prev_character_pos(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_closest_character_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_CLOSEST_CHARACTER_POS, &ret, p_shaped, p_pos)) {
		return ret;
	}
	return TextServer::shaped_text_closest_character_pos(p_shaped, p_pos);
}

String TextServerExtension::format_number(const String &p_number, const String &p_language) const {
	String ret = String();
	if (_forward(SLOT_FORMAT_NUMBER, &ret, p_number, p_language)) {
		return ret;
	}
	return TextServer::format_number(p_number, p_language);
}

String TextServerExtension::parse_number(const String &p_number, const String &p_language) const {
	String ret = String();
	if (_forward(SLOT_PARSE_NUMBER, &ret, p_number, p_language)) {
		return ret;
	}
	return TextServer::parse_number(p_number, p_language);
}

String TextServerExtension::percent_sign(const String &p_language) const {
	String ret = String();
	if (_forward(SLOT_PERCENT_SIGN, &ret, p_language)) {
		return ret;
	}
	return TextServer::percent_sign(p_language);
}

PackedInt32Array TextServerExtension::string_get_word_breaks(const String &p_string, const String &p_language, int64_t p_chars_per_line) const {
	PackedInt32Array ret = PackedInt32Array();
	_forward(SLOT_STRING_GET_WORD_BREAKS, &ret, p_string, p_language, p_chars_per_line);
	return ret;
}

PackedInt32Array TextServerExtension::string_get_character_breaks(const String &p_string, const String &p_language) const {
	PackedInt32Array ret = PackedInt32Array();
	if (_forward(SLOT_STRING_GET_CHARACTER_BREAKS, &ret, p_string, p_language)) {
		return ret;
	}
	return TextServer::string_get_character_breaks(p_string, p_language);
}

int64_t TextServerExtension::is_confusable(const String &p_string, const PackedStringArray &p_dict) const {
	int64_t ret = 0;
	if (_forward(SLOT_IS_CONFUSABLE, &ret, p_string, p_dict)) {
		return ret;
	}
	return TextServer::is_confusable(p_string, p_dict);
}

bool TextServerExtension::spoof_check(const String &p_string) const {
	bool ret = false;
	if (_forward(SLOT_SPOOF_CHECK, &ret, p_string)) {
		return ret;
	}
	return TextServer::spoof_check(p_string);
}

String TextServerExtension::strip_diacritics(const String &p_string) const {
	String ret = String();
	if (_forward(SLOT_STRIP_DIACRITICS, &ret, p_string)) {
		return ret;
	}
	return TextServer::strip_diacritics(p_string);
}

bool TextServerExtension::is_valid_identifier(const String &p_string) const {
	bool ret = false;
	if (_forward(SLOT_IS_VALID_IDENTIFIER, &ret, p_string)) {
		return ret;
	}
	return TextServer::is_valid_identifier(p_string);
}

bool TextServerExtension::is_valid_letter(uint64_t p_unicode) const {
	bool ret = false;
	if (_forward(SLOT_IS_VALID_LETTER, &ret, p_unicode)) {
		return ret;
	}
	return TextServer::is_valid_letter(p_unicode);
}

String TextServerExtension::string_to_upper(const String &p_string, const String &p_language) const {
	String ret = p_string;
	_forward(SLOT_STRING_TO_UPPER, &ret, p_string, p_language);
	return ret;
}

String TextServerExtension::string_to_lower(const String &p_string, const String &p_language) const {
	String ret = p_string;
	_forward(SLOT_STRING_TO_LOWER, &ret, p_string, p_language);
	return ret;
}

String TextServerExtension::string_to_title(const String &p_string, const String &p_language) const {
	String ret = p_string;
	_forward(SLOT_STRING_TO_TITLE, &ret, p_string, p_language);
	return ret;
}

Array TextServerExtension::parse_structured_text(StructuredTextParser p_parser_type, const Array &p_args, const String &p_text) const {
	Array ret = Array();
	if (_forward(SLOT_PARSE_STRUCTURED_TEXT, &ret, p_parser_type, p_args, p_text)) {
		return ret;
	}
	return TextServer::parse_structured_text(p_parser_type, p_args, p_text);
}

void TextServerExtension::cleanup() {
	if (_forward<void>(SLOT_CLEANUP, nullptr)) {
		return;
	}
	TextServer::cleanup();
}

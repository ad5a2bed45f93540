// TextServerDummy: empty answers to the operations every text server must supply.
#include "servers/text/text_server_dummy.h"

#include "core/io/image.h"

Array TextServerDummy::font_get_size_cache_info(const RID &p_font_rid) const {
	(void)p_font_rid;
	return _typed_array(Variant::DICTIONARY);
}

bool TextServerDummy::has_feature(Feature p_feature) const {
	(void)p_feature;
	return false;
}

String TextServerDummy::get_name() const {
	return "Dummy";
}

int64_t TextServerDummy::get_features() const {
	return 0;
}

void TextServerDummy::free_rid(const RID &p_rid) {
	(void)p_rid;
}

bool TextServerDummy::has(const RID &p_rid) {
	(void)p_rid;
	return false;
}

RID TextServerDummy::create_font() {
	return RID();
}

void TextServerDummy::font_set_fixed_size(const RID &p_font_rid, int64_t p_fixed_size) {
	(void)p_font_rid;
	(void)p_fixed_size;
}

int64_t TextServerDummy::font_get_fixed_size(const RID &p_font_rid) const {
	(void)p_font_rid;
	return 0;
}

void TextServerDummy::font_set_fixed_size_scale_mode(const RID &p_font_rid, FixedSizeScaleMode p_fixed_size_scale_mode) {
	(void)p_font_rid;
	(void)p_fixed_size_scale_mode;
}

TextServer::FixedSizeScaleMode TextServerDummy::font_get_fixed_size_scale_mode(const RID &p_font_rid) const {
	(void)p_font_rid;
	return TextServer::FixedSizeScaleMode(0);
}

Array TextServerDummy::font_get_size_cache_list(const RID &p_font_rid) const {
	(void)p_font_rid;
	return _typed_array(Variant::VECTOR2I);
}

void TextServerDummy::font_clear_size_cache(const RID &p_font_rid) {
	(void)p_font_rid;
}

void TextServerDummy::font_remove_size_cache(const RID &p_font_rid, const Vector2i &p_size) {
	(void)p_font_rid;
	(void)p_size;
}

void TextServerDummy::font_set_ascent(const RID &p_font_rid, int64_t p_size, double p_ascent) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_ascent;
}

double TextServerDummy::font_get_ascent(const RID &p_font_rid, int64_t p_size) const {
	(void)p_font_rid;
	(void)p_size;
	return 0.0;
}

void TextServerDummy::font_set_descent(const RID &p_font_rid, int64_t p_size, double p_descent) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_descent;
}

double TextServerDummy::font_get_descent(const RID &p_font_rid, int64_t p_size) const {
	(void)p_font_rid;
	(void)p_size;
	return 0.0;
}

void TextServerDummy::font_set_underline_position(const RID &p_font_rid, int64_t p_size, double p_underline_position) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_underline_position;
}

double TextServerDummy::font_get_underline_position(const RID &p_font_rid, int64_t p_size) const {
	(void)p_font_rid;
	(void)p_size;
	return 0.0;
}

void TextServerDummy::font_set_underline_thickness(const RID &p_font_rid, int64_t p_size, double p_underline_thickness) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_underline_thickness;
}

double TextServerDummy::font_get_underline_thickness(const RID &p_font_rid, int64_t p_size) const {
	(void)p_font_rid;
	(void)p_size;
	return 0.0;
}

void TextServerDummy::font_set_scale(const RID &p_font_rid, int64_t p_size, double p_scale) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_scale;
}

double TextServerDummy::font_get_scale(const RID &p_font_rid, int64_t p_size) const {
	(void)p_font_rid;
	(void)p_size;
	return 0.0;
}

int64_t TextServerDummy::font_get_texture_count(const RID &p_font_rid, const Vector2i &p_size) const {
	(void)p_font_rid;
	(void)p_size;
	return 0;
}

void TextServerDummy::font_clear_textures(const RID &p_font_rid, const Vector2i &p_size) {
	(void)p_font_rid;
	(void)p_size;
}

void TextServerDummy::font_remove_texture(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_texture_index;
}

void TextServerDummy::font_set_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const Ref<Image> &p_image) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_texture_index;
	(void)p_image;
}

Ref<Image> TextServerDummy::font_get_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_texture_index;
	return Ref<Image>();
}

PackedInt32Array TextServerDummy::font_get_glyph_list(const RID &p_font_rid, const Vector2i &p_size) const {
	(void)p_font_rid;
	(void)p_size;
	return PackedInt32Array();
}

void TextServerDummy::font_clear_glyphs(const RID &p_font_rid, const Vector2i &p_size) {
	(void)p_font_rid;
	(void)p_size;
}

void TextServerDummy::font_remove_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
}

Vector2 TextServerDummy::font_get_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	return Vector2();
}

void TextServerDummy::font_set_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph, const Vector2 &p_advance) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	(void)p_advance;
}

Vector2 TextServerDummy::font_get_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	return Vector2();
}

void TextServerDummy::font_set_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_offset) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	(void)p_offset;
}

Vector2 TextServerDummy::font_get_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	return Vector2();
}

void TextServerDummy::font_set_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_gl_size) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	(void)p_gl_size;
}

Rect2 TextServerDummy::font_get_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	return Rect2();
}

void TextServerDummy::font_set_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Rect2 &p_uv_rect) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	(void)p_uv_rect;
}

int64_t TextServerDummy::font_get_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	return 0;
}

void TextServerDummy::font_set_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, int64_t p_texture_idx) {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	(void)p_texture_idx;
}

RID TextServerDummy::font_get_glyph_texture_rid(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	return RID();
}

Vector2 TextServerDummy::font_get_glyph_texture_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph;
	return Vector2();
}

int64_t TextServerDummy::font_get_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_char, int64_t p_variation_selector) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_char;
	(void)p_variation_selector;
	return 0;
}

int64_t TextServerDummy::font_get_char_from_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_glyph_index) const {
	(void)p_font_rid;
	(void)p_size;
	(void)p_glyph_index;
	return 0;
}

bool TextServerDummy::font_has_char(const RID &p_font_rid, int64_t p_char) const {
	(void)p_font_rid;
	(void)p_char;
	return false;
}

String TextServerDummy::font_get_supported_chars(const RID &p_font_rid) const {
	(void)p_font_rid;
	return String();
}

PackedInt32Array TextServerDummy::font_get_supported_glyphs(const RID &p_font_rid) const {
	(void)p_font_rid;
	return PackedInt32Array();
}

void TextServerDummy::font_draw_glyph(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const {
	(void)p_font_rid;
	(void)p_canvas;
	(void)p_size;
	(void)p_pos;
	(void)p_index;
	(void)p_color;
	(void)p_oversampling;
}

void TextServerDummy::font_draw_glyph_outline(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, int64_t p_outline_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const {
	(void)p_font_rid;
	(void)p_canvas;
	(void)p_size;
	(void)p_outline_size;
	(void)p_pos;
	(void)p_index;
	(void)p_color;
	(void)p_oversampling;
}

RID TextServerDummy::create_shaped_text(Direction p_direction, Orientation p_orientation) {
	(void)p_direction;
	(void)p_orientation;
	return RID();
}

void TextServerDummy::shaped_text_clear(const RID &p_rid) {
	(void)p_rid;
}

RID TextServerDummy::shaped_text_duplicate(const RID &p_rid) {
	(void)p_rid;
	return RID();
}

bool TextServerDummy::shaped_text_add_string(const RID &p_shaped, const String &p_text, const Array &p_fonts, int64_t p_size, const Dictionary &p_opentype_features, const String &p_language, const Variant &p_meta) {
	(void)p_shaped;
	(void)p_text;
	(void)p_fonts;
	(void)p_size;
	(void)p_opentype_features;
	(void)p_language;
	(void)p_meta;
	return false;
}

bool TextServerDummy::shaped_text_add_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, int64_t p_length, double p_baseline) {
	(void)p_shaped;
	(void)p_key;
	(void)p_size;
	(void)p_inline_align;
	(void)p_length;
	(void)p_baseline;
	return false;
}

bool TextServerDummy::shaped_text_resize_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, double p_baseline) {
	(void)p_shaped;
	(void)p_key;
	(void)p_size;
	(void)p_inline_align;
	(void)p_baseline;
	return false;
}

bool TextServerDummy::shaped_text_has_object(const RID &p_shaped, const Variant &p_key) const {
	(void)p_shaped;
	(void)p_key;
	return false;
}

String TextServerDummy::shaped_get_text(const RID &p_shaped) const {
	(void)p_shaped;
	return String();
}

int64_t TextServerDummy::shaped_get_span_count(const RID &p_shaped) const {
	(void)p_shaped;
	return 0;
}

Variant TextServerDummy::shaped_get_span_meta(const RID &p_shaped, int64_t p_index) const {
	(void)p_shaped;
	(void)p_index;
	return Variant();
}

Variant TextServerDummy::shaped_get_span_embedded_object(const RID &p_shaped, int64_t p_index) const {
	(void)p_shaped;
	(void)p_index;
	return Variant();
}

String TextServerDummy::shaped_get_span_text(const RID &p_shaped, int64_t p_index) const {
	(void)p_shaped;
	(void)p_index;
	return String();
}

Variant TextServerDummy::shaped_get_span_object(const RID &p_shaped, int64_t p_index) const {
	(void)p_shaped;
	(void)p_index;
	return Variant();
}

void TextServerDummy::shaped_set_span_update_font(const RID &p_shaped, int64_t p_index, const Array &p_fonts, int64_t p_size, const Dictionary &p_opentype_features) {
	(void)p_shaped;
	(void)p_index;
	(void)p_fonts;
	(void)p_size;
	(void)p_opentype_features;
}

RID TextServerDummy::shaped_text_substr(const RID &p_shaped, int64_t p_start, int64_t p_length) const {
	(void)p_shaped;
	(void)p_start;
	(void)p_length;
	return RID();
}

RID TextServerDummy::shaped_text_get_parent(const RID &p_shaped) const {
	(void)p_shaped;
	return RID();
}

bool TextServerDummy::shaped_text_shape(const RID &p_shaped) {
	(void)p_shaped;
	return false;
}

bool TextServerDummy::shaped_text_is_ready(const RID &p_shaped) const {
	(void)p_shaped;
	return false;
}

const Glyph * TextServerDummy::shaped_text_get_glyphs(const RID &p_shaped) const {
	(void)p_shaped;
	return nullptr;
}

const Glyph * TextServerDummy::shaped_text_sort_logical(const RID &p_shaped) {
	(void)p_shaped;
	return nullptr;
}

int64_t TextServerDummy::shaped_text_get_glyph_count(const RID &p_shaped) const {
	(void)p_shaped;
	return 0;
}

Vector2i TextServerDummy::shaped_text_get_range(const RID &p_shaped) const {
	(void)p_shaped;
	return Vector2i();
}

int64_t TextServerDummy::shaped_text_get_trim_pos(const RID &p_shaped) const {
	(void)p_shaped;
	return -1;
}

int64_t TextServerDummy::shaped_text_get_ellipsis_pos(const RID &p_shaped) const {
	(void)p_shaped;
	return -1;
}

const Glyph * TextServerDummy::shaped_text_get_ellipsis_glyphs(const RID &p_shaped) const {
	(void)p_shaped;
	return nullptr;
}

int64_t TextServerDummy::shaped_text_get_ellipsis_glyph_count(const RID &p_shaped) const {
	(void)p_shaped;
	return -1;
}

Array TextServerDummy::shaped_text_get_objects(const RID &p_shaped) const {
	(void)p_shaped;
	return Array();
}

Rect2 TextServerDummy::shaped_text_get_object_rect(const RID &p_shaped, const Variant &p_key) const {
	(void)p_shaped;
	(void)p_key;
	return Rect2();
}

Vector2i TextServerDummy::shaped_text_get_object_range(const RID &p_shaped, const Variant &p_key) const {
	(void)p_shaped;
	(void)p_key;
	return Vector2i();
}

int64_t TextServerDummy::shaped_text_get_object_glyph(const RID &p_shaped, const Variant &p_key) const {
	(void)p_shaped;
	(void)p_key;
	return -1;
}

Size2 TextServerDummy::shaped_text_get_size(const RID &p_shaped) const {
	(void)p_shaped;
	return Size2();
}

double TextServerDummy::shaped_text_get_ascent(const RID &p_shaped) const {
	(void)p_shaped;
	return 0.0;
}

double TextServerDummy::shaped_text_get_descent(const RID &p_shaped) const {
	(void)p_shaped;
	return 0.0;
}

double TextServerDummy::shaped_text_get_width(const RID &p_shaped) const {
	(void)p_shaped;
	return 0.0;
}

double TextServerDummy::shaped_text_get_underline_position(const RID &p_shaped) const {
	(void)p_shaped;
	return 0.0;
}

double TextServerDummy::shaped_text_get_underline_thickness(const RID &p_shaped) const {
	(void)p_shaped;
	return 0.0;
}

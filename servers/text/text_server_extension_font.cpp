// TextServerExtension: forwarding of the general and font operations.
#include "servers/text/text_server_extension_forwarding.h"

bool TextServerExtension::has_feature(Feature p_feature) const {
	bool ret = false;
	if (_forward(SLOT_HAS_FEATURE, &ret, p_feature)) {
		return ret;
	}
	_report_missing(SLOT_HAS_FEATURE);
	return ret;
}

String TextServerExtension::get_name() const {
	String ret = "Unknown";
	if (_forward(SLOT_GET_NAME, &ret)) {
		return ret;
	}
	_report_missing(SLOT_GET_NAME);
	return ret;
}

int64_t TextServerExtension::get_features() const {
	int64_t ret = 0;
	if (_forward(SLOT_GET_FEATURES, &ret)) {
		return ret;
	}
	_report_missing(SLOT_GET_FEATURES);
	return ret;
}

void TextServerExtension::free_rid(const RID &p_rid) {
	if (_forward<void>(SLOT_FREE_RID, nullptr, p_rid)) {
		return;
	}
	_report_missing(SLOT_FREE_RID);
}

bool TextServerExtension::has(const RID &p_rid) {
	bool ret = false;
	if (_forward(SLOT_HAS, &ret, p_rid)) {
		return ret;
	}
	_report_missing(SLOT_HAS);
	return ret;
}

bool TextServerExtension::load_support_data(const String &p_filename) {
	bool ret = false;
	_forward(SLOT_LOAD_SUPPORT_DATA, &ret, p_filename);
	return ret;
}

String TextServerExtension::get_support_data_filename() const {
	String ret = String();
	_forward(SLOT_GET_SUPPORT_DATA_FILENAME, &ret);
	return ret;
}

String TextServerExtension::get_support_data_info() const {
	String ret = String();
	_forward(SLOT_GET_SUPPORT_DATA_INFO, &ret);
	return ret;
}

bool TextServerExtension::save_support_data(const String &p_filename) const {
	bool ret = false;
	_forward(SLOT_SAVE_SUPPORT_DATA, &ret, p_filename);
	return ret;
}

PackedByteArray TextServerExtension::get_support_data() const {
	PackedByteArray ret = PackedByteArray();
	_forward(SLOT_GET_SUPPORT_DATA, &ret);
	return ret;
}

bool TextServerExtension::is_locale_using_support_data(const String &p_locale) const {
	bool ret = false;
	if (_forward(SLOT_IS_LOCALE_USING_SUPPORT_DATA, &ret, p_locale)) {
		return ret;
	}
	return TextServer::is_locale_using_support_data(p_locale);
}

bool TextServerExtension::is_locale_right_to_left(const String &p_locale) const {
	bool ret = false;
	_forward(SLOT_IS_LOCALE_RIGHT_TO_LEFT, &ret, p_locale);
	return ret;
}

int64_t TextServerExtension::name_to_tag(const String &p_name) const {
	int64_t ret = 0;
	if (_forward(SLOT_NAME_TO_TAG, &ret, p_name)) {
		return ret;
	}
	return TextServer::name_to_tag(p_name);
}

String TextServerExtension::tag_to_name(int64_t p_tag) const {
	String ret = String();
	if (_forward(SLOT_TAG_TO_NAME, &ret, p_tag)) {
		return ret;
	}
	return TextServer::tag_to_name(p_tag);
}

RID TextServerExtension::create_font() {
	RID ret = RID();
	if (_forward(SLOT_CREATE_FONT, &ret)) {
		return ret;
	}
	_report_missing(SLOT_CREATE_FONT);
	return ret;
}

RID TextServerExtension::create_font_linked_variation(const RID &p_font_rid) {
	RID ret = RID();
	_forward(SLOT_CREATE_FONT_LINKED_VARIATION, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_data(const RID &p_font_rid, const PackedByteArray &p_data) {
	_forward<void>(SLOT_FONT_SET_DATA, nullptr, p_font_rid, p_data);
}

void TextServerExtension::font_set_data_ptr(const RID &p_font_rid, const uint8_t *p_data_ptr, int64_t p_data_size) {
	_forward<void>(SLOT_FONT_SET_DATA_PTR, nullptr, p_font_rid, p_data_ptr, p_data_size);
}

void TextServerExtension::font_set_face_index(const RID &p_font_rid, int64_t p_face_index) {
	_forward<void>(SLOT_FONT_SET_FACE_INDEX, nullptr, p_font_rid, p_face_index);
}

int64_t TextServerExtension::font_get_face_index(const RID &p_font_rid) const {
	int64_t ret = 0;
	_forward(SLOT_FONT_GET_FACE_INDEX, &ret, p_font_rid);
	return ret;
}

int64_t TextServerExtension::font_get_face_count(const RID &p_font_rid) const {
	int64_t ret = 1;
	_forward(SLOT_FONT_GET_FACE_COUNT, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_style(const RID &p_font_rid, BitField<FontStyle> p_style) {
	_forward<void>(SLOT_FONT_SET_STYLE, nullptr, p_font_rid, p_style);
}

BitField<TextServer::FontStyle> TextServerExtension::font_get_style(const RID &p_font_rid) const {
	BitField<FontStyle> ret = 0;
	_forward(SLOT_FONT_GET_STYLE, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_name(const RID &p_font_rid, const String &p_name) {
	_forward<void>(SLOT_FONT_SET_NAME, nullptr, p_font_rid, p_name);
}

String TextServerExtension::font_get_name(const RID &p_font_rid) const {
	String ret = String();
	_forward(SLOT_FONT_GET_NAME, &ret, p_font_rid);
	return ret;
}

Dictionary TextServerExtension::font_get_ot_name_strings(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	if (_forward(SLOT_FONT_GET_OT_NAME_STRINGS, &ret, p_font_rid)) {
		return ret;
	}
	return TextServer::font_get_ot_name_strings(p_font_rid);
}

void TextServerExtension::font_set_style_name(const RID &p_font_rid, const String &p_name) {
	_forward<void>(SLOT_FONT_SET_STYLE_NAME, nullptr, p_font_rid, p_name);
}

String TextServerExtension::font_get_style_name(const RID &p_font_rid) const {
	String ret = String();
	_forward(SLOT_FONT_GET_STYLE_NAME, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_weight(const RID &p_font_rid, int64_t p_weight) {
	_forward<void>(SLOT_FONT_SET_WEIGHT, nullptr, p_font_rid, p_weight);
}

int64_t TextServerExtension::font_get_weight(const RID &p_font_rid) const {
	int64_t ret = 400;
	_forward(SLOT_FONT_GET_WEIGHT, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_stretch(const RID &p_font_rid, int64_t p_stretch) {
	_forward<void>(SLOT_FONT_SET_STRETCH, nullptr, p_font_rid, p_stretch);
}

int64_t TextServerExtension::font_get_stretch(const RID &p_font_rid) const {
	int64_t ret = 100;
	_forward(SLOT_FONT_GET_STRETCH, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_antialiasing(const RID &p_font_rid, FontAntialiasing p_antialiasing) {
	_forward<void>(SLOT_FONT_SET_ANTIALIASING, nullptr, p_font_rid, p_antialiasing);
}

TextServer::FontAntialiasing TextServerExtension::font_get_antialiasing(const RID &p_font_rid) const {
	FontAntialiasing ret = FontAntialiasing();
	_forward(SLOT_FONT_GET_ANTIALIASING, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_disable_embedded_bitmaps(const RID &p_font_rid, bool p_disable_embedded_bitmaps) {
	_forward<void>(SLOT_FONT_SET_DISABLE_EMBEDDED_BITMAPS, nullptr, p_font_rid, p_disable_embedded_bitmaps);
}

bool TextServerExtension::font_get_disable_embedded_bitmaps(const RID &p_font_rid) const {
	bool ret = false;
	_forward(SLOT_FONT_GET_DISABLE_EMBEDDED_BITMAPS, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_generate_mipmaps(const RID &p_font_rid, bool p_generate_mipmaps) {
	_forward<void>(SLOT_FONT_SET_GENERATE_MIPMAPS, nullptr, p_font_rid, p_generate_mipmaps);
}

bool TextServerExtension::font_get_generate_mipmaps(const RID &p_font_rid) const {
	bool ret = false;
	_forward(SLOT_FONT_GET_GENERATE_MIPMAPS, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_multichannel_signed_distance_field(const RID &p_font_rid, bool p_msdf) {
	_forward<void>(SLOT_FONT_SET_MULTICHANNEL_SIGNED_DISTANCE_FIELD, nullptr, p_font_rid, p_msdf);
}

bool TextServerExtension::font_is_multichannel_signed_distance_field(const RID &p_font_rid) const {
	bool ret = false;
	_forward(SLOT_FONT_IS_MULTICHANNEL_SIGNED_DISTANCE_FIELD, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_msdf_pixel_range(const RID &p_font_rid, int64_t p_msdf_pixel_range) {
	_forward<void>(SLOT_FONT_SET_MSDF_PIXEL_RANGE, nullptr, p_font_rid, p_msdf_pixel_range);
}

int64_t TextServerExtension::font_get_msdf_pixel_range(const RID &p_font_rid) const {
	int64_t ret = 0;
	_forward(SLOT_FONT_GET_MSDF_PIXEL_RANGE, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_msdf_size(const RID &p_font_rid, int64_t p_msdf_size) {
	_forward<void>(SLOT_FONT_SET_MSDF_SIZE, nullptr, p_font_rid, p_msdf_size);
}

int64_t TextServerExtension::font_get_msdf_size(const RID &p_font_rid) const {
	int64_t ret = 0;
	_forward(SLOT_FONT_GET_MSDF_SIZE, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_fixed_size(const RID &p_font_rid, int64_t p_fixed_size) {
	if (_forward<void>(SLOT_FONT_SET_FIXED_SIZE, nullptr, p_font_rid, p_fixed_size)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_FIXED_SIZE);
}

int64_t TextServerExtension::font_get_fixed_size(const RID &p_font_rid) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_FIXED_SIZE, &ret, p_font_rid)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_FIXED_SIZE);
	return ret;
}

void TextServerExtension::font_set_fixed_size_scale_mode(const RID &p_font_rid, FixedSizeScaleMode p_fixed_size_scale_mode) {
	if (_forward<void>(SLOT_FONT_SET_FIXED_SIZE_SCALE_MODE, nullptr, p_font_rid, p_fixed_size_scale_mode)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_FIXED_SIZE_SCALE_MODE);
}

TextServer::FixedSizeScaleMode TextServerExtension::font_get_fixed_size_scale_mode(const RID &p_font_rid) const {
	FixedSizeScaleMode ret = FixedSizeScaleMode();
	if (_forward(SLOT_FONT_GET_FIXED_SIZE_SCALE_MODE, &ret, p_font_rid)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_FIXED_SIZE_SCALE_MODE);
	return ret;
}

void TextServerExtension::font_set_allow_system_fallback(const RID &p_font_rid, bool p_allow_system_fallback) {
	_forward<void>(SLOT_FONT_SET_ALLOW_SYSTEM_FALLBACK, nullptr, p_font_rid, p_allow_system_fallback);
}

bool TextServerExtension::font_is_allow_system_fallback(const RID &p_font_rid) const {
	bool ret = false;
	_forward(SLOT_FONT_IS_ALLOW_SYSTEM_FALLBACK, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_clear_system_fallback_cache() {
	if (_forward<void>(SLOT_FONT_CLEAR_SYSTEM_FALLBACK_CACHE, nullptr)) {
		return;
	}
	TextServer::font_clear_system_fallback_cache();
}

void TextServerExtension::font_set_force_autohinter(const RID &p_font_rid, bool p_force_autohinter) {
	_forward<void>(SLOT_FONT_SET_FORCE_AUTOHINTER, nullptr, p_font_rid, p_force_autohinter);
}

bool TextServerExtension::font_is_force_autohinter(const RID &p_font_rid) const {
	bool ret = false;
	_forward(SLOT_FONT_IS_FORCE_AUTOHINTER, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_modulate_color_glyphs(const RID &p_font_rid, bool p_modulate) {
	_forward<void>(SLOT_FONT_SET_MODULATE_COLOR_GLYPHS, nullptr, p_font_rid, p_modulate);
}

bool TextServerExtension::font_is_modulate_color_glyphs(const RID &p_font_rid) const {
	bool ret = false;
	_forward(SLOT_FONT_IS_MODULATE_COLOR_GLYPHS, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_hinting(const RID &p_font_rid, Hinting p_hinting) {
	_forward<void>(SLOT_FONT_SET_HINTING, nullptr, p_font_rid, p_hinting);
}

TextServer::Hinting TextServerExtension::font_get_hinting(const RID &p_font_rid) const {
	Hinting ret = Hinting();
	_forward(SLOT_FONT_GET_HINTING, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_subpixel_positioning(const RID &p_font_rid, SubpixelPositioning p_subpixel_positioning) {
	_forward<void>(SLOT_FONT_SET_SUBPIXEL_POSITIONING, nullptr, p_font_rid, p_subpixel_positioning);
}

TextServer::SubpixelPositioning TextServerExtension::font_get_subpixel_positioning(const RID &p_font_rid) const {
	SubpixelPositioning ret = SubpixelPositioning();
	_forward(SLOT_FONT_GET_SUBPIXEL_POSITIONING, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_keep_rounding_remainders(const RID &p_font_rid, bool p_keep_rounding_remainders) {
	_forward<void>(SLOT_FONT_SET_KEEP_ROUNDING_REMAINDERS, nullptr, p_font_rid, p_keep_rounding_remainders);
}

bool TextServerExtension::font_get_keep_rounding_remainders(const RID &p_font_rid) const {
	bool ret = true;
	_forward(SLOT_FONT_GET_KEEP_ROUNDING_REMAINDERS, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_embolden(const RID &p_font_rid, double p_strength) {
	_forward<void>(SLOT_FONT_SET_EMBOLDEN, nullptr, p_font_rid, p_strength);
}

double TextServerExtension::font_get_embolden(const RID &p_font_rid) const {
	double ret = 0.0;
	_forward(SLOT_FONT_GET_EMBOLDEN, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_spacing(const RID &p_font_rid, SpacingType p_spacing, int64_t p_value) {
	_forward<void>(SLOT_FONT_SET_SPACING, nullptr, p_font_rid, p_spacing, p_value);
}

int64_t TextServerExtension::font_get_spacing(const RID &p_font_rid, SpacingType p_spacing) const {
	int64_t ret = 0;
	_forward(SLOT_FONT_GET_SPACING, &ret, p_font_rid, p_spacing);
	return ret;
}

void TextServerExtension::font_set_baseline_offset(const RID &p_font_rid, double p_baseline_offset) {
	_forward<void>(SLOT_FONT_SET_BASELINE_OFFSET, nullptr, p_font_rid, p_baseline_offset);
}

double TextServerExtension::font_get_baseline_offset(const RID &p_font_rid) const {
	double ret = 0.0;
	_forward(SLOT_FONT_GET_BASELINE_OFFSET, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_transform(const RID &p_font_rid, const Transform2D &p_transform) {
	_forward<void>(SLOT_FONT_SET_TRANSFORM, nullptr, p_font_rid, p_transform);
}

Transform2D TextServerExtension::font_get_transform(const RID &p_font_rid) const {
	Transform2D ret = Transform2D();
	_forward(SLOT_FONT_GET_TRANSFORM, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_variation_coordinates(const RID &p_font_rid, const Dictionary &p_variation_coordinates) {
	_forward<void>(SLOT_FONT_SET_VARIATION_COORDINATES, nullptr, p_font_rid, p_variation_coordinates);
}

Dictionary TextServerExtension::font_get_variation_coordinates(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	_forward(SLOT_FONT_GET_VARIATION_COORDINATES, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_oversampling(const RID &p_font_rid, double p_oversampling) {
	_forward<void>(SLOT_FONT_SET_OVERSAMPLING, nullptr, p_font_rid, p_oversampling);
}

double TextServerExtension::font_get_oversampling(const RID &p_font_rid) const {
	double ret = -1.0;
	_forward(SLOT_FONT_GET_OVERSAMPLING, &ret, p_font_rid);
	return ret;
}

Array TextServerExtension::font_get_size_cache_list(const RID &p_font_rid) const {
	Array ret = _typed_array(Variant::VECTOR2I);
	if (_forward(SLOT_FONT_GET_SIZE_CACHE_LIST, &ret, p_font_rid)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_SIZE_CACHE_LIST);
	return ret;
}

void TextServerExtension::font_clear_size_cache(const RID &p_font_rid) {
	if (_forward<void>(SLOT_FONT_CLEAR_SIZE_CACHE, nullptr, p_font_rid)) {
		return;
	}
	_report_missing(SLOT_FONT_CLEAR_SIZE_CACHE);
}

void TextServerExtension::font_remove_size_cache(const RID &p_font_rid, const Vector2i &p_size) {
	if (_forward<void>(SLOT_FONT_REMOVE_SIZE_CACHE, nullptr, p_font_rid, p_size)) {
		return;
	}
	_report_missing(SLOT_FONT_REMOVE_SIZE_CACHE);
}

Array TextServerExtension::font_get_size_cache_info(const RID &p_font_rid) const {
	Array ret = _typed_array(Variant::DICTIONARY);
	_forward(SLOT_FONT_GET_SIZE_CACHE_INFO, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_ascent(const RID &p_font_rid, int64_t p_size, double p_ascent) {
	if (_forward<void>(SLOT_FONT_SET_ASCENT, nullptr, p_font_rid, p_size, p_ascent)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_ASCENT);
}

double TextServerExtension::font_get_ascent(const RID &p_font_rid, int64_t p_size) const {
	double ret = 0.0;
	if (_forward(SLOT_FONT_GET_ASCENT, &ret, p_font_rid, p_size)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_ASCENT);
	return ret;
}

void TextServerExtension::font_set_descent(const RID &p_font_rid, int64_t p_size, double p_descent) {
	if (_forward<void>(SLOT_FONT_SET_DESCENT, nullptr, p_font_rid, p_size, p_descent)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_DESCENT);
}

double TextServerExtension::font_get_descent(const RID &p_font_rid, int64_t p_size) const {
	double ret = 0.0;
	if (_forward(SLOT_FONT_GET_DESCENT, &ret, p_font_rid, p_size)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_DESCENT);
	return ret;
}

void TextServerExtension::font_set_underline_position(const RID &p_font_rid, int64_t p_size, double p_underline_position) {
	if (_forward<void>(SLOT_FONT_SET_UNDERLINE_POSITION, nullptr, p_font_rid, p_size, p_underline_position)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_UNDERLINE_POSITION);
}

double TextServerExtension::font_get_underline_position(const RID &p_font_rid, int64_t p_size) const {
	double ret = 0.0;
	if (_forward(SLOT_FONT_GET_UNDERLINE_POSITION, &ret, p_font_rid, p_size)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_UNDERLINE_POSITION);
	return ret;
}

void TextServerExtension::font_set_underline_thickness(const RID &p_font_rid, int64_t p_size, double p_underline_thickness) {
	if (_forward<void>(SLOT_FONT_SET_UNDERLINE_THICKNESS, nullptr, p_font_rid, p_size, p_underline_thickness)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_UNDERLINE_THICKNESS);
}

double TextServerExtension::font_get_underline_thickness(const RID &p_font_rid, int64_t p_size) const {
	double ret = 0.0;
	if (_forward(SLOT_FONT_GET_UNDERLINE_THICKNESS, &ret, p_font_rid, p_size)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_UNDERLINE_THICKNESS);
	return ret;
}

void TextServerExtension::font_set_scale(const RID &p_font_rid, int64_t p_size, double p_scale) {
	if (_forward<void>(SLOT_FONT_SET_SCALE, nullptr, p_font_rid, p_size, p_scale)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_SCALE);
}

double TextServerExtension::font_get_scale(const RID &p_font_rid, int64_t p_size) const {
	double ret = 0.0;
	if (_forward(SLOT_FONT_GET_SCALE, &ret, p_font_rid, p_size)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_SCALE);
	return ret;
}

int64_t TextServerExtension::font_get_texture_count(const RID &p_font_rid, const Vector2i &p_size) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_TEXTURE_COUNT, &ret, p_font_rid, p_size)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_TEXTURE_COUNT);
	return ret;
}

void TextServerExtension::font_clear_textures(const RID &p_font_rid, const Vector2i &p_size) {
	if (_forward<void>(SLOT_FONT_CLEAR_TEXTURES, nullptr, p_font_rid, p_size)) {
		return;
	}
	_report_missing(SLOT_FONT_CLEAR_TEXTURES);
}

void TextServerExtension::font_remove_texture(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) {
	if (_forward<void>(SLOT_FONT_REMOVE_TEXTURE, nullptr, p_font_rid, p_size, p_texture_index)) {
		return;
	}
	_report_missing(SLOT_FONT_REMOVE_TEXTURE);
}

void TextServerExtension::font_set_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const Ref<Image> &p_image) {
	if (_forward<void>(SLOT_FONT_SET_TEXTURE_IMAGE, nullptr, p_font_rid, p_size, p_texture_index, p_image)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_TEXTURE_IMAGE);
}

Ref<Image> TextServerExtension::font_get_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const {
	Ref<Image> ret = Ref<Image>();
	if (_forward(SLOT_FONT_GET_TEXTURE_IMAGE, &ret, p_font_rid, p_size, p_texture_index)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_TEXTURE_IMAGE);
	return ret;
}

void TextServerExtension::font_set_texture_offsets(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const PackedInt32Array &p_offset) {
	_forward<void>(SLOT_FONT_SET_TEXTURE_OFFSETS, nullptr, p_font_rid, p_size, p_texture_index, p_offset);
}

PackedInt32Array TextServerExtension::font_get_texture_offsets(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const {
	PackedInt32Array ret = PackedInt32Array();
	_forward(SLOT_FONT_GET_TEXTURE_OFFSETS, &ret, p_font_rid, p_size, p_texture_index);
	return ret;
}

PackedInt32Array TextServerExtension::font_get_glyph_list(const RID &p_font_rid, const Vector2i &p_size) const {
	PackedInt32Array ret = PackedInt32Array();
	if (_forward(SLOT_FONT_GET_GLYPH_LIST, &ret, p_font_rid, p_size)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_LIST);
	return ret;
}

void TextServerExtension::font_clear_glyphs(const RID &p_font_rid, const Vector2i &p_size) {
	if (_forward<void>(SLOT_FONT_CLEAR_GLYPHS, nullptr, p_font_rid, p_size)) {
		return;
	}
	_report_missing(SLOT_FONT_CLEAR_GLYPHS);
}

void TextServerExtension::font_remove_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) {
	if (_forward<void>(SLOT_FONT_REMOVE_GLYPH, nullptr, p_font_rid, p_size, p_glyph)) {
		return;
	}
	_report_missing(SLOT_FONT_REMOVE_GLYPH);
}

Vector2 TextServerExtension::font_get_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph) const {
	Vector2 ret = Vector2();
	if (_forward(SLOT_FONT_GET_GLYPH_ADVANCE, &ret, p_font_rid, p_size, p_glyph)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_ADVANCE);
	return ret;
}

void TextServerExtension::font_set_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph, const Vector2 &p_advance) {
	if (_forward<void>(SLOT_FONT_SET_GLYPH_ADVANCE, nullptr, p_font_rid, p_size, p_glyph, p_advance)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_GLYPH_ADVANCE);
}

Vector2 TextServerExtension::font_get_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	Vector2 ret = Vector2();
	if (_forward(SLOT_FONT_GET_GLYPH_OFFSET, &ret, p_font_rid, p_size, p_glyph)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_OFFSET);
	return ret;
}

void TextServerExtension::font_set_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_offset) {
	if (_forward<void>(SLOT_FONT_SET_GLYPH_OFFSET, nullptr, p_font_rid, p_size, p_glyph, p_offset)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_GLYPH_OFFSET);
}

Vector2 TextServerExtension::font_get_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	Vector2 ret = Vector2();
	if (_forward(SLOT_FONT_GET_GLYPH_SIZE, &ret, p_font_rid, p_size, p_glyph)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_SIZE);
	return ret;
}

void TextServerExtension::font_set_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_gl_size) {
	if (_forward<void>(SLOT_FONT_SET_GLYPH_SIZE, nullptr, p_font_rid, p_size, p_glyph, p_gl_size)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_GLYPH_SIZE);
}

Rect2 TextServerExtension::font_get_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	Rect2 ret = Rect2();
	if (_forward(SLOT_FONT_GET_GLYPH_UV_RECT, &ret, p_font_rid, p_size, p_glyph)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_UV_RECT);
	return ret;
}

void TextServerExtension::font_set_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Rect2 &p_uv_rect) {
	if (_forward<void>(SLOT_FONT_SET_GLYPH_UV_RECT, nullptr, p_font_rid, p_size, p_glyph, p_uv_rect)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_GLYPH_UV_RECT);
}

int64_t TextServerExtension::font_get_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_GLYPH_TEXTURE_IDX, &ret, p_font_rid, p_size, p_glyph)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_TEXTURE_IDX);
	return ret;
}

void TextServerExtension::font_set_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, int64_t p_texture_idx) {
	if (_forward<void>(SLOT_FONT_SET_GLYPH_TEXTURE_IDX, nullptr, p_font_rid, p_size, p_glyph, p_texture_idx)) {
		return;
	}
	_report_missing(SLOT_FONT_SET_GLYPH_TEXTURE_IDX);
}

RID TextServerExtension::font_get_glyph_texture_rid(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	RID ret = RID();
	if (_forward(SLOT_FONT_GET_GLYPH_TEXTURE_RID, &ret, p_font_rid, p_size, p_glyph)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_TEXTURE_RID);
	return ret;
}

Vector2 TextServerExtension::font_get_glyph_texture_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const {
	Vector2 ret = Vector2();
	if (_forward(SLOT_FONT_GET_GLYPH_TEXTURE_SIZE, &ret, p_font_rid, p_size, p_glyph)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_TEXTURE_SIZE);
	return ret;
}

Dictionary TextServerExtension::font_get_glyph_contours(const RID &p_font, int64_t p_size, int64_t p_index) const {
	Dictionary ret = Dictionary();
	_forward(SLOT_FONT_GET_GLYPH_CONTOURS, &ret, p_font, p_size, p_index);
	return ret;
}

Array TextServerExtension::font_get_kerning_list(const RID &p_font_rid, int64_t p_size) const {
	Array ret = _typed_array(Variant::VECTOR2I);
	_forward(SLOT_FONT_GET_KERNING_LIST, &ret, p_font_rid, p_size);
	return ret;
}

void TextServerExtension::font_clear_kerning_map(const RID &p_font_rid, int64_t p_size) {
	_forward<void>(SLOT_FONT_CLEAR_KERNING_MAP, nullptr, p_font_rid, p_size);
}

void TextServerExtension::font_remove_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) {
	_forward<void>(SLOT_FONT_REMOVE_KERNING, nullptr, p_font_rid, p_size, p_glyph_pair);
}

void TextServerExtension::font_set_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair, const Vector2 &p_kerning) {
	_forward<void>(SLOT_FONT_SET_KERNING, nullptr, p_font_rid, p_size, p_glyph_pair, p_kerning);
}

Vector2 TextServerExtension::font_get_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) const {
	Vector2 ret = Vector2();
	_forward(SLOT_FONT_GET_KERNING, &ret, p_font_rid, p_size, p_glyph_pair);
	return ret;
}

int64_t TextServerExtension::font_get_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_char, int64_t p_variation_selector) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_GLYPH_INDEX, &ret, p_font_rid, p_size, p_char, p_variation_selector)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_GLYPH_INDEX);
	return ret;
}

int64_t TextServerExtension::font_get_char_from_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_glyph_index) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_CHAR_FROM_GLYPH_INDEX, &ret, p_font_rid, p_size, p_glyph_index)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_CHAR_FROM_GLYPH_INDEX);
	return ret;
}

bool TextServerExtension::font_has_char(const RID &p_font_rid, int64_t p_char) const {
	bool ret = false;
	if (_forward(SLOT_FONT_HAS_CHAR, &ret, p_font_rid, p_char)) {
		return ret;
	}
	_report_missing(SLOT_FONT_HAS_CHAR);
	return ret;
}

String TextServerExtension::font_get_supported_chars(const RID &p_font_rid) const {
	String ret = String();
	if (_forward(SLOT_FONT_GET_SUPPORTED_CHARS, &ret, p_font_rid)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_SUPPORTED_CHARS);
	return ret;
}

PackedInt32Array TextServerExtension::font_get_supported_glyphs(const RID &p_font_rid) const {
	PackedInt32Array ret = PackedInt32Array();
	if (_forward(SLOT_FONT_GET_SUPPORTED_GLYPHS, &ret, p_font_rid)) {
		return ret;
	}
	_report_missing(SLOT_FONT_GET_SUPPORTED_GLYPHS);
	return ret;
}

void TextServerExtension::font_render_range(const RID &p_font_rid, const Vector2i &p_size, int64_t p_start, int64_t p_end) {
	_forward<void>(SLOT_FONT_RENDER_RANGE, nullptr, p_font_rid, p_size, p_start, p_end);
}

void TextServerExtension::font_render_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_index) {
	_forward<void>(SLOT_FONT_RENDER_GLYPH, nullptr, p_font_rid, p_size, p_index);
}

bool TextServerExtension::font_is_language_supported(const RID &p_font_rid, const String &p_language) const {
	bool ret = false;
	_forward(SLOT_FONT_IS_LANGUAGE_SUPPORTED, &ret, p_font_rid, p_language);
	return ret;
}

void TextServerExtension::font_set_language_support_override(const RID &p_font_rid, const String &p_language, bool p_supported) {
	_forward<void>(SLOT_FONT_SET_LANGUAGE_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_language, p_supported);
}

bool TextServerExtension::font_get_language_support_override(const RID &p_font_rid, const String &p_language) {
	bool ret = false;
	_forward(SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDE, &ret, p_font_rid, p_language);
	return ret;
}

void TextServerExtension::font_remove_language_support_override(const RID &p_font_rid, const String &p_language) {
	_forward<void>(SLOT_FONT_REMOVE_LANGUAGE_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_language);
}

PackedStringArray TextServerExtension::font_get_language_support_overrides(const RID &p_font_rid) {
	PackedStringArray ret = PackedStringArray();
	_forward(SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDES, &ret, p_font_rid);
	return ret;
}

bool TextServerExtension::font_is_script_supported(const RID &p_font_rid, const String &p_script) const {
	bool ret = false;
	_forward(SLOT_FONT_IS_SCRIPT_SUPPORTED, &ret, p_font_rid, p_script);
	return ret;
}

void TextServerExtension::font_set_script_support_override(const RID &p_font_rid, const String &p_script, bool p_supported) {
	_forward<void>(SLOT_FONT_SET_SCRIPT_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_script, p_supported);
}

bool TextServerExtension::font_get_script_support_override(const RID &p_font_rid, const String &p_script) {
	bool ret = false;
	_forward(SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDE, &ret, p_font_rid, p_script);
	return ret;
}

void TextServerExtension::font_remove_script_support_override(const RID &p_font_rid, const String &p_script) {
	_forward<void>(SLOT_FONT_REMOVE_SCRIPT_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_script);
}

PackedStringArray TextServerExtension::font_get_script_support_overrides(const RID &p_font_rid) {
	PackedStringArray ret = PackedStringArray();
	_forward(SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDES, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::font_set_opentype_feature_overrides(const RID &p_font_rid, const Dictionary &p_overrides) {
	_forward<void>(SLOT_FONT_SET_OPENTYPE_FEATURE_OVERRIDES, nullptr, p_font_rid, p_overrides);
}

Dictionary TextServerExtension::font_get_opentype_feature_overrides(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	_forward(SLOT_FONT_GET_OPENTYPE_FEATURE_OVERRIDES, &ret, p_font_rid);
	return ret;
}

Dictionary TextServerExtension::font_supported_feature_list(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	_forward(SLOT_FONT_SUPPORTED_FEATURE_LIST, &ret, p_font_rid);
	return ret;
}

Dictionary TextServerExtension::font_supported_variation_list(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	_forward(SLOT_FONT_SUPPORTED_VARIATION_LIST, &ret, p_font_rid);
	return ret;
}

void TextServerExtension::reference_oversampling_level(double p_oversampling) {
	if (_forward<void>(SLOT_REFERENCE_OVERSAMPLING_LEVEL, nullptr, p_oversampling)) {
		return;
	}
	TextServer::reference_oversampling_level(p_oversampling);
}

void TextServerExtension::unreference_oversampling_level(double p_oversampling) {
	if (_forward<void>(SLOT_UNREFERENCE_OVERSAMPLING_LEVEL, nullptr, p_oversampling)) {
		return;
	}
	TextServer::unreference_oversampling_level(p_oversampling);
}

// TextServerExtension: a text server whose operations a script or a native extension supplies by
// overriding "_" + the operation's name; the engine's own servers derive from it as well.
#pragma once

#include "servers/text/text_server.h"

// Each operation asks, in turn, the attached script, then the native-extension class (looked up
// once per instance and operation), and otherwise answers the operation's default: an optional
// override falls back on TextServer's own body or a neutral value, a required one is reported once
// per run. A native subclass that overrides an operation in C++ skips all of that.
class TextServerExtension : public TextServer {
	QNCLASS(TextServerExtension, TextServer);

public:
	// One per overridable method in declaration order, then the older forms of the four draw
	// operations, which lack the trailing oversampling argument.
	enum Slot {
		SLOT_HAS_FEATURE,
		SLOT_GET_NAME,
		SLOT_GET_FEATURES,
		SLOT_FREE_RID,
		SLOT_HAS,
		SLOT_LOAD_SUPPORT_DATA,
		SLOT_GET_SUPPORT_DATA_FILENAME,
		SLOT_GET_SUPPORT_DATA_INFO,
		SLOT_SAVE_SUPPORT_DATA,
		SLOT_GET_SUPPORT_DATA,
		SLOT_IS_LOCALE_USING_SUPPORT_DATA,
		SLOT_IS_LOCALE_RIGHT_TO_LEFT,
		SLOT_NAME_TO_TAG,
		SLOT_TAG_TO_NAME,
		SLOT_CREATE_FONT,
		SLOT_CREATE_FONT_LINKED_VARIATION,
		SLOT_FONT_SET_DATA,
		SLOT_FONT_SET_DATA_PTR,
		SLOT_FONT_SET_FACE_INDEX,
		SLOT_FONT_GET_FACE_INDEX,
		SLOT_FONT_GET_FACE_COUNT,
		SLOT_FONT_SET_STYLE,
		SLOT_FONT_GET_STYLE,
		SLOT_FONT_SET_NAME,
		SLOT_FONT_GET_NAME,
		SLOT_FONT_GET_OT_NAME_STRINGS,
		SLOT_FONT_SET_STYLE_NAME,
		SLOT_FONT_GET_STYLE_NAME,
		SLOT_FONT_SET_WEIGHT,
		SLOT_FONT_GET_WEIGHT,
		SLOT_FONT_SET_STRETCH,
		SLOT_FONT_GET_STRETCH,
		SLOT_FONT_SET_ANTIALIASING,
		SLOT_FONT_GET_ANTIALIASING,
		SLOT_FONT_SET_DISABLE_EMBEDDED_BITMAPS,
		SLOT_FONT_GET_DISABLE_EMBEDDED_BITMAPS,
		SLOT_FONT_SET_GENERATE_MIPMAPS,
		SLOT_FONT_GET_GENERATE_MIPMAPS,
		SLOT_FONT_SET_MULTICHANNEL_SIGNED_DISTANCE_FIELD,
		SLOT_FONT_IS_MULTICHANNEL_SIGNED_DISTANCE_FIELD,
		SLOT_FONT_SET_MSDF_PIXEL_RANGE,
		SLOT_FONT_GET_MSDF_PIXEL_RANGE,
		SLOT_FONT_SET_MSDF_SIZE,
		SLOT_FONT_GET_MSDF_SIZE,
		SLOT_FONT_SET_FIXED_SIZE,
		SLOT_FONT_GET_FIXED_SIZE,
		SLOT_FONT_SET_FIXED_SIZE_SCALE_MODE,
		SLOT_FONT_GET_FIXED_SIZE_SCALE_MODE,
		SLOT_FONT_SET_ALLOW_SYSTEM_FALLBACK,
		SLOT_FONT_IS_ALLOW_SYSTEM_FALLBACK,
		SLOT_FONT_CLEAR_SYSTEM_FALLBACK_CACHE,
		SLOT_FONT_SET_FORCE_AUTOHINTER,
		SLOT_FONT_IS_FORCE_AUTOHINTER,
		SLOT_FONT_SET_MODULATE_COLOR_GLYPHS,
		SLOT_FONT_IS_MODULATE_COLOR_GLYPHS,
		SLOT_FONT_SET_HINTING,
		SLOT_FONT_GET_HINTING,
		SLOT_FONT_SET_SUBPIXEL_POSITIONING,
		SLOT_FONT_GET_SUBPIXEL_POSITIONING,
		SLOT_FONT_SET_KEEP_ROUNDING_REMAINDERS,
		SLOT_FONT_GET_KEEP_ROUNDING_REMAINDERS,
		SLOT_FONT_SET_EMBOLDEN,
		SLOT_FONT_GET_EMBOLDEN,
		SLOT_FONT_SET_SPACING,
		SLOT_FONT_GET_SPACING,
		SLOT_FONT_SET_BASELINE_OFFSET,
		SLOT_FONT_GET_BASELINE_OFFSET,
		SLOT_FONT_SET_TRANSFORM,
		SLOT_FONT_GET_TRANSFORM,
		SLOT_FONT_SET_VARIATION_COORDINATES,
		SLOT_FONT_GET_VARIATION_COORDINATES,
		SLOT_FONT_SET_OVERSAMPLING,
		SLOT_FONT_GET_OVERSAMPLING,
		SLOT_FONT_GET_SIZE_CACHE_LIST,
		SLOT_FONT_CLEAR_SIZE_CACHE,
		SLOT_FONT_REMOVE_SIZE_CACHE,
		SLOT_FONT_GET_SIZE_CACHE_INFO,
		SLOT_FONT_SET_ASCENT,
		SLOT_FONT_GET_ASCENT,
		SLOT_FONT_SET_DESCENT,
		SLOT_FONT_GET_DESCENT,
		SLOT_FONT_SET_UNDERLINE_POSITION,
		SLOT_FONT_GET_UNDERLINE_POSITION,
		SLOT_FONT_SET_UNDERLINE_THICKNESS,
		SLOT_FONT_GET_UNDERLINE_THICKNESS,
		SLOT_FONT_SET_SCALE,
		SLOT_FONT_GET_SCALE,
		SLOT_FONT_GET_TEXTURE_COUNT,
		SLOT_FONT_CLEAR_TEXTURES,
		SLOT_FONT_REMOVE_TEXTURE,
		SLOT_FONT_SET_TEXTURE_IMAGE,
		SLOT_FONT_GET_TEXTURE_IMAGE,
		SLOT_FONT_SET_TEXTURE_OFFSETS,
		SLOT_FONT_GET_TEXTURE_OFFSETS,
		SLOT_FONT_GET_GLYPH_LIST,
		SLOT_FONT_CLEAR_GLYPHS,
		SLOT_FONT_REMOVE_GLYPH,
		SLOT_FONT_GET_GLYPH_ADVANCE,
		SLOT_FONT_SET_GLYPH_ADVANCE,
		SLOT_FONT_GET_GLYPH_OFFSET,
		SLOT_FONT_SET_GLYPH_OFFSET,
		SLOT_FONT_GET_GLYPH_SIZE,
		SLOT_FONT_SET_GLYPH_SIZE,
		SLOT_FONT_GET_GLYPH_UV_RECT,
		SLOT_FONT_SET_GLYPH_UV_RECT,
		SLOT_FONT_GET_GLYPH_TEXTURE_IDX,
		SLOT_FONT_SET_GLYPH_TEXTURE_IDX,
		SLOT_FONT_GET_GLYPH_TEXTURE_RID,
		SLOT_FONT_GET_GLYPH_TEXTURE_SIZE,
		SLOT_FONT_GET_GLYPH_CONTOURS,
		SLOT_FONT_GET_KERNING_LIST,
		SLOT_FONT_CLEAR_KERNING_MAP,
		SLOT_FONT_REMOVE_KERNING,
		SLOT_FONT_SET_KERNING,
		SLOT_FONT_GET_KERNING,
		SLOT_FONT_GET_GLYPH_INDEX,
		SLOT_FONT_GET_CHAR_FROM_GLYPH_INDEX,
		SLOT_FONT_HAS_CHAR,
		SLOT_FONT_GET_SUPPORTED_CHARS,
		SLOT_FONT_GET_SUPPORTED_GLYPHS,
		SLOT_FONT_RENDER_RANGE,
		SLOT_FONT_RENDER_GLYPH,
		SLOT_FONT_DRAW_GLYPH,
		SLOT_FONT_DRAW_GLYPH_OUTLINE,
		SLOT_FONT_IS_LANGUAGE_SUPPORTED,
		SLOT_FONT_SET_LANGUAGE_SUPPORT_OVERRIDE,
		SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDE,
		SLOT_FONT_REMOVE_LANGUAGE_SUPPORT_OVERRIDE,
		SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDES,
		SLOT_FONT_IS_SCRIPT_SUPPORTED,
		SLOT_FONT_SET_SCRIPT_SUPPORT_OVERRIDE,
		SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDE,
		SLOT_FONT_REMOVE_SCRIPT_SUPPORT_OVERRIDE,
		SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDES,
		SLOT_FONT_SET_OPENTYPE_FEATURE_OVERRIDES,
		SLOT_FONT_GET_OPENTYPE_FEATURE_OVERRIDES,
		SLOT_FONT_SUPPORTED_FEATURE_LIST,
		SLOT_FONT_SUPPORTED_VARIATION_LIST,
		SLOT_FONT_GET_GLOBAL_OVERSAMPLING,
		SLOT_FONT_SET_GLOBAL_OVERSAMPLING,
		SLOT_REFERENCE_OVERSAMPLING_LEVEL,
		SLOT_UNREFERENCE_OVERSAMPLING_LEVEL,
		SLOT_GET_HEX_CODE_BOX_SIZE,
		SLOT_DRAW_HEX_CODE_BOX,
		SLOT_CREATE_SHAPED_TEXT,
		SLOT_SHAPED_TEXT_CLEAR,
		SLOT_SHAPED_TEXT_DUPLICATE,
		SLOT_SHAPED_TEXT_SET_DIRECTION,
		SLOT_SHAPED_TEXT_GET_DIRECTION,
		SLOT_SHAPED_TEXT_GET_INFERRED_DIRECTION,
		SLOT_SHAPED_TEXT_SET_BIDI_OVERRIDE,
		SLOT_SHAPED_TEXT_SET_CUSTOM_PUNCTUATION,
		SLOT_SHAPED_TEXT_GET_CUSTOM_PUNCTUATION,
		SLOT_SHAPED_TEXT_SET_CUSTOM_ELLIPSIS,
		SLOT_SHAPED_TEXT_GET_CUSTOM_ELLIPSIS,
		SLOT_SHAPED_TEXT_SET_ORIENTATION,
		SLOT_SHAPED_TEXT_GET_ORIENTATION,
		SLOT_SHAPED_TEXT_SET_PRESERVE_INVALID,
		SLOT_SHAPED_TEXT_GET_PRESERVE_INVALID,
		SLOT_SHAPED_TEXT_SET_PRESERVE_CONTROL,
		SLOT_SHAPED_TEXT_GET_PRESERVE_CONTROL,
		SLOT_SHAPED_TEXT_SET_SPACING,
		SLOT_SHAPED_TEXT_GET_SPACING,
		SLOT_SHAPED_TEXT_ADD_STRING,
		SLOT_SHAPED_TEXT_ADD_OBJECT,
		SLOT_SHAPED_TEXT_RESIZE_OBJECT,
		SLOT_SHAPED_TEXT_HAS_OBJECT,
		SLOT_SHAPED_GET_TEXT,
		SLOT_SHAPED_GET_SPAN_COUNT,
		SLOT_SHAPED_GET_SPAN_META,
		SLOT_SHAPED_GET_SPAN_EMBEDDED_OBJECT,
		SLOT_SHAPED_GET_SPAN_TEXT,
		SLOT_SHAPED_GET_SPAN_OBJECT,
		SLOT_SHAPED_SET_SPAN_UPDATE_FONT,
		SLOT_SHAPED_GET_RUN_COUNT,
		SLOT_SHAPED_GET_RUN_TEXT,
		SLOT_SHAPED_GET_RUN_RANGE,
		SLOT_SHAPED_GET_RUN_GLYPH_RANGE,
		SLOT_SHAPED_GET_RUN_FONT_RID,
		SLOT_SHAPED_GET_RUN_FONT_SIZE,
		SLOT_SHAPED_GET_RUN_LANGUAGE,
		SLOT_SHAPED_GET_RUN_DIRECTION,
		SLOT_SHAPED_GET_RUN_OBJECT,
		SLOT_SHAPED_TEXT_SUBSTR,
		SLOT_SHAPED_TEXT_GET_PARENT,
		SLOT_SHAPED_TEXT_FIT_TO_WIDTH,
		SLOT_SHAPED_TEXT_TAB_ALIGN,
		SLOT_SHAPED_TEXT_SHAPE,
		SLOT_SHAPED_TEXT_UPDATE_BREAKS,
		SLOT_SHAPED_TEXT_UPDATE_JUSTIFICATION_OPS,
		SLOT_SHAPED_TEXT_IS_READY,
		SLOT_SHAPED_TEXT_GET_GLYPHS,
		SLOT_SHAPED_TEXT_SORT_LOGICAL,
		SLOT_SHAPED_TEXT_GET_GLYPH_COUNT,
		SLOT_SHAPED_TEXT_GET_RANGE,
		SLOT_SHAPED_TEXT_GET_LINE_BREAKS_ADV,
		SLOT_SHAPED_TEXT_GET_LINE_BREAKS,
		SLOT_SHAPED_TEXT_GET_WORD_BREAKS,
		SLOT_SHAPED_TEXT_GET_TRIM_POS,
		SLOT_SHAPED_TEXT_GET_ELLIPSIS_POS,
		SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPHS,
		SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPH_COUNT,
		SLOT_SHAPED_TEXT_OVERRUN_TRIM_TO_WIDTH,
		SLOT_SHAPED_TEXT_GET_OBJECTS,
		SLOT_SHAPED_TEXT_GET_OBJECT_RECT,
		SLOT_SHAPED_TEXT_GET_OBJECT_RANGE,
		SLOT_SHAPED_TEXT_GET_OBJECT_GLYPH,
		SLOT_SHAPED_TEXT_GET_SIZE,
		SLOT_SHAPED_TEXT_GET_ASCENT,
		SLOT_SHAPED_TEXT_GET_DESCENT,
		SLOT_SHAPED_TEXT_GET_WIDTH,
		SLOT_SHAPED_TEXT_GET_UNDERLINE_POSITION,
		SLOT_SHAPED_TEXT_GET_UNDERLINE_THICKNESS,
		SLOT_SHAPED_TEXT_GET_DOMINANT_DIRECTION_IN_RANGE,
		SLOT_SHAPED_TEXT_GET_CARETS,
		SLOT_SHAPED_TEXT_GET_SELECTION,
		SLOT_SHAPED_TEXT_HIT_TEST_GRAPHEME,
		SLOT_SHAPED_TEXT_HIT_TEST_POSITION,
		SLOT_SHAPED_TEXT_GET_GRAPHEME_BOUNDS,
		SLOT_SHAPED_TEXT_NEXT_GRAPHEME_POS,
		SLOT_SHAPED_TEXT_PREV_GRAPHEME_POS,
		SLOT_SHAPED_TEXT_GET_CHARACTER_BREAKS,
		SLOT_SHAPED_TEXT_NEXT_CHARACTER_POS,
		SLOT_SHAPED_TEXT_PREV_CHARACTER_POS,
		SLOT_SHAPED_TEXT_CLOSEST_CHARACTER_POS,
		SLOT_SHAPED_TEXT_DRAW,
		SLOT_SHAPED_TEXT_DRAW_OUTLINE,
		SLOT_FORMAT_NUMBER,
		SLOT_PARSE_NUMBER,
		SLOT_PERCENT_SIGN,
		SLOT_STRING_GET_WORD_BREAKS,
		SLOT_STRING_GET_CHARACTER_BREAKS,
		SLOT_IS_CONFUSABLE,
		SLOT_SPOOF_CHECK,
		SLOT_STRIP_DIACRITICS,
		SLOT_IS_VALID_IDENTIFIER,
		SLOT_IS_VALID_LETTER,
		SLOT_STRING_TO_UPPER,
		SLOT_STRING_TO_LOWER,
		SLOT_STRING_TO_TITLE,
		SLOT_PARSE_STRUCTURED_TEXT,
		SLOT_CLEANUP,
		SLOT_FONT_DRAW_GLYPH_OLD,
		SLOT_FONT_DRAW_GLYPH_OUTLINE_OLD,
		SLOT_SHAPED_TEXT_DRAW_OLD,
		SLOT_SHAPED_TEXT_DRAW_OUTLINE_OLD,
		SLOT_COUNT,
	};

private:
	// The extension's implementation per slot: null until looked up, all bits set when absent.
	mutable void *extension_slots[SLOT_COUNT] = {};

	template <typename R, typename... P>
	bool _forward_script(Slot p_slot, R *r_ret, const P &...p_args) const;
	template <typename R, typename... P>
	bool _forward_extension(Slot p_slot, bool p_compat, R *r_ret, const P &...p_args) const;
	// Script first, then the extension's current form. False when neither supplies the method;
	// r_ret then keeps the caller's default.
	template <typename R, typename... P>
	bool _forward(Slot p_slot, R *r_ret, const P &...p_args) const;
	template <typename R, typename... P>
	static void _register_virtual(Slot p_slot);
	// The once-per-run error for a required method that nobody supplied.
	void _report_missing(Slot p_slot) const;

protected:
	static void _bind_methods();

public:
	bool has_feature(Feature p_feature) const override;
	String get_name() const override;
	int64_t get_features() const override;
	void free_rid(const RID &p_rid) override;
	bool has(const RID &p_rid) override;
	bool load_support_data(const String &p_filename) override;
	String get_support_data_filename() const override;
	String get_support_data_info() const override;
	bool save_support_data(const String &p_filename) const override;
	PackedByteArray get_support_data() const override;
	bool is_locale_using_support_data(const String &p_locale) const override;
	bool is_locale_right_to_left(const String &p_locale) const override;
	int64_t name_to_tag(const String &p_name) const override;
	String tag_to_name(int64_t p_tag) const override;
	RID create_font() override;
	RID create_font_linked_variation(const RID &p_font_rid) override;
	void font_set_data(const RID &p_font_rid, const PackedByteArray &p_data) override;
	void font_set_data_ptr(const RID &p_font_rid, const uint8_t *p_data_ptr, int64_t p_data_size) override;
	void font_set_face_index(const RID &p_font_rid, int64_t p_face_index) override;
	int64_t font_get_face_index(const RID &p_font_rid) const override;
	int64_t font_get_face_count(const RID &p_font_rid) const override;
	void font_set_style(const RID &p_font_rid, BitField<FontStyle> p_style) override;
	BitField<FontStyle> font_get_style(const RID &p_font_rid) const override;
	void font_set_name(const RID &p_font_rid, const String &p_name) override;
	String font_get_name(const RID &p_font_rid) const override;
	Dictionary font_get_ot_name_strings(const RID &p_font_rid) const override;
	void font_set_style_name(const RID &p_font_rid, const String &p_name) override;
	String font_get_style_name(const RID &p_font_rid) const override;
	void font_set_weight(const RID &p_font_rid, int64_t p_weight) override;
	int64_t font_get_weight(const RID &p_font_rid) const override;
	void font_set_stretch(const RID &p_font_rid, int64_t p_stretch) override;
	int64_t font_get_stretch(const RID &p_font_rid) const override;
	void font_set_antialiasing(const RID &p_font_rid, FontAntialiasing p_antialiasing) override;
	FontAntialiasing font_get_antialiasing(const RID &p_font_rid) const override;
	void font_set_disable_embedded_bitmaps(const RID &p_font_rid, bool p_disable_embedded_bitmaps) override;
	bool font_get_disable_embedded_bitmaps(const RID &p_font_rid) const override;
	void font_set_generate_mipmaps(const RID &p_font_rid, bool p_generate_mipmaps) override;
	bool font_get_generate_mipmaps(const RID &p_font_rid) const override;
	void font_set_multichannel_signed_distance_field(const RID &p_font_rid, bool p_msdf) override;
	bool font_is_multichannel_signed_distance_field(const RID &p_font_rid) const override;
	void font_set_msdf_pixel_range(const RID &p_font_rid, int64_t p_msdf_pixel_range) override;
	int64_t font_get_msdf_pixel_range(const RID &p_font_rid) const override;
	void font_set_msdf_size(const RID &p_font_rid, int64_t p_msdf_size) override;
	int64_t font_get_msdf_size(const RID &p_font_rid) const override;
	void font_set_fixed_size(const RID &p_font_rid, int64_t p_fixed_size) override;
	int64_t font_get_fixed_size(const RID &p_font_rid) const override;
	void font_set_fixed_size_scale_mode(const RID &p_font_rid, FixedSizeScaleMode p_fixed_size_scale_mode) override;
	FixedSizeScaleMode font_get_fixed_size_scale_mode(const RID &p_font_rid) const override;
	void font_set_allow_system_fallback(const RID &p_font_rid, bool p_allow_system_fallback) override;
	bool font_is_allow_system_fallback(const RID &p_font_rid) const override;
	void font_clear_system_fallback_cache() override;
	void font_set_force_autohinter(const RID &p_font_rid, bool p_force_autohinter) override;
	bool font_is_force_autohinter(const RID &p_font_rid) const override;
	void font_set_modulate_color_glyphs(const RID &p_font_rid, bool p_modulate) override;
	bool font_is_modulate_color_glyphs(const RID &p_font_rid) const override;
	void font_set_hinting(const RID &p_font_rid, Hinting p_hinting) override;
	Hinting font_get_hinting(const RID &p_font_rid) const override;
	void font_set_subpixel_positioning(const RID &p_font_rid, SubpixelPositioning p_subpixel_positioning) override;
	SubpixelPositioning font_get_subpixel_positioning(const RID &p_font_rid) const override;
	void font_set_keep_rounding_remainders(const RID &p_font_rid, bool p_keep_rounding_remainders) override;
	bool font_get_keep_rounding_remainders(const RID &p_font_rid) const override;
	void font_set_embolden(const RID &p_font_rid, double p_strength) override;
	double font_get_embolden(const RID &p_font_rid) const override;
	void font_set_spacing(const RID &p_font_rid, SpacingType p_spacing, int64_t p_value) override;
	int64_t font_get_spacing(const RID &p_font_rid, SpacingType p_spacing) const override;
	void font_set_baseline_offset(const RID &p_font_rid, double p_baseline_offset) override;
	double font_get_baseline_offset(const RID &p_font_rid) const override;
	void font_set_transform(const RID &p_font_rid, const Transform2D &p_transform) override;
	Transform2D font_get_transform(const RID &p_font_rid) const override;
	void font_set_variation_coordinates(const RID &p_font_rid, const Dictionary &p_variation_coordinates) override;
	Dictionary font_get_variation_coordinates(const RID &p_font_rid) const override;
	void font_set_oversampling(const RID &p_font_rid, double p_oversampling) override;
	double font_get_oversampling(const RID &p_font_rid) const override;
	Array font_get_size_cache_list(const RID &p_font_rid) const override;
	void font_clear_size_cache(const RID &p_font_rid) override;
	void font_remove_size_cache(const RID &p_font_rid, const Vector2i &p_size) override;
	Array font_get_size_cache_info(const RID &p_font_rid) const override;
	void font_set_ascent(const RID &p_font_rid, int64_t p_size, double p_ascent) override;
	double font_get_ascent(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_descent(const RID &p_font_rid, int64_t p_size, double p_descent) override;
	double font_get_descent(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_underline_position(const RID &p_font_rid, int64_t p_size, double p_underline_position) override;
	double font_get_underline_position(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_underline_thickness(const RID &p_font_rid, int64_t p_size, double p_underline_thickness) override;
	double font_get_underline_thickness(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_scale(const RID &p_font_rid, int64_t p_size, double p_scale) override;
	double font_get_scale(const RID &p_font_rid, int64_t p_size) const override;
	int64_t font_get_texture_count(const RID &p_font_rid, const Vector2i &p_size) const override;
	void font_clear_textures(const RID &p_font_rid, const Vector2i &p_size) override;
	void font_remove_texture(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) override;
	void font_set_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const Ref<Image> &p_image) override;
	Ref<Image> font_get_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const override;
	void font_set_texture_offsets(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const PackedInt32Array &p_offset) override;
	PackedInt32Array font_get_texture_offsets(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const override;
	PackedInt32Array font_get_glyph_list(const RID &p_font_rid, const Vector2i &p_size) const override;
	void font_clear_glyphs(const RID &p_font_rid, const Vector2i &p_size) override;
	void font_remove_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) override;
	Vector2 font_get_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph) const override;
	void font_set_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph, const Vector2 &p_advance) override;
	Vector2 font_get_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_offset) override;
	Vector2 font_get_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_gl_size) override;
	Rect2 font_get_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Rect2 &p_uv_rect) override;
	int64_t font_get_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, int64_t p_texture_idx) override;
	RID font_get_glyph_texture_rid(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	Vector2 font_get_glyph_texture_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	Dictionary font_get_glyph_contours(const RID &p_font, int64_t p_size, int64_t p_index) const override;
	Array font_get_kerning_list(const RID &p_font_rid, int64_t p_size) const override;
	void font_clear_kerning_map(const RID &p_font_rid, int64_t p_size) override;
	void font_remove_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) override;
	void font_set_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair, const Vector2 &p_kerning) override;
	Vector2 font_get_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) const override;
	int64_t font_get_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_char, int64_t p_variation_selector) const override;
	int64_t font_get_char_from_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_glyph_index) const override;
	bool font_has_char(const RID &p_font_rid, int64_t p_char) const override;
	String font_get_supported_chars(const RID &p_font_rid) const override;
	PackedInt32Array font_get_supported_glyphs(const RID &p_font_rid) const override;
	void font_render_range(const RID &p_font_rid, const Vector2i &p_size, int64_t p_start, int64_t p_end) override;
	void font_render_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_index) override;
	void font_draw_glyph(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const override;
	void font_draw_glyph_outline(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, int64_t p_outline_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const override;
	bool font_is_language_supported(const RID &p_font_rid, const String &p_language) const override;
	void font_set_language_support_override(const RID &p_font_rid, const String &p_language, bool p_supported) override;
	bool font_get_language_support_override(const RID &p_font_rid, const String &p_language) override;
	void font_remove_language_support_override(const RID &p_font_rid, const String &p_language) override;
	PackedStringArray font_get_language_support_overrides(const RID &p_font_rid) override;
	bool font_is_script_supported(const RID &p_font_rid, const String &p_script) const override;
	void font_set_script_support_override(const RID &p_font_rid, const String &p_script, bool p_supported) override;
	bool font_get_script_support_override(const RID &p_font_rid, const String &p_script) override;
	void font_remove_script_support_override(const RID &p_font_rid, const String &p_script) override;
	PackedStringArray font_get_script_support_overrides(const RID &p_font_rid) override;
	void font_set_opentype_feature_overrides(const RID &p_font_rid, const Dictionary &p_overrides) override;
	Dictionary font_get_opentype_feature_overrides(const RID &p_font_rid) const override;
	Dictionary font_supported_feature_list(const RID &p_font_rid) const override;
	Dictionary font_supported_variation_list(const RID &p_font_rid) const override;
	double font_get_global_oversampling() const override;
	void font_set_global_oversampling(double p_oversampling) override;
	void reference_oversampling_level(double p_oversampling) override;
	void unreference_oversampling_level(double p_oversampling) override;
	Vector2 get_hex_code_box_size(int64_t p_size, int64_t p_index) const override;
	void draw_hex_code_box(const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color) const override;
	RID create_shaped_text(Direction p_direction, Orientation p_orientation) override;
	void shaped_text_clear(const RID &p_rid) override;
	RID shaped_text_duplicate(const RID &p_rid) override;
	void shaped_text_set_direction(const RID &p_shaped, Direction p_direction) override;
	Direction shaped_text_get_direction(const RID &p_shaped) const override;
	Direction shaped_text_get_inferred_direction(const RID &p_shaped) const override;
	void shaped_text_set_bidi_override(const RID &p_shaped, const Array &p_override) override;
	void shaped_text_set_custom_punctuation(const RID &p_shaped, const String &p_punct) override;
	String shaped_text_get_custom_punctuation(const RID &p_shaped) const override;
	void shaped_text_set_custom_ellipsis(const RID &p_shaped, int64_t p_char) override;
	int64_t shaped_text_get_custom_ellipsis(const RID &p_shaped) const override;
	void shaped_text_set_orientation(const RID &p_shaped, Orientation p_orientation) override;
	Orientation shaped_text_get_orientation(const RID &p_shaped) const override;
	void shaped_text_set_preserve_invalid(const RID &p_shaped, bool p_enabled) override;
	bool shaped_text_get_preserve_invalid(const RID &p_shaped) const override;
	void shaped_text_set_preserve_control(const RID &p_shaped, bool p_enabled) override;
	bool shaped_text_get_preserve_control(const RID &p_shaped) const override;
	void shaped_text_set_spacing(const RID &p_shaped, SpacingType p_spacing, int64_t p_value) override;
	int64_t shaped_text_get_spacing(const RID &p_shaped, SpacingType p_spacing) const override;
	bool shaped_text_add_string(const RID &p_shaped, const String &p_text, const Array &p_fonts, int64_t p_size, const Dictionary &p_opentype_features, const String &p_language, const Variant &p_meta) override;
	bool shaped_text_add_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, int64_t p_length, double p_baseline) override;
	bool shaped_text_resize_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, double p_baseline) override;
	bool shaped_text_has_object(const RID &p_shaped, const Variant &p_key) const override;
	String shaped_get_text(const RID &p_shaped) const override;
	int64_t shaped_get_span_count(const RID &p_shaped) const override;
	Variant shaped_get_span_meta(const RID &p_shaped, int64_t p_index) const override;
	Variant shaped_get_span_embedded_object(const RID &p_shaped, int64_t p_index) const override;
	String shaped_get_span_text(const RID &p_shaped, int64_t p_index) const override;
	Variant shaped_get_span_object(const RID &p_shaped, int64_t p_index) const override;
	void shaped_set_span_update_font(const RID &p_shaped, int64_t p_index, const Array &p_fonts, int64_t p_size, const Dictionary &p_opentype_features) override;
	int64_t shaped_get_run_count(const RID &p_shaped) const override;
	String shaped_get_run_text(const RID &p_shaped, int64_t p_index) const override;
	Vector2i shaped_get_run_range(const RID &p_shaped, int64_t p_index) const override;
	Vector2i shaped_get_run_glyph_range(const RID &p_shaped, int64_t p_index) const override;
	RID shaped_get_run_font_rid(const RID &p_shaped, int64_t p_index) const override;
	int32_t shaped_get_run_font_size(const RID &p_shaped, int64_t p_index) const override;
	String shaped_get_run_language(const RID &p_shaped, int64_t p_index) const override;
	Direction shaped_get_run_direction(const RID &p_shaped, int64_t p_index) const override;
	Variant shaped_get_run_object(const RID &p_shaped, int64_t p_index) const override;
	RID shaped_text_substr(const RID &p_shaped, int64_t p_start, int64_t p_length) const override;
	RID shaped_text_get_parent(const RID &p_shaped) const override;
	double shaped_text_fit_to_width(const RID &p_shaped, double p_width, BitField<JustificationFlag> p_justification_flags) override;
	double shaped_text_tab_align(const RID &p_shaped, const PackedFloat32Array &p_tab_stops) override;
	bool shaped_text_shape(const RID &p_shaped) override;
	bool shaped_text_update_breaks(const RID &p_shaped) override;
	bool shaped_text_update_justification_ops(const RID &p_shaped) override;
	bool shaped_text_is_ready(const RID &p_shaped) const override;
	const Glyph * shaped_text_get_glyphs(const RID &p_shaped) const override;
	const Glyph * shaped_text_sort_logical(const RID &p_shaped) override;
	int64_t shaped_text_get_glyph_count(const RID &p_shaped) const override;
	Vector2i shaped_text_get_range(const RID &p_shaped) const override;
	PackedInt32Array shaped_text_get_line_breaks_adv(const RID &p_shaped, const PackedFloat32Array &p_width, int64_t p_start, bool p_once, BitField<LineBreakFlag> p_break_flags) const override;
	PackedInt32Array shaped_text_get_line_breaks(const RID &p_shaped, double p_width, int64_t p_start, BitField<LineBreakFlag> p_break_flags) const override;
	PackedInt32Array shaped_text_get_word_breaks(const RID &p_shaped, BitField<GraphemeFlag> p_grapheme_flags, BitField<GraphemeFlag> p_skip_grapheme_flags) const override;
	int64_t shaped_text_get_trim_pos(const RID &p_shaped) const override;
	int64_t shaped_text_get_ellipsis_pos(const RID &p_shaped) const override;
	const Glyph * shaped_text_get_ellipsis_glyphs(const RID &p_shaped) const override;
	int64_t shaped_text_get_ellipsis_glyph_count(const RID &p_shaped) const override;
	void shaped_text_overrun_trim_to_width(const RID &p_shaped, double p_width, BitField<TextOverrunFlag> p_trim_flags) override;
	Array shaped_text_get_objects(const RID &p_shaped) const override;
	Rect2 shaped_text_get_object_rect(const RID &p_shaped, const Variant &p_key) const override;
	Vector2i shaped_text_get_object_range(const RID &p_shaped, const Variant &p_key) const override;
	int64_t shaped_text_get_object_glyph(const RID &p_shaped, const Variant &p_key) const override;
	Size2 shaped_text_get_size(const RID &p_shaped) const override;
	double shaped_text_get_ascent(const RID &p_shaped) const override;
	double shaped_text_get_descent(const RID &p_shaped) const override;
	double shaped_text_get_width(const RID &p_shaped) const override;
	double shaped_text_get_underline_position(const RID &p_shaped) const override;
	double shaped_text_get_underline_thickness(const RID &p_shaped) const override;
	Direction shaped_text_get_dominant_direction_in_range(const RID &p_shaped, int64_t p_start, int64_t p_end) const override;
	void shaped_text_get_carets(const RID &p_shaped, int64_t p_position, CaretInfo *p_caret) const override;
	PackedVector2Array shaped_text_get_selection(const RID &p_shaped, int64_t p_start, int64_t p_end) const override;
	int64_t shaped_text_hit_test_grapheme(const RID &p_shaped, double p_coord) const override;
	int64_t shaped_text_hit_test_position(const RID &p_shaped, double p_coord) const override;
	Vector2 shaped_text_get_grapheme_bounds(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_next_grapheme_pos(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_prev_grapheme_pos(const RID &p_shaped, int64_t p_pos) const override;
	PackedInt32Array shaped_text_get_character_breaks(const RID &p_shaped) const override;
	int64_t shaped_text_next_character_pos(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_prev_character_pos(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_closest_character_pos(const RID &p_shaped, int64_t p_pos) const override;
	void shaped_text_draw(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, const Color &p_color, float p_oversampling) const override;
	void shaped_text_draw_outline(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, int64_t p_outline_size, const Color &p_color, float p_oversampling) const override;
	String format_number(const String &p_number, const String &p_language) const override;
	String parse_number(const String &p_number, const String &p_language) const override;
	String percent_sign(const String &p_language) const override;
	PackedInt32Array string_get_word_breaks(const String &p_string, const String &p_language, int64_t p_chars_per_line) const override;
	PackedInt32Array string_get_character_breaks(const String &p_string, const String &p_language) const override;
	int64_t is_confusable(const String &p_string, const PackedStringArray &p_dict) const override;
	bool spoof_check(const String &p_string) const override;
	String strip_diacritics(const String &p_string) const override;
	bool is_valid_identifier(const String &p_string) const override;
	bool is_valid_letter(uint64_t p_unicode) const override;
	String string_to_upper(const String &p_string, const String &p_language) const override;
	String string_to_lower(const String &p_string, const String &p_language) const override;
	String string_to_title(const String &p_string, const String &p_language) const override;
	Array parse_structured_text(StructuredTextParser p_parser_type, const Array &p_args, const String &p_text) const override;
	void cleanup() override;

	TextServerExtension();
	~TextServerExtension() override;
};

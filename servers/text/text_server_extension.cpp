// TextServerExtension: every text server operation forwarded to its overridable method.
#include "servers/text/text_server_extension.h"

#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/object_qnextension.h"
#include "core/object/script_instance.h"

#include <atomic>
#include <tuple>
#include <type_traits>

namespace {

struct SlotInfo {
	const char *name;
	// Argument names as registered, comma-separated.
	const char *arguments;
	uint32_t flags;
};

const SlotInfo SLOT_INFO[TextServerExtension::SLOT_COUNT] = {
	{ "_has_feature", "feature", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_get_name", "", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_get_features", "", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_free_rid", "rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_has", "rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_load_support_data", "filename", METHOD_FLAG_VIRTUAL },
	{ "_get_support_data_filename", "", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_get_support_data_info", "", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_save_support_data", "filename", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_get_support_data", "", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_is_locale_using_support_data", "locale", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_is_locale_right_to_left", "locale", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_name_to_tag", "name", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_tag_to_name", "tag", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_create_font", "", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_create_font_linked_variation", "font_rid", METHOD_FLAG_VIRTUAL },
	{ "_font_set_data", "font_rid,data", METHOD_FLAG_VIRTUAL },
	{ "_font_set_data_ptr", "font_rid,data_ptr,data_size", METHOD_FLAG_VIRTUAL },
	{ "_font_set_face_index", "font_rid,face_index", METHOD_FLAG_VIRTUAL },
	{ "_font_get_face_index", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_get_face_count", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_style", "font_rid,style", METHOD_FLAG_VIRTUAL },
	{ "_font_get_style", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_name", "font_rid,name", METHOD_FLAG_VIRTUAL },
	{ "_font_get_name", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_get_ot_name_strings", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_style_name", "font_rid,name_style", METHOD_FLAG_VIRTUAL },
	{ "_font_get_style_name", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_weight", "font_rid,weight", METHOD_FLAG_VIRTUAL },
	{ "_font_get_weight", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_stretch", "font_rid,stretch", METHOD_FLAG_VIRTUAL },
	{ "_font_get_stretch", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_antialiasing", "font_rid,antialiasing", METHOD_FLAG_VIRTUAL },
	{ "_font_get_antialiasing", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_disable_embedded_bitmaps", "font_rid,disable_embedded_bitmaps", METHOD_FLAG_VIRTUAL },
	{ "_font_get_disable_embedded_bitmaps", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_generate_mipmaps", "font_rid,generate_mipmaps", METHOD_FLAG_VIRTUAL },
	{ "_font_get_generate_mipmaps", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_multichannel_signed_distance_field", "font_rid,msdf", METHOD_FLAG_VIRTUAL },
	{ "_font_is_multichannel_signed_distance_field", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_msdf_pixel_range", "font_rid,msdf_pixel_range", METHOD_FLAG_VIRTUAL },
	{ "_font_get_msdf_pixel_range", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_msdf_size", "font_rid,msdf_size", METHOD_FLAG_VIRTUAL },
	{ "_font_get_msdf_size", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_fixed_size", "font_rid,fixed_size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_fixed_size", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_fixed_size_scale_mode", "font_rid,fixed_size_scale_mode", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_fixed_size_scale_mode", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_allow_system_fallback", "font_rid,allow_system_fallback", METHOD_FLAG_VIRTUAL },
	{ "_font_is_allow_system_fallback", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_clear_system_fallback_cache", "", METHOD_FLAG_VIRTUAL },
	{ "_font_set_force_autohinter", "font_rid,force_autohinter", METHOD_FLAG_VIRTUAL },
	{ "_font_is_force_autohinter", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_modulate_color_glyphs", "font_rid,modulate", METHOD_FLAG_VIRTUAL },
	{ "_font_is_modulate_color_glyphs", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_hinting", "font_rid,hinting", METHOD_FLAG_VIRTUAL },
	{ "_font_get_hinting", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_subpixel_positioning", "font_rid,subpixel_positioning", METHOD_FLAG_VIRTUAL },
	{ "_font_get_subpixel_positioning", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_keep_rounding_remainders", "font_rid,keep_rounding_remainders", METHOD_FLAG_VIRTUAL },
	{ "_font_get_keep_rounding_remainders", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_embolden", "font_rid,strength", METHOD_FLAG_VIRTUAL },
	{ "_font_get_embolden", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_spacing", "font_rid,spacing,value", METHOD_FLAG_VIRTUAL },
	{ "_font_get_spacing", "font_rid,spacing", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_baseline_offset", "font_rid,baseline_offset", METHOD_FLAG_VIRTUAL },
	{ "_font_get_baseline_offset", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_transform", "font_rid,transform", METHOD_FLAG_VIRTUAL },
	{ "_font_get_transform", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_variation_coordinates", "font_rid,variation_coordinates", METHOD_FLAG_VIRTUAL },
	{ "_font_get_variation_coordinates", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_oversampling", "font_rid,oversampling", METHOD_FLAG_VIRTUAL },
	{ "_font_get_oversampling", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_get_size_cache_list", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_clear_size_cache", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_remove_size_cache", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_size_cache_info", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_ascent", "font_rid,size,ascent", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_ascent", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_descent", "font_rid,size,descent", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_descent", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_underline_position", "font_rid,size,underline_position", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_underline_position", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_underline_thickness", "font_rid,size,underline_thickness", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_underline_thickness", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_scale", "font_rid,size,scale", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_scale", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_texture_count", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_clear_textures", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_remove_texture", "font_rid,size,texture_index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_texture_image", "font_rid,size,texture_index,image", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_texture_image", "font_rid,size,texture_index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_texture_offsets", "font_rid,size,texture_index,offset", METHOD_FLAG_VIRTUAL },
	{ "_font_get_texture_offsets", "font_rid,size,texture_index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_get_glyph_list", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_clear_glyphs", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_remove_glyph", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_advance", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_glyph_advance", "font_rid,size,glyph,advance", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_offset", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_glyph_offset", "font_rid,size,glyph,offset", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_size", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_glyph_size", "font_rid,size,glyph,gl_size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_uv_rect", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_glyph_uv_rect", "font_rid,size,glyph,uv_rect", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_texture_idx", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_set_glyph_texture_idx", "font_rid,size,glyph,texture_idx", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_texture_rid", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_texture_size", "font_rid,size,glyph", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_glyph_contours", "font_rid,size,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_get_kerning_list", "font_rid,size", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_clear_kerning_map", "font_rid,size", METHOD_FLAG_VIRTUAL },
	{ "_font_remove_kerning", "font_rid,size,glyph_pair", METHOD_FLAG_VIRTUAL },
	{ "_font_set_kerning", "font_rid,size,glyph_pair,kerning", METHOD_FLAG_VIRTUAL },
	{ "_font_get_kerning", "font_rid,size,glyph_pair", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_get_glyph_index", "font_rid,size,char,variation_selector", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_char_from_glyph_index", "font_rid,size,glyph_index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_has_char", "font_rid,char", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_supported_chars", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_get_supported_glyphs", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_render_range", "font_rid,size,start,end", METHOD_FLAG_VIRTUAL },
	{ "_font_render_glyph", "font_rid,size,index", METHOD_FLAG_VIRTUAL },
	{ "_font_draw_glyph", "font_rid,canvas,size,pos,index,color,oversampling", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_draw_glyph_outline", "font_rid,canvas,size,outline_size,pos,index,color,oversampling", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_font_is_language_supported", "font_rid,language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_language_support_override", "font_rid,language,supported", METHOD_FLAG_VIRTUAL },
	{ "_font_get_language_support_override", "font_rid,language", METHOD_FLAG_VIRTUAL },
	{ "_font_remove_language_support_override", "font_rid,language", METHOD_FLAG_VIRTUAL },
	{ "_font_get_language_support_overrides", "font_rid", METHOD_FLAG_VIRTUAL },
	{ "_font_is_script_supported", "font_rid,script", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_script_support_override", "font_rid,script,supported", METHOD_FLAG_VIRTUAL },
	{ "_font_get_script_support_override", "font_rid,script", METHOD_FLAG_VIRTUAL },
	{ "_font_remove_script_support_override", "font_rid,script", METHOD_FLAG_VIRTUAL },
	{ "_font_get_script_support_overrides", "font_rid", METHOD_FLAG_VIRTUAL },
	{ "_font_set_opentype_feature_overrides", "font_rid,overrides", METHOD_FLAG_VIRTUAL },
	{ "_font_get_opentype_feature_overrides", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_supported_feature_list", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_supported_variation_list", "font_rid", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_get_global_oversampling", "", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_set_global_oversampling", "oversampling", METHOD_FLAG_VIRTUAL },
	{ "_reference_oversampling_level", "oversampling", METHOD_FLAG_VIRTUAL },
	{ "_unreference_oversampling_level", "oversampling", METHOD_FLAG_VIRTUAL },
	{ "_get_hex_code_box_size", "size,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_draw_hex_code_box", "canvas,size,pos,index,color", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_create_shaped_text", "direction,orientation", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_clear", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_duplicate", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_set_direction", "shaped,direction", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_direction", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_inferred_direction", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_set_bidi_override", "shaped,override", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_set_custom_punctuation", "shaped,punct", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_custom_punctuation", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_set_custom_ellipsis", "shaped,char", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_custom_ellipsis", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_set_orientation", "shaped,orientation", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_orientation", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_set_preserve_invalid", "shaped,enabled", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_preserve_invalid", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_set_preserve_control", "shaped,enabled", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_preserve_control", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_set_spacing", "shaped,spacing,value", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_spacing", "shaped,spacing", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_add_string", "shaped,text,fonts,size,opentype_features,language,meta", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_add_object", "shaped,key,size,inline_align,length,baseline", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_resize_object", "shaped,key,size,inline_align,baseline", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_has_object", "shaped,key", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_get_text", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_get_span_count", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_get_span_meta", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_get_span_embedded_object", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_get_span_text", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_get_span_object", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_set_span_update_font", "shaped,index,fonts,size,opentype_features", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_get_run_count", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_text", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_range", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_glyph_range", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_font_rid", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_font_size", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_language", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_direction", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_get_run_object", "shaped,index", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_substr", "shaped,start,length", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_parent", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_fit_to_width", "shaped,width,justification_flags", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_tab_align", "shaped,tab_stops", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_shape", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_update_breaks", "shaped", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_update_justification_ops", "shaped", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_is_ready", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_glyphs", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_sort_logical", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_glyph_count", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_range", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_line_breaks_adv", "shaped,width,start,once,break_flags", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_line_breaks", "shaped,width,start,break_flags", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_word_breaks", "shaped,grapheme_flags,skip_grapheme_flags", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_trim_pos", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_ellipsis_pos", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_ellipsis_glyphs", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_ellipsis_glyph_count", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_overrun_trim_to_width", "shaped,width,trim_flags", METHOD_FLAG_VIRTUAL },
	{ "_shaped_text_get_objects", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_object_rect", "shaped,key", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_object_range", "shaped,key", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_object_glyph", "shaped,key", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_size", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_ascent", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_descent", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_width", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_underline_position", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_underline_thickness", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED },
	{ "_shaped_text_get_dominant_direction_in_range", "shaped,start,end", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_carets", "shaped,position,caret", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_selection", "shaped,start,end", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_hit_test_grapheme", "shaped,coord", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_hit_test_position", "shaped,coord", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_grapheme_bounds", "shaped,pos", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_next_grapheme_pos", "shaped,pos", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_prev_grapheme_pos", "shaped,pos", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_get_character_breaks", "shaped", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_next_character_pos", "shaped,pos", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_prev_character_pos", "shaped,pos", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_closest_character_pos", "shaped,pos", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_draw", "shaped,canvas,pos,clip_l,clip_r,color,oversampling", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_draw_outline", "shaped,canvas,pos,clip_l,clip_r,outline_size,color,oversampling", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_format_number", "number,language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_parse_number", "number,language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_percent_sign", "language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_string_get_word_breaks", "string,language,chars_per_line", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_string_get_character_breaks", "string,language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_is_confusable", "string,dict", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_spoof_check", "string", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_strip_diacritics", "string", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_is_valid_identifier", "string", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_is_valid_letter", "unicode", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_string_to_upper", "string,language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_string_to_lower", "string,language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_string_to_title", "string,language", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_parse_structured_text", "parser_type,args,text", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_cleanup", "", METHOD_FLAG_VIRTUAL },
	{ "_font_draw_glyph", "font_rid,canvas,size,pos,index,color", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_font_draw_glyph_outline", "font_rid,canvas,size,outline_size,pos,index,color", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_draw", "shaped,canvas,pos,clip_l,clip_r,color", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
	{ "_shaped_text_draw_outline", "shaped,canvas,pos,clip_l,clip_r,outline_size,color", METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST },
};

// The lookup's mark for "this extension has no such method".
void *const ABSENT = reinterpret_cast<void *>(~uintptr_t(0));

typedef void (*ExtensionVirtualCall)(QNExtensionClassInstancePtr p_instance, const QNExtensionConstTypePtr *p_args, QNExtensionTypePtr r_ret);

template <typename T>
struct IsBitField : std::false_type {};
template <typename T>
struct IsBitField<BitField<T>> : std::true_type {};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

// Plain pointers (not objects) cross as integers that name their pointee.
template <typename T>
struct Pointee;
template <>
struct Pointee<const uint8_t *> {
	static constexpr const char *name = "const uint8_t";
};
template <>
struct Pointee<const Glyph *> {
	static constexpr const char *name = "const Glyph";
};
template <>
struct Pointee<CaretInfo *> {
	static constexpr const char *name = "CaretInfo";
};

template <typename T>
PropertyInfo describe(const String &p_name, int &r_metadata) {
	if constexpr (std::is_pointer_v<T>) {
		r_metadata = QNTypeInfo::METADATA_NONE;
		return PropertyInfo(Variant::INT, p_name, PROPERTY_HINT_INT_IS_POINTER, Pointee<T>::name);
	} else {
		PropertyInfo info = GetTypeInfo<T>::get_class_info();
		info.name = p_name;
		r_metadata = GetTypeInfo<T>::METADATA;
		return info;
	}
}

// The same description serves registration and the extension lookup, whose hash depends on it.
template <typename R, typename... P>
MethodInfo describe_method(int p_slot) {
	MethodInfo method;
	method.name = SLOT_INFO[p_slot].name;
	method.flags = SLOT_INFO[p_slot].flags;
	const Vector<String> names = String(SLOT_INFO[p_slot].arguments).split(",", false);
	int metadata = 0;
	if constexpr (!std::is_void_v<R>) {
		method.return_val = describe<R>(String(), metadata);
		method.return_val_metadata = metadata;
	}
	int index = 0;
	((method.arguments.push_back(describe<P>(index < names.size() ? names[index] : String(), metadata)),
			 method.arguments_metadata.push_back(metadata), index++),
			...);
	return method;
}

template <typename T>
Variant to_variant(const T &p_value) {
	if constexpr (std::is_pointer_v<T>) {
		return (uint64_t)(uintptr_t)p_value;
	} else if constexpr (std::is_enum_v<T> || IsBitField<T>::value) {
		return (int64_t)p_value;
	} else if constexpr (IsRef<T>::value) {
		return Variant(p_value.ptr());
	} else {
		return Variant(p_value);
	}
}

template <typename R>
R from_variant(const Variant &p_value) {
	if constexpr (std::is_pointer_v<R>) {
		return reinterpret_cast<R>((uintptr_t)(uint64_t)p_value);
	} else if constexpr (std::is_enum_v<R>) {
		return R((int64_t)p_value);
	} else if constexpr (IsBitField<R>::value) {
		return R((int64_t)p_value);
	} else if constexpr (IsRef<R>::value || std::is_same_v<R, Variant>) {
		return R(p_value);
	} else {
		return p_value.operator R();
	}
}

// How a value is laid out for a native call: integers and enums as int64, reals as double,
// everything else as itself.
template <typename T, typename = void>
struct Native {
	using Type = T;
};
template <typename T>
struct Native<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T> || IsBitField<T>::value>> {
	using Type = int64_t;
};
template <typename T>
struct Native<T, std::enable_if_t<std::is_floating_point_v<T>>> {
	using Type = double;
};

template <typename T>
typename Native<T>::Type to_native(const T &p_value) {
	return typename Native<T>::Type(p_value);
}

template <typename T>
T from_native(const typename Native<T>::Type &p_value) {
	if constexpr (std::is_enum_v<T>) {
		return T(p_value);
	} else {
		return T(p_value);
	}
}

static_assert(sizeof(Ref<Image>) == sizeof(Object *), "a Ref argument is read as the object pointer it holds");

} // namespace

template <typename R, typename... P>
bool TextServerExtension::_forward_script(Slot p_slot, R *r_ret, const P &...p_args) const {
	ScriptInstance *instance = get_script_instance();
	if (!instance) {
		return false;
	}
	const Variant args[sizeof...(P) + 1] = { to_variant(p_args)..., Variant() };
	const Variant *pointers[sizeof...(P) + 1];
	for (size_t i = 0; i < sizeof...(P); i++) {
		pointers[i] = &args[i];
	}
	Callable::CallError error;
	const Variant ret = instance->callp(StringName(SLOT_INFO[p_slot].name), pointers, sizeof...(P), error);
	// A script whose method is missing or fails is treated as if it had none.
	if (error.error != Callable::CallError::CALL_OK) {
		return false;
	}
	if constexpr (!std::is_void_v<R>) {
		*r_ret = from_variant<R>(ret);
	}
	return true;
}

template <typename R, typename... P>
bool TextServerExtension::_forward_extension(Slot p_slot, bool p_compat, R *r_ret, const P &...p_args) const {
	ObjectQNExtension *extension = get_extension();
	if (!extension) {
		return false;
	}
	const StringName name(SLOT_INFO[p_slot].name);
	void *&implementation = extension_slots[p_slot];
	if (implementation == nullptr) {
		const uint32_t hash = describe_method<R, P...>(p_slot).get_compatibility_hash();
		_qnvirtual_init_method_ptr(hash, implementation, name, p_compat);
	}
	if (implementation == ABSENT) {
		return false;
	}

	std::tuple<typename Native<P>::Type...> natives(to_native(p_args)...);
	QNExtensionConstTypePtr args[sizeof...(P) + 1] = {};
	std::apply([&args](const auto &...p_native) {
		size_t index = 0;
		((args[index++] = &p_native), ...);
	},
			natives);

	// Same choice of entry point as the lookup made.
	const bool with_data = extension->call_virtual_with_data &&
			(extension->get_virtual_call_data || (!extension->get_virtual && extension->get_virtual_call_data_v1));
	auto call = [&](QNExtensionTypePtr r_native) {
		if (with_data) {
			extension->call_virtual_with_data(get_extension_instance(), &name, implementation, args, r_native);
		} else {
			reinterpret_cast<ExtensionVirtualCall>(implementation)(get_extension_instance(), args, r_native);
		}
	};
	if constexpr (std::is_void_v<R>) {
		call(nullptr);
	} else {
		typename Native<R>::Type ret = typename Native<R>::Type();
		call(&ret);
		*r_ret = from_native<R>(ret);
	}
	return true;
}

template <typename R, typename... P>
bool TextServerExtension::_forward(Slot p_slot, R *r_ret, const P &...p_args) const {
	return _forward_script(p_slot, r_ret, p_args...) || _forward_extension(p_slot, false, r_ret, p_args...);
}

void TextServerExtension::_report_missing(Slot p_slot) const {
	// Once per run for the whole process, whichever instance asks first.
	static std::atomic<bool> reported[SLOT_COUNT] = {};
	if (reported[p_slot].exchange(true)) {
		return;
	}
	const String method = SLOT_INFO[p_slot].name;
	const CharString function = ("_qnvirtual_" + method + "_call").utf8();
	_err_print_error(function.get_data(), "servers/text/text_server_extension", __LINE__,
			"Required virtual method " + String(get_class_name()) + "::" + method + " must be overridden before calling.");
}

template <typename R, typename... P>
void TextServerExtension::_register_virtual(Slot p_slot) {
	const MethodInfo method = describe_method<R, P...>(p_slot);
	const Vector<String> names = String(SLOT_INFO[p_slot].arguments).split(",", false);
	if (p_slot >= SLOT_FONT_DRAW_GLYPH_OLD) {
		ClassDB::add_virtual_compatibility_method(get_class_static(), method, true, names, false);
	} else {
		ClassDB::add_virtual_method(get_class_static(), method, true, names, false);
	}
}

void TextServerExtension::_bind_methods() {
	_register_virtual<bool, TextServer::Feature>(SLOT_HAS_FEATURE);
	_register_virtual<String>(SLOT_GET_NAME);
	_register_virtual<int64_t>(SLOT_GET_FEATURES);
	_register_virtual<void, RID>(SLOT_FREE_RID);
	_register_virtual<bool, RID>(SLOT_HAS);
	_register_virtual<bool, String>(SLOT_LOAD_SUPPORT_DATA);
	_register_virtual<String>(SLOT_GET_SUPPORT_DATA_FILENAME);
	_register_virtual<String>(SLOT_GET_SUPPORT_DATA_INFO);
	_register_virtual<bool, String>(SLOT_SAVE_SUPPORT_DATA);
	_register_virtual<PackedByteArray>(SLOT_GET_SUPPORT_DATA);
	_register_virtual<bool, String>(SLOT_IS_LOCALE_USING_SUPPORT_DATA);
	_register_virtual<bool, String>(SLOT_IS_LOCALE_RIGHT_TO_LEFT);
	_register_virtual<int64_t, String>(SLOT_NAME_TO_TAG);
	_register_virtual<String, int64_t>(SLOT_TAG_TO_NAME);
	_register_virtual<RID>(SLOT_CREATE_FONT);
	_register_virtual<RID, RID>(SLOT_CREATE_FONT_LINKED_VARIATION);
	_register_virtual<void, RID, PackedByteArray>(SLOT_FONT_SET_DATA);
	_register_virtual<void, RID, const uint8_t *, int64_t>(SLOT_FONT_SET_DATA_PTR);
	_register_virtual<void, RID, int64_t>(SLOT_FONT_SET_FACE_INDEX);
	_register_virtual<int64_t, RID>(SLOT_FONT_GET_FACE_INDEX);
	_register_virtual<int64_t, RID>(SLOT_FONT_GET_FACE_COUNT);
	_register_virtual<void, RID, BitField<TextServer::FontStyle>>(SLOT_FONT_SET_STYLE);
	_register_virtual<BitField<TextServer::FontStyle>, RID>(SLOT_FONT_GET_STYLE);
	_register_virtual<void, RID, String>(SLOT_FONT_SET_NAME);
	_register_virtual<String, RID>(SLOT_FONT_GET_NAME);
	_register_virtual<Dictionary, RID>(SLOT_FONT_GET_OT_NAME_STRINGS);
	_register_virtual<void, RID, String>(SLOT_FONT_SET_STYLE_NAME);
	_register_virtual<String, RID>(SLOT_FONT_GET_STYLE_NAME);
	_register_virtual<void, RID, int64_t>(SLOT_FONT_SET_WEIGHT);
	_register_virtual<int64_t, RID>(SLOT_FONT_GET_WEIGHT);
	_register_virtual<void, RID, int64_t>(SLOT_FONT_SET_STRETCH);
	_register_virtual<int64_t, RID>(SLOT_FONT_GET_STRETCH);
	_register_virtual<void, RID, TextServer::FontAntialiasing>(SLOT_FONT_SET_ANTIALIASING);
	_register_virtual<TextServer::FontAntialiasing, RID>(SLOT_FONT_GET_ANTIALIASING);
	_register_virtual<void, RID, bool>(SLOT_FONT_SET_DISABLE_EMBEDDED_BITMAPS);
	_register_virtual<bool, RID>(SLOT_FONT_GET_DISABLE_EMBEDDED_BITMAPS);
	_register_virtual<void, RID, bool>(SLOT_FONT_SET_GENERATE_MIPMAPS);
	_register_virtual<bool, RID>(SLOT_FONT_GET_GENERATE_MIPMAPS);
	_register_virtual<void, RID, bool>(SLOT_FONT_SET_MULTICHANNEL_SIGNED_DISTANCE_FIELD);
	_register_virtual<bool, RID>(SLOT_FONT_IS_MULTICHANNEL_SIGNED_DISTANCE_FIELD);
	_register_virtual<void, RID, int64_t>(SLOT_FONT_SET_MSDF_PIXEL_RANGE);
	_register_virtual<int64_t, RID>(SLOT_FONT_GET_MSDF_PIXEL_RANGE);
	_register_virtual<void, RID, int64_t>(SLOT_FONT_SET_MSDF_SIZE);
	_register_virtual<int64_t, RID>(SLOT_FONT_GET_MSDF_SIZE);
	_register_virtual<void, RID, int64_t>(SLOT_FONT_SET_FIXED_SIZE);
	_register_virtual<int64_t, RID>(SLOT_FONT_GET_FIXED_SIZE);
	_register_virtual<void, RID, TextServer::FixedSizeScaleMode>(SLOT_FONT_SET_FIXED_SIZE_SCALE_MODE);
	_register_virtual<TextServer::FixedSizeScaleMode, RID>(SLOT_FONT_GET_FIXED_SIZE_SCALE_MODE);
	_register_virtual<void, RID, bool>(SLOT_FONT_SET_ALLOW_SYSTEM_FALLBACK);
	_register_virtual<bool, RID>(SLOT_FONT_IS_ALLOW_SYSTEM_FALLBACK);
	_register_virtual<void>(SLOT_FONT_CLEAR_SYSTEM_FALLBACK_CACHE);
	_register_virtual<void, RID, bool>(SLOT_FONT_SET_FORCE_AUTOHINTER);
	_register_virtual<bool, RID>(SLOT_FONT_IS_FORCE_AUTOHINTER);
	_register_virtual<void, RID, bool>(SLOT_FONT_SET_MODULATE_COLOR_GLYPHS);
	_register_virtual<bool, RID>(SLOT_FONT_IS_MODULATE_COLOR_GLYPHS);
	_register_virtual<void, RID, TextServer::Hinting>(SLOT_FONT_SET_HINTING);
	_register_virtual<TextServer::Hinting, RID>(SLOT_FONT_GET_HINTING);
	_register_virtual<void, RID, TextServer::SubpixelPositioning>(SLOT_FONT_SET_SUBPIXEL_POSITIONING);
	_register_virtual<TextServer::SubpixelPositioning, RID>(SLOT_FONT_GET_SUBPIXEL_POSITIONING);
	_register_virtual<void, RID, bool>(SLOT_FONT_SET_KEEP_ROUNDING_REMAINDERS);
	_register_virtual<bool, RID>(SLOT_FONT_GET_KEEP_ROUNDING_REMAINDERS);
	_register_virtual<void, RID, double>(SLOT_FONT_SET_EMBOLDEN);
	_register_virtual<double, RID>(SLOT_FONT_GET_EMBOLDEN);
	_register_virtual<void, RID, TextServer::SpacingType, int64_t>(SLOT_FONT_SET_SPACING);
	_register_virtual<int64_t, RID, TextServer::SpacingType>(SLOT_FONT_GET_SPACING);
	_register_virtual<void, RID, double>(SLOT_FONT_SET_BASELINE_OFFSET);
	_register_virtual<double, RID>(SLOT_FONT_GET_BASELINE_OFFSET);
	_register_virtual<void, RID, Transform2D>(SLOT_FONT_SET_TRANSFORM);
	_register_virtual<Transform2D, RID>(SLOT_FONT_GET_TRANSFORM);
	_register_virtual<void, RID, Dictionary>(SLOT_FONT_SET_VARIATION_COORDINATES);
	_register_virtual<Dictionary, RID>(SLOT_FONT_GET_VARIATION_COORDINATES);
	_register_virtual<void, RID, double>(SLOT_FONT_SET_OVERSAMPLING);
	_register_virtual<double, RID>(SLOT_FONT_GET_OVERSAMPLING);
	_register_virtual<Array, RID>(SLOT_FONT_GET_SIZE_CACHE_LIST);
	_register_virtual<void, RID>(SLOT_FONT_CLEAR_SIZE_CACHE);
	_register_virtual<void, RID, Vector2i>(SLOT_FONT_REMOVE_SIZE_CACHE);
	_register_virtual<Array, RID>(SLOT_FONT_GET_SIZE_CACHE_INFO);
	_register_virtual<void, RID, int64_t, double>(SLOT_FONT_SET_ASCENT);
	_register_virtual<double, RID, int64_t>(SLOT_FONT_GET_ASCENT);
	_register_virtual<void, RID, int64_t, double>(SLOT_FONT_SET_DESCENT);
	_register_virtual<double, RID, int64_t>(SLOT_FONT_GET_DESCENT);
	_register_virtual<void, RID, int64_t, double>(SLOT_FONT_SET_UNDERLINE_POSITION);
	_register_virtual<double, RID, int64_t>(SLOT_FONT_GET_UNDERLINE_POSITION);
	_register_virtual<void, RID, int64_t, double>(SLOT_FONT_SET_UNDERLINE_THICKNESS);
	_register_virtual<double, RID, int64_t>(SLOT_FONT_GET_UNDERLINE_THICKNESS);
	_register_virtual<void, RID, int64_t, double>(SLOT_FONT_SET_SCALE);
	_register_virtual<double, RID, int64_t>(SLOT_FONT_GET_SCALE);
	_register_virtual<int64_t, RID, Vector2i>(SLOT_FONT_GET_TEXTURE_COUNT);
	_register_virtual<void, RID, Vector2i>(SLOT_FONT_CLEAR_TEXTURES);
	_register_virtual<void, RID, Vector2i, int64_t>(SLOT_FONT_REMOVE_TEXTURE);
	_register_virtual<void, RID, Vector2i, int64_t, Ref<Image>>(SLOT_FONT_SET_TEXTURE_IMAGE);
	_register_virtual<Ref<Image>, RID, Vector2i, int64_t>(SLOT_FONT_GET_TEXTURE_IMAGE);
	_register_virtual<void, RID, Vector2i, int64_t, PackedInt32Array>(SLOT_FONT_SET_TEXTURE_OFFSETS);
	_register_virtual<PackedInt32Array, RID, Vector2i, int64_t>(SLOT_FONT_GET_TEXTURE_OFFSETS);
	_register_virtual<PackedInt32Array, RID, Vector2i>(SLOT_FONT_GET_GLYPH_LIST);
	_register_virtual<void, RID, Vector2i>(SLOT_FONT_CLEAR_GLYPHS);
	_register_virtual<void, RID, Vector2i, int64_t>(SLOT_FONT_REMOVE_GLYPH);
	_register_virtual<Vector2, RID, int64_t, int64_t>(SLOT_FONT_GET_GLYPH_ADVANCE);
	_register_virtual<void, RID, int64_t, int64_t, Vector2>(SLOT_FONT_SET_GLYPH_ADVANCE);
	_register_virtual<Vector2, RID, Vector2i, int64_t>(SLOT_FONT_GET_GLYPH_OFFSET);
	_register_virtual<void, RID, Vector2i, int64_t, Vector2>(SLOT_FONT_SET_GLYPH_OFFSET);
	_register_virtual<Vector2, RID, Vector2i, int64_t>(SLOT_FONT_GET_GLYPH_SIZE);
	_register_virtual<void, RID, Vector2i, int64_t, Vector2>(SLOT_FONT_SET_GLYPH_SIZE);
	_register_virtual<Rect2, RID, Vector2i, int64_t>(SLOT_FONT_GET_GLYPH_UV_RECT);
	_register_virtual<void, RID, Vector2i, int64_t, Rect2>(SLOT_FONT_SET_GLYPH_UV_RECT);
	_register_virtual<int64_t, RID, Vector2i, int64_t>(SLOT_FONT_GET_GLYPH_TEXTURE_IDX);
	_register_virtual<void, RID, Vector2i, int64_t, int64_t>(SLOT_FONT_SET_GLYPH_TEXTURE_IDX);
	_register_virtual<RID, RID, Vector2i, int64_t>(SLOT_FONT_GET_GLYPH_TEXTURE_RID);
	_register_virtual<Vector2, RID, Vector2i, int64_t>(SLOT_FONT_GET_GLYPH_TEXTURE_SIZE);
	_register_virtual<Dictionary, RID, int64_t, int64_t>(SLOT_FONT_GET_GLYPH_CONTOURS);
	_register_virtual<Array, RID, int64_t>(SLOT_FONT_GET_KERNING_LIST);
	_register_virtual<void, RID, int64_t>(SLOT_FONT_CLEAR_KERNING_MAP);
	_register_virtual<void, RID, int64_t, Vector2i>(SLOT_FONT_REMOVE_KERNING);
	_register_virtual<void, RID, int64_t, Vector2i, Vector2>(SLOT_FONT_SET_KERNING);
	_register_virtual<Vector2, RID, int64_t, Vector2i>(SLOT_FONT_GET_KERNING);
	_register_virtual<int64_t, RID, int64_t, int64_t, int64_t>(SLOT_FONT_GET_GLYPH_INDEX);
	_register_virtual<int64_t, RID, int64_t, int64_t>(SLOT_FONT_GET_CHAR_FROM_GLYPH_INDEX);
	_register_virtual<bool, RID, int64_t>(SLOT_FONT_HAS_CHAR);
	_register_virtual<String, RID>(SLOT_FONT_GET_SUPPORTED_CHARS);
	_register_virtual<PackedInt32Array, RID>(SLOT_FONT_GET_SUPPORTED_GLYPHS);
	_register_virtual<void, RID, Vector2i, int64_t, int64_t>(SLOT_FONT_RENDER_RANGE);
	_register_virtual<void, RID, Vector2i, int64_t>(SLOT_FONT_RENDER_GLYPH);
	_register_virtual<void, RID, RID, int64_t, Vector2, int64_t, Color, float>(SLOT_FONT_DRAW_GLYPH);
	_register_virtual<void, RID, RID, int64_t, int64_t, Vector2, int64_t, Color, float>(SLOT_FONT_DRAW_GLYPH_OUTLINE);
	_register_virtual<void, RID, RID, int64_t, Vector2, int64_t, Color>(SLOT_FONT_DRAW_GLYPH_OLD);
	_register_virtual<void, RID, RID, int64_t, int64_t, Vector2, int64_t, Color>(SLOT_FONT_DRAW_GLYPH_OUTLINE_OLD);
	_register_virtual<bool, RID, String>(SLOT_FONT_IS_LANGUAGE_SUPPORTED);
	_register_virtual<void, RID, String, bool>(SLOT_FONT_SET_LANGUAGE_SUPPORT_OVERRIDE);
	_register_virtual<bool, RID, String>(SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDE);
	_register_virtual<void, RID, String>(SLOT_FONT_REMOVE_LANGUAGE_SUPPORT_OVERRIDE);
	_register_virtual<PackedStringArray, RID>(SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDES);
	_register_virtual<bool, RID, String>(SLOT_FONT_IS_SCRIPT_SUPPORTED);
	_register_virtual<void, RID, String, bool>(SLOT_FONT_SET_SCRIPT_SUPPORT_OVERRIDE);
	_register_virtual<bool, RID, String>(SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDE);
	_register_virtual<void, RID, String>(SLOT_FONT_REMOVE_SCRIPT_SUPPORT_OVERRIDE);
	_register_virtual<PackedStringArray, RID>(SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDES);
	_register_virtual<void, RID, Dictionary>(SLOT_FONT_SET_OPENTYPE_FEATURE_OVERRIDES);
	_register_virtual<Dictionary, RID>(SLOT_FONT_GET_OPENTYPE_FEATURE_OVERRIDES);
	_register_virtual<Dictionary, RID>(SLOT_FONT_SUPPORTED_FEATURE_LIST);
	_register_virtual<Dictionary, RID>(SLOT_FONT_SUPPORTED_VARIATION_LIST);
	_register_virtual<double>(SLOT_FONT_GET_GLOBAL_OVERSAMPLING);
	_register_virtual<void, double>(SLOT_FONT_SET_GLOBAL_OVERSAMPLING);
	_register_virtual<void, double>(SLOT_REFERENCE_OVERSAMPLING_LEVEL);
	_register_virtual<void, double>(SLOT_UNREFERENCE_OVERSAMPLING_LEVEL);
	_register_virtual<Vector2, int64_t, int64_t>(SLOT_GET_HEX_CODE_BOX_SIZE);
	_register_virtual<void, RID, int64_t, Vector2, int64_t, Color>(SLOT_DRAW_HEX_CODE_BOX);
	_register_virtual<RID, TextServer::Direction, TextServer::Orientation>(SLOT_CREATE_SHAPED_TEXT);
	_register_virtual<void, RID>(SLOT_SHAPED_TEXT_CLEAR);
	_register_virtual<RID, RID>(SLOT_SHAPED_TEXT_DUPLICATE);
	_register_virtual<void, RID, TextServer::Direction>(SLOT_SHAPED_TEXT_SET_DIRECTION);
	_register_virtual<TextServer::Direction, RID>(SLOT_SHAPED_TEXT_GET_DIRECTION);
	_register_virtual<TextServer::Direction, RID>(SLOT_SHAPED_TEXT_GET_INFERRED_DIRECTION);
	_register_virtual<void, RID, Array>(SLOT_SHAPED_TEXT_SET_BIDI_OVERRIDE);
	_register_virtual<void, RID, String>(SLOT_SHAPED_TEXT_SET_CUSTOM_PUNCTUATION);
	_register_virtual<String, RID>(SLOT_SHAPED_TEXT_GET_CUSTOM_PUNCTUATION);
	_register_virtual<void, RID, int64_t>(SLOT_SHAPED_TEXT_SET_CUSTOM_ELLIPSIS);
	_register_virtual<int64_t, RID>(SLOT_SHAPED_TEXT_GET_CUSTOM_ELLIPSIS);
	_register_virtual<void, RID, TextServer::Orientation>(SLOT_SHAPED_TEXT_SET_ORIENTATION);
	_register_virtual<TextServer::Orientation, RID>(SLOT_SHAPED_TEXT_GET_ORIENTATION);
	_register_virtual<void, RID, bool>(SLOT_SHAPED_TEXT_SET_PRESERVE_INVALID);
	_register_virtual<bool, RID>(SLOT_SHAPED_TEXT_GET_PRESERVE_INVALID);
	_register_virtual<void, RID, bool>(SLOT_SHAPED_TEXT_SET_PRESERVE_CONTROL);
	_register_virtual<bool, RID>(SLOT_SHAPED_TEXT_GET_PRESERVE_CONTROL);
	_register_virtual<void, RID, TextServer::SpacingType, int64_t>(SLOT_SHAPED_TEXT_SET_SPACING);
	_register_virtual<int64_t, RID, TextServer::SpacingType>(SLOT_SHAPED_TEXT_GET_SPACING);
	_register_virtual<bool, RID, String, Array, int64_t, Dictionary, String, Variant>(SLOT_SHAPED_TEXT_ADD_STRING);
	_register_virtual<bool, RID, Variant, Vector2, InlineAlignment, int64_t, double>(SLOT_SHAPED_TEXT_ADD_OBJECT);
	_register_virtual<bool, RID, Variant, Vector2, InlineAlignment, double>(SLOT_SHAPED_TEXT_RESIZE_OBJECT);
	_register_virtual<bool, RID, Variant>(SLOT_SHAPED_TEXT_HAS_OBJECT);
	_register_virtual<String, RID>(SLOT_SHAPED_GET_TEXT);
	_register_virtual<int64_t, RID>(SLOT_SHAPED_GET_SPAN_COUNT);
	_register_virtual<Variant, RID, int64_t>(SLOT_SHAPED_GET_SPAN_META);
	_register_virtual<Variant, RID, int64_t>(SLOT_SHAPED_GET_SPAN_EMBEDDED_OBJECT);
	_register_virtual<String, RID, int64_t>(SLOT_SHAPED_GET_SPAN_TEXT);
	_register_virtual<Variant, RID, int64_t>(SLOT_SHAPED_GET_SPAN_OBJECT);
	_register_virtual<void, RID, int64_t, Array, int64_t, Dictionary>(SLOT_SHAPED_SET_SPAN_UPDATE_FONT);
	_register_virtual<int64_t, RID>(SLOT_SHAPED_GET_RUN_COUNT);
	_register_virtual<String, RID, int64_t>(SLOT_SHAPED_GET_RUN_TEXT);
	_register_virtual<Vector2i, RID, int64_t>(SLOT_SHAPED_GET_RUN_RANGE);
	_register_virtual<Vector2i, RID, int64_t>(SLOT_SHAPED_GET_RUN_GLYPH_RANGE);
	_register_virtual<RID, RID, int64_t>(SLOT_SHAPED_GET_RUN_FONT_RID);
	_register_virtual<int32_t, RID, int64_t>(SLOT_SHAPED_GET_RUN_FONT_SIZE);
	_register_virtual<String, RID, int64_t>(SLOT_SHAPED_GET_RUN_LANGUAGE);
	_register_virtual<TextServer::Direction, RID, int64_t>(SLOT_SHAPED_GET_RUN_DIRECTION);
	_register_virtual<Variant, RID, int64_t>(SLOT_SHAPED_GET_RUN_OBJECT);
	_register_virtual<RID, RID, int64_t, int64_t>(SLOT_SHAPED_TEXT_SUBSTR);
	_register_virtual<RID, RID>(SLOT_SHAPED_TEXT_GET_PARENT);
	_register_virtual<double, RID, double, BitField<TextServer::JustificationFlag>>(SLOT_SHAPED_TEXT_FIT_TO_WIDTH);
	_register_virtual<double, RID, PackedFloat32Array>(SLOT_SHAPED_TEXT_TAB_ALIGN);
	_register_virtual<bool, RID>(SLOT_SHAPED_TEXT_SHAPE);
	_register_virtual<bool, RID>(SLOT_SHAPED_TEXT_UPDATE_BREAKS);
	_register_virtual<bool, RID>(SLOT_SHAPED_TEXT_UPDATE_JUSTIFICATION_OPS);
	_register_virtual<bool, RID>(SLOT_SHAPED_TEXT_IS_READY);
	_register_virtual<const Glyph *, RID>(SLOT_SHAPED_TEXT_GET_GLYPHS);
	_register_virtual<const Glyph *, RID>(SLOT_SHAPED_TEXT_SORT_LOGICAL);
	_register_virtual<int64_t, RID>(SLOT_SHAPED_TEXT_GET_GLYPH_COUNT);
	_register_virtual<Vector2i, RID>(SLOT_SHAPED_TEXT_GET_RANGE);
	_register_virtual<PackedInt32Array, RID, PackedFloat32Array, int64_t, bool, BitField<TextServer::LineBreakFlag>>(SLOT_SHAPED_TEXT_GET_LINE_BREAKS_ADV);
	_register_virtual<PackedInt32Array, RID, double, int64_t, BitField<TextServer::LineBreakFlag>>(SLOT_SHAPED_TEXT_GET_LINE_BREAKS);
	_register_virtual<PackedInt32Array, RID, BitField<TextServer::GraphemeFlag>, BitField<TextServer::GraphemeFlag>>(SLOT_SHAPED_TEXT_GET_WORD_BREAKS);
	_register_virtual<int64_t, RID>(SLOT_SHAPED_TEXT_GET_TRIM_POS);
	_register_virtual<int64_t, RID>(SLOT_SHAPED_TEXT_GET_ELLIPSIS_POS);
	_register_virtual<int64_t, RID>(SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPH_COUNT);
	_register_virtual<const Glyph *, RID>(SLOT_SHAPED_TEXT_GET_ELLIPSIS_GLYPHS);
	_register_virtual<void, RID, double, BitField<TextServer::TextOverrunFlag>>(SLOT_SHAPED_TEXT_OVERRUN_TRIM_TO_WIDTH);
	_register_virtual<Array, RID>(SLOT_SHAPED_TEXT_GET_OBJECTS);
	_register_virtual<Rect2, RID, Variant>(SLOT_SHAPED_TEXT_GET_OBJECT_RECT);
	_register_virtual<Vector2i, RID, Variant>(SLOT_SHAPED_TEXT_GET_OBJECT_RANGE);
	_register_virtual<int64_t, RID, Variant>(SLOT_SHAPED_TEXT_GET_OBJECT_GLYPH);
	_register_virtual<Size2, RID>(SLOT_SHAPED_TEXT_GET_SIZE);
	_register_virtual<double, RID>(SLOT_SHAPED_TEXT_GET_ASCENT);
	_register_virtual<double, RID>(SLOT_SHAPED_TEXT_GET_DESCENT);
	_register_virtual<double, RID>(SLOT_SHAPED_TEXT_GET_WIDTH);
	_register_virtual<double, RID>(SLOT_SHAPED_TEXT_GET_UNDERLINE_POSITION);
	_register_virtual<double, RID>(SLOT_SHAPED_TEXT_GET_UNDERLINE_THICKNESS);
	_register_virtual<TextServer::Direction, RID, int64_t, int64_t>(SLOT_SHAPED_TEXT_GET_DOMINANT_DIRECTION_IN_RANGE);
	_register_virtual<void, RID, int64_t, CaretInfo *>(SLOT_SHAPED_TEXT_GET_CARETS);
	_register_virtual<PackedVector2Array, RID, int64_t, int64_t>(SLOT_SHAPED_TEXT_GET_SELECTION);
	_register_virtual<int64_t, RID, double>(SLOT_SHAPED_TEXT_HIT_TEST_GRAPHEME);
	_register_virtual<int64_t, RID, double>(SLOT_SHAPED_TEXT_HIT_TEST_POSITION);
	_register_virtual<void, RID, RID, Vector2, double, double, Color, float>(SLOT_SHAPED_TEXT_DRAW);
	_register_virtual<void, RID, RID, Vector2, double, double, int64_t, Color, float>(SLOT_SHAPED_TEXT_DRAW_OUTLINE);
	_register_virtual<void, RID, RID, Vector2, double, double, Color>(SLOT_SHAPED_TEXT_DRAW_OLD);
	_register_virtual<void, RID, RID, Vector2, double, double, int64_t, Color>(SLOT_SHAPED_TEXT_DRAW_OUTLINE_OLD);
	_register_virtual<Vector2, RID, int64_t>(SLOT_SHAPED_TEXT_GET_GRAPHEME_BOUNDS);
	_register_virtual<int64_t, RID, int64_t>(SLOT_SHAPED_TEXT_NEXT_GRAPHEME_POS);
	_register_virtual<int64_t, RID, int64_t>(SLOT_SHAPED_TEXT_PREV_GRAPHEME_POS);
	_register_virtual<PackedInt32Array, RID>(SLOT_SHAPED_TEXT_GET_CHARACTER_BREAKS);
	_register_virtual<int64_t, RID, int64_t>(SLOT_SHAPED_TEXT_NEXT_CHARACTER_POS);
	_register_virtual<int64_t, RID, int64_t>(SLOT_SHAPED_TEXT_PREV_CHARACTER_POS);
	_register_virtual<int64_t, RID, int64_t>(SLOT_SHAPED_TEXT_CLOSEST_CHARACTER_POS);
	_register_virtual<String, String, String>(SLOT_FORMAT_NUMBER);
	_register_virtual<String, String, String>(SLOT_PARSE_NUMBER);
	_register_virtual<String, String>(SLOT_PERCENT_SIGN);
	_register_virtual<String, String>(SLOT_STRIP_DIACRITICS);
	_register_virtual<bool, String>(SLOT_IS_VALID_IDENTIFIER);
	_register_virtual<bool, uint64_t>(SLOT_IS_VALID_LETTER);
	_register_virtual<PackedInt32Array, String, String, int64_t>(SLOT_STRING_GET_WORD_BREAKS);
	_register_virtual<PackedInt32Array, String, String>(SLOT_STRING_GET_CHARACTER_BREAKS);
	_register_virtual<int64_t, String, PackedStringArray>(SLOT_IS_CONFUSABLE);
	_register_virtual<bool, String>(SLOT_SPOOF_CHECK);
	_register_virtual<String, String, String>(SLOT_STRING_TO_UPPER);
	_register_virtual<String, String, String>(SLOT_STRING_TO_LOWER);
	_register_virtual<String, String, String>(SLOT_STRING_TO_TITLE);
	_register_virtual<Array, TextServer::StructuredTextParser, Array, String>(SLOT_PARSE_STRUCTURED_TEXT);
	_register_virtual<void>(SLOT_CLEANUP);
}

TextServerExtension::TextServerExtension() {}

TextServerExtension::~TextServerExtension() {}

// The global oversampling is the engine's own: registered for extensions, never forwarded.
double TextServerExtension::font_get_global_oversampling() const {
	return 1.0;
}

void TextServerExtension::font_set_global_oversampling(double p_oversampling) {
	(void)p_oversampling;
}

// Glyph drawing is required, yet an extension built for the older form (without oversampling)
// still draws: that form is called as well whenever it exists.
void TextServerExtension::font_draw_glyph(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const {
	if (!_forward<void>(SLOT_FONT_DRAW_GLYPH, nullptr, p_font_rid, p_canvas, p_size, p_pos, p_index, p_color, p_oversampling)) {
		_report_missing(SLOT_FONT_DRAW_GLYPH);
	}
	_forward_extension<void>(SLOT_FONT_DRAW_GLYPH_OLD, true, nullptr, p_font_rid, p_canvas, p_size, p_pos, p_index, p_color);
}

void TextServerExtension::font_draw_glyph_outline(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, int64_t p_outline_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const {
	if (!_forward<void>(SLOT_FONT_DRAW_GLYPH_OUTLINE, nullptr, p_font_rid, p_canvas, p_size, p_outline_size, p_pos, p_index, p_color, p_oversampling)) {
		_report_missing(SLOT_FONT_DRAW_GLYPH_OUTLINE);
	}
	_forward_extension<void>(SLOT_FONT_DRAW_GLYPH_OUTLINE_OLD, true, nullptr, p_font_rid, p_canvas, p_size, p_outline_size, p_pos, p_index, p_color);
}

// Exactly one of: the current form, the extension's older form, the interface's own drawing.
void TextServerExtension::shaped_text_draw(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, const Color &p_color, float p_oversampling) const {
	if (_forward<void>(SLOT_SHAPED_TEXT_DRAW, nullptr, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_color, p_oversampling)) {
		return;
	}
	if (_forward_extension<void>(SLOT_SHAPED_TEXT_DRAW_OLD, true, nullptr, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_color)) {
		return;
	}
	TextServer::shaped_text_draw(p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_color, p_oversampling);
}

void TextServerExtension::shaped_text_draw_outline(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, int64_t p_outline_size, const Color &p_color, float p_oversampling) const {
	if (_forward<void>(SLOT_SHAPED_TEXT_DRAW_OUTLINE, nullptr, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_outline_size, p_color, p_oversampling)) {
		return;
	}
	if (_forward_extension<void>(SLOT_SHAPED_TEXT_DRAW_OUTLINE_OLD, true, nullptr, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_outline_size, p_color)) {
		return;
	}
	TextServer::shaped_text_draw_outline(p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_outline_size, p_color, p_oversampling);
}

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
	if (_forward(SLOT_LOAD_SUPPORT_DATA, &ret, p_filename)) {
		return ret;
	}
	return ret;
}

String TextServerExtension::get_support_data_filename() const {
	String ret = String();
	if (_forward(SLOT_GET_SUPPORT_DATA_FILENAME, &ret)) {
		return ret;
	}
	return ret;
}

String TextServerExtension::get_support_data_info() const {
	String ret = String();
	if (_forward(SLOT_GET_SUPPORT_DATA_INFO, &ret)) {
		return ret;
	}
	return ret;
}

bool TextServerExtension::save_support_data(const String &p_filename) const {
	bool ret = false;
	if (_forward(SLOT_SAVE_SUPPORT_DATA, &ret, p_filename)) {
		return ret;
	}
	return ret;
}

PackedByteArray TextServerExtension::get_support_data() const {
	PackedByteArray ret = PackedByteArray();
	if (_forward(SLOT_GET_SUPPORT_DATA, &ret)) {
		return ret;
	}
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
	if (_forward(SLOT_IS_LOCALE_RIGHT_TO_LEFT, &ret, p_locale)) {
		return ret;
	}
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
	if (_forward(SLOT_CREATE_FONT_LINKED_VARIATION, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_data(const RID &p_font_rid, const PackedByteArray &p_data) {
	if (_forward<void>(SLOT_FONT_SET_DATA, nullptr, p_font_rid, p_data)) {
		return;
	}
}

void TextServerExtension::font_set_data_ptr(const RID &p_font_rid, const uint8_t *p_data_ptr, int64_t p_data_size) {
	if (_forward<void>(SLOT_FONT_SET_DATA_PTR, nullptr, p_font_rid, p_data_ptr, p_data_size)) {
		return;
	}
}

void TextServerExtension::font_set_face_index(const RID &p_font_rid, int64_t p_face_index) {
	if (_forward<void>(SLOT_FONT_SET_FACE_INDEX, nullptr, p_font_rid, p_face_index)) {
		return;
	}
}

int64_t TextServerExtension::font_get_face_index(const RID &p_font_rid) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_FACE_INDEX, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

int64_t TextServerExtension::font_get_face_count(const RID &p_font_rid) const {
	int64_t ret = 1;
	if (_forward(SLOT_FONT_GET_FACE_COUNT, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_style(const RID &p_font_rid, BitField<FontStyle> p_style) {
	if (_forward<void>(SLOT_FONT_SET_STYLE, nullptr, p_font_rid, p_style)) {
		return;
	}
}

BitField<TextServer::FontStyle> TextServerExtension::font_get_style(const RID &p_font_rid) const {
	BitField<FontStyle> ret = 0;
	if (_forward(SLOT_FONT_GET_STYLE, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_name(const RID &p_font_rid, const String &p_name) {
	if (_forward<void>(SLOT_FONT_SET_NAME, nullptr, p_font_rid, p_name)) {
		return;
	}
}

String TextServerExtension::font_get_name(const RID &p_font_rid) const {
	String ret = String();
	if (_forward(SLOT_FONT_GET_NAME, &ret, p_font_rid)) {
		return ret;
	}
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
	if (_forward<void>(SLOT_FONT_SET_STYLE_NAME, nullptr, p_font_rid, p_name)) {
		return;
	}
}

String TextServerExtension::font_get_style_name(const RID &p_font_rid) const {
	String ret = String();
	if (_forward(SLOT_FONT_GET_STYLE_NAME, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_weight(const RID &p_font_rid, int64_t p_weight) {
	if (_forward<void>(SLOT_FONT_SET_WEIGHT, nullptr, p_font_rid, p_weight)) {
		return;
	}
}

int64_t TextServerExtension::font_get_weight(const RID &p_font_rid) const {
	int64_t ret = 400;
	if (_forward(SLOT_FONT_GET_WEIGHT, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_stretch(const RID &p_font_rid, int64_t p_stretch) {
	if (_forward<void>(SLOT_FONT_SET_STRETCH, nullptr, p_font_rid, p_stretch)) {
		return;
	}
}

int64_t TextServerExtension::font_get_stretch(const RID &p_font_rid) const {
	int64_t ret = 100;
	if (_forward(SLOT_FONT_GET_STRETCH, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_antialiasing(const RID &p_font_rid, FontAntialiasing p_antialiasing) {
	if (_forward<void>(SLOT_FONT_SET_ANTIALIASING, nullptr, p_font_rid, p_antialiasing)) {
		return;
	}
}

TextServer::FontAntialiasing TextServerExtension::font_get_antialiasing(const RID &p_font_rid) const {
	FontAntialiasing ret = FontAntialiasing();
	if (_forward(SLOT_FONT_GET_ANTIALIASING, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_disable_embedded_bitmaps(const RID &p_font_rid, bool p_disable_embedded_bitmaps) {
	if (_forward<void>(SLOT_FONT_SET_DISABLE_EMBEDDED_BITMAPS, nullptr, p_font_rid, p_disable_embedded_bitmaps)) {
		return;
	}
}

bool TextServerExtension::font_get_disable_embedded_bitmaps(const RID &p_font_rid) const {
	bool ret = false;
	if (_forward(SLOT_FONT_GET_DISABLE_EMBEDDED_BITMAPS, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_generate_mipmaps(const RID &p_font_rid, bool p_generate_mipmaps) {
	if (_forward<void>(SLOT_FONT_SET_GENERATE_MIPMAPS, nullptr, p_font_rid, p_generate_mipmaps)) {
		return;
	}
}

bool TextServerExtension::font_get_generate_mipmaps(const RID &p_font_rid) const {
	bool ret = false;
	if (_forward(SLOT_FONT_GET_GENERATE_MIPMAPS, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_multichannel_signed_distance_field(const RID &p_font_rid, bool p_msdf) {
	if (_forward<void>(SLOT_FONT_SET_MULTICHANNEL_SIGNED_DISTANCE_FIELD, nullptr, p_font_rid, p_msdf)) {
		return;
	}
}

bool TextServerExtension::font_is_multichannel_signed_distance_field(const RID &p_font_rid) const {
	bool ret = false;
	if (_forward(SLOT_FONT_IS_MULTICHANNEL_SIGNED_DISTANCE_FIELD, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_msdf_pixel_range(const RID &p_font_rid, int64_t p_msdf_pixel_range) {
	if (_forward<void>(SLOT_FONT_SET_MSDF_PIXEL_RANGE, nullptr, p_font_rid, p_msdf_pixel_range)) {
		return;
	}
}

int64_t TextServerExtension::font_get_msdf_pixel_range(const RID &p_font_rid) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_MSDF_PIXEL_RANGE, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_msdf_size(const RID &p_font_rid, int64_t p_msdf_size) {
	if (_forward<void>(SLOT_FONT_SET_MSDF_SIZE, nullptr, p_font_rid, p_msdf_size)) {
		return;
	}
}

int64_t TextServerExtension::font_get_msdf_size(const RID &p_font_rid) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_MSDF_SIZE, &ret, p_font_rid)) {
		return ret;
	}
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
	if (_forward<void>(SLOT_FONT_SET_ALLOW_SYSTEM_FALLBACK, nullptr, p_font_rid, p_allow_system_fallback)) {
		return;
	}
}

bool TextServerExtension::font_is_allow_system_fallback(const RID &p_font_rid) const {
	bool ret = false;
	if (_forward(SLOT_FONT_IS_ALLOW_SYSTEM_FALLBACK, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_clear_system_fallback_cache() {
	if (_forward<void>(SLOT_FONT_CLEAR_SYSTEM_FALLBACK_CACHE, nullptr)) {
		return;
	}
	TextServer::font_clear_system_fallback_cache();
}

void TextServerExtension::font_set_force_autohinter(const RID &p_font_rid, bool p_force_autohinter) {
	if (_forward<void>(SLOT_FONT_SET_FORCE_AUTOHINTER, nullptr, p_font_rid, p_force_autohinter)) {
		return;
	}
}

bool TextServerExtension::font_is_force_autohinter(const RID &p_font_rid) const {
	bool ret = false;
	if (_forward(SLOT_FONT_IS_FORCE_AUTOHINTER, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_modulate_color_glyphs(const RID &p_font_rid, bool p_modulate) {
	if (_forward<void>(SLOT_FONT_SET_MODULATE_COLOR_GLYPHS, nullptr, p_font_rid, p_modulate)) {
		return;
	}
}

bool TextServerExtension::font_is_modulate_color_glyphs(const RID &p_font_rid) const {
	bool ret = false;
	if (_forward(SLOT_FONT_IS_MODULATE_COLOR_GLYPHS, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_hinting(const RID &p_font_rid, Hinting p_hinting) {
	if (_forward<void>(SLOT_FONT_SET_HINTING, nullptr, p_font_rid, p_hinting)) {
		return;
	}
}

TextServer::Hinting TextServerExtension::font_get_hinting(const RID &p_font_rid) const {
	Hinting ret = Hinting();
	if (_forward(SLOT_FONT_GET_HINTING, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_subpixel_positioning(const RID &p_font_rid, SubpixelPositioning p_subpixel_positioning) {
	if (_forward<void>(SLOT_FONT_SET_SUBPIXEL_POSITIONING, nullptr, p_font_rid, p_subpixel_positioning)) {
		return;
	}
}

TextServer::SubpixelPositioning TextServerExtension::font_get_subpixel_positioning(const RID &p_font_rid) const {
	SubpixelPositioning ret = SubpixelPositioning();
	if (_forward(SLOT_FONT_GET_SUBPIXEL_POSITIONING, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_keep_rounding_remainders(const RID &p_font_rid, bool p_keep_rounding_remainders) {
	if (_forward<void>(SLOT_FONT_SET_KEEP_ROUNDING_REMAINDERS, nullptr, p_font_rid, p_keep_rounding_remainders)) {
		return;
	}
}

bool TextServerExtension::font_get_keep_rounding_remainders(const RID &p_font_rid) const {
	bool ret = true;
	if (_forward(SLOT_FONT_GET_KEEP_ROUNDING_REMAINDERS, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_embolden(const RID &p_font_rid, double p_strength) {
	if (_forward<void>(SLOT_FONT_SET_EMBOLDEN, nullptr, p_font_rid, p_strength)) {
		return;
	}
}

double TextServerExtension::font_get_embolden(const RID &p_font_rid) const {
	double ret = 0.0;
	if (_forward(SLOT_FONT_GET_EMBOLDEN, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_spacing(const RID &p_font_rid, SpacingType p_spacing, int64_t p_value) {
	if (_forward<void>(SLOT_FONT_SET_SPACING, nullptr, p_font_rid, p_spacing, p_value)) {
		return;
	}
}

int64_t TextServerExtension::font_get_spacing(const RID &p_font_rid, SpacingType p_spacing) const {
	int64_t ret = 0;
	if (_forward(SLOT_FONT_GET_SPACING, &ret, p_font_rid, p_spacing)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_baseline_offset(const RID &p_font_rid, double p_baseline_offset) {
	if (_forward<void>(SLOT_FONT_SET_BASELINE_OFFSET, nullptr, p_font_rid, p_baseline_offset)) {
		return;
	}
}

double TextServerExtension::font_get_baseline_offset(const RID &p_font_rid) const {
	double ret = 0.0;
	if (_forward(SLOT_FONT_GET_BASELINE_OFFSET, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_transform(const RID &p_font_rid, const Transform2D &p_transform) {
	if (_forward<void>(SLOT_FONT_SET_TRANSFORM, nullptr, p_font_rid, p_transform)) {
		return;
	}
}

Transform2D TextServerExtension::font_get_transform(const RID &p_font_rid) const {
	Transform2D ret = Transform2D();
	if (_forward(SLOT_FONT_GET_TRANSFORM, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_variation_coordinates(const RID &p_font_rid, const Dictionary &p_variation_coordinates) {
	if (_forward<void>(SLOT_FONT_SET_VARIATION_COORDINATES, nullptr, p_font_rid, p_variation_coordinates)) {
		return;
	}
}

Dictionary TextServerExtension::font_get_variation_coordinates(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	if (_forward(SLOT_FONT_GET_VARIATION_COORDINATES, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_oversampling(const RID &p_font_rid, double p_oversampling) {
	if (_forward<void>(SLOT_FONT_SET_OVERSAMPLING, nullptr, p_font_rid, p_oversampling)) {
		return;
	}
}

double TextServerExtension::font_get_oversampling(const RID &p_font_rid) const {
	double ret = -1.0;
	if (_forward(SLOT_FONT_GET_OVERSAMPLING, &ret, p_font_rid)) {
		return ret;
	}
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
	if (_forward(SLOT_FONT_GET_SIZE_CACHE_INFO, &ret, p_font_rid)) {
		return ret;
	}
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
	if (_forward<void>(SLOT_FONT_SET_TEXTURE_OFFSETS, nullptr, p_font_rid, p_size, p_texture_index, p_offset)) {
		return;
	}
}

PackedInt32Array TextServerExtension::font_get_texture_offsets(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const {
	PackedInt32Array ret = PackedInt32Array();
	if (_forward(SLOT_FONT_GET_TEXTURE_OFFSETS, &ret, p_font_rid, p_size, p_texture_index)) {
		return ret;
	}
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
	if (_forward(SLOT_FONT_GET_GLYPH_CONTOURS, &ret, p_font, p_size, p_index)) {
		return ret;
	}
	return ret;
}

Array TextServerExtension::font_get_kerning_list(const RID &p_font_rid, int64_t p_size) const {
	Array ret = _typed_array(Variant::VECTOR2I);
	if (_forward(SLOT_FONT_GET_KERNING_LIST, &ret, p_font_rid, p_size)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_clear_kerning_map(const RID &p_font_rid, int64_t p_size) {
	if (_forward<void>(SLOT_FONT_CLEAR_KERNING_MAP, nullptr, p_font_rid, p_size)) {
		return;
	}
}

void TextServerExtension::font_remove_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) {
	if (_forward<void>(SLOT_FONT_REMOVE_KERNING, nullptr, p_font_rid, p_size, p_glyph_pair)) {
		return;
	}
}

void TextServerExtension::font_set_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair, const Vector2 &p_kerning) {
	if (_forward<void>(SLOT_FONT_SET_KERNING, nullptr, p_font_rid, p_size, p_glyph_pair, p_kerning)) {
		return;
	}
}

Vector2 TextServerExtension::font_get_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) const {
	Vector2 ret = Vector2();
	if (_forward(SLOT_FONT_GET_KERNING, &ret, p_font_rid, p_size, p_glyph_pair)) {
		return ret;
	}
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
	if (_forward<void>(SLOT_FONT_RENDER_RANGE, nullptr, p_font_rid, p_size, p_start, p_end)) {
		return;
	}
}

void TextServerExtension::font_render_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_index) {
	if (_forward<void>(SLOT_FONT_RENDER_GLYPH, nullptr, p_font_rid, p_size, p_index)) {
		return;
	}
}

bool TextServerExtension::font_is_language_supported(const RID &p_font_rid, const String &p_language) const {
	bool ret = false;
	if (_forward(SLOT_FONT_IS_LANGUAGE_SUPPORTED, &ret, p_font_rid, p_language)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_language_support_override(const RID &p_font_rid, const String &p_language, bool p_supported) {
	if (_forward<void>(SLOT_FONT_SET_LANGUAGE_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_language, p_supported)) {
		return;
	}
}

bool TextServerExtension::font_get_language_support_override(const RID &p_font_rid, const String &p_language) {
	bool ret = false;
	if (_forward(SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDE, &ret, p_font_rid, p_language)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_remove_language_support_override(const RID &p_font_rid, const String &p_language) {
	if (_forward<void>(SLOT_FONT_REMOVE_LANGUAGE_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_language)) {
		return;
	}
}

PackedStringArray TextServerExtension::font_get_language_support_overrides(const RID &p_font_rid) {
	PackedStringArray ret = PackedStringArray();
	if (_forward(SLOT_FONT_GET_LANGUAGE_SUPPORT_OVERRIDES, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

bool TextServerExtension::font_is_script_supported(const RID &p_font_rid, const String &p_script) const {
	bool ret = false;
	if (_forward(SLOT_FONT_IS_SCRIPT_SUPPORTED, &ret, p_font_rid, p_script)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_script_support_override(const RID &p_font_rid, const String &p_script, bool p_supported) {
	if (_forward<void>(SLOT_FONT_SET_SCRIPT_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_script, p_supported)) {
		return;
	}
}

bool TextServerExtension::font_get_script_support_override(const RID &p_font_rid, const String &p_script) {
	bool ret = false;
	if (_forward(SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDE, &ret, p_font_rid, p_script)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_remove_script_support_override(const RID &p_font_rid, const String &p_script) {
	if (_forward<void>(SLOT_FONT_REMOVE_SCRIPT_SUPPORT_OVERRIDE, nullptr, p_font_rid, p_script)) {
		return;
	}
}

PackedStringArray TextServerExtension::font_get_script_support_overrides(const RID &p_font_rid) {
	PackedStringArray ret = PackedStringArray();
	if (_forward(SLOT_FONT_GET_SCRIPT_SUPPORT_OVERRIDES, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::font_set_opentype_feature_overrides(const RID &p_font_rid, const Dictionary &p_overrides) {
	if (_forward<void>(SLOT_FONT_SET_OPENTYPE_FEATURE_OVERRIDES, nullptr, p_font_rid, p_overrides)) {
		return;
	}
}

Dictionary TextServerExtension::font_get_opentype_feature_overrides(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	if (_forward(SLOT_FONT_GET_OPENTYPE_FEATURE_OVERRIDES, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

Dictionary TextServerExtension::font_supported_feature_list(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	if (_forward(SLOT_FONT_SUPPORTED_FEATURE_LIST, &ret, p_font_rid)) {
		return ret;
	}
	return ret;
}

Dictionary TextServerExtension::font_supported_variation_list(const RID &p_font_rid) const {
	Dictionary ret = Dictionary();
	if (_forward(SLOT_FONT_SUPPORTED_VARIATION_LIST, &ret, p_font_rid)) {
		return ret;
	}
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
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_DIRECTION, nullptr, p_shaped, p_direction)) {
		return;
	}
}

TextServer::Direction TextServerExtension::shaped_text_get_direction(const RID &p_shaped) const {
	Direction ret = Direction();
	if (_forward(SLOT_SHAPED_TEXT_GET_DIRECTION, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

TextServer::Direction TextServerExtension::shaped_text_get_inferred_direction(const RID &p_shaped) const {
	Direction ret = DIRECTION_LTR;
	if (_forward(SLOT_SHAPED_TEXT_GET_INFERRED_DIRECTION, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::shaped_text_set_bidi_override(const RID &p_shaped, const Array &p_override) {
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_BIDI_OVERRIDE, nullptr, p_shaped, p_override)) {
		return;
	}
}

void TextServerExtension::shaped_text_set_custom_punctuation(const RID &p_shaped, const String &p_punct) {
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_CUSTOM_PUNCTUATION, nullptr, p_shaped, p_punct)) {
		return;
	}
}

String TextServerExtension::shaped_text_get_custom_punctuation(const RID &p_shaped) const {
	String ret = String();
	if (_forward(SLOT_SHAPED_TEXT_GET_CUSTOM_PUNCTUATION, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::shaped_text_set_custom_ellipsis(const RID &p_shaped, int64_t p_char) {
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_CUSTOM_ELLIPSIS, nullptr, p_shaped, p_char)) {
		return;
	}
}

int64_t TextServerExtension::shaped_text_get_custom_ellipsis(const RID &p_shaped) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_GET_CUSTOM_ELLIPSIS, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::shaped_text_set_orientation(const RID &p_shaped, Orientation p_orientation) {
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_ORIENTATION, nullptr, p_shaped, p_orientation)) {
		return;
	}
}

TextServer::Orientation TextServerExtension::shaped_text_get_orientation(const RID &p_shaped) const {
	Orientation ret = Orientation();
	if (_forward(SLOT_SHAPED_TEXT_GET_ORIENTATION, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::shaped_text_set_preserve_invalid(const RID &p_shaped, bool p_enabled) {
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_PRESERVE_INVALID, nullptr, p_shaped, p_enabled)) {
		return;
	}
}

bool TextServerExtension::shaped_text_get_preserve_invalid(const RID &p_shaped) const {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_GET_PRESERVE_INVALID, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::shaped_text_set_preserve_control(const RID &p_shaped, bool p_enabled) {
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_PRESERVE_CONTROL, nullptr, p_shaped, p_enabled)) {
		return;
	}
}

bool TextServerExtension::shaped_text_get_preserve_control(const RID &p_shaped) const {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_GET_PRESERVE_CONTROL, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

void TextServerExtension::shaped_text_set_spacing(const RID &p_shaped, SpacingType p_spacing, int64_t p_value) {
	if (_forward<void>(SLOT_SHAPED_TEXT_SET_SPACING, nullptr, p_shaped, p_spacing, p_value)) {
		return;
	}
}

int64_t TextServerExtension::shaped_text_get_spacing(const RID &p_shaped, SpacingType p_spacing) const {
	int64_t ret = 0;
	if (_forward(SLOT_SHAPED_TEXT_GET_SPACING, &ret, p_shaped, p_spacing)) {
		return ret;
	}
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
	if (_forward(SLOT_SHAPED_GET_RUN_COUNT, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

String TextServerExtension::shaped_get_run_text(const RID &p_shaped, int64_t p_index) const {
	String ret = String();
	if (_forward(SLOT_SHAPED_GET_RUN_TEXT, &ret, p_shaped, p_index)) {
		return ret;
	}
	return ret;
}

Vector2i TextServerExtension::shaped_get_run_range(const RID &p_shaped, int64_t p_index) const {
	Vector2i ret = Vector2i();
	if (_forward(SLOT_SHAPED_GET_RUN_RANGE, &ret, p_shaped, p_index)) {
		return ret;
	}
	return ret;
}

Vector2i TextServerExtension::shaped_get_run_glyph_range(const RID &p_shaped, int64_t p_index) const {
	Vector2i ret = Vector2i();
	if (_forward(SLOT_SHAPED_GET_RUN_GLYPH_RANGE, &ret, p_shaped, p_index)) {
		return ret;
	}
	return ret;
}

RID TextServerExtension::shaped_get_run_font_rid(const RID &p_shaped, int64_t p_index) const {
	RID ret = RID();
	if (_forward(SLOT_SHAPED_GET_RUN_FONT_RID, &ret, p_shaped, p_index)) {
		return ret;
	}
	return ret;
}

int32_t TextServerExtension::shaped_get_run_font_size(const RID &p_shaped, int64_t p_index) const {
	int32_t ret = 0;
	if (_forward(SLOT_SHAPED_GET_RUN_FONT_SIZE, &ret, p_shaped, p_index)) {
		return ret;
	}
	return ret;
}

String TextServerExtension::shaped_get_run_language(const RID &p_shaped, int64_t p_index) const {
	String ret = String();
	if (_forward(SLOT_SHAPED_GET_RUN_LANGUAGE, &ret, p_shaped, p_index)) {
		return ret;
	}
	return ret;
}

TextServer::Direction TextServerExtension::shaped_get_run_direction(const RID &p_shaped, int64_t p_index) const {
	Direction ret = DIRECTION_LTR;
	if (_forward(SLOT_SHAPED_GET_RUN_DIRECTION, &ret, p_shaped, p_index)) {
		return ret;
	}
	return ret;
}

Variant TextServerExtension::shaped_get_run_object(const RID &p_shaped, int64_t p_index) const {
	Variant ret = Variant();
	if (_forward(SLOT_SHAPED_GET_RUN_OBJECT, &ret, p_shaped, p_index)) {
		return ret;
	}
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
	if (_forward(SLOT_SHAPED_TEXT_FIT_TO_WIDTH, &ret, p_shaped, p_width, p_justification_flags)) {
		return ret;
	}
	return ret;
}

double TextServerExtension::shaped_text_tab_align(const RID &p_shaped, const PackedFloat32Array &p_tab_stops) {
	double ret = 0.0;
	if (_forward(SLOT_SHAPED_TEXT_TAB_ALIGN, &ret, p_shaped, p_tab_stops)) {
		return ret;
	}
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
	if (_forward(SLOT_SHAPED_TEXT_UPDATE_BREAKS, &ret, p_shaped)) {
		return ret;
	}
	return ret;
}

bool TextServerExtension::shaped_text_update_justification_ops(const RID &p_shaped) {
	bool ret = false;
	if (_forward(SLOT_SHAPED_TEXT_UPDATE_JUSTIFICATION_OPS, &ret, p_shaped)) {
		return ret;
	}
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
	if (_forward<void>(SLOT_SHAPED_TEXT_OVERRUN_TRIM_TO_WIDTH, nullptr, p_shaped, p_width, p_trim_flags)) {
		return;
	}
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
	Direction ret = TextServer::Direction(0);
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
	if (_forward(SLOT_SHAPED_TEXT_GET_CHARACTER_BREAKS, &ret, p_shaped)) {
		return ret;
	}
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
	if (_forward(SLOT_STRING_GET_WORD_BREAKS, &ret, p_string, p_language, p_chars_per_line)) {
		return ret;
	}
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
	if (_forward(SLOT_STRING_TO_UPPER, &ret, p_string, p_language)) {
		return ret;
	}
	return ret;
}

String TextServerExtension::string_to_lower(const String &p_string, const String &p_language) const {
	String ret = p_string;
	if (_forward(SLOT_STRING_TO_LOWER, &ret, p_string, p_language)) {
		return ret;
	}
	return ret;
}

String TextServerExtension::string_to_title(const String &p_string, const String &p_language) const {
	String ret = p_string;
	if (_forward(SLOT_STRING_TO_TITLE, &ret, p_string, p_language)) {
		return ret;
	}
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

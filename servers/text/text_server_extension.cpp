// TextServerExtension: the registration of the overridable methods, the report of a missing one
// and the operations whose forwarding is special.
#include "servers/text/text_server_extension_forwarding.h"

#include <atomic>

namespace text_server_forwarding {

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

} // namespace text_server_forwarding

void TextServerExtension::_report_missing(Slot p_slot) const {
	// Once per run for the whole process, whichever instance asks first.
	static std::atomic<bool> reported[SLOT_COUNT] = {};
	if (reported[p_slot].load(std::memory_order_relaxed)) {
		return; // Said already: the names are not built again on every call.
	}
	const String method = SLOT_INFO[p_slot].name;
	const CharString function = ("_qnvirtual_" + method + "_call").utf8();
	_report_required_virtual_once(reported[p_slot], method, function.get_data(), "servers/text/text_server_extension", __LINE__);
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

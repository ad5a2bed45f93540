// NativeMenu: the base bodies (a platform without native menus), the system menu names and the
// script registrations.
#include "servers/display/native_menu.h"

#include "core/object/class_db.h"

// Every unsupported operation says the same; each report names the method it came from.
#define MENUS_UNSUPPORTED() WARN_PRINT("Global menus are not supported on this platform.")

NativeMenu::NativeMenu() {
	singleton = this;
}

NativeMenu::~NativeMenu() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

bool NativeMenu::has_feature(Feature) const {
	return false;
}

bool NativeMenu::has_system_menu(SystemMenus) const {
	return false;
}

RID NativeMenu::get_system_menu(SystemMenus) const {
	MENUS_UNSUPPORTED();
	return RID();
}

String NativeMenu::get_system_menu_name(SystemMenus p_menu_id) const {
	switch (p_menu_id) {
		case MAIN_MENU_ID:
			return "Main menu";
		case APPLICATION_MENU_ID:
			return "Application menu";
		case WINDOW_MENU_ID:
			return "Window menu";
		case HELP_MENU_ID:
			return "Help menu";
		case DOCK_MENU_ID:
			return "Dock menu";
		default:
			return "Invalid";
	}
}

String NativeMenu::get_system_menu_text(SystemMenus) const {
	MENUS_UNSUPPORTED();
	return String();
}

void NativeMenu::set_system_menu_text(SystemMenus, const String &) {
	MENUS_UNSUPPORTED();
}

RID NativeMenu::create_menu() {
	MENUS_UNSUPPORTED();
	return RID();
}

bool NativeMenu::has_menu(const RID &) const {
	MENUS_UNSUPPORTED();
	return false;
}

void NativeMenu::free_menu(const RID &) {
	MENUS_UNSUPPORTED();
}

Size2 NativeMenu::get_size(const RID &) const {
	MENUS_UNSUPPORTED();
	return Size2();
}

void NativeMenu::popup(const RID &, const Vector2i &) {
	MENUS_UNSUPPORTED();
}

void NativeMenu::set_interface_direction(const RID &, bool) {
	MENUS_UNSUPPORTED();
}

void NativeMenu::set_popup_open_callback(const RID &, const Callable &) {
	MENUS_UNSUPPORTED();
}

Callable NativeMenu::get_popup_open_callback(const RID &) const {
	MENUS_UNSUPPORTED();
	return Callable();
}

void NativeMenu::set_popup_close_callback(const RID &, const Callable &) {
	MENUS_UNSUPPORTED();
}

Callable NativeMenu::get_popup_close_callback(const RID &) const {
	MENUS_UNSUPPORTED();
	return Callable();
}

void NativeMenu::set_minimum_width(const RID &, float) {
	MENUS_UNSUPPORTED();
}

float NativeMenu::get_minimum_width(const RID &) const {
	MENUS_UNSUPPORTED();
	return 0.0f;
}

bool NativeMenu::is_opened(const RID &) const {
	MENUS_UNSUPPORTED();
	return false;
}

int NativeMenu::get_item_count(const RID &) const {
	MENUS_UNSUPPORTED();
	return 0;
}

bool NativeMenu::is_system_menu(const RID &) const {
	MENUS_UNSUPPORTED();
	return false;
}

void NativeMenu::remove_item(const RID &, int) {
	MENUS_UNSUPPORTED();
}

void NativeMenu::clear(const RID &) {
	MENUS_UNSUPPORTED();
}

void NativeMenu::_bind_methods() {
	ClassDB::bind_method(D_METHOD("has_feature", "feature"), &NativeMenu::has_feature);
	ClassDB::bind_method(D_METHOD("has_system_menu", "menu_id"), &NativeMenu::has_system_menu);
	ClassDB::bind_method(D_METHOD("get_system_menu", "menu_id"), &NativeMenu::get_system_menu);
	ClassDB::bind_method(D_METHOD("get_system_menu_name", "menu_id"), &NativeMenu::get_system_menu_name);
	ClassDB::bind_method(D_METHOD("get_system_menu_text", "menu_id"), &NativeMenu::get_system_menu_text);
	ClassDB::bind_method(D_METHOD("set_system_menu_text", "menu_id", "name"), &NativeMenu::set_system_menu_text);
	ClassDB::bind_method(D_METHOD("create_menu"), &NativeMenu::create_menu);
	ClassDB::bind_method(D_METHOD("has_menu", "rid"), &NativeMenu::has_menu);
	ClassDB::bind_method(D_METHOD("free_menu", "rid"), &NativeMenu::free_menu);
	ClassDB::bind_method(D_METHOD("get_size", "rid"), &NativeMenu::get_size);
	ClassDB::bind_method(D_METHOD("popup", "rid", "position"), &NativeMenu::popup);
	ClassDB::bind_method(D_METHOD("set_interface_direction", "rid", "is_rtl"), &NativeMenu::set_interface_direction);
	ClassDB::bind_method(D_METHOD("set_popup_open_callback", "rid", "callback"), &NativeMenu::set_popup_open_callback);
	ClassDB::bind_method(D_METHOD("get_popup_open_callback", "rid"), &NativeMenu::get_popup_open_callback);
	ClassDB::bind_method(D_METHOD("set_popup_close_callback", "rid", "callback"), &NativeMenu::set_popup_close_callback);
	ClassDB::bind_method(D_METHOD("get_popup_close_callback", "rid"), &NativeMenu::get_popup_close_callback);
	ClassDB::bind_method(D_METHOD("set_minimum_width", "rid", "width"), &NativeMenu::set_minimum_width);
	ClassDB::bind_method(D_METHOD("get_minimum_width", "rid"), &NativeMenu::get_minimum_width);
	ClassDB::bind_method(D_METHOD("is_opened", "rid"), &NativeMenu::is_opened);
	// The item registrations come here once menu items exist.
	ClassDB::bind_method(D_METHOD("get_item_count", "rid"), &NativeMenu::get_item_count);
	ClassDB::bind_method(D_METHOD("is_system_menu", "rid"), &NativeMenu::is_system_menu);
	ClassDB::bind_method(D_METHOD("remove_item", "rid", "idx"), &NativeMenu::remove_item);
	ClassDB::bind_method(D_METHOD("clear", "rid"), &NativeMenu::clear);

	BIND_ENUM_CONSTANT(FEATURE_GLOBAL_MENU);
	BIND_ENUM_CONSTANT(FEATURE_POPUP_MENU);
	BIND_ENUM_CONSTANT(FEATURE_OPEN_CLOSE_CALLBACK);
	BIND_ENUM_CONSTANT(FEATURE_HOVER_CALLBACK);
	BIND_ENUM_CONSTANT(FEATURE_KEY_CALLBACK);

	BIND_ENUM_CONSTANT(INVALID_MENU_ID);
	BIND_ENUM_CONSTANT(MAIN_MENU_ID);
	BIND_ENUM_CONSTANT(APPLICATION_MENU_ID);
	BIND_ENUM_CONSTANT(WINDOW_MENU_ID);
	BIND_ENUM_CONSTANT(HELP_MENU_ID);
	BIND_ENUM_CONSTANT(DOCK_MENU_ID);
}

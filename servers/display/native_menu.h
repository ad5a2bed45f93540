// NativeMenu: the interface to menus drawn by the operating system; this base is a platform
// without native menus, so every menu operation warns and answers a neutral value.
#pragma once

#include "core/math/vector2.h"
#include "core/math/vector2i.h"
#include "core/object/object.h"
#include "core/templates/rid.h"
#include "core/variant/binder_common.h"
#include "core/variant/callable.h"

// One object lives per display server: the display server creates it (this class or a platform's
// subclass) while it is constructed and deletes it when it goes, so `get_singleton()` is valid
// exactly while a display server exists.
class NativeMenu : public Object {
	QNCLASS(NativeMenu, Object);

	static inline NativeMenu *singleton = nullptr;

protected:
	static void _bind_methods();

public:
	enum Feature {
		FEATURE_GLOBAL_MENU,
		FEATURE_POPUP_MENU,
		FEATURE_OPEN_CLOSE_CALLBACK,
		FEATURE_HOVER_CALLBACK,
		FEATURE_KEY_CALLBACK,
	};

	enum SystemMenus {
		INVALID_MENU_ID,
		MAIN_MENU_ID,
		APPLICATION_MENU_ID,
		WINDOW_MENU_ID,
		HELP_MENU_ID,
		DOCK_MENU_ID,
	};

	static NativeMenu *get_singleton() { return singleton; }

	// Capabilities and the system menus. The virtual order is fixed: subclasses and extensions
	// index these operations by slot.
	virtual bool has_feature(Feature p_feature) const;
	virtual bool has_system_menu(SystemMenus p_menu_id) const;
	virtual RID get_system_menu(SystemMenus p_menu_id) const;
	// The same readable names on every platform; "Invalid" for anything outside 1 to 5.
	virtual String get_system_menu_name(SystemMenus p_menu_id) const;
	virtual String get_system_menu_text(SystemMenus p_menu_id) const;
	virtual void set_system_menu_text(SystemMenus p_menu_id, const String &p_name);

	// Menus as a whole.
	virtual RID create_menu();
	virtual bool has_menu(const RID &p_rid) const;
	virtual void free_menu(const RID &p_rid);
	virtual Size2 get_size(const RID &p_rid) const;
	virtual void popup(const RID &p_rid, const Vector2i &p_position);
	virtual void set_interface_direction(const RID &p_rid, bool p_is_rtl);
	virtual void set_popup_open_callback(const RID &p_rid, const Callable &p_callback);
	virtual Callable get_popup_open_callback(const RID &p_rid) const;
	virtual void set_popup_close_callback(const RID &p_rid, const Callable &p_callback);
	virtual Callable get_popup_close_callback(const RID &p_rid) const;
	virtual void set_minimum_width(const RID &p_rid, float p_width);
	virtual float get_minimum_width(const RID &p_rid) const;
	virtual bool is_opened(const RID &p_rid) const;
	// The item operations take their slots here, between is_opened and get_item_count.
	virtual int get_item_count(const RID &p_rid) const;
	virtual bool is_system_menu(const RID &p_rid) const;
	virtual void remove_item(const RID &p_rid, int p_idx);
	virtual void clear(const RID &p_rid);

	NativeMenu();
	~NativeMenu() override;
};

VARIANT_ENUM_CAST(NativeMenu::Feature);
VARIANT_ENUM_CAST(NativeMenu::SystemMenus);

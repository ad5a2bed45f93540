// Tests of the native menu base: the system menu names and the menu operations of a platform
// without native menus.
#include "servers/display/native_menu.h"

#include "tests/core/object/class_db_test_support.h"
#include "tests/servers/display/display_server_test_support.h"

class NativeMenuTest : public VariantRegistryTest {
protected:
	NativeMenu *menu = nullptr;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		menu = memnew(NativeMenu);
	}
	void TearDown() override {
		memdelete(menu);
		VariantRegistryTest::TearDown();
	}
};

TEST_F(NativeMenuTest, SystemMenuNames) {
	const struct {
		int id;
		const char *name;
	} cases[] = {
		{ NativeMenu::INVALID_MENU_ID, "Invalid" },
		{ NativeMenu::MAIN_MENU_ID, "Main menu" },
		{ NativeMenu::APPLICATION_MENU_ID, "Application menu" },
		{ NativeMenu::WINDOW_MENU_ID, "Window menu" },
		{ NativeMenu::HELP_MENU_ID, "Help menu" },
		{ NativeMenu::DOCK_MENU_ID, "Dock menu" },
		{ 6, "Invalid" },
		{ -1, "Invalid" },
	};
	ReportCapture capture;
	for (const auto &c : cases) {
		EXPECT_EQ(menu->get_system_menu_name(NativeMenu::SystemMenus(c.id)), String(c.name)) << c.id;
	}
	capture.expect_none();
}

TEST_F(NativeMenuTest, QueriesAreSilentMenuOperationsWarnEveryTime) {
	ReportCapture capture;
	for (int feature = NativeMenu::FEATURE_GLOBAL_MENU; feature <= NativeMenu::FEATURE_KEY_CALLBACK; feature++) {
		EXPECT_FALSE(menu->has_feature(NativeMenu::Feature(feature)));
	}
	EXPECT_FALSE(menu->has_system_menu(NativeMenu::MAIN_MENU_ID));
	capture.expect_none();

	const RID rid;
	EXPECT_EQ(menu->get_system_menu(NativeMenu::DOCK_MENU_ID), RID());
	EXPECT_EQ(menu->get_system_menu_text(NativeMenu::MAIN_MENU_ID), String());
	menu->set_system_menu_text(NativeMenu::MAIN_MENU_ID, "File");
	EXPECT_EQ(menu->create_menu(), RID());
	EXPECT_EQ(menu->create_menu(), RID()); // no once-only guard
	EXPECT_FALSE(menu->has_menu(rid));
	menu->free_menu(rid);
	EXPECT_EQ(menu->get_size(rid), Size2());
	menu->popup(rid, Vector2i(1, 2));
	menu->set_interface_direction(rid, true);
	menu->set_popup_open_callback(rid, Callable());
	EXPECT_TRUE(menu->get_popup_open_callback(rid).is_null());
	menu->set_popup_close_callback(rid, Callable());
	EXPECT_TRUE(menu->get_popup_close_callback(rid).is_null());
	menu->set_minimum_width(rid, 20.0f);
	EXPECT_EQ(menu->get_minimum_width(rid), 0.0f);
	EXPECT_FALSE(menu->is_opened(rid));
	EXPECT_EQ(menu->get_item_count(rid), 0);
	EXPECT_FALSE(menu->is_system_menu(rid));
	menu->remove_item(rid, 0);
	menu->clear(rid);

	const std::vector<std::string> expected_functions = { "get_system_menu", "get_system_menu_text", "set_system_menu_text", "create_menu", "create_menu", "has_menu", "free_menu", "get_size", "popup", "set_interface_direction", "set_popup_open_callback", "get_popup_open_callback", "set_popup_close_callback", "get_popup_close_callback", "set_minimum_width", "get_minimum_width", "is_opened", "get_item_count", "is_system_menu", "remove_item", "clear" };
	std::vector<std::string> functions;
	for (const ReportCapture::Report &r : capture.take()) {
		EXPECT_EQ(r.type, ERR_HANDLER_WARNING);
		EXPECT_EQ(r.text(), "Global menus are not supported on this platform.");
		EXPECT_EQ(r.file, "servers/display/native_menu.cpp");
		functions.push_back(r.function);
	}
	EXPECT_EQ(functions, expected_functions);
}

// Scripts see the menu-level methods in this order and pass the enums as integers.
class NativeMenuScriptTest : public ClassDBTest {
protected:
	static void SetUpTestSuite() { ensure_variant_registries(); }
};

TEST_F(NativeMenuScriptTest, ScriptInterface) {
	ClassDB::register_class<NativeMenu>();
	List<MethodInfo> methods;
	ClassDB::get_method_list("NativeMenu", &methods, true);
	std::vector<std::string> names;
	for (const MethodInfo &method : methods) {
		names.push_back(method.name.utf8().get_data());
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "has_feature", "has_system_menu", "get_system_menu", "get_system_menu_name", "get_system_menu_text", "set_system_menu_text", "create_menu", "has_menu", "free_menu", "get_size", "popup", "set_interface_direction", "set_popup_open_callback", "get_popup_open_callback", "set_popup_close_callback", "get_popup_close_callback", "set_minimum_width", "get_minimum_width", "is_opened", "get_item_count", "is_system_menu", "remove_item", "clear" }));

	List<StringName> enums;
	ClassDB::get_enum_list("NativeMenu", &enums, true);
	std::vector<std::string> enum_names;
	for (const StringName &name : enums) {
		enum_names.push_back(String(name).utf8().get_data());
	}
	EXPECT_EQ(enum_names, (std::vector<std::string>{ "Feature", "SystemMenus" }));
	EXPECT_EQ(ClassDB::get_integer_constant("NativeMenu", "DOCK_MENU_ID"), 5);
	EXPECT_EQ(ClassDB::get_integer_constant("NativeMenu", "FEATURE_KEY_CALLBACK"), 4);

	NativeMenu *menu = memnew(NativeMenu);
	EXPECT_EQ(menu->call("get_system_menu_name", 6), Variant("Invalid"));
	EXPECT_EQ(menu->call("get_system_menu_name", 3), Variant("Window menu"));
	memdelete(menu);
	take();
}

// Test support for the navigation servers: one traits struct per dimension, so each behaviour the
// two dimensions share is checked once for both, and a fixture with an OS, project settings with
// the engine-selection setting declared, and report capture.
#pragma once

#include "core/config/project_settings.h"
#include "servers/navigation_2d/navigation_server_2d_dummy.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"

struct Nav3D {
	using Server = NavigationServer3D;
	using Dummy = NavigationServer3DDummy;
	using Manager = NavigationServer3DManager;
	using OtherDummy = NavigationServer2DDummy;
	using Vec = Vector3;
	using Xform = Transform3D;
	using Bounds = AABB;
	using Packed = PackedVector3Array;
	using Params = NavigationPathQueryParameters3D;
	using Result = NavigationPathQueryResult3D;
	static Vec vec(real_t p_x, real_t p_y) { return Vec(p_x, p_y, p_x + p_y); }
	static constexpr const char *setting = "navigation/3d/navigation_engine";
	static constexpr const char *fallback_warning = "Failed to initialize NavigationServer3D. Fall back to dummy server.";
	static constexpr const char *manager_file = "servers/navigation_3d/navigation_server_3d_manager.cpp";
};

struct Nav2D {
	using Server = NavigationServer2D;
	using Dummy = NavigationServer2DDummy;
	using Manager = NavigationServer2DManager;
	using OtherDummy = NavigationServer3DDummy;
	using Vec = Vector2;
	using Xform = Transform2D;
	using Bounds = Rect2;
	using Packed = PackedVector2Array;
	using Params = NavigationPathQueryParameters2D;
	using Result = NavigationPathQueryResult2D;
	static Vec vec(real_t p_x, real_t p_y) { return Vec(p_x, p_y); }
	static constexpr const char *setting = "navigation/2d/navigation_engine";
	static constexpr const char *fallback_warning = "Failed to initialize NavigationServer2D. Fall back to dummy server.";
	static constexpr const char *manager_file = "servers/navigation_2d/navigation_server_2d_manager.cpp";
};

using NavDimensions = testing::Types<Nav3D, Nav2D>;

// Names the two dimensions in test output.
struct NavDimensionNames {
	template <typename T>
	static std::string GetName(int) {
		return std::is_same_v<T, Nav3D> ? "3D" : "2D";
	}
};

template <typename Nav>
class NavigationTest : public VariantRegistryTest {
protected:
	quarn_test::TestOS *os = nullptr;
	ProjectSettings *settings = nullptr;
	std::optional<ReportCapture> capture;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		os = memnew(quarn_test::TestOS);
		settings = memnew(ProjectSettings);
		// As the server registration declares it before any implementation registers.
		settings->_GLOBAL_DEF(PropertyInfo(Variant::STRING, Nav::setting, PROPERTY_HINT_ENUM, "DEFAULT"), "DEFAULT");
		capture.emplace();
	}
	void TearDown() override {
		capture.reset();
		memdelete(settings);
		memdelete(os);
		VariantRegistryTest::TearDown();
	}

	String choices() const {
		const PropertyInfo *info = settings->get_custom_property_info().getptr(Nav::setting);
		return info ? info->hint_string : String("<none>");
	}
};

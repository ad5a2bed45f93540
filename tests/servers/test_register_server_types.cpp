// Tests for the server registration: class kinds, native structures, the engine-choice settings
// with their "Dummy" engines, the server-feature callback and the published singletons.
#include "servers/register_server_types.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/object/class_db.h"
#include "core/os/thread.h"
#include "servers/audio_server.h"
#include "servers/camera/camera_server.h"
#include "servers/display/display_server_headless.h"
#include "servers/display/native_menu.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/navigation_2d/navigation_server_2d_dummy.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"
#include "servers/text/text_server.h"
#include "servers/xr/xr_server.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"

#include <string>
#include <vector>

namespace {

// What the second set-up phase has made before it registers the server types: settings, the
// text server manager and the four server managers.
class RegisterServerTypesTest : public VariantRegistryTest {
protected:
	quarn_test::TestOS *os = nullptr;
	Engine *engine = nullptr;
	ProjectSettings *settings = nullptr;
	TextServerManager *text_manager = nullptr;
	PhysicsServer2DManager *physics_2d_manager = nullptr;
	PhysicsServer3DManager *physics_3d_manager = nullptr;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		os = memnew(quarn_test::TestOS);
		engine = memnew(Engine);
		settings = memnew(ProjectSettings);
		text_manager = memnew(TextServerManager);
		physics_2d_manager = memnew(PhysicsServer2DManager);
		physics_3d_manager = memnew(PhysicsServer3DManager);
		NavigationServer2DManager::initialize_server_manager();
		NavigationServer3DManager::initialize_server_manager();
		register_server_types();
	}
	void TearDown() override {
		unregister_server_types();
		NavigationServer3DManager::finalize_server_manager();
		NavigationServer2DManager::finalize_server_manager();
		memdelete(physics_3d_manager);
		memdelete(physics_2d_manager);
		memdelete(text_manager);
		memdelete(settings);
		memdelete(engine);
		memdelete(os);
		VariantRegistryTest::TearDown();
	}

	// The server start-up builds behind the headless display server: single-threaded, on the dummy
	// compositor.
	RenderingServer *start_rendering_server() {
		Thread::make_main_thread();
		RendererCompositor::_create_func = RasterizerDummy::_create_current;
		RenderingServer *rendering = memnew(RenderingServerDefault(false));
		rendering->init();
		return rendering;
	}
	static void stop_rendering_server(RenderingServer *p_rendering) {
		p_rendering->finish();
		memdelete(p_rendering);
	}

	// The setting as the settings list describes it.
	PropertyInfo listed_setting(const String &p_name) const {
		List<PropertyInfo> list;
		settings->get_property_list(&list);
		for (const PropertyInfo &info : list) {
			if (info.name == p_name) {
				return info;
			}
		}
		ADD_FAILURE() << "not listed: " << p_name.utf8().get_data();
		return PropertyInfo();
	}
};

TEST_F(RegisterServerTypesTest, ClassesHaveTheirKinds) {
	struct Case {
		const char *name;
		bool instantiable;
		bool is_virtual;
	};
	const Case cases[] = {
		{ "DisplayServer", false, false },
		{ "RenderingServer", false, false },
		{ "AudioServer", true, false },
		{ "RenderingDevice", false, false },
		{ "AudioStream", true, false },
		{ "AudioStreamPlayback", true, false },
		{ "AudioSample", true, false },
		{ "AudioSamplePlayback", true, false },
		{ "AudioEffect", true, true },
		{ "AudioEffectInstance", true, true },
		{ "AudioBusLayout", true, false },
		{ "NativeMenu", true, false },
		{ "RDTextureView", true, false },
		{ "RDAttachmentFormat", true, false },
		{ "RDFramebufferPass", true, false },
		{ "RDSamplerState", true, false },
		{ "RDVertexAttribute", true, false },
		{ "RDUniform", true, false },
		{ "RDPipelineRasterizationState", true, false },
		{ "RDPipelineMultisampleState", true, false },
		{ "RDPipelineDepthStencilState", true, false },
		{ "RDPipelineColorBlendStateAttachment", true, false },
		{ "RDPipelineColorBlendState", true, false },
		{ "RDShaderSource", true, false },
		{ "RDShaderSPIRV", true, false },
		{ "RDShaderFile", true, false },
		{ "TextServerManager", true, false },
		{ "TextServer", false, false },
		{ "TextServerExtension", true, false },
		{ "TextServerDummy", true, false },
		{ "CameraServer", true, false },
		{ "CameraFeed", true, false },
		{ "MovieWriter", true, true },
		{ "NavigationServer2DManager", true, false },
		{ "NavigationServer2D", false, false },
		{ "NavigationPathQueryParameters2D", true, false },
		{ "NavigationPathQueryResult2D", true, false },
		{ "PhysicsServer2DManager", true, false },
		{ "PhysicsServer2D", false, false },
		{ "PhysicsDirectBodyState2D", false, false },
		{ "PhysicsDirectSpaceState2D", false, false },
		{ "NavigationServer3DManager", true, false },
		{ "NavigationServer3D", false, false },
		{ "NavigationPathQueryParameters3D", true, false },
		{ "NavigationPathQueryResult3D", true, false },
		{ "PhysicsServer3DManager", true, false },
		{ "PhysicsServer3D", false, false },
		{ "PhysicsDirectBodyState3D", false, false },
		{ "PhysicsDirectSpaceState3D", false, false },
		{ "PhysicsServer3DRenderingServerHandler", true, true },
		{ "XRInterface", false, false },
		{ "XRTracker", false, false },
		{ "XRPose", true, false },
		{ "XRServer", true, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_TRUE(ClassDB::class_exists(c.name));
		EXPECT_TRUE(ClassDB::is_class_exposed(c.name));
		EXPECT_EQ(ClassDB::can_instantiate(c.name), c.instantiable);
		EXPECT_EQ(ClassDB::is_virtual(c.name), c.is_virtual);
	}
	EXPECT_TRUE(ClassDB::is_resource_extension("res"));
	List<String> extensions;
	ClassDB::get_extensions_for_type("Resource", &extensions);
	EXPECT_NE(extensions.find("res"), nullptr);
}

TEST_F(RegisterServerTypesTest, ThePngWavWriterLivesFromRegistrationToUnregistration) {
	MovieWriter *writer = MovieWriter::find_writer_for_file("movie.png");
	ASSERT_NE(writer, nullptr);
	EXPECT_EQ(writer->get_class(), "MovieWriterPNGWAV");
	unregister_server_types();
	EXPECT_EQ(MovieWriter::find_writer_for_file("movie.png"), nullptr);
}

TEST_F(RegisterServerTypesTest, NativeStructuresKeepTheirExactSizes) {
	struct Case {
		const char *name;
		uint64_t size;
		const char *starts_with;
	};
	const Case cases[] = {
		{ "Glyph", 48, "int start = -1;int end = -1;" },
		{ "CaretInfo", 40, "Rect2 leading_caret;" },
		{ "PhysicsServer2DExtensionRayResult", 48, "Vector2 position;" },
		{ "PhysicsServer2DExtensionShapeResult", 32, "RID rid;" },
		{ "PhysicsServer2DExtensionShapeRestInfo", 48, "Vector2 point;" },
		{ "PhysicsServer2DExtensionMotionResult", 80, "Vector2 travel;" },
		{ "PhysicsServer3DExtensionRayResult", 56, "Vector3 position;" },
		{ "PhysicsServer3DExtensionShapeResult", 32, "RID rid;" },
		{ "PhysicsServer3DExtensionShapeRestInfo", 56, "Vector3 point;" },
		{ "PhysicsServer3DExtensionMotionCollision", 80, "Vector3 position;" },
		{ "PhysicsServer3DExtensionMotionResult", 2608, "Vector3 travel;" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(ClassDB::get_native_struct_size(c.name), c.size);
		EXPECT_TRUE(ClassDB::get_native_struct_code(c.name).begins_with(c.starts_with));
	}
	EXPECT_TRUE(ClassDB::get_native_struct_code("Glyph").ends_with("int32_t index = 0"));
	EXPECT_NE(ClassDB::get_native_struct_code("PhysicsServer3DExtensionMotionResult").find("PhysicsServer3DExtensionMotionCollision collisions[32];"), -1);
}

TEST_F(RegisterServerTypesTest, EngineChoiceSettingsOfferDefaultAndDummy) {
	const char *const names[] = {
		"navigation/2d/navigation_engine",
		"physics/2d/physics_engine",
		"navigation/3d/navigation_engine",
		"physics/3d/physics_engine",
	};
	for (const char *name : names) {
		SCOPED_TRACE(name);
		EXPECT_EQ(settings->get_setting(name), Variant("DEFAULT"));
		EXPECT_TRUE(settings->property_can_revert(name));
		EXPECT_EQ(settings->property_get_revert(name), Variant("DEFAULT"));
		const PropertyInfo info = listed_setting(name);
		EXPECT_EQ(info.type, Variant::STRING);
		EXPECT_EQ(info.hint, PROPERTY_HINT_ENUM);
		EXPECT_EQ(info.hint_string, String("DEFAULT,Dummy"));
		EXPECT_TRUE(info.usage & PROPERTY_USAGE_RESTART_IF_CHANGED);
		EXPECT_TRUE(info.usage & PROPERTY_USAGE_EDITOR_BASIC_SETTING);
	}
}

TEST_F(RegisterServerTypesTest, DummyEnginesCreateANewServerOnEveryRequest) {
	PhysicsServer2D *physics_2d = physics_2d_manager->new_server("Dummy");
	ASSERT_NE(Object::cast_to<PhysicsServer2DDummy>(physics_2d), nullptr);
	memdelete(physics_2d);
	PhysicsServer2D *physics_2d_again = physics_2d_manager->new_server("Dummy");
	ASSERT_NE(Object::cast_to<PhysicsServer2DDummy>(physics_2d_again), nullptr);
	memdelete(physics_2d_again);

	PhysicsServer3D *physics_3d = physics_3d_manager->new_server("Dummy");
	EXPECT_NE(Object::cast_to<PhysicsServer3DDummy>(physics_3d), nullptr);
	memdelete(physics_3d);

	NavigationServer2D *navigation_2d = NavigationServer2DManager::get_singleton()->new_server("Dummy");
	EXPECT_NE(Object::cast_to<NavigationServer2DDummy>(navigation_2d), nullptr);
	memdelete(navigation_2d);
	NavigationServer3D *navigation_3d = NavigationServer3DManager::get_singleton()->new_server("Dummy");
	EXPECT_NE(Object::cast_to<NavigationServer3DDummy>(navigation_3d), nullptr);
	memdelete(navigation_3d);
}

TEST_F(RegisterServerTypesTest, ManagersArePublishedAtRegistration) {
	EXPECT_EQ(engine->get_singleton_object("TextServerManager"), text_manager);
	EXPECT_EQ(engine->get_singleton_object("PhysicsServer2DManager"), physics_2d_manager);
	EXPECT_EQ(engine->get_singleton_object("PhysicsServer3DManager"), physics_3d_manager);
	EXPECT_EQ(engine->get_singleton_object("NavigationServer2DManager"), NavigationServer2DManager::get_singleton());
	EXPECT_EQ(engine->get_singleton_object("NavigationServer3DManager"), NavigationServer3DManager::get_singleton());
	EXPECT_NE(NavigationServer2DManager::get_singleton(), nullptr);
}

TEST_F(RegisterServerTypesTest, ServerFeaturesComeFromTheRenderingServer) {
	// No rendering server exists, so no feature tag comes from the servers.
	EXPECT_FALSE(os->has_feature("rendering_device_feature"));
	EXPECT_FALSE(os->has_feature("etc2"));

	// The dummy renderer claims the compressed formats it will never decode; other tags stay out.
	RenderingServer *rendering = start_rendering_server();
	EXPECT_TRUE(rendering->has_os_feature("etc2"));
	EXPECT_TRUE(os->has_feature("etc2"));
	EXPECT_FALSE(os->has_feature("rendering_device_feature"));
	stop_rendering_server(rendering);

	EXPECT_FALSE(os->has_feature("etc2"));
}

TEST_F(RegisterServerTypesTest, SingletonsPublishTheCurrentServers) {
	DisplayServerHeadless *display = memnew(DisplayServerHeadless);
	CameraServer *camera = CameraServer::create();
	PhysicsServer2D *physics_2d = physics_2d_manager->new_server("Dummy");
	PhysicsServer3D *physics_3d = physics_3d_manager->new_server("Dummy");
	NavigationServer2D *navigation_2d = NavigationServer2DManager::create_dummy_server_callback();
	NavigationServer3D *navigation_3d = NavigationServer3DManager::create_dummy_server_callback();
	XRServer *xr = memnew(XRServer);
	AudioServer *audio = memnew(AudioServer);
	RenderingServer *rendering = start_rendering_server();
	register_server_singletons();

	struct Case {
		const char *name;
		Object *object;
	};
	// In publication order.
	const Case cases[] = {
		{ "AudioServer", audio },
		{ "CameraServer", camera },
		{ "DisplayServer", display },
		{ "NativeMenu", NativeMenu::get_singleton() },
		{ "RenderingServer", rendering },
		{ "NavigationServer2D", navigation_2d },
		{ "NavigationServer3D", navigation_3d },
		{ "PhysicsServer2D", physics_2d },
		{ "PhysicsServer3D", physics_3d },
		{ "XRServer", xr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_NE(c.object, nullptr);
		EXPECT_EQ(engine->get_singleton_object(c.name), c.object);
	}
	List<Engine::Singleton> singletons;
	engine->get_singletons(&singletons);
	std::vector<std::string> server_order;
	for (const Engine::Singleton &s : singletons) {
		EXPECT_EQ(s.name, s.class_name);
		if (!String(s.name).ends_with("Manager")) {
			server_order.push_back(String(s.name).utf8().get_data());
		}
	}
	std::vector<std::string> expected_order;
	for (const Case &c : cases) {
		expected_order.push_back(c.name);
	}
	EXPECT_EQ(server_order, expected_order);
	stop_rendering_server(rendering);
	memdelete(audio);
	memdelete(xr);
	memdelete(navigation_3d);
	memdelete(navigation_2d);
	memdelete(physics_3d);
	memdelete(physics_2d);
	memdelete(camera);
	memdelete(display);
}

} // namespace

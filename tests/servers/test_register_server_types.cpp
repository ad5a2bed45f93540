// Tests for the server registration: class kinds, native structures, the server-feature callback
// and the published server singletons.
#include "servers/register_server_types.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "servers/display/display_server_headless.h"
#include "servers/display/native_menu.h"

#include "tests/core/os/capture_os.h"
#include "tests/core/variant/variant_registry_test_support.h"

namespace {

class RegisterServerTypesTest : public VariantRegistryTest {
protected:
	quarn_test::TestOS *os = nullptr;
	Engine *engine = nullptr;

	void SetUp() override {
		VariantRegistryTest::SetUp();
		os = memnew(quarn_test::TestOS);
		engine = memnew(Engine);
		register_server_types();
	}
	void TearDown() override {
		unregister_server_types();
		memdelete(engine);
		memdelete(os);
		VariantRegistryTest::TearDown();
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
		{ "RenderingDevice", false, false },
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

TEST_F(RegisterServerTypesTest, ServerFeaturesNeedARenderingServer) {
	// No rendering server exists, so no feature tag comes from the servers.
	EXPECT_FALSE(os->has_feature("rendering_device_feature"));
	EXPECT_FALSE(os->has_feature("etc2"));
}

TEST_F(RegisterServerTypesTest, SingletonsPublishTheCurrentServers) {
	DisplayServerHeadless *display = memnew(DisplayServerHeadless);
	register_server_singletons();
	EXPECT_EQ(engine->get_singleton_object("DisplayServer"), display);
	EXPECT_EQ(engine->get_singleton_object("NativeMenu"), NativeMenu::get_singleton());
	EXPECT_NE(NativeMenu::get_singleton(), nullptr);
	List<Engine::Singleton> singletons;
	engine->get_singletons(&singletons);
	for (const Engine::Singleton &s : singletons) {
		EXPECT_EQ(s.name, s.class_name);
	}
	memdelete(display);
}

} // namespace

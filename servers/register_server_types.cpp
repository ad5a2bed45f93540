// Server registration: every server class with its kind, the native structures, the engine-choice
// settings with their "Dummy" engines, and the server singletons, in the order scripts rely on.
#include "servers/register_server_types.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "servers/display/display_server.h"
#include "servers/display/native_menu.h"
#include "servers/rendering/rendering_device.h"
#include "servers/rendering/rendering_device_binds.h"

namespace {

// provisional: ShaderTypes *shader_types and MovieWriterPNGWAV *png_wav_writer, created and
// freed here, once the shading language and the movie writer exist.

// True only when a rendering server exists and has the feature.
bool has_server_feature_callback(const String &p_feature) {
	(void)p_feature;
	// provisional: return RenderingServer::get_singleton() &&
	// RenderingServer::get_singleton()->has_os_feature(p_feature), once the rendering server exists.
	return false;
}

// Every published singleton: name and class name are the same text.
void add_server_singleton(const char *p_name, Object *p_object) {
	Engine::get_singleton()->add_singleton(Engine::Singleton(p_name, p_object, p_name));
}

} // namespace

void register_server_types() {
	// provisional: OS::benchmark_begin_measure("Servers", "Register Extensions") once benchmark
	// measurements exist.

	// provisional: shader_types = memnew(ShaderTypes) once the shading language exists.

	// provisional: TextServerManager, TextServer (abstract), TextServerExtension and
	// TextServerDummy are registered here once the text servers exist.
	ClassDB::register_native_struct("Glyph", "int start = -1;int end = -1;uint8_t count = 0;uint8_t repeat = 1;uint16_t flags = 0;float x_off = 0.f;float y_off = 0.f;float advance = 0.f;RID font_rid;int font_size = 0;int32_t index = 0", 48);
	ClassDB::register_native_struct("CaretInfo", "Rect2 leading_caret;Rect2 trailing_caret;TextServer::Direction leading_direction;TextServer::Direction trailing_direction", 40);
	// provisional: the engine singleton "TextServerManager" is added here.

	OS::get_singleton()->set_has_server_feature_callback(&has_server_feature_callback);

	ClassDB::register_abstract_class<DisplayServer>();
	// provisional: RenderingServer (abstract), AudioServer are registered here.
	ClassDB::register_class<NativeMenu>();
	// provisional: CameraServer is registered here.
	ClassDB::register_abstract_class<RenderingDevice>();

	// provisional: the 40 audio classes, from AudioStream to AudioEffectLimiter, are registered
	// here once the audio server exists.

	// provisional: ShaderIncludeDB is registered here.
	// provisional: RDTextureFormat is registered here once the GPU device abstraction defines it.
	ClassDB::register_class<RDTextureView>();
	ClassDB::register_class<RDAttachmentFormat>();
	ClassDB::register_class<RDFramebufferPass>();
	ClassDB::register_class<RDSamplerState>();
	ClassDB::register_class<RDVertexAttribute>();
	ClassDB::register_class<RDUniform>();
	ClassDB::register_class<RDPipelineRasterizationState>();
	ClassDB::register_class<RDPipelineMultisampleState>();
	ClassDB::register_class<RDPipelineDepthStencilState>();
	ClassDB::register_class<RDPipelineColorBlendStateAttachment>();
	ClassDB::register_class<RDPipelineColorBlendState>();
	ClassDB::register_class<RDShaderSource>();
	ClassDB::register_class<RDShaderSPIRV>();
	ClassDB::register_class<RDShaderFile>();
	// provisional: RDPipelineSpecializationConstant is registered here.
	// provisional: RenderData (abstract), RenderDataExtension, RenderDataRD, RenderSceneData
	// (abstract), RenderSceneDataExtension, RenderSceneDataRD, RenderSceneBuffersConfiguration,
	// RenderSceneBuffers (abstract), RenderSceneBuffersExtension, RenderSceneBuffersRD,
	// FramebufferCacheRD and UniformSetCacheRD are registered here.

	// provisional: CameraFeed and MovieWriter (virtual) are registered here.

	// provisional: ServersDebugger::initialize() once the servers debugger exists.

	// provisional: NavigationServer2DManager (class and engine singleton), NavigationServer2D
	// (abstract), NavigationPathQueryParameters2D, NavigationPathQueryResult2D, the setting
	// "navigation/2d/navigation_engine" and its "Dummy" server are registered here.

	// provisional: PhysicsServer2DManager (class and engine singleton), PhysicsServer2D
	// (abstract), PhysicsServer2DExtension (virtual), PhysicsDirectBodyState2D (abstract),
	// PhysicsDirectBodyState2DExtension (virtual), PhysicsDirectSpaceState2D (abstract),
	// PhysicsDirectSpaceState2DExtension (virtual) are registered here, then the structures below.
	ClassDB::register_native_struct("PhysicsServer2DExtensionRayResult", "Vector2 position;Vector2 normal;RID rid;ObjectID collider_id;Object *collider;int shape", 48);
	ClassDB::register_native_struct("PhysicsServer2DExtensionShapeResult", "RID rid;ObjectID collider_id;Object *collider;int shape", 32);
	ClassDB::register_native_struct("PhysicsServer2DExtensionShapeRestInfo", "Vector2 point;Vector2 normal;RID rid;ObjectID collider_id;int shape;Vector2 linear_velocity", 48);
	ClassDB::register_native_struct("PhysicsServer2DExtensionMotionResult", "Vector2 travel;Vector2 remainder;Vector2 collision_point;Vector2 collision_normal;Vector2 collider_velocity;real_t collision_depth;real_t collision_safe_fraction;real_t collision_unsafe_fraction;int collision_local_shape;ObjectID collider_id;RID collider;int collider_shape", 80);
	// provisional: PhysicsRayQueryParameters2D, PhysicsPointQueryParameters2D,
	// PhysicsShapeQueryParameters2D, PhysicsTestMotionParameters2D, PhysicsTestMotionResult2D,
	// the setting "physics/2d/physics_engine" and its "Dummy" server
	// (create_dummy_physics_server_2d) are registered here.

	// provisional: NavigationServer3DManager (class and engine singleton), NavigationServer3D
	// (abstract), NavigationPathQueryParameters3D, NavigationPathQueryResult3D, the setting
	// "navigation/3d/navigation_engine" and its "Dummy" server are registered here.

	// provisional: PhysicsServer3DManager (class and engine singleton), PhysicsServer3D
	// (abstract), PhysicsServer3DExtension (virtual), PhysicsDirectBodyState3D (abstract),
	// PhysicsDirectBodyState3DExtension (virtual), PhysicsDirectSpaceState3D (abstract),
	// PhysicsDirectSpaceState3DExtension (virtual), PhysicsServer3DRenderingServerHandler
	// (virtual) are registered here, then the structures below.
	ClassDB::register_native_struct("PhysicsServer3DExtensionRayResult", "Vector3 position;Vector3 normal;RID rid;ObjectID collider_id;Object *collider;int shape;int face_index", 56);
	ClassDB::register_native_struct("PhysicsServer3DExtensionShapeResult", "RID rid;ObjectID collider_id;Object *collider;int shape", 32);
	ClassDB::register_native_struct("PhysicsServer3DExtensionShapeRestInfo", "Vector3 point;Vector3 normal;RID rid;ObjectID collider_id;int shape;Vector3 linear_velocity", 56);
	ClassDB::register_native_struct("PhysicsServer3DExtensionMotionCollision", "Vector3 position;Vector3 normal;Vector3 collider_velocity;Vector3 collider_angular_velocity;real_t depth;int local_shape;ObjectID collider_id;RID collider;int collider_shape", 80);
	ClassDB::register_native_struct("PhysicsServer3DExtensionMotionResult", "Vector3 travel;Vector3 remainder;real_t collision_depth;real_t collision_safe_fraction;real_t collision_unsafe_fraction;PhysicsServer3DExtensionMotionCollision collisions[32];int collision_count", 2608);
	// provisional: PhysicsRayQueryParameters3D, PhysicsPointQueryParameters3D,
	// PhysicsShapeQueryParameters3D, PhysicsTestMotionParameters3D, PhysicsTestMotionResult3D,
	// the setting "physics/3d/physics_engine" and its "Dummy" server
	// (create_dummy_physics_server_3d) are registered here.

	// provisional: XRInterface (abstract), XRTracker (abstract), XRVRS, XRPositionalTracker,
	// XRBodyTracker, XRControllerTracker, XRFaceTracker, XRHandTracker, XRInterfaceExtension,
	// XRPose and XRServer are registered here.

	// provisional: png_wav_writer = memnew(MovieWriterPNGWAV), post-initialised and added with
	// MovieWriter::add_writer.

	// provisional: OS::benchmark_end_measure("Servers", "Register Extensions").
}

void unregister_server_types() {
	// provisional: OS::benchmark_begin_measure("Servers", "Unregister Extensions").
	// provisional: ServersDebugger::deinitialize().
	// provisional: memdelete(shader_types), then memdelete(png_wav_writer).
	// provisional: OS::benchmark_end_measure("Servers", "Unregister Extensions").
}

void register_server_singletons() {
	// provisional: OS::benchmark_begin_measure("Servers", "Register Singletons").
	// provisional: "AudioServer" and "CameraServer" are published here.
	add_server_singleton("DisplayServer", DisplayServer::get_singleton());
	add_server_singleton("NativeMenu", NativeMenu::get_singleton());
	// provisional: "RenderingServer", "NavigationServer2D", "NavigationServer3D",
	// "PhysicsServer2D", "PhysicsServer3D" and "XRServer" are published here.
	// provisional: OS::benchmark_end_measure("Servers", "Register Singletons").
}

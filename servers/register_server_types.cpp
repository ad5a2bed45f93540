// Server registration: every server class with its kind, the native structures, the engine-choice
// settings with their "Dummy" engines, and the server singletons, in the order scripts rely on.
#include "servers/register_server_types.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "servers/audio/audio_effect.h"
#include "servers/audio/audio_stream.h"
#include "servers/audio_server.h"
#include "servers/camera/camera_feed.h"
#include "servers/camera/camera_server.h"
#include "servers/display/display_server.h"
#include "servers/display/native_menu.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/movie_writer/movie_writer_pngwav.h"
#include "servers/navigation_2d/navigation_path_query_parameters_2d.h"
#include "servers/navigation_2d/navigation_path_query_result_2d.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_path_query_parameters_3d.h"
#include "servers/navigation_3d/navigation_path_query_result_3d.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"
#include "servers/rendering/rendering_device.h"
#include "servers/rendering/rendering_device_binds.h"
#include "servers/rendering/rendering_server.h"
#include "servers/text/text_server.h"
#include "servers/text/text_server_dummy.h"
#include "servers/text/text_server_extension.h"
#include "servers/xr/xr_interface.h"
#include "servers/xr/xr_pose.h"
#include "servers/xr/xr_server.h"
#include "servers/xr/xr_tracker.h"

namespace {

// The built-in movie writer lives from registration to unregistration; the writer registry only
// points at it.
MovieWriterPNGWAV *png_wav_writer = nullptr;
// provisional: ShaderTypes *shader_types, created and freed here, once the shading language exists.

// True only when a rendering server exists and has the feature.
bool has_server_feature_callback(const String &p_feature) {
	const RenderingServer *rendering = RenderingServer::get_singleton();
	return rendering && rendering->has_os_feature(p_feature);
}

// Every published singleton: name and class name are the same text.
void add_server_singleton(const char *p_name, Object *p_object) {
	Engine::get_singleton()->add_singleton(Engine::Singleton(p_name, p_object, p_name));
}

// The setting that picks a manager's engine; "DEFAULT" names none, so the manager's default is used.
void declare_engine_setting(const String &p_name) {
	ProjectSettings::get_singleton()->_GLOBAL_DEF(PropertyInfo(Variant::STRING, p_name, PROPERTY_HINT_ENUM, "DEFAULT", PROPERTY_USAGE_DEFAULT), "DEFAULT", false, false, false, false);
}

// The "Dummy" physics engines (memnew runs the post-initialisation): whoever asks the manager for
// one owns the new server.
PhysicsServer2D *create_dummy_physics_server_2d() {
	return memnew(PhysicsServer2DDummy);
}

PhysicsServer3D *create_dummy_physics_server_3d() {
	return memnew(PhysicsServer3DDummy);
}

} // namespace

void register_server_types() {
	// provisional: OS::benchmark_begin_measure("Servers", "Register Extensions") once benchmark
	// measurements exist.

	// provisional: shader_types = memnew(ShaderTypes) once the shading language exists.

	ClassDB::register_class<TextServerManager>();
	ClassDB::register_abstract_class<TextServer>();
	ClassDB::register_class<TextServerExtension>();
	ClassDB::register_class<TextServerDummy>();
	ClassDB::register_native_struct("Glyph", "int start = -1;int end = -1;uint8_t count = 0;uint8_t repeat = 1;uint16_t flags = 0;float x_off = 0.f;float y_off = 0.f;float advance = 0.f;RID font_rid;int font_size = 0;int32_t index = 0", 48);
	ClassDB::register_native_struct("CaretInfo", "Rect2 leading_caret;Rect2 trailing_caret;TextServer::Direction leading_direction;TextServer::Direction trailing_direction", 40);
	add_server_singleton("TextServerManager", TextServerManager::get_singleton());

	OS::get_singleton()->set_has_server_feature_callback(&has_server_feature_callback);

	ClassDB::register_abstract_class<DisplayServer>();
	ClassDB::register_abstract_class<RenderingServer>();
	ClassDB::register_class<AudioServer>();
	ClassDB::register_class<NativeMenu>();
	ClassDB::register_class<CameraServer>();
	ClassDB::register_abstract_class<RenderingDevice>();

	ClassDB::register_class<AudioStream>();
	ClassDB::register_class<AudioStreamPlayback>();
	// provisional: AudioStreamPlaybackResampled (virtual), AudioStreamMicrophone and
	// AudioStreamRandomizer are registered here once they exist.
	ClassDB::register_class<AudioSample>();
	ClassDB::register_class<AudioSamplePlayback>();
	ClassDB::register_class<AudioEffect>(true);
	ClassDB::register_class<AudioEffectInstance>(true);
	// provisional: AudioEffectEQ and AudioEffectFilter are registered here once they exist.
	ClassDB::register_class<AudioBusLayout>();
	// provisional: AudioStreamGenerator, AudioStreamGeneratorPlayback (abstract) and the effects
	// from AudioEffectAmplify to AudioEffectLimiter, with AudioEffectSpectrumAnalyzerInstance
	// (abstract), are registered here once they exist.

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

	ClassDB::register_class<CameraFeed>();
	ClassDB::register_class<MovieWriter>(true);

	// provisional: ServersDebugger::initialize() once the servers debugger exists.

	ClassDB::register_class<NavigationServer2DManager>();
	add_server_singleton("NavigationServer2DManager", NavigationServer2DManager::get_singleton());
	ClassDB::register_abstract_class<NavigationServer2D>();
	ClassDB::register_class<NavigationPathQueryParameters2D>();
	ClassDB::register_class<NavigationPathQueryResult2D>();
	declare_engine_setting(NavigationServer2DManager::setting_property_name);
	NavigationServer2DManager::get_singleton()->register_server("Dummy", callable_mp_static(&NavigationServer2DManager::create_dummy_server_callback));

	ClassDB::register_class<PhysicsServer2DManager>();
	add_server_singleton("PhysicsServer2DManager", PhysicsServer2DManager::get_singleton());
	ClassDB::register_abstract_class<PhysicsServer2D>();
	// provisional: PhysicsServer2DExtension (virtual) once physics extensions exist.
	ClassDB::register_abstract_class<PhysicsDirectBodyState2D>();
	// provisional: PhysicsDirectBodyState2DExtension (virtual) once physics extensions exist.
	ClassDB::register_abstract_class<PhysicsDirectSpaceState2D>();
	// provisional: PhysicsDirectSpaceState2DExtension (virtual) once physics extensions exist.
	ClassDB::register_native_struct("PhysicsServer2DExtensionRayResult", "Vector2 position;Vector2 normal;RID rid;ObjectID collider_id;Object *collider;int shape", 48);
	ClassDB::register_native_struct("PhysicsServer2DExtensionShapeResult", "RID rid;ObjectID collider_id;Object *collider;int shape", 32);
	ClassDB::register_native_struct("PhysicsServer2DExtensionShapeRestInfo", "Vector2 point;Vector2 normal;RID rid;ObjectID collider_id;int shape;Vector2 linear_velocity", 48);
	ClassDB::register_native_struct("PhysicsServer2DExtensionMotionResult", "Vector2 travel;Vector2 remainder;Vector2 collision_point;Vector2 collision_normal;Vector2 collider_velocity;real_t collision_depth;real_t collision_safe_fraction;real_t collision_unsafe_fraction;int collision_local_shape;ObjectID collider_id;RID collider;int collider_shape", 80);
	// provisional: PhysicsRayQueryParameters2D, PhysicsPointQueryParameters2D,
	// PhysicsShapeQueryParameters2D, PhysicsTestMotionParameters2D and PhysicsTestMotionResult2D
	// are registered here once the query parameter objects exist.
	declare_engine_setting(PhysicsServer2DManager::setting_property_name);
	PhysicsServer2DManager::get_singleton()->register_server("Dummy", callable_mp_static(&create_dummy_physics_server_2d));

	ClassDB::register_class<NavigationServer3DManager>();
	add_server_singleton("NavigationServer3DManager", NavigationServer3DManager::get_singleton());
	ClassDB::register_abstract_class<NavigationServer3D>();
	ClassDB::register_class<NavigationPathQueryParameters3D>();
	ClassDB::register_class<NavigationPathQueryResult3D>();
	declare_engine_setting(NavigationServer3DManager::setting_property_name);
	NavigationServer3DManager::get_singleton()->register_server("Dummy", callable_mp_static(&NavigationServer3DManager::create_dummy_server_callback));

	ClassDB::register_class<PhysicsServer3DManager>();
	add_server_singleton("PhysicsServer3DManager", PhysicsServer3DManager::get_singleton());
	ClassDB::register_abstract_class<PhysicsServer3D>();
	// provisional: PhysicsServer3DExtension (virtual) once physics extensions exist.
	ClassDB::register_abstract_class<PhysicsDirectBodyState3D>();
	// provisional: PhysicsDirectBodyState3DExtension (virtual) once physics extensions exist.
	ClassDB::register_abstract_class<PhysicsDirectSpaceState3D>();
	// provisional: PhysicsDirectSpaceState3DExtension (virtual) once physics extensions exist.
	ClassDB::register_class<PhysicsServer3DRenderingServerHandler>(true);
	ClassDB::register_native_struct("PhysicsServer3DExtensionRayResult", "Vector3 position;Vector3 normal;RID rid;ObjectID collider_id;Object *collider;int shape;int face_index", 56);
	ClassDB::register_native_struct("PhysicsServer3DExtensionShapeResult", "RID rid;ObjectID collider_id;Object *collider;int shape", 32);
	ClassDB::register_native_struct("PhysicsServer3DExtensionShapeRestInfo", "Vector3 point;Vector3 normal;RID rid;ObjectID collider_id;int shape;Vector3 linear_velocity", 56);
	ClassDB::register_native_struct("PhysicsServer3DExtensionMotionCollision", "Vector3 position;Vector3 normal;Vector3 collider_velocity;Vector3 collider_angular_velocity;real_t depth;int local_shape;ObjectID collider_id;RID collider;int collider_shape", 80);
	ClassDB::register_native_struct("PhysicsServer3DExtensionMotionResult", "Vector3 travel;Vector3 remainder;real_t collision_depth;real_t collision_safe_fraction;real_t collision_unsafe_fraction;PhysicsServer3DExtensionMotionCollision collisions[32];int collision_count", 2608);
	// provisional: PhysicsRayQueryParameters3D, PhysicsPointQueryParameters3D,
	// PhysicsShapeQueryParameters3D, PhysicsTestMotionParameters3D and PhysicsTestMotionResult3D
	// are registered here once the query parameter objects exist.
	declare_engine_setting(PhysicsServer3DManager::setting_property_name);
	PhysicsServer3DManager::get_singleton()->register_server("Dummy", callable_mp_static(&create_dummy_physics_server_3d));

	ClassDB::register_abstract_class<XRInterface>();
	ClassDB::register_abstract_class<XRTracker>();
	// provisional: XRVRS, XRPositionalTracker, XRBodyTracker, XRControllerTracker, XRFaceTracker,
	// XRHandTracker and XRInterfaceExtension are registered here once they exist.
	ClassDB::register_class<XRPose>();
	ClassDB::register_class<XRServer>();

	png_wav_writer = memnew(MovieWriterPNGWAV);
	MovieWriter::add_writer(png_wav_writer);

	// provisional: OS::benchmark_end_measure("Servers", "Register Extensions").
}

void unregister_server_types() {
	// provisional: OS::benchmark_begin_measure("Servers", "Unregister Extensions").
	// provisional: ServersDebugger::deinitialize().
	// provisional: memdelete(shader_types) first, once the shading language exists.
	if (png_wav_writer) {
		memdelete(png_wav_writer);
		png_wav_writer = nullptr;
	}
	// provisional: OS::benchmark_end_measure("Servers", "Unregister Extensions").
}

void register_server_singletons() {
	// provisional: OS::benchmark_begin_measure("Servers", "Register Singletons").
	add_server_singleton("AudioServer", AudioServer::get_singleton());
	add_server_singleton("CameraServer", CameraServer::get_singleton());
	add_server_singleton("DisplayServer", DisplayServer::get_singleton());
	add_server_singleton("NativeMenu", NativeMenu::get_singleton());
	add_server_singleton("RenderingServer", RenderingServer::get_singleton());
	add_server_singleton("NavigationServer2D", NavigationServer2D::get_singleton());
	add_server_singleton("NavigationServer3D", NavigationServer3D::get_singleton());
	add_server_singleton("PhysicsServer2D", PhysicsServer2D::get_singleton());
	add_server_singleton("PhysicsServer3D", PhysicsServer3D::get_singleton());
	add_server_singleton("XRServer", XRServer::get_singleton());
	// provisional: OS::benchmark_end_measure("Servers", "Register Singletons").
}

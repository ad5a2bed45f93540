// Shut-down: everything the set-up phases and start built, taken down in reverse layers, then the
// lock file, a requested restart and the core.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/core_globals.h"
#include "core/debugger/engine_debugger.h"
#include "core/extension/qnextension_manager.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/io/file_access_pack.h"
#include "core/io/image_loader.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/register_core_types.h"
#include "core/string/translation_server.h"
#include "drivers/register_driver_types.h"
#include "main/main_internal.h"
#include "main/performance.h"
#include "servers/audio_server.h"
#include "servers/camera/camera_server.h"
#include "servers/display/display_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/register_server_types.h"
#include "servers/rendering/rendering_server.h"
#include "servers/text/text_server.h"
#include "servers/xr/xr_interface.h"
#include "servers/xr/xr_server.h"

void Main::cleanup(bool p_force) {
	// provisional: OS::benchmark_begin_measure("Shutdown", "Main::Cleanup") once the OS keeps
	// benchmark measures.
	if (!p_force && !_start_success) {
		main_report_error("cleanup", "Condition \"!_start_success\" is true.");
		return;
	}
	OS *os = OS::get_singleton();
	CoreGlobals::print_ready = false;

	if (input) {
		input->flush_frame_parsed_events();
	}
	QNExtensionManager::get_singleton()->shutdown();
	// The count is read again each round: a cleanup may drop interfaces. A forced clean-up can
	// come before the servers exist.
	for (int i = 0; text_server_manager && i < text_server_manager->get_interface_count(); i++) {
		text_server_manager->get_interface(i)->cleanup();
	}
	if (movie_writer) {
		movie_writer->end();
		movie_writer = nullptr;
	}

	ResourceLoader::clear_thread_load_tasks();
	ResourceLoader::remove_custom_loaders();
	ResourceSaver::remove_custom_savers();
	// provisional: PropertyListHelper::clear_base_helpers() runs here once the scene layer has it.

	// A crash or a failed run keeps the lock, so the next editor start offers recovery mode.
	if (os->get_exit_code() == 0) {
		os->remove_lock_file();
	}

	message_queue->flush();
	os->delete_main_loop();

	os->set_cmdline("", List<String>(), List<String>());
	ResourceLoader::clear_translation_remaps();

	WorkerThreadPool::get_singleton()->exit_languages_threads();
	ScriptServer::finish_languages();
	if (rendering_server) {
		rendering_server->sync();
		rendering_server->global_shader_parameters_clear();
	}
	if (xr_server) {
		xr_server->set_primary_interface(Ref<XRInterface>());
	}

	QNExtensionManager *extensions = QNExtensionManager::get_singleton();
	extensions->deinitialize_extensions(QNExtension::INITIALIZATION_LEVEL_EDITOR);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_EDITOR);
	unregister_editor_types();

	ImageLoader::cleanup();

	extensions->deinitialize_extensions(QNExtension::INITIALIZATION_LEVEL_SCENE);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SCENE);
	unregister_platform_apis();
	unregister_driver_types();
	unregister_scene_types();

	finalize_theme_db();
	NavigationServer2DManager::finalize_server();
	NavigationServer2DManager::finalize_server_manager();
	NavigationServer3DManager::finalize_server();
	NavigationServer3DManager::finalize_server_manager();
	finalize_physics();
	extensions->deinitialize_extensions(QNExtension::INITIALIZATION_LEVEL_SERVERS);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
	unregister_server_types();

	EngineDebugger::deinitialize();
	if (xr_server) {
		memdelete(xr_server);
		xr_server = nullptr;
	}
	if (audio_server) {
		audio_server->finish();
		memdelete(audio_server);
		audio_server = nullptr;
	}
	if (camera_server) {
		memdelete(camera_server);
		camera_server = nullptr;
	}

	os->finalize();

	finalize_display();

	if (input) {
		memdelete(input);
		input = nullptr;
	}
	if (packed_data) {
		memdelete(packed_data);
		packed_data = nullptr;
	}
	if (performance) {
		memdelete(performance);
		performance = nullptr;
	}
	if (input_map) {
		memdelete(input_map);
		input_map = nullptr;
	}
	if (translation_server) {
		memdelete(translation_server);
		translation_server = nullptr;
	}
	if (text_server_manager) {
		memdelete(text_server_manager);
		text_server_manager = nullptr;
	}
	if (physics_server_3d_manager) {
		memdelete(physics_server_3d_manager);
		physics_server_3d_manager = nullptr;
	}
	if (physics_server_2d_manager) {
		memdelete(physics_server_2d_manager);
		physics_server_2d_manager = nullptr;
	}
	if (project_settings) {
		memdelete(project_settings);
		project_settings = nullptr;
	}

	if (os->is_restart_on_exit_set()) {
		const List<String> restart_args = os->get_restart_on_exit_arguments();
		os->create_instance(restart_args);
		os->set_restart_on_exit(false, List<String>());
	}

	if (message_queue) {
		message_queue->flush();
		memdelete(message_queue);
		message_queue = nullptr;
	}

	unregister_core_driver_types();
	unregister_core_extensions();
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_CORE);

	if (engine) {
		memdelete(engine);
		engine = nullptr;
	}
	unregister_core_types();

	// provisional: the "Main::Cleanup" measure is closed and OS::benchmark_dump() runs here.
	os->finalize_core();
}

// Shut-down: everything the set-up phases and start built, taken down in reverse layers, then the
// lock file, a requested restart and the core.
#include "main/main.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/core_globals.h"
#include "core/debugger/engine_debugger.h"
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
#include "servers/display/display_server.h"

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
	// provisional: QNExtensionManager::shutdown() runs here once the extension manager exists.
	// provisional: every text server interface's cleanup() runs here once text servers exist.
	// provisional: the recording movie writer is ended here once movie writers exist.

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
	// provisional: RenderingServer::sync() and global_shader_parameters_clear() run here.
	// provisional: the XR server's primary interface is cleared here once the XR server exists.

	// provisional: QNExtensionManager::deinitialize_extensions(INITIALIZATION_LEVEL_EDITOR).
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_EDITOR);
	unregister_editor_types();

	ImageLoader::cleanup();

	// provisional: QNExtensionManager::deinitialize_extensions(INITIALIZATION_LEVEL_SCENE).
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SCENE);
	unregister_platform_apis();
	unregister_driver_types();
	unregister_scene_types();

	if (theme_db) {
		memdelete(theme_db);
		theme_db = nullptr;
	}
	// provisional: the navigation servers and their managers are finalised here (2D, then 3D).
	// provisional: finalize_physics() finishes and deletes the 3D, then the 2D physics server.
	// provisional: QNExtensionManager::deinitialize_extensions(INITIALIZATION_LEVEL_SERVERS).
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
	// provisional: unregister_server_types() runs here once the server registration exists.

	EngineDebugger::deinitialize();
	// provisional: the XR server, then the audio server (after AudioServer::finish) and the
	// camera server are deleted here once they exist.

	os->finalize();

	// provisional: RenderingServer::finish() and its deletion come first here once it exists.
	if (display_server) {
		memdelete(display_server);
		display_server = nullptr;
	}

	if (input) {
		memdelete(input);
		input = nullptr;
	}
	if (packed_data) {
		memdelete(packed_data);
		packed_data = nullptr;
	}
	// provisional: the Performance singleton is deleted here once it exists.
	if (input_map) {
		memdelete(input_map);
		input_map = nullptr;
	}
	if (translation_server) {
		memdelete(translation_server);
		translation_server = nullptr;
	}
	// provisional: the TextServerManager and the 3D and 2D physics server managers are deleted here.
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
	// provisional: unregister_core_extensions() runs here once the extension manager exists.
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_CORE);

	if (engine) {
		memdelete(engine);
		engine = nullptr;
	}
	unregister_core_types();

	// provisional: the "Main::Cleanup" measure is closed and OS::benchmark_dump() runs here.
	os->finalize_core();
}

// The core registration unit: one table for the start-up sequence, one for the shutdown sequence,
// and the tables of core settings and core singletons. Rows stand in their fixed order; a row
// joins its table once its class or service exists, and until then the step is simply skipped.
#include "core/register_core_types.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/core_constants.h"
#include "core/extension/qnextension_manager.h"
#include "core/extension/qnextension_resource_loader.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/input/shortcut.h"
#include "core/io/config_file.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/io/ip.h"
#include "core/io/marshalls.h"
#include "core/io/missing_resource.h"
#include "core/io/pck_packer.h"
#include "core/io/resource.h"
#include "core/io/resource_format_binary.h"
#include "core/io/resource_format_loader.h"
#include "core/io/resource_importer.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "core/io/stream_peer_buffer.h"
#include "core/io/stream_peer_extension.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_uds.h"
#include "core/io/xml_parser.h"
#include "core/math/expression.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/object/script.h"
#include "core/object/script_backtrace.h"
#include "core/object/script_language.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/main_loop.h"
#include "core/os/time.h"
#include "core/string/core_string_names.h"
#include "core/string/string_name.h"
#include "core/string/translation.h"
#include "core/string/translation_domain.h"
#include "core/string/translation_server.h"
#include "core/variant/variant.h"

#include <iterator>

namespace {

// Objects the core owns from registration to shutdown; nothing outside this unit reads them.
Time *time_object = nullptr;
// Null when no platform installed an IP implementation; tear-down then skips it.
IP *ip_object = nullptr;
WorkerThreadPool *worker_pool_object = nullptr;
ResourceUID *resource_uid_object = nullptr;
Ref<ResourceFormatSaverBinary> resource_saver_binary;
Ref<ResourceFormatLoaderBinary> resource_loader_binary;

// The core's format loaders and savers; the registries hold references too, until tear-down
// removes them.
Ref<ResourceFormatImporter> importer_loader;
Ref<ResourceFormatImporterSaver> importer_saver;

Ref<ResourceFormatLoaderImage> resource_loader_image;

QNExtensionManager *qnextension_manager = nullptr;
Ref<QNExtensionResourceLoader> resource_loader_qnextension;
// Set once the extensions reached the core level, so that a run that never got there does not
// lower them from it.
bool core_extensions_registered = false;

// The four registration kinds.
template <typename T>
void normal_class() {
	ClassDB::register_class<T>();
}

// Creatable, and marked as a base for script and extension subclasses.
template <typename T>
void virtual_class() {
	ClassDB::register_class<T>(true);
}

// Exposed, but not creatable by name.
template <typename T>
void abstract_class() {
	ClassDB::register_abstract_class<T>();
}

// Created through the class's own factory, which a module installs.
template <typename T>
void custom_instance_class() {
	ClassDB::register_custom_instance_class<T>();
}

void setup_core_tables() {
	ObjectDB::setup();
	StringName::setup();
	register_global_constants();
}

void create_core_string_names() {
	CoreStringNames::create();
}

void create_time() {
	// Its constructor makes it the Time singleton.
	time_object = memnew(Time);
}

void create_resource_uid() {
	// Its constructor makes it the ResourceUID singleton.
	resource_uid_object = memnew(ResourceUID);
}

void create_ip() {
	ip_object = IP::create();
}

void create_qnextension_manager() {
	// Its constructor makes it the QNExtensionManager singleton.
	qnextension_manager = memnew(QNExtensionManager);
}

void create_qnextension_loader() {
	resource_loader_qnextension.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_qnextension);
}

void remove_qnextension_loader() {
	ResourceLoader::remove_resource_format_loader(resource_loader_qnextension);
	resource_loader_qnextension.unref();
}

Object *qnextension_manager_singleton_object() {
	return QNExtensionManager::get_singleton();
}

void create_worker_pool() {
	// The engine-wide pool; its threads start later, when start-up initialises it.
	worker_pool_object = memnew(WorkerThreadPool(true));
}

void create_importer_loader() {
	importer_loader.instantiate();
	ResourceLoader::add_resource_format_loader(importer_loader);
}

void create_importer_saver() {
	importer_saver.instantiate();
	ResourceSaver::add_resource_format_saver(importer_saver);
}

void add_binary_formats() {
	resource_saver_binary.instantiate();
	ResourceSaver::add_resource_format_saver(resource_saver_binary);
	resource_loader_binary.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_binary);
}

void remove_binary_formats() {
	ResourceSaver::remove_resource_format_saver(resource_saver_binary);
	resource_saver_binary.unref();
	ResourceLoader::remove_resource_format_loader(resource_loader_binary);
	resource_loader_binary.unref();
}

void register_variant_types() {
	ResourceLoader::initialize();
	Variant::register_types();
}

void add_image_resource_loader() {
	resource_loader_image.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_image);
}

void remove_image_resource_loader() {
	ResourceLoader::remove_resource_format_loader(resource_loader_image);
	resource_loader_image.unref();
}

// One step of the start-up sequence: a class registration or the creation of a core service.
typedef void (*CoreStep)();

// The start-up sequence. Commented rows are the classes and services whose code does not exist
// yet, kept in place so that each joins at its position.
const CoreStep register_steps[] = {
	// ObjectDB, the name table and the global constants, before any name or class is made.
	&setup_core_tables,
	&create_core_string_names,

	&normal_class<Object>,
	&normal_class<RefCounted>,
	&normal_class<WeakRef>,
	&normal_class<Resource>,
	&normal_class<Time>,
	&create_time,

	&register_variant_types,

	&normal_class<ResourceFormatLoader>,
	&normal_class<ResourceFormatSaver>,
	// The first core formats: PO translation loader, binary saver and loader, importer loader and
	// saver, image loader.
	&add_binary_formats,
	&create_importer_loader,
	&create_importer_saver,
	&add_image_resource_loader,

	&abstract_class<Script>,
	&abstract_class<ScriptLanguage>,
	&normal_class<ScriptBacktrace>,
	// ScriptExtension (virtual), ScriptLanguageExtension (virtual)
	&normal_class<MissingResource>,
	&normal_class<Image>,
	&normal_class<Shortcut>,
	&abstract_class<InputEvent>,
	&abstract_class<InputEventFromWindow>,
	&abstract_class<InputEventWithModifiers>,
	&normal_class<InputEventKey>,
	&normal_class<InputEventShortcut>,
	&abstract_class<InputEventMouse>,
	&normal_class<InputEventMouseButton>,
	&normal_class<InputEventMouseMotion>,
	&normal_class<InputEventJoypadButton>,
	&normal_class<InputEventJoypadMotion>,
	&normal_class<InputEventScreenDrag>,
	&normal_class<InputEventScreenTouch>,
	&normal_class<InputEventAction>,
	&abstract_class<InputEventGesture>,
	&normal_class<InputEventMagnifyGesture>,
	&normal_class<InputEventPanGesture>,
	&normal_class<InputEventMIDI>,
	&abstract_class<StreamPeer>,
	&abstract_class<StreamPeerSocket>,
	// SocketServer (abstract),
	&normal_class<StreamPeerExtension>,
	&normal_class<StreamPeerBuffer>,
	// StreamPeerGZIP,
	&normal_class<StreamPeerTCP>,
	// TCPServer,
	&normal_class<StreamPeerUDS>,
	// UDSServer, PacketPeer (abstract), PacketPeerExtension, PacketPeerStream, PacketPeerUDP,
	// UDPServer
	&abstract_class<WorkerThreadPool>,
	// HTTPClient (custom), HashingContext, AESContext,
	// X509Certificate (custom), CryptoKey (custom), TLSOptions (abstract), HMACContext (custom),
	// Crypto (custom), StreamPeerTLS (custom), PacketPeerDTLS (custom), DTLSServer (custom).

	// The crypto saver and loader, the JSON saver and loader.

	&normal_class<MainLoop>,
	&normal_class<Translation>,
	&normal_class<TranslationDomain>,
	// OptimizedTranslation, UndoRedo, TriangleMesh
	&abstract_class<FileAccess>,
	&abstract_class<DirAccess>,
	// Thread, Mutex, Semaphore, Logger (virtual)
	&normal_class<XMLParser>,
	// JSON
	&normal_class<ConfigFile>,
	&normal_class<PCKPacker>,
	// AStar3D, AStar2D, AStarGrid2D
	&normal_class<EncodedObjectAsID>,
	// RandomNumberGenerator, PackedDataContainer, PackedDataContainerRef (abstract),
	&abstract_class<ImageFormatLoader>,
	&virtual_class<ImageFormatLoaderExtension>,
	&abstract_class<ResourceImporter>,
	&normal_class<QNExtension>,
	// QuarnInstance (abstract),
	&abstract_class<QNExtensionManager>,
	&abstract_class<ResourceUID>,
	// EngineProfiler.

	&create_resource_uid,
	&create_qnextension_manager,
	&create_qnextension_loader,

	&abstract_class<IP>,
	// Geometry2D, Geometry3D, ResourceLoader, ResourceSaver, OS, Engine, ClassDB, Marshalls,
	// EngineDebugger.
	&normal_class<TranslationServer>,
	&abstract_class<Input>,
	&normal_class<InputMap>,
	&normal_class<Expression>,
	&normal_class<ProjectSettings>,

	&create_ip,
	// The script-facing wrappers of Geometry2D, Geometry3D, ResourceLoader, ResourceSaver, OS,
	// Engine, ClassDB, Marshalls and EngineDebugger; the native structures "ObjectID",
	// "AudioFrame" and "ScriptLanguageExtensionProfilingInfo".
	&create_worker_pool,
};

void delete_core_objects() {
	memdelete(worker_pool_object);
	worker_pool_object = nullptr;
	// provisional: the EngineDebugger, Marshalls, ClassDB, Engine, OS, ResourceSaver,
	// ResourceLoader, Geometry3D and Geometry2D wrappers are deleted here, in that order, once
	// they exist.
	// The extensions stay loaded, their libraries open, until the manager goes.
	memdelete(qnextension_manager);
	qnextension_manager = nullptr;
	memdelete(resource_uid_object);
	resource_uid_object = nullptr;
	if (ip_object) {
		memdelete(ip_object);
		ip_object = nullptr;
	}
}

void remove_importer_loader() {
	ResourceLoader::remove_resource_format_loader(importer_loader);
	importer_loader.unref();
}

void remove_importer_saver() {
	ResourceSaver::remove_resource_format_saver(importer_saver);
	importer_saver.unref();
}

void delete_time() {
	memdelete(time_object);
	time_object = nullptr;
}

void cleanup_class_defaults() {
	ResourceLoader::finalize();
	ClassDB::cleanup_defaults();
}

void cleanup_core_tables() {
	ObjectDB::cleanup();
	Variant::unregister_types();
	unregister_global_constants();
	ResourceCache::clear();
	ClassDB::cleanup();
}

void delete_core_string_names() {
	CoreStringNames::cleanup();
}

void cleanup_names() {
	StringName::cleanup();
	FileAccessEncrypted::deinitialize();
}

// The shutdown sequence, in its own fixed order.
const CoreStep unregister_steps[] = {
	&delete_core_objects,

	// Remove the core formats from their lists: image loader first, then binary saver and
	// loader, importer loader and saver, PO loader, crypto saver and loader, JSON saver and
	// loader, native extension loader.
	&remove_image_resource_loader,
	&remove_binary_formats,
	&remove_importer_loader,
	&remove_importer_saver,
	&remove_qnextension_loader,

	&cleanup_class_defaults,
	&delete_time,
	// Leaked objects are reported while their classes and names still exist.
	&cleanup_core_tables,
	&delete_core_string_names,
	&cleanup_names,
};

void run_steps(const CoreStep *p_steps, size_t p_count) {
	for (size_t i = 0; i < p_count; i++) {
		p_steps[i]();
	}
}

// One core project setting: declared with property information when it has a hint.
struct CoreSetting {
	const char *name;
	Variant::Type type;
	bool has_info;
	PropertyHint hint;
	const char *hint_string;
	Variant (*default_value)();
	bool restart_if_changed;
};

Variant default_30() {
	return 30;
}
Variant default_16() {
	return 16;
}
Variant default_empty_text() {
	return String();
}
Variant default_minus_one() {
	return -1;
}
Variant default_low_priority_ratio() {
	return 0.3;
}

const CoreSetting core_settings[] = {
	{ "network/limits/tcp/connect_timeout_seconds", Variant::INT, true, PROPERTY_HINT_RANGE, "1,1800,1", &default_30, false },
	{ "network/limits/unix/connect_timeout_seconds", Variant::INT, true, PROPERTY_HINT_RANGE, "1,1800,1", &default_30, false },
	{ "network/limits/packet_peer_stream/max_buffer_po2", Variant::INT, true, PROPERTY_HINT_RANGE, "8,64,1,or_greater", &default_16, true },
	{ "network/tls/certificate_bundle_override", Variant::STRING, true, PROPERTY_HINT_FILE, "*.crt", &default_empty_text, false },
	// Read by start-up when it initialises the worker pool; no editor description.
	{ "threading/worker_pool/max_threads", Variant::INT, false, PROPERTY_HINT_NONE, "", &default_minus_one, false },
	{ "threading/worker_pool/low_priority_thread_ratio", Variant::FLOAT, false, PROPERTY_HINT_NONE, "", &default_low_priority_ratio, false },
};

// One published singleton: its name and the object, which may not exist yet.
struct CoreSingleton {
	const char *name;
	Object *(*object)();
	// Empty for every core singleton but "IP".
	const char *class_name;
};

Object *project_settings_object() {
	return ProjectSettings::get_singleton();
}

Object *time_singleton_object() {
	return Time::get_singleton();
}

Object *ip_singleton_object() {
	return IP::get_singleton();
}

Object *worker_pool_singleton_object() {
	return WorkerThreadPool::get_singleton();
}

Object *translation_server_singleton_object() {
	return TranslationServer::get_singleton();
}

Object *input_singleton_object() {
	return Input::get_singleton();
}

Object *input_map_singleton_object() {
	return InputMap::get_singleton();
}

Object *resource_uid_singleton_object() {
	return ResourceUID::get_singleton();
}

const CoreSingleton early_core_singletons[] = {
	// "Engine": the script-facing Engine wrapper.
	{ "ProjectSettings", &project_settings_object, "" },
	// "OS": the script-facing OS wrapper.
	{ "Time", &time_singleton_object, "" },
};

const CoreSingleton core_singletons[] = {
	{ "IP", &ip_singleton_object, "IP" },
	// "Geometry2D", "Geometry3D", "ResourceLoader", "ResourceSaver", "ClassDB", "Marshalls": each
	// joins once its object exists.
	// Made by start-up before the singletons are published.
	{ "TranslationServer", &translation_server_singleton_object, "" },
	{ "Input", &input_singleton_object, "" },
	{ "InputMap", &input_map_singleton_object, "" },
	// "EngineDebugger": joins once its object exists.
	{ "QNExtensionManager", &qnextension_manager_singleton_object, "" },
	{ "ResourceUID", &resource_uid_singleton_object, "" },
	{ "WorkerThreadPool", &worker_pool_singleton_object, "" },
};

void add_singletons(const CoreSingleton *p_singletons, size_t p_count) {
	Engine *engine = Engine::get_singleton();
	for (size_t i = 0; i < p_count; i++) {
		const CoreSingleton &row = p_singletons[i];
		engine->add_singleton(Engine::Singleton(row.name, row.object(), row.class_name));
	}
}

} // namespace

void register_core_types() {
	// provisional: OS::benchmark_begin_measure("Core", "Register Types") once benchmark
	// measurements exist.
	run_steps(register_steps, std::size(register_steps));
	// provisional: OS::benchmark_end_measure("Core", "Register Types").
}

void unregister_core_types() {
	// provisional: OS::benchmark_begin_measure("Core", "Unregister Types").
	run_steps(unregister_steps, std::size(unregister_steps));
	// provisional: OS::benchmark_end_measure("Core", "Unregister Types").
}

void register_core_extensions() {
	// provisional: inside OS::benchmark_begin_measure / benchmark_end_measure ("Core",
	// "Register Extensions") once benchmark measurements exist.
	QNExtension::initialize_qnextensions();
	QNExtensionManager::get_singleton()->load_extensions();
	QNExtensionManager::get_singleton()->initialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
	core_extensions_registered = true;
}

void unregister_core_extensions() {
	// provisional: inside OS::benchmark_begin_measure / benchmark_end_measure ("Core",
	// "Unregister Extensions") once benchmark measurements exist.
	if (core_extensions_registered) {
		QNExtensionManager::get_singleton()->deinitialize_extensions(QNExtension::INITIALIZATION_LEVEL_CORE);
	}
	QNExtension::finalize_qnextensions();
}

void register_core_settings() {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	for (const CoreSetting &setting : core_settings) {
		if (setting.has_info) {
			settings->_GLOBAL_DEF(PropertyInfo(setting.type, setting.name, setting.hint, setting.hint_string), setting.default_value(), setting.restart_if_changed);
		} else {
			settings->_GLOBAL_DEF(setting.name, setting.default_value(), setting.restart_if_changed);
		}
	}
}

void register_early_core_singletons() {
	add_singletons(early_core_singletons, std::size(early_core_singletons));
}

void register_core_singletons() {
	// provisional: inside OS::benchmark_begin_measure / benchmark_end_measure ("Core",
	// "Register Singletons") once benchmark measurements exist.
	add_singletons(core_singletons, std::size(core_singletons));
}

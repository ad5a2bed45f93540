// TextServerManager: the list of registered text servers and the primary one.
#include "servers/text/text_server.h"

#include "core/object/class_db.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

namespace {

void emit_interface_signal(Object *p_manager, const char *p_signal, const Ref<TextServer> &p_interface) {
	const Variant name = p_interface->get_name();
	const Variant *args[1] = { &name };
	p_manager->emit_signalp(StringName(p_signal), args, 1);
}

} // namespace

void TextServerManager::_bind_methods() {
	ClassDB::bind_method(D_METHOD("add_interface", "interface"), &TextServerManager::add_interface);
	ClassDB::bind_method(D_METHOD("get_interface_count"), &TextServerManager::get_interface_count);
	ClassDB::bind_method(D_METHOD("remove_interface", "interface"), &TextServerManager::remove_interface);
	ClassDB::bind_method(D_METHOD("get_interface", "idx"), &TextServerManager::get_interface);
	ClassDB::bind_method(D_METHOD("get_interfaces"), &TextServerManager::get_interfaces);
	ClassDB::bind_method(D_METHOD("find_interface", "name"), &TextServerManager::find_interface);
	// The argument is named "index" for scripts although it takes a server.
	ClassDB::bind_method(D_METHOD("set_primary_interface", "index"), &TextServerManager::set_primary_interface);
	ClassDB::bind_method(D_METHOD("get_primary_interface"), &TextServerManager::get_primary_interface);

	ADD_SIGNAL(MethodInfo("interface_added", PropertyInfo(Variant::STRING_NAME, "interface_name")));
	ADD_SIGNAL(MethodInfo("interface_removed", PropertyInfo(Variant::STRING_NAME, "interface_name")));
}

void TextServerManager::add_interface(const Ref<TextServer> &p_interface) {
	ERR_FAIL_COND(p_interface.is_null());
	for (const Ref<TextServer> &entry : interfaces) {
		if (entry == p_interface) {
			ERR_PRINT("TextServer: Interface was already added.");
			return;
		}
	}
	interfaces.push_back(p_interface);
	print_verbose("TextServer: Added interface \"" + p_interface->get_name() + "\"");
	emit_interface_signal(this, "interface_added", p_interface);
}

int TextServerManager::get_interface_count() const {
	return interfaces.size();
}

void TextServerManager::remove_interface(const Ref<TextServer> &p_interface) {
	ERR_FAIL_COND(p_interface.is_null());
	ERR_FAIL_COND_MSG(p_interface == primary_interface, "TextServer: Can't remove primary interface.");
	int idx = -1;
	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i] == p_interface) {
			idx = i;
			break;
		}
	}
	ERR_FAIL_COND_MSG(idx == -1, "Interface not found.");
	print_verbose("TextServer: Removed interface \"" + p_interface->get_name() + "\"");
	// Handlers still find the server registered while the signal runs.
	emit_interface_signal(this, "interface_removed", p_interface);
	interfaces.remove_at(idx);
}

Ref<TextServer> TextServerManager::get_interface(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, interfaces.size(), nullptr);
	return interfaces[p_index];
}

Array TextServerManager::get_interfaces() const {
	Array list;
	list.set_typed(Variant::DICTIONARY, StringName(), Variant());
	for (int i = 0; i < interfaces.size(); i++) {
		Dictionary entry;
		entry["id"] = i;
		entry["name"] = interfaces[i]->get_name();
		list.push_back(entry);
	}
	return list;
}

Ref<TextServer> TextServerManager::find_interface(const String &p_name) const {
	int idx = -1;
	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i]->get_name() == p_name) {
			idx = i;
			break;
		}
	}
	ERR_FAIL_COND_V_MSG(idx == -1, nullptr, "Interface not found.");
	return interfaces[idx];
}

void TextServerManager::set_primary_interface(const Ref<TextServer> &p_primary_interface) {
	if (p_primary_interface.is_null()) {
		print_verbose("TextServer: Clearing primary interface");
		primary_interface.unref();
		return;
	}
	primary_interface = p_primary_interface;
	print_verbose("TextServer: Primary interface set to: \"" + primary_interface->get_name() + "\".");
	OS *os = OS::get_singleton();
	if (os && os->get_main_loop()) {
		os->get_main_loop()->notification(MainLoop::NOTIFICATION_TEXT_SERVER_CHANGED);
	}
}

TextServerManager::TextServerManager() {
	singleton = this;
}

TextServerManager::~TextServerManager() {
	primary_interface.unref();
	// No signals: listeners may already be gone at shutdown.
	while (!interfaces.is_empty()) {
		interfaces.remove_at(0);
	}
	singleton = nullptr;
}

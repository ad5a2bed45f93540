// Object's per-object state besides its class properties: metadata, the attached script, translation settings and editor state.
#include "core/object/object.h"

#include "core/config/engine.h"
#include "core/io/resource.h"
#include "core/object/placeholder_script_instance.h"
#include "core/object/script.h"
#include "core/object/script_instance.h"
#include "core/string/translation_server.h"
#include "core/string/vformat.h"

namespace {

// Names beginning with "_" are private: they come and go without announcing a property change.
bool is_private_meta(const StringName &p_name) {
	return String(p_name).begins_with("_");
}

StringName meta_property_name(const StringName &p_name) {
	return StringName("metadata/" + String(p_name));
}

} // namespace

// --- Metadata ---

bool Object::has_meta(const StringName &p_name) const {
	return metadata.has(p_name);
}

void Object::set_meta(const StringName &p_name, const Variant &p_value) {
	if (p_value.get_type() == Variant::NIL) {
		if (metadata.has(p_name)) {
			metadata.erase(p_name);
			metadata_properties.erase(meta_property_name(p_name));
			if (!is_private_meta(p_name)) {
				notify_property_list_changed();
			}
		}
		return;
	}

	Variant *existing = metadata.getptr(p_name);
	if (existing) {
		// Same entry, new value: the property list is unchanged.
		*existing = p_value;
		return;
	}

	ERR_FAIL_COND_MSG(!p_name.operator String().is_valid_ascii_identifier(), vformat("Invalid metadata identifier: '%s'.", String(p_name)));

	// Elements of the map never move, so the property table may point at the stored value.
	Variant *stored = &metadata.insert(p_name, p_value)->value;
	metadata_properties.insert(meta_property_name(p_name), stored);

	if (!is_private_meta(p_name)) {
		notify_property_list_changed();
	}
}

void Object::remove_meta(const StringName &p_name) {
	set_meta(p_name, Variant());
}

Variant Object::get_meta(const StringName &p_name, const Variant &p_default) const {
	const Variant *value = metadata.getptr(p_name);
	if (value) {
		return *value;
	}
	// Only nil means "no default": 0, false and "" are real defaults.
	if (p_default != Variant()) {
		return p_default;
	}
	ERR_FAIL_V_MSG(Variant(), vformat("The object does not have any 'meta' values with the key '%s'.", String(p_name)));
}

void Object::get_meta_list(List<StringName> *p_list) const {
	for (const KeyValue<StringName, Variant> &entry : metadata) {
		p_list->push_back(entry.key);
	}
}

void Object::merge_meta_from(const Object *p_source) {
	List<StringName> names;
	p_source->get_meta_list(&names);
	for (const StringName &name : names) {
		set_meta(name, p_source->get_meta(name));
	}
}

Array Object::_get_meta_list_bind() const {
	Array ret;
	ret.set_typed(Variant::STRING_NAME, StringName(), Variant());
	for (const KeyValue<StringName, Variant> &entry : metadata) {
		ret.push_back(entry.key);
	}
	return ret;
}

// --- Script ---

void Object::set_script(const Variant &p_script) {
	if (get_script() == p_script) {
		return;
	}

	const Ref<Script> s = p_script;
	// A null object value (an empty Ref<Script> converted) asks for no script, as nil does.
	const bool holds_nothing = p_script.get_type() == Variant::NIL || (p_script.get_type() == Variant::OBJECT && p_script.is_null());
	if (!holds_nothing) {
		ERR_FAIL_COND_MSG(s.is_null(), "Cannot set object script. Parameter should be null or a reference to a valid script.");
		ERR_FAIL_COND_MSG(s->is_abstract(), vformat("Cannot set object script. Script '%s' should not be abstract.", s->get_path()));
	}

	if (script_instance) {
		memdelete(script_instance);
		script_instance = nullptr;
	}

	if (s.is_valid()) {
		// Creating the instance runs script code that may free this object: the lock keeps a
		// "free" call from deleting it midway, and is released through the ID, never the pointer.
		const ObjectID id = _instance_id;
		call_lock_count.conditional_increment();
		ScriptInstance *instance = nullptr;
		if (s->can_instantiate()) {
			instance = s->instance_create(this);
		} else if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
			instance = s->placeholder_instance_create(this);
		}
		Object *still_alive = ObjectDB::get_instance(id);
		if (!still_alive) {
			if (instance) {
				memdelete(instance);
			}
			return;
		}
		still_alive->call_lock_count.decrement();
		script_instance = instance;
	}

	notify_property_list_changed();
	emit_signalp("script_changed", nullptr, 0);
}

Variant Object::get_script() const {
	if (!script_instance) {
		return Variant();
	}
	// An instance that names no script gives nil too, never a null object value.
	const Ref<Script> script = script_instance->get_script();
	return script.is_valid() ? Variant(script) : Variant();
}

void Object::notify_property_list_changed() {
	emit_signalp("property_list_changed", nullptr, 0);
}

// --- Translation ---

StringName Object::get_translation_domain() const {
	return _translation_domain;
}

void Object::set_translation_domain(const StringName &p_domain) {
	_translation_domain = p_domain;
}

String Object::tr(const StringName &p_message, const StringName &p_context) const {
	TranslationServer *server = TranslationServer::get_singleton();
	if (!_can_translate || !server) {
		return p_message;
	}
	return server->get_or_add_domain(get_translation_domain())->translate(p_message, p_context);
}

String Object::tr_n(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const {
	TranslationServer *server = TranslationServer::get_singleton();
	if (!_can_translate || !server) {
		return p_n == 1 ? String(p_message) : String(p_message_plural);
	}
	return server->get_or_add_domain(get_translation_domain())->translate_plural(p_message, p_message_plural, p_n, p_context);
}

// --- Editor state ---

void Object::set_edited(bool p_edited) {
	_edited = p_edited;
	// Every call counts as an edit, even one that clears the flag.
	_edited_version++;
}

void Object::editor_set_section_unfold(const String &p_section, bool p_unfolded, bool p_initializing) {
	if (!p_initializing) {
		set_edited(true);
	}
	if (p_unfolded) {
		editor_section_folding.insert(p_section);
	} else {
		editor_section_folding.erase(p_section);
	}
}

bool Object::editor_is_section_unfolded(const String &p_section) const {
	return editor_section_folding.has(p_section);
}

void Object::clear_internal_resource_paths() {
	HashSet<ObjectID> visited;
	visited.insert(_instance_id);
	_clear_internal_resource_paths_of_properties(visited);
}

void Object::_clear_internal_resource_paths_of_properties(HashSet<ObjectID> &r_visited) {
	List<PropertyInfo> properties;
	get_property_list(&properties);
	for (const PropertyInfo &property : properties) {
		_clear_internal_resource_paths(get(property.name), r_visited);
	}
}

void Object::_clear_internal_resource_paths(const Variant &p_value, HashSet<ObjectID> &r_visited) {
	switch (p_value.get_type()) {
		case Variant::OBJECT: {
			Object *object = p_value.get_validated_object();
			// Only internal resources are walked: a resource of its own file is not descended
			// into. Internal resources may refer to each other in a cycle, so each is walked once.
			if (object && object->has_ancestry(RESOURCE)) {
				Resource *resource = static_cast<Resource *>(object);
				if (resource->is_built_in() && !r_visited.has(resource->get_instance_id())) {
					r_visited.insert(resource->get_instance_id());
					resource->set_path("");
					resource->_clear_internal_resource_paths_of_properties(r_visited);
				}
			}
		} break;
		case Variant::ARRAY: {
			const Array array = p_value;
			for (int i = 0; i < array.size(); i++) {
				_clear_internal_resource_paths(array[i], r_visited);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary dictionary = p_value;
			const Array keys = dictionary.keys();
			for (int i = 0; i < keys.size(); i++) {
				_clear_internal_resource_paths(keys[i], r_visited);
				_clear_internal_resource_paths(dictionary[keys[i]], r_visited);
			}
		} break;
		default:
			break;
	}
}

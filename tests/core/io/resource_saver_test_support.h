// Test support: a format saver whose answers a test sets and which logs its calls, and a fixture that
// leaves the saver registry as empty as it found it.
#pragma once

#include "core/io/resource_saver.h"

#include "tests/core/io/file_access_fixture.h"

#include <string>
#include <vector>

// Declared a friend by ResourceSaver.
class ResourceSaverTestAccess {
public:
	static int saver_count() { return ResourceSaver::saver_count; }
	static Ref<ResourceFormatSaver> saver_at(int p_index) { return ResourceSaver::saver[p_index]; }
	// Empties the registry and its hooks, as at process start.
	static void reset() {
		for (int i = 0; i < ResourceSaver::MAX_SAVERS; i++) {
			ResourceSaver::saver[i].unref();
		}
		ResourceSaver::saver_count = 0;
		ResourceSaver::save_callback = nullptr;
		ResourceSaver::save_get_id_for_path = nullptr;
		ResourceSaver::timestamp_on_save = false;
	}
};

namespace quarn_test {

// Accepts resources when `accepts` is set, lists `extensions`, and answers save and set_uid with
// `result`. Each call is logged as "<tag>:<operation>" into a log the test shares between savers;
// save also records the path the resource held while it ran.
class ScriptedSaver : public ResourceFormatSaver {
	QNCLASS(ScriptedSaver, ResourceFormatSaver);

public:
	std::string tag;
	bool accepts = true;
	Vector<String> extensions;
	Error result = OK;
	std::vector<std::string> *log = nullptr;
	String path_during_save;

	void note(const char *p_operation) const {
		if (log) {
			log->push_back(tag + ":" + p_operation);
		}
	}

	Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t) override {
		note("save");
		path_during_save = p_resource->get_path();
		(void)p_path;
		return result;
	}
	Error set_uid(const String &, ResourceUID::ID) override {
		note("set_uid");
		return result;
	}
	bool recognize(const Ref<Resource> &) const override {
		note("recognize");
		return accepts;
	}
	void get_recognized_extensions(const Ref<Resource> &, List<String> *p_extensions) const override {
		for (const String &extension : extensions) {
			p_extensions->push_back(extension);
		}
	}
};

class ResourceSaverTest : public FileAccessFixture {
protected:
	std::vector<std::string> log;

	void SetUp() override {
		FileAccessFixture::SetUp();
		ResourceSaverTestAccess::reset();
	}
	void TearDown() override {
		// The registry holds references: they must go before the object table is checked.
		ResourceSaverTestAccess::reset();
		FileAccessFixture::TearDown();
	}

	// A saver for extension "res" answering save with p_result, already registered.
	Ref<ScriptedSaver> add_saver(const char *p_tag, Error p_result = OK, bool p_at_front = false) {
		Ref<ScriptedSaver> saver;
		saver.instantiate();
		saver->tag = p_tag;
		saver->extensions.push_back("res");
		saver->result = p_result;
		saver->log = &log;
		ResourceSaver::add_resource_format_saver(saver, p_at_front);
		return saver;
	}
};

} // namespace quarn_test

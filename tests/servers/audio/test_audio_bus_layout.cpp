// Tests of bus layouts: the stored property form of AudioBusLayout and the server's copying of
// its buses into a layout and back.
#include "servers/audio/audio_effect.h"

#include "core/object/callable_method_pointer.h"
#include "core/io/resource_loader.h"
#include "drivers/unix/file_access_unix.h"
#include "tests/core/io/file_access_test_access.h"
#include "tests/servers/audio/audio_test_support.h"

namespace {

class CountingEffectInstance : public AudioEffectInstance {
	QNCLASS(CountingEffectInstance, AudioEffectInstance);

public:
	void process(const AudioFrame *p_src, AudioFrame *p_dst, int p_count) override {
		for (int i = 0; i < p_count; i++) {
			p_dst[i] = p_src[i];
		}
	}
};

class CountingEffect : public AudioEffect {
	QNCLASS(CountingEffect, AudioEffect);

public:
	Ref<AudioEffectInstance> instantiate() override {
		Ref<CountingEffectInstance> instance;
		instance.instantiate();
		return instance;
	}
};

class SignalCounter : public Object {
	QNCLASS(SignalCounter, Object);

public:
	int calls = 0;
	void count() { calls++; }
	void count_renamed(int, const StringName &, const String &) { calls++; }
};

std::vector<std::string> property_names(const Object *p_object) {
	List<PropertyInfo> list;
	p_object->get_property_list(&list);
	std::vector<std::string> names;
	for (const PropertyInfo &info : list) {
		if (info.usage == (PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL)) {
			names.push_back(str(info.name));
		}
	}
	return names;
}

} // namespace

using AudioBusLayoutTest = AudioServerTest;

TEST_F(AudioBusLayoutTest, NewLayoutListsTheSixMasterProperties) {
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	EXPECT_EQ(property_names(layout.ptr()), (std::vector<std::string>{ "bus/0/name", "bus/0/solo", "bus/0/mute", "bus/0/bypass_fx", "bus/0/volume_db", "bus/0/send" }));
	EXPECT_EQ(layout->get("bus/0/name"), Variant(StringName("Master")));
	EXPECT_EQ(layout->get("bus/0/name").get_type(), Variant::STRING_NAME);
	EXPECT_EQ(layout->get("bus/0/volume_db"), Variant(0.0));
}

TEST_F(AudioBusLayoutTest, SettingKeysGrowTheLists) {
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	layout->set("bus/2/volume_db", -3.0);
	EXPECT_EQ(property_names(layout.ptr()).size(), 18u);
	EXPECT_EQ(layout->get("bus/1/name"), Variant(StringName()));
	EXPECT_EQ(layout->get("bus/1/volume_db"), Variant(0.0));
	EXPECT_EQ(layout->get("bus/2/volume_db"), Variant(-3.0));

	bool valid = true;
	layout->set("bus/0/effect/1/enabled", true, &valid);
	EXPECT_TRUE(valid);
	const std::vector<std::string> names = property_names(layout.ptr());
	const std::vector<std::string> bus0(names.begin(), names.begin() + 10);
	EXPECT_EQ(bus0, (std::vector<std::string>{ "bus/0/name", "bus/0/solo", "bus/0/mute", "bus/0/bypass_fx", "bus/0/volume_db", "bus/0/send", "bus/0/effect/0/effect", "bus/0/effect/0/enabled", "bus/0/effect/1/effect", "bus/0/effect/1/enabled" }));
	EXPECT_EQ(layout->get("bus/0/effect/0/enabled"), Variant(false));
	EXPECT_EQ(layout->get("bus/0/effect/1/enabled"), Variant(true));

	// An unknown field still grows the bus list first.
	layout->set("bus/5/colour", 1, &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(layout->get("bus/5/name"), Variant(StringName()));
}

TEST_F(AudioBusLayoutTest, UnknownOrAbsentKeysAnswerFalse) {
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	for (const char *key : { "bus/1/name", "bus/0/effect/0/effect", "bus/0/colour", "bus/-1/name", "bus/0/effect/-1/enabled", "buses/0/name" }) {
		bool valid = true;
		layout->get(key, &valid);
		EXPECT_FALSE(valid) << key;
	}
	// Indices that no list can reach are refused, not used.
	bool valid = true;
	layout->set("bus/99999999999/name", "Far", &valid);
	EXPECT_FALSE(valid);
	layout->set("bus/-4/name", "Negative", &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(property_names(layout.ptr()).size(), 6u);
}

TEST_F(AudioBusLayoutTest, GenerateThenApplyReproducesTheBuses) {
	Ref<CountingEffect> reverb;
	reverb.instantiate();
	Ref<CountingEffect> delay;
	delay.instantiate();

	server->set_bus_count(3);
	server->set_bus_name(1, "Music");
	server->set_bus_name(2, "Voice");
	server->set_bus_send(2, "Music");
	server->set_bus_volume_db(0, -1.5f);
	server->set_bus_volume_db(1, -6.0f);
	server->set_bus_volume_db(2, 3.0f);
	server->set_bus_solo(1, true);
	server->set_bus_mute(2, true);
	server->set_bus_bypass_effects(2, true);
	server->add_bus_effect(2, reverb);
	server->add_bus_effect(2, delay);
	server->set_bus_effect_enabled(2, 1, false);
	const Ref<AudioEffectInstance> old_instance = server->get_bus_effect_instance(2, 0);

	const Ref<AudioBusLayout> layout = server->generate_bus_layout();
	ASSERT_TRUE(layout.is_valid());
	EXPECT_EQ(layout->get("bus/2/send"), Variant(StringName("Music")));
	EXPECT_EQ(layout->get("bus/2/effect/0/effect"), Variant(reverb));

	server->set_bus_count(1);
	server->set_bus_volume_db(0, 0.0f);
	ASSERT_TRUE(server->is_edited());
	server->set_bus_layout(layout);

	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "Music", "Voice" }));
	EXPECT_EQ(server->get_bus_send(1), StringName("Master"));
	EXPECT_EQ(server->get_bus_send(2), StringName("Music"));
	EXPECT_EQ(server->get_bus_volume_db(0), -1.5f);
	EXPECT_EQ(server->get_bus_volume_db(1), -6.0f);
	EXPECT_EQ(server->get_bus_volume_db(2), 3.0f);
	EXPECT_TRUE(server->is_bus_solo(1));
	EXPECT_TRUE(server->is_bus_mute(2));
	EXPECT_TRUE(server->is_bus_bypassing_effects(2));
	ASSERT_EQ(server->get_bus_effect_count(2), 2);
	EXPECT_EQ(server->get_bus_effect(2, 0), Ref<AudioEffect>(reverb));
	EXPECT_EQ(server->get_bus_effect(2, 1), Ref<AudioEffect>(delay));
	EXPECT_TRUE(server->is_bus_effect_enabled(2, 0));
	EXPECT_FALSE(server->is_bus_effect_enabled(2, 1));
	const Ref<AudioEffectInstance> new_instance = server->get_bus_effect_instance(2, 0);
	EXPECT_TRUE(new_instance.is_valid());
	EXPECT_NE(new_instance, old_instance);
	EXPECT_EQ(server->get_bus_index("Voice"), 2);
	EXPECT_FALSE(server->is_edited());
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioBusLayoutTest, ApplyingForcesTheMasterAndSkipsEmptyEffects) {
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	layout->set("bus/0/name", "Main");
	layout->set("bus/0/send", "Elsewhere");
	layout->set("bus/0/effect/1/enabled", true);
	layout->set("bus/1/name", "Dup");
	layout->set("bus/2/name", "Dup");

	SignalCounter *counter = memnew(SignalCounter);
	server->connect("bus_layout_changed", callable_mp(counter, &SignalCounter::count));
	server->connect("bus_renamed", callable_mp(counter, &SignalCounter::count_renamed));
	server->set_bus_layout(layout);
	// Applying a layout announces nothing; callers refresh themselves.
	EXPECT_EQ(counter->calls, 0);
	memdelete(counter);

	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "Dup", "Dup" }));
	EXPECT_EQ(server->get_bus_send(0), StringName());
	EXPECT_EQ(server->get_bus_effect_count(0), 0);
	// With duplicates the name index holds the later bus; the linear lookup finds the first.
	EXPECT_EQ(server->get_bus_index("Dup"), 1);
	EXPECT_TRUE(capture.reports.empty());
}

TEST_F(AudioBusLayoutTest, EmptyLayoutsAreRefused) {
	server->set_bus_count(2);
	server->set_bus_layout(Ref<AudioBusLayout>());
	EXPECT_EQ(capture.texts(), std::vector<std::string>{ "Condition \"p_bus_layout.is_null() || p_bus_layout->buses.is_empty()\" is true." });
	EXPECT_EQ(server->get_bus_count(), 2);
}

// The host's file access while a test runs: the resource loader looks for files and remaps.
class ScopedHostFiles {
	FileAccessTestAccess::Saved saved = FileAccessTestAccess::save();

public:
	ScopedHostFiles() {
		for (int i = 0; i < FileAccess::ACCESS_PIPE; i++) {
			FileAccess::make_default<FileAccessUnix>(FileAccess::AccessType(i));
		}
	}
	~ScopedHostFiles() { FileAccessTestAccess::restore(saved); }
};

TEST_F(AudioBusLayoutTest, MissingDefaultLayoutLeavesTheMaster) {
	ScopedHostFiles files;
	settings->set_setting("audio/buses/default_bus_layout", "res://no_such_layout_here.tres");
	server->set_bus_count(2);
	server->set_bus_count(1);
	server->load_default_bus_layout();
	EXPECT_EQ(bus_names(), std::vector<std::string>{ "Master" });
	EXPECT_EQ(capture.texts(), std::vector<std::string>{});
}

namespace {

// Serves one resource at one path, whatever the file system holds.
class OneResourceLoader : public ResourceFormatLoader {
	QNCLASS(OneResourceLoader, ResourceFormatLoader);

public:
	String path;
	Ref<Resource> resource;

	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		if (r_error) {
			*r_error = p_path == path ? OK : ERR_FILE_NOT_FOUND;
		}
		return p_path == path ? resource : Ref<Resource>();
	}
	bool exists(const String &p_path) const override { return p_path == path; }
	void get_recognized_extensions(List<String> *r_extensions) const override { r_extensions->push_back("tres"); }
	bool handles_type(const String &) const override { return true; }
};

} // namespace

TEST_F(AudioBusLayoutTest, DefaultLayoutIsAppliedOnlyWhenItIsALayout) {
	ScopedHostFiles files;
	Ref<OneResourceLoader> loader;
	loader.instantiate();
	loader->path = "res://mixer.tres";
	settings->set_setting("audio/buses/default_bus_layout", "res://mixer.tres");
	ResourceLoader::add_resource_format_loader(loader);

	// Another kind of resource at the path is passed over without a word.
	loader->resource.instantiate();
	server->load_default_bus_layout();
	EXPECT_EQ(bus_names(), std::vector<std::string>{ "Master" });

	Ref<AudioBusLayout> layout;
	layout.instantiate();
	layout->set("bus/1/name", "Ambience");
	layout->set("bus/1/send", "Master");
	loader->resource = layout;
	server->load_default_bus_layout();
	EXPECT_EQ(bus_names(), (std::vector<std::string>{ "Master", "Ambience" }));
	EXPECT_EQ(server->get_bus_send(1), StringName("Master"));

	ResourceLoader::remove_resource_format_loader(loader);
	EXPECT_EQ(capture.texts(), std::vector<std::string>{});
}

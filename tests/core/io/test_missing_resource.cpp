// Tests for MissingResource: recording unknown properties, listing them and saving under the original class.
#include "core/io/missing_resource.h"

#include "tests/core/io/resource_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MissingResourceTest : public ResourceTest {
protected:
	void SetUp() override {
		ResourceTest::SetUp();
		ClassDB::register_class<Gem>();
		ClassDB::register_class<MissingResource>();
	}
};

struct Listed {
	std::string name;
	Variant::Type type;
	uint32_t usage;

	bool operator==(const Listed &) const = default;
};

// The stored properties the placeholder adds after its own class category.
std::vector<Listed> recorded_list(const Object &p_object) {
	List<PropertyInfo> list;
	p_object.get_property_list(&list);
	std::vector<Listed> out;
	bool in_own_section = false;
	for (const PropertyInfo &property : list) {
		if (property.usage & PROPERTY_USAGE_CATEGORY) {
			in_own_section = property.name == "MissingResource";
			continue;
		}
		// The object's own "script" entry closes every list.
		if (in_own_section && (property.usage & PROPERTY_USAGE_STORAGE) && property.name != "script") {
			EXPECT_EQ(property.hint, PROPERTY_HINT_NONE);
			EXPECT_TRUE(property.hint_string.is_empty());
			out.push_back({ property.name.utf8().get_data(), property.type, property.usage });
		}
	}
	return out;
}

// As a loader fills it: the class name, then every property read while recording.
Ref<MissingResource> loaded_placeholder() {
	Ref<MissingResource> missing;
	missing.instantiate();
	missing->set_original_class("Terrain");
	missing->set_recording_properties(true);
	missing->set("height", 3);
	missing->set("label", "hill");
	missing->set("height", 4);
	missing->set_recording_properties(false);
	return missing;
}

TEST_F(MissingResourceTest, RecordsPropertiesInFirstSetOrder) {
	const Ref<MissingResource> missing = loaded_placeholder();

	EXPECT_EQ(recorded_list(**missing), (std::vector<Listed>{
	                                        { "height", Variant::INT, PROPERTY_USAGE_DEFAULT },
	                                        { "label", Variant::STRING, PROPERTY_USAGE_DEFAULT },
	                                    }));
	EXPECT_EQ(missing->get("height"), Variant(4));
	EXPECT_EQ(missing->get("label"), Variant("hill"));
	capture.expect_none();
}

TEST_F(MissingResourceTest, NotRecordingChangesOnlyRecordedNames) {
	const Ref<MissingResource> missing = loaded_placeholder();

	bool valid = false;
	missing->set("height", 9, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(missing->get("height"), Variant(9));

	missing->set("width", 2, &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(missing->get("width", &valid), Variant());
	EXPECT_FALSE(valid);
	EXPECT_EQ(recorded_list(**missing).size(), 2u);

	// An ordinary property of the base class still works.
	missing->set("resource_name", "kept", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(missing->get_name(), "kept");
	capture.take();
}

TEST_F(MissingResourceTest, SavesUnderTheOriginalClass) {
	const Ref<MissingResource> missing = loaded_placeholder();
	EXPECT_EQ(missing->get_save_class(), "Terrain");
	EXPECT_EQ(missing->get_class(), "MissingResource");

	// Its own two properties are neither stored nor shown.
	List<PropertyInfo> list;
	missing->get_property_list(&list);
	for (const PropertyInfo &property : list) {
		if (property.name == "original_class" || property.name == "recording_properties") {
			EXPECT_EQ(property.usage, (uint32_t)PROPERTY_USAGE_NONE) << property.name.utf8().get_data();
		}
	}
	EXPECT_EQ(missing->get("original_class"), Variant("Terrain"));
	capture.expect_none();
}

TEST_F(MissingResourceTest, CopyKeepsTheClassAndRecordedProperties) {
	const Ref<MissingResource> missing = loaded_placeholder();
	Ref<Gem> sub;
	sub.instantiate();
	missing->set_recording_properties(true);
	missing->set("detail", sub);
	missing->set_recording_properties(false);

	const Ref<MissingResource> copy = missing->duplicate_deep();
	ASSERT_TRUE(copy.is_valid());
	EXPECT_EQ(copy->get_save_class(), "Terrain");
	EXPECT_FALSE(copy->is_recording_properties());
	EXPECT_EQ(recorded_list(**copy), recorded_list(**missing));
	EXPECT_EQ(copy->get("height"), Variant(4));
	const Ref<Gem> copied_sub = copy->get("detail");
	ASSERT_TRUE(copied_sub.is_valid());
	EXPECT_NE(copied_sub.ptr(), sub.ptr());
	capture.expect_none();
}

} // namespace

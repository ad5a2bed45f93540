// Tests for the dummy physics servers of both dimensions: the fixed shape kind, the life of the
// direct states they hand out, and the "nothing there" answers of creations and queries.
#include "tests/servers/physics_server_test_support.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
class PhysicsServerDummyTest : public PhysicsSettingsTest {
protected:
	typename T::Dummy *server = nullptr;

	void SetUp() override {
		PhysicsSettingsTest::SetUp();
		server = memnew(typename T::Dummy);
	}
	void TearDown() override {
		memdelete_notnull(server);
		PhysicsSettingsTest::TearDown();
	}
};

TYPED_TEST_SUITE(PhysicsServerDummyTest, PhysicsDimensions, PhysicsDimensionNames);

TYPED_TEST(PhysicsServerDummyTest, EveryShapeHasTheOneFixedKind) {
	for (const RID &shape : { RID(), RID::from_uint64(1), RID::from_uint64(UINT64_MAX) }) {
		EXPECT_EQ((int)this->server->shape_get_type(shape), TypeParam::dummy_shape_type);
	}
	EXPECT_EQ(this->server->shape_get_data(RID()), Variant());
}

TYPED_TEST(PhysicsServerDummyTest, DirectStatesExistOnlyBetweenInitAndFinish) {
	EXPECT_EQ(this->server->space_get_direct_state(RID()), nullptr);
	EXPECT_EQ(this->server->body_get_direct_state(RID()), nullptr);

	this->server->init();
	auto *space_state = this->server->space_get_direct_state(RID());
	ASSERT_NE(space_state, nullptr);
	// One state answers for every space and every body.
	EXPECT_EQ(this->server->space_get_direct_state(RID::from_uint64(7)), space_state);
	auto *body_state = this->server->body_get_direct_state(RID::from_uint64(3));
	ASSERT_NE(body_state, nullptr);
	EXPECT_EQ(this->server->body_get_direct_state(RID()), body_state);
	EXPECT_EQ(body_state->get_space_state(), space_state);
	EXPECT_TRUE(TypeParam::is_at_rest_at_origin(body_state));
	EXPECT_EQ(body_state->get_contact_count(), 0);

	this->server->finish();
	EXPECT_EQ(this->server->space_get_direct_state(RID()), nullptr);
	EXPECT_EQ(this->server->body_get_direct_state(RID()), nullptr);
	this->capture.expect_none();
}

TYPED_TEST(PhysicsServerDummyTest, QueriesFindNothing) {
	this->server->init();
	auto *space_state = this->server->space_get_direct_state(RID());
	EXPECT_FALSE(TypeParam::cast_ray(space_state));
	EXPECT_EQ(TypeParam::count_at_point(space_state), 0);
	this->server->finish();
}

TYPED_TEST(PhysicsServerDummyTest, CreationsGiveTheEmptyRidAndGettersTheNeutralValue) {
	auto *s = this->server;
	const RID made[] = { s->space_create(), s->area_create(), s->body_create(), s->joint_create() };
	for (const RID &rid : made) {
		EXPECT_FALSE(rid.is_valid());
	}
	EXPECT_FALSE(s->space_is_active(RID()));
	EXPECT_EQ(s->area_get_param(RID(), TypeParam::Server::AREA_PARAM_GRAVITY), Variant());
	EXPECT_EQ(s->body_get_state(RID(), TypeParam::Server::BODY_STATE_TRANSFORM), Variant());
	EXPECT_EQ(s->space_get_contacts(RID()).size(), 0);
	EXPECT_TRUE(TypeParam::is_identity_transform(s));
	EXPECT_EQ(s->get_process_info(TypeParam::Server::INFO_ACTIVE_OBJECTS), 0);
	// The frame calls are accepted and do nothing.
	s->init();
	s->set_active(true);
	s->sync();
	s->flush_queries();
	s->end_sync();
	s->step(0.016f);
	s->free_rid(RID::from_uint64(1));
	EXPECT_FALSE(s->is_flushing_queries());
	s->finish();
	this->capture.expect_none();
}

TYPED_TEST(PhysicsServerDummyTest, TheLastServerMadeIsTheSingletonUntilOneIsDeleted) {
	EXPECT_EQ(TypeParam::Server::get_singleton(), this->server);
	// A wrapper is built after the server it wraps, so it takes over the singleton.
	auto *wrapper = memnew(typename TypeParam::Dummy);
	EXPECT_EQ(TypeParam::Server::get_singleton(), wrapper);
	memdelete(wrapper);
	EXPECT_EQ(TypeParam::Server::get_singleton(), nullptr);
	memdelete(this->server);
	this->server = nullptr;
	EXPECT_EQ(TypeParam::Server::get_singleton(), nullptr);
}

TYPED_TEST(PhysicsServerDummyTest, ConstructionDeclaresTheSettingsWithoutOverwritingTheProjectsValues) {
	EXPECT_EQ(this->ps->get_setting(TypeParam::gravity_setting), Variant(TypeParam::gravity_default));
	const Variant iterations = this->ps->get_setting(TypeParam::iterations_setting);
	EXPECT_EQ(iterations.get_type(), Variant::INT);
	EXPECT_EQ((int)iterations, 16);
	EXPECT_TRUE(ProjectSettingsTestAccess::is_basic(this->ps, TypeParam::gravity_setting));
	EXPECT_FALSE(ProjectSettingsTestAccess::is_basic(this->ps, TypeParam::iterations_setting));

	this->ps->set_setting(TypeParam::gravity_setting, 20.0);
	auto *second = memnew(typename TypeParam::Dummy);
	EXPECT_EQ(this->ps->get_setting(TypeParam::gravity_setting), Variant(20.0));
	EXPECT_EQ(ProjectSettingsTestAccess::initial_value(this->ps, TypeParam::gravity_setting), Variant(TypeParam::gravity_default));
	memdelete(second);
}

} // namespace

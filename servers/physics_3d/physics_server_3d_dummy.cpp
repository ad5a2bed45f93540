// PhysicsServer3DDummy: the life of the two direct state dummies it hands out.
#include "servers/physics_3d/physics_server_3d_dummy.h"

void PhysicsServer3DDummy::init() {
	space_state_dummy = memnew(PhysicsDirectSpaceState3DDummy);
	body_state_dummy = memnew(PhysicsDirectBodyState3DDummy(space_state_dummy));
}

void PhysicsServer3DDummy::finish() {
	// The body state points at the space state, so it goes first.
	memdelete_notnull(body_state_dummy);
	body_state_dummy = nullptr;
	memdelete_notnull(space_state_dummy);
	space_state_dummy = nullptr;
}

PhysicsServer3DDummy::~PhysicsServer3DDummy() {
	// A server deleted without finish would otherwise leak both states.
	finish();
}

// PhysicsServer2DDummy: the life of the two direct state dummies it hands out.
#include "servers/physics_2d/physics_server_2d_dummy.h"

void PhysicsServer2DDummy::init() {
	space_state_dummy = memnew(PhysicsDirectSpaceState2DDummy);
	body_state_dummy = memnew(PhysicsDirectBodyState2DDummy(space_state_dummy));
}

void PhysicsServer2DDummy::finish() {
	// The body state points at the space state, so it goes first.
	memdelete_notnull(body_state_dummy);
	body_state_dummy = nullptr;
	memdelete_notnull(space_state_dummy);
	space_state_dummy = nullptr;
}

PhysicsServer2DDummy::~PhysicsServer2DDummy() {
	// A server deleted without finish would otherwise leak both states.
	finish();
}

// RendererDummy::ParticlesStorage: particle systems that never simulate.
#pragma once

#include "servers/rendering/storage/particles_storage.h"

namespace RendererDummy {

class ParticlesStorage : public RendererParticlesStorage {
public:
	void update_particles() override {}
	bool owns_particles(RID) override { return false; }
};

} // namespace RendererDummy

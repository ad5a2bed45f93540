// RendererParticlesStorage: particle systems as a renderer keeps them.
#pragma once

#include "core/templates/rid.h"

class RendererParticlesStorage {
public:
	virtual ~RendererParticlesStorage() {}

	// Advances every particle system by one frame.
	virtual void update_particles() = 0;
	virtual bool owns_particles(RID p_rid) = 0;
};

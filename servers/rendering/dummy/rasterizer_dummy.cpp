// RasterizerDummy: presentation is the only step that reaches outside.
#include "servers/rendering/dummy/rasterizer_dummy.h"

#include "servers/display/display_server.h"

void RasterizerDummy::end_frame(bool p_present) {
	if (p_present) {
		if (DisplayServer *ds = DisplayServer::get_singleton()) {
			ds->swap_buffers();
		}
	}
}

// RendererCompositor: the factory, the singleton and the XR flag fixed at construction.
#include "servers/rendering/renderer_compositor.h"

#include "core/config/project_settings.h"
#include "servers/xr/xr_server.h"

RendererCompositor *RendererCompositor::create() {
	// Only the display server sets the factory; without one there is no renderer to make.
	ERR_FAIL_NULL_V_MSG(_create_func, nullptr, "No rendering driver installed a renderer compositor factory.");
	return _create_func();
}

void RendererCompositor::set_boot_image(const Ref<Image> &p_image, const Color &p_color, bool p_scale, bool p_use_filter) {
	set_boot_image_with_stretch(p_image, p_color, p_scale ? RenderingServer::SPLASH_STRETCH_MODE_KEEP : RenderingServer::SPLASH_STRETCH_MODE_DISABLED, p_use_filter);
}

bool RendererCompositor::is_xr_enabled() const {
	return xr_enabled;
}

RendererCompositor::RendererCompositor() {
	ERR_FAIL_COND_MSG(singleton != nullptr, "A RendererCompositor singleton already exists.");
	singleton = this;

	// A mode forced on the command line wins over the project's choice.
	const XRServer::XRMode xr_mode = XRServer::get_xr_mode();
	if (xr_mode != XRServer::XR_MODE_DEFAULT) {
		xr_enabled = xr_mode == XRServer::XR_MODE_ON;
	} else if (ProjectSettings *ps = ProjectSettings::get_singleton()) {
		xr_enabled = bool(ps->get_setting_with_override("xr/shaders/enabled"));
	}
}

RendererCompositor::~RendererCompositor() {
	// A second compositor never became the singleton and must not clear the first's.
	if (singleton == this) {
		singleton = nullptr;
	}
}

// The boot splash choice: which picture and background fill the main window while the engine
// starts, decided from the project's splash settings.
#pragma once

#include "core/io/image.h"
#include "core/math/color.h"

struct BootSplashChoice {
	// The project's picture, or a transparent pixel when the splash is off; null means the
	// built-in splash, which is never stretched and always filtered.
	Ref<Image> image;
	Color bg_color;
	int stretch_mode = 1;
	bool use_filter = true;
};

// Declares the splash settings and chooses the picture. A picture that cannot be loaded is
// reported and falls back to the built-in splash.
BootSplashChoice choose_boot_splash();

// The built-in pictures, decoded from the program's own bytes.
Ref<Image> make_builtin_boot_splash();
Ref<Image> make_builtin_app_icon();

// Test helper: the report collector now lives with the error reporting tests; this name still works.
#pragma once

#include "tests/core/error/report_capture.h"

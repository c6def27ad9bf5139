#pragma once
// A template of res/ as the system's in-memory dialog resource (DLGTEMPLATEEX), so that
// both platforms lay out the same data and no resource script holds a second copy.

#include <vector>

#include "res/dialog_template.h"

namespace tarvik::fw::win32 {

// The resource for tmpl, its texts translated, in 16-bit words as the system reads them
// (DWORD-aligned where the format asks it). A page's resource keeps its child style; the
// property sheet adds what it needs.
std::vector<unsigned short> BuildDialogResource(const res::DialogTemplate& tmpl);

}  // namespace tarvik::fw::win32

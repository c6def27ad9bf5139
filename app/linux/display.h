#pragma once
// Whether a window could open here, asked before the widget toolkit is loaded, which
// would abort the program when its display cannot be reached.

#include <QString>

namespace tarvik::control {

// True when the toolkit's platform needs no display (offscreen tests), or the Wayland
// compositor or the X server the environment names accepts a connection. Otherwise false,
// and why says what was missing.
bool DisplayReachable(QString& why);

}  // namespace tarvik::control

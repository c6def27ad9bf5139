#pragma once
// Brings a top-level window to the user: shown, not minimised, on top and focused.

class QWidget;

namespace tarvik::control {

void RaiseWindow(QWidget& window);

}  // namespace tarvik::control

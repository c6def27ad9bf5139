#pragma once
// Where the controls of a template go. Each control keeps its template rectangle in dialog
// units, but the units follow the fonts the controls really have: a style sheet may give
// a label or a button a bigger font, or padding, than the dialog's. A text that still
// needs more room first takes free room beside it, away from its alignment; only what that
// cannot hold makes the units, and with them the whole window, larger. The units never go
// below the dialog font's, so a window only ever grows.

#include <vector>

#include "res/dialog_template.h"
#include "gui/framework/qt/dialog_font.h"

class QWidget;

namespace tarvik::fw {

struct ControlWidget {
    const res::ControlTemplate* tmpl;
    QWidget* widget;
};

// Polishes and places every control of tmpl inside its window; returns the units used.
DialogUnits ArrangeControls(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls,
                            const DialogUnits& least);

}  // namespace tarvik::fw

#pragma once
// Where the controls of a template go. Each control keeps its template rectangle in dialog
// units, but the units follow the fonts the controls really have: a style sheet may give
// a label or a button a bigger font, or padding, than the dialog's. A text that still
// needs more room first takes free room beside it, away from its alignment; only what that
// cannot hold makes the units, and with them the whole window, larger. The units never go
// below the dialog font's, so a window only ever grows. A button whose text the program
// sets later widens within its row instead (FitRow), and the window with it.

#include <vector>

#include <QString>

#include "res/dialog_template.h"
#include "gui/framework/qt/dialog_font.h"

class QAbstractButton;
class QWidget;

namespace tarvik::fw {

struct ControlWidget {
    const res::ControlTemplate* tmpl;
    QWidget* widget;
};

// Polishes and places every control of tmpl inside its window; returns the units used.
DialogUnits ArrangeControls(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls,
                            const DialogUnits& least);

// Lays the row of controls[index] (the controls its template places level with it) out
// again: each radio button and check box in it as wide as its whole text needs, never
// narrower than the template has it, the controls after each moved along to keep the
// template's gaps, the frames around them widened with them. Where the window would then
// need a client wider than nMaxClientWidth, or than its other controls make it, the widest
// texts are shortened at their end, each whole in its tooltip and accessible name.
void FitRow(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls, std::size_t index,
            const DialogUnits& units, int nMaxClientWidth);
// The client width that holds every control where it now is, with the template's margin
// to the right (up to a small gap): never less than the template's own.
int CoveringWidth(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls,
                  const DialogUnits& units);

// The text a button stands for: its whole text when FitRow shows it shortened.
QString WholeText(const QAbstractButton& button);
// Sets a button's text, which it shows whole from then on.
void SetWholeText(QAbstractButton& button, const QString& text);

}  // namespace tarvik::fw

#pragma once
// Dialog units: template coordinates scaled by the dialog font. One horizontal unit is a
// quarter of the font's average character width (over the 52 letters A-Z a-z), one
// vertical unit an eighth of its height.

#include <QFont>
#include <QRect>

#include "res/dialog_template.h"

namespace tarvik::fw {

// The template's font; a family the system lacks falls back to its sans-serif face.
QFont DialogFont(const res::DialogTemplate& tmpl);

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    explicit DialogUnits(const res::DialogTemplate& tmpl) : DialogUnits(DialogFont(tmpl)) {}

    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;
    // The client size of a dialog built from tmpl.
    QSize ClientSize(const res::DialogTemplate& tmpl) const;

private:
    int m_baseX;
    int m_baseY;
};

}  // namespace tarvik::fw

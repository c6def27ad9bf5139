#pragma once
// Dialog units: template coordinates scaled by the dialog font. One horizontal unit is a
// quarter of the font's average character width (over the 52 letters A-Z a-z), one
// vertical unit an eighth of its height. The backend measures the font; the rest is
// arithmetic.

#include "res/dialog_template.h"
#include "gui/framework/framework_types.h"

namespace tarvik::fw {

class DialogUnits {
public:
    // The units of a font in which the 52 letters A-Z a-z together are lettersWidth pixels
    // wide and a line is lineHeight pixels high.
    static DialogUnits OfFont(int lettersWidth, int lineHeight);

    // Units at least as large as these and as other's, on each axis.
    DialogUnits Covering(const DialogUnits& other) const;
    // Units at least as large as these in which dlu units span at least px pixels.
    DialogUnits SpanningX(int dlu, int px) const;
    DialogUnits SpanningY(int dlu, int px) const;
    bool operator==(const DialogUnits&) const = default;

    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    CRect ToPixels(int x, int y, int cx, int cy) const;
    // The client size of a dialog built from tmpl.
    CSize ClientSize(const res::DialogTemplate& tmpl) const;

private:
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int m_baseX;
    int m_baseY;
};

}  // namespace tarvik::fw

#pragma once
// The dialog font and the dialog units it gives, in Qt's terms.

#include <QFont>
#include <QRect>
#include <QSize>

#include "res/dialog_template.h"
#include "gui/framework/dialog_units.h"

namespace tarvik::fw {

// The template's font; a family the system lacks falls back to its sans-serif face.
QFont DialogFont(const res::DialogTemplate& tmpl);
// The dialog units of font, and of the template's font.
DialogUnits UnitsOf(const QFont& font);
inline DialogUnits UnitsOf(const res::DialogTemplate& tmpl)
{
    return UnitsOf(DialogFont(tmpl));
}

inline QRect ToQRect(const CRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}
inline QSize ToQSize(const CSize& s)
{
    return QSize(s.cx, s.cy);
}

}  // namespace tarvik::fw

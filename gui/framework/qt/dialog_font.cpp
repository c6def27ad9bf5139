#include "gui/framework/qt/dialog_font.h"

#include <QFontMetrics>

namespace tarvik::fw {

QFont DialogFont(const res::DialogTemplate& tmpl)
{
    QFont font(QString::fromUtf8(tmpl.fontName.data(), static_cast<qsizetype>(tmpl.fontName.size())));
    font.setPointSize(tmpl.fontPoints > 0 ? tmpl.fontPoints : 8);
    // The templates name a face of another platform; the style hint makes the font
    // matcher pick this system's sans-serif face instead of an arbitrary one.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogUnits UnitsOf(const QFont& font)
{
    const QFontMetrics fm(font);
    return DialogUnits::OfFont(
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")), fm.height());
}

}  // namespace tarvik::fw

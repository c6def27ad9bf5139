#include "control/printable.h"

#include <QCoreApplication>

namespace tarvik::control {

QString Printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        else if (u >= 0x80 && u <= 0x9f)
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

std::string Printable(std::string_view utf8)
{
    // Bytes that are not UTF-8 become U+FFFD on the way, which no terminal acts on.
    return Printable(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))).toStdString();
}

QString Field(const QString& text)
{
    QString doubled = text;
    return Printable(doubled.replace(QLatin1Char('\\'), QLatin1String("\\\\")));
}

std::string QuotedName(std::string_view utf8)
{
    if (utf8.size() > kMaxNameBytes)
        return QCoreApplication::translate("Printable", "a name of %1 bytes").arg(utf8.size()).toStdString();
    return '"' + Printable(utf8) + '"';
}

}  // namespace tarvik::control

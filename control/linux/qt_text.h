#pragma once
// The control layer's text escapes for the parts that hold Qt's strings: the bus, and the
// programs that print what it answers.

#include <QString>

#include "control/printable.h"

namespace tarvik::control {

inline QString Printable(const QString& text)
{
    return QString::fromStdString(Printable(std::string_view(text.toStdString())));
}

inline QString Field(const QString& text)
{
    return QString::fromStdString(Field(std::string_view(text.toStdString())));
}

}  // namespace tarvik::control

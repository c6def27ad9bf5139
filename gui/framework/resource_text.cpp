#include "gui/framework/resource_text.h"

#include <QCoreApplication>

#include "res/string_table.h"
#include "res/tr_text.h"

namespace tarvik::fw {

QString ResourceText(const char* context, std::string_view text)
{
    if (text.empty())
        return {};
    // The resources' texts are literals, but a view need not end in a NUL.
    const std::string source(text);
    return QCoreApplication::translate(context, source.c_str());
}

QString DialogText(std::string_view text)
{
    return ResourceText(res::kDialogTexts, text);
}

std::string TrText(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

std::string FillArgs(const std::string& text, std::initializer_list<std::string> args)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t place = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : args.size();
        if (text[i] == '%' && place < args.size()) {
            filled += *(args.begin() + place);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

std::string LoadString(unsigned nId)
{
    return ResourceText(res::kStringTexts, res::LoadResourceString(nId)).toStdString();
}

}  // namespace tarvik::fw

#include "gui/framework/resource_text.h"

#include "res/string_table.h"
#include "res/tr_text.h"

namespace tarvik::fw {

std::string ResourceText(const char* context, std::string_view text, const char* disambiguation)
{
    if (text.empty())
        return {};
    // The resources' texts are literals, but a view need not end in a NUL.
    const std::string source(text);
    return i18n::TrText(context, source.c_str(), disambiguation);
}

std::string DialogText(std::string_view text, const char* disambiguation)
{
    return ResourceText(res::kDialogTexts, text, disambiguation);
}

std::string LoadString(unsigned nId)
{
    const std::string text(res::LoadResourceString(nId));
    return text.empty() ? std::string() : i18n::TrText(res::kStringTexts, text.c_str());
}

}  // namespace tarvik::fw

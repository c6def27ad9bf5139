/*
 * Scans the text once, left to right, copying whatever is not a place with an argument.
 */
#include "translations/tr_text.h"

namespace tarvik::i18n {

std::string FillArgs(const std::string& text, std::initializer_list<std::string> args)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character below '1' wraps to a huge value, so "%0" stays as text.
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

}  // namespace tarvik::i18n

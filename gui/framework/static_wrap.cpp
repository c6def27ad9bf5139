// Breaking a static's text into lines is the same for every backend: only the measure of a
// line is the backend's (GetTextWidth).

#include "gui/framework/static_ctrl.h"

#include <algorithm>

std::string CStatic::WrapText(std::string_view text, int nWidth) const
{
    std::string wrapped;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        at = end;
        const std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (line.empty() || GetTextWidth(longer) <= nWidth) {
            line = longer;
            continue;
        }
        wrapped += line + '\n';
        line = std::string(word);
    }
    return wrapped + line;
}

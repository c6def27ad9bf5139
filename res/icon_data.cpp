#include "res/icon_data.h"

#include <iterator>

#include "res/resource_ids.h"

namespace {
// The images are kept as standalone XPM files so that the installed PNG icons are made
// from the very same pixels.
#include "res/tarvik_16.xpm"
#include "res/tarvik_32.xpm"
}  // namespace

namespace tarvik::res {

std::span<const char* const> IconXpm(int nId, int size)
{
    if (nId != IDI_TARVIK)
        return {};
    if (size == 32)
        return {tarvik_32_xpm, std::size(tarvik_32_xpm)};
    if (size == 16)
        return {tarvik_16_xpm, std::size(tarvik_16_xpm)};
    return {};
}

}  // namespace tarvik::res

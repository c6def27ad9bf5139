#pragma once
// The program icon's images as XPM data (16 colours), for whatever draws them.

#include <span>

namespace tarvik::res {

// The XPM lines of the image of icon nId at size (16 or 32 pixels square); empty when
// there is no such icon or size.
std::span<const char* const> IconXpm(int nId, int size);

}  // namespace tarvik::res

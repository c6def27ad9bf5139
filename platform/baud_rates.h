#pragma once
// The baud rates a port runs at, in the order the port settings index them. The mode
// string's number, the items of the Serial Port page's list and the termios speeds all
// come from this one table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvik::platform {

// As the mode string writes them and the page's list shows them.
inline constexpr std::array<std::string_view, 8> kBaudRates{"300",  "600",  "1200",  "2400",
                                                            "4800", "9600", "19200", "38400"};
// The page's list offers the first ones; the faster rates are reached only through the
// profile.
inline constexpr std::size_t kListedBaudRates = 6;
static_assert(kListedBaudRates <= kBaudRates.size());

// The number a rate's text stands for; 0 for a text that is not all digits.
constexpr uint32_t BaudOf(std::string_view text)
{
    uint32_t baud = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        baud = baud * 10 + static_cast<uint32_t>(c - '0');
    }
    return baud;
}

}  // namespace tarvik::platform

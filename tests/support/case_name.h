#pragma once
// Names for the cases of a parameter table: short, the same in every build, and made of
// what test names may hold. The whole input belongs in the failure message (a PrintTo
// beside the table), not in the name.

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik::test {

// The case's number, then its text with every run of anything but letters and digits as
// one "_", cut to 24 characters: "COM1:9600, N, 8, 1" as case 3 is "3_COM1_9600_N_8_1".
inline std::string CaseName(std::size_t index, std::string_view text)
{
    std::string name = std::to_string(index) + "_";
    for (const char c : text) {
        if (name.size() >= 24 + 2)
            break;
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (name.back() != '_')
            name += '_';
    }
    while (name.size() > 1 && name.back() == '_')
        name.pop_back();
    return name;
}

}  // namespace tarvik::test

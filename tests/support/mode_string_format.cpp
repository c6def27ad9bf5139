/*
 * Builds mode text such as "COM1:9600, N, 8, 1, p" from a line-state record, or nothing when a
 * field is out of range.
 */
#include "tests/support/mode_string_format.h"

namespace tarvik::test {

using namespace platform;

std::string FormatModeString(const LineState& state, std::string_view device)
{
    static constexpr const char* kParityText[] = {"N", "O", "E", "M", "S"};
    static constexpr const char* kStopText[] = {"1", "1.5", "2"};
    // Checked before the lookups, because parity and stopBits index the tables directly.
    if (state.baudRate == 0 || state.parity > kParitySpace || state.stopBits > kTwoStopBits ||
        state.byteSize < 5 || state.byteSize > 8)
        return {};
    std::string text;
    if (!device.empty())
        text.append(device).append(":");
    text += std::to_string(state.baudRate);
    text.append(", ").append(kParityText[state.parity]);
    text.append(", ").append(std::to_string(state.byteSize));
    text.append(", ").append(kStopText[state.stopBits]);
    // CTS flow wins if both kinds are set; Xon/Xoff needs both directions, so one alone adds
    // nothing.
    if (state.Has(line_flags::kOutxCtsFlow))
        text += ", p";
    else if (state.Has(line_flags::kOutX) && state.Has(line_flags::kInX))
        text += ", x";
    return text;
}

}  // namespace tarvik::test

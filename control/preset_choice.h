#pragma once
// Which preset a user meant: by number (1 to 3) or by caption, compared without case and
// without the access-key "&". Every refusal carries a one-line reason that names the
// valid choices, so a script's author can fix the call from the message alone. A name or
// number longer than kMaxNameBytes is refused unread, and no message repeats it.

#include <string>
#include <string_view>
#include <vector>

#include "control/filter_control.h"

namespace tarvik::control {

struct PresetChoice {
    enum class Fault { None, OutOfRange, NoSuchName, Ambiguous, TooLong };
    Fault fault = Fault::None;
    int index = -1;       // 0..2 when fault is None
    std::string message;  // why not, when fault is not None
};

// The caption as the user reads it: "&Wide" is "Wide", "R&&D" is "R&D".
std::string PlainCaption(std::string_view caption);

PresetChoice ChooseByNumber(const std::vector<PresetInfo>& presets, long long number);
PresetChoice ChooseByName(const std::vector<PresetInfo>& presets, std::string_view name);
// A text of digits only is a number, anything else a name; ChooseByText takes it as such.
bool IsPresetNumber(std::string_view text);
PresetChoice ChooseByText(const std::vector<PresetInfo>& presets, std::string_view text);

}  // namespace tarvik::control

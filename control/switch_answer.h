#pragma once
// What a switch made for a caller comes to, as the caller is told it: the exit status and
// the text that says why (none for an acknowledged switch). The same on every platform,
// whatever carries the answer.

#include <optional>
#include <string>

#include "core/session_view.h"

namespace tarvik::control {

struct SwitchAnswer {
    int status;
    std::string text;
};

// The answer to switch id as view has it; none while the KAM's answer may still come. A
// switch the view no longer lists is too old to be told apart: unconfirmed.
std::optional<SwitchAnswer> AnswerOf(const SessionView& view, SwitchId id);

}  // namespace tarvik::control

#pragma once
// The tones the pages accept for a low edge and for the restore pair, in hertz; the
// up-down controls beside those fields step within the same range.

#include "gui/framework/framework_types.h"

inline constexpr int kMinFrequency = 50;
inline constexpr int kMaxFrequency = 4000;

// UDM_SETRANGE's second parameter: the up arrow steps toward the low end, the down arrow
// toward the high end.
inline constexpr LPARAM kFrequencySpinRange = MAKELONG(kMinFrequency, kMaxFrequency);

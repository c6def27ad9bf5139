#pragma once
// Every setting of the program as plain values: the three presets, the port, the options
// and the window's last position. The main window owns one Settings; the settings sheet's
// pages edit copies of its parts, and only a confirmed sheet hands them back.

#include <array>
#include <cstdint>
#include <string>

#include "serial/port_settings.h"

namespace tarvik {

inline constexpr int kPresetCount = 3;

// One filter preset. The edges are the profile's signed integers; the Bandwidth page
// shows and takes the same 32 bits as unsigned (-1 there is 4294967295).
struct Preset {
    std::string caption;  // the radio button's text; "&" marks the access key
    int32_t lowFreq = 0;  // hertz, sent as "MARK"
    int32_t highFreq = 0; // hertz, sent as "SPACE"

    bool operator==(const Preset&) const = default;
};
using Presets = std::array<Preset, kPresetCount>;

struct Options {
    int restoreSpace = 0;  // hertz: the space (high) edge sent when the window closes
    int restoreMark = 0;   // hertz: the mark (low) edge sent when the window closes
    int topmost = 0;       // non-zero: the window stays above the others
    int savepos = 0;       // non-zero: the window's position is stored and restored

    bool operator==(const Options&) const = default;
};

struct WindowPos {
    int x = -1;  // a negative coordinate is never restored
    int y = -1;

    bool operator==(const WindowPos&) const = default;
};

struct Settings {
    Presets presets;
    PortSettings port;
    Options options;
    WindowPos lastPos;

    bool operator==(const Settings&) const = default;
};

}  // namespace tarvik

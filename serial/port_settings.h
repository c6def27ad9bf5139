#pragma once
// The five port settings, each an index into a fixed table, and the mode string built from
// them: the text the comm functions parse for speed and framing, such as "COM1:9600, N, 8, 1".

#include <string>

namespace tarvik {

// Handshake codes, as the port settings store them.
inline constexpr int kHandshakeXonXoff = 0;
inline constexpr int kHandshakeHardware = 1;
inline constexpr int kHandshakeNone = 2;

// Indexes as stored, without any range check; the profile's key table gives the defaults.
struct PortSettings {
    int port = 0;       // 0..3: "COM1:".."COM4:"
    int baudRate = 0;   // 0..7: 300 .. 38400
    int dataBits = 0;   // 0: 7, 1: 8
    int parity = 0;     // 0..4: N, E, O, M, S
    int handshake = 0;  // one of the codes above; it travels beside the mode string

    bool operator==(const PortSettings&) const = default;
};

// "port+baud, parity, data, 1". An index outside its table gives an empty field there,
// which no parser accepts.
std::string GetModeString(const PortSettings& settings);

}  // namespace tarvik

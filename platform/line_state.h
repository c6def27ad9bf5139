#pragma once
// The line settings of a serial port, laid out like the control block the port code
// manipulates: the flag word keeps its bit fields at fixed positions, so the handshake
// step can AND and OR masks into it exactly as its table gives them.

#include <cstdint>
#include <string_view>

namespace tarvik::platform {

namespace line_flags {
inline constexpr uint32_t kBinary = 1u << 0;
inline constexpr uint32_t kParity = 1u << 1;
inline constexpr uint32_t kOutxCtsFlow = 1u << 2;
inline constexpr uint32_t kOutxDsrFlow = 1u << 3;
inline constexpr int kDtrControlShift = 4;  // two bits
inline constexpr uint32_t kDsrSensitivity = 1u << 6;
inline constexpr uint32_t kTXContinueOnXoff = 1u << 7;
inline constexpr uint32_t kOutX = 1u << 8;
inline constexpr uint32_t kInX = 1u << 9;
inline constexpr uint32_t kErrorChar = 1u << 10;
inline constexpr uint32_t kNull = 1u << 11;
inline constexpr int kRtsControlShift = 12;  // two bits
inline constexpr uint32_t kAbortOnError = 1u << 14;
}  // namespace line_flags

// Values of the two-bit DTR and RTS fields.
inline constexpr uint32_t kLineDisable = 0;
inline constexpr uint32_t kLineEnable = 1;
inline constexpr uint32_t kLineHandshake = 2;
inline constexpr uint32_t kLineToggle = 3;  // RTS only

inline constexpr uint8_t kParityNone = 0, kParityOdd = 1, kParityEven = 2, kParityMark = 3,
                         kParitySpace = 4;
inline constexpr uint8_t kOneStopBit = 0, kOne5StopBits = 1, kTwoStopBits = 2;

struct LineState {
    uint32_t baudRate = 0;
    uint32_t flags = 0;
    uint8_t byteSize = 8;
    uint8_t parity = kParityNone;
    uint8_t stopBits = kOneStopBit;

    bool Has(uint32_t bit) const { return (flags & bit) != 0; }
    void Set(uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
    uint32_t DtrControl() const { return (flags >> line_flags::kDtrControlShift) & 3u; }
    uint32_t RtsControl() const { return (flags >> line_flags::kRtsControlShift) & 3u; }
    void SetDtrControl(uint32_t v) { SetField(line_flags::kDtrControlShift, v); }
    void SetRtsControl(uint32_t v) { SetField(line_flags::kRtsControlShift, v); }

    bool operator==(const LineState&) const = default;

private:
    void SetField(int shift, uint32_t v)
    {
        flags = (flags & ~(3u << shift)) | ((v & 3u) << shift);
    }
};

// Reads a mode string such as "COM1:9600, N, 8, 1" (device prefix optional, blanks
// around the commas optional, parity N/E/O/M/S in either case, 5-8 data bits, 1, 1.5 or
// 2 stop bits, an optional ",x" for XON/XOFF or ",p" for hardware flow control) into
// state. Without a suffix the handshake fields take their plain defaults (no XON/XOFF,
// no CTS/DSR flow, DTR and RTS raised). Returns false and leaves state untouched for
// anything else.
bool BuildLineState(std::string_view mode, LineState& state);

}  // namespace tarvik::platform

/*
 * Turns a mode string such as "9600,n,8,1,x" into a LineState. BuildLineState drives one
 * ModeReader from left to right, and each helper moves the shared cursor past what it accepted.
 * The first field that does not fit ends the parse. Results collect in a copy that replaces the
 * caller's state only once the whole string is used up.
 */
#include "platform/line_state.h"

#include <cctype>
#include <charconv>

namespace tarvik::platform {

namespace {

// A cursor over the mode string. Blanks are spaces and tabs only; anything else that
// is not part of a field makes the whole string unusable.
class ModeReader {
public:
    explicit ModeReader(std::string_view text) : m_text(text) {}

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    bool AtEnd() const { return m_pos == m_text.size(); }
    // Upper-cases the input but not c, so callers must pass capitals. A mismatch leaves the cursor
    // alone, which lets callers try one alternative after another.
    bool Take(char c)
    {
        if (m_pos < m_text.size() && std::toupper(static_cast<unsigned char>(m_text[m_pos])) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool TakeComma()
    {
        SkipBlanks();
        if (!Take(','))
            return false;
        SkipBlanks();
        return true;
    }
    // A run of decimal digits; false when there is none or it overflows.
    bool TakeNumber(uint32_t& value)
    {
        const char* first = m_text.data() + m_pos;
        const char* last = m_text.data() + m_text.size();
        // For an unsigned type from_chars accepts neither blanks nor a sign, so "-9600" fails;
        // "9600,N" gives 9600 and stops at the comma.
        auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc())
            return false;
        m_pos += static_cast<size_t>(end - first);
        return true;
    }
    // "COMn:" in front of the parameters; absent is fine, half of one is not.
    bool SkipDevicePrefix()
    {
        size_t colon = m_text.find(':', m_pos);
        if (colon == std::string_view::npos)
            return true;
        // Cut before Take moves the cursor, so index 3 is the first character after COM:
        // "com12:9600" checks '1' and '2', then leaves the cursor on the 9.
        std::string_view name = m_text.substr(m_pos, colon - m_pos);
        if (name.size() < 4 || !(Take('C') && Take('O') && Take('M')))
            return false;
        for (size_t i = 3; i < name.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(name[i])))
                return false;
        m_pos = colon + 1;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

bool TakeParity(ModeReader& in, uint8_t& parity)
{
    static constexpr char kLetters[] = {'N', 'O', 'E', 'M', 'S'};  // in code order
    for (uint8_t code = 0; code < sizeof kLetters; ++code)
        if (in.Take(kLetters[code])) {
            parity = code;
            return true;
        }
    return false;
}

bool TakeStopBits(ModeReader& in, uint8_t& stopBits)
{
    if (in.Take('2')) {
        stopBits = kTwoStopBits;
        return true;
    }
    if (!in.Take('1'))
        return false;
    if (!in.Take('.')) {
        stopBits = kOneStopBit;
        return true;
    }
    // A point commits to 1.5, so "1." alone is refused.
    if (!in.Take('5'))
        return false;
    stopBits = kOne5StopBits;
    return true;
}

// Writes each of its fields both ways, so bits left from an earlier state are cleared. From zero
// flags, 'P' gives 0x202C, 'X' gives 0x1310 and no suffix 0x1010.
void SetHandshake(LineState& s, char suffix)
{
    using namespace line_flags;
    const bool xon = suffix == 'X';
    const bool hardware = suffix == 'P';
    s.Set(kOutX, xon);
    s.Set(kInX, xon);
    s.Set(kOutxCtsFlow, hardware);
    s.Set(kOutxDsrFlow, hardware);
    s.SetDtrControl(hardware ? kLineHandshake : kLineEnable);
    s.SetRtsControl(hardware ? kLineHandshake : kLineEnable);
}

}  // namespace

bool BuildLineState(std::string_view mode, LineState& state)
{
    ModeReader in(mode);
    // Flags that no step below writes, such as kBinary, keep the caller's values.
    LineState next = state;
    uint32_t dataBits = 0;
    in.SkipBlanks();
    if (!in.SkipDevicePrefix())
        return false;
    in.SkipBlanks();
    if (!in.TakeNumber(next.baudRate) || next.baudRate == 0)
        return false;
    if (!in.TakeComma() || !TakeParity(in, next.parity))
        return false;
    // The range is tested at 32 bits, before narrowing: 264 would become 8 in a uint8_t.
    if (!in.TakeComma() || !in.TakeNumber(dataBits) || dataBits < 5 || dataBits > 8)
        return false;
    next.byteSize = static_cast<uint8_t>(dataBits);
    if (!in.TakeComma() || !TakeStopBits(in, next.stopBits))
        return false;
    char suffix = 0;
    in.SkipBlanks();
    if (!in.AtEnd()) {
        if (!in.TakeComma())
            return false;
        if (in.Take('X'))
            suffix = 'X';
        else if (in.Take('P'))
            suffix = 'P';
        else
            return false;
        in.SkipBlanks();
        if (!in.AtEnd())
            return false;
    }
    next.Set(line_flags::kParity, next.parity != kParityNone);
    SetHandshake(next, suffix);
    state = next;
    return true;
}

}  // namespace tarvik::platform

// The mode-string parser on any text, from any starting record: a string it accepts
// gives a record whose formatted string reads back to that same record; a string it
// refuses leaves the record alone.

#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_check.h"
#include "platform/line_state.h"
#include "tests/support/mode_string_format.h"

namespace {

tarvik::platform::LineState ConsumeLineState(FuzzedDataProvider& in)
{
    tarvik::platform::LineState s;
    s.baudRate = in.ConsumeIntegral<std::uint32_t>();
    s.flags = in.ConsumeIntegral<std::uint32_t>();
    s.byteSize = in.ConsumeIntegral<std::uint8_t>();
    s.parity = in.ConsumeIntegral<std::uint8_t>();
    s.stopBits = in.ConsumeIntegral<std::uint8_t>();
    return s;
}

bool FieldsInRange(const tarvik::platform::LineState& s)
{
    return s.baudRate != 0 && s.byteSize >= 5 && s.byteSize <= 8 &&
           s.parity <= tarvik::platform::kParitySpace && s.stopBits <= tarvik::platform::kTwoStopBits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::platform::BuildLineState;
    using tarvik::test::FormatModeString;
    using tarvik::fuzz::Check;
    FuzzedDataProvider in(data, size);
    const tarvik::platform::LineState start = ConsumeLineState(in);
    const std::string mode = in.ConsumeRemainingBytesAsString();

    tarvik::platform::LineState parsed = start;
    if (!BuildLineState(mode, parsed)) {
        Check(parsed == start, "a refused string leaves the record untouched");
    } else {
        Check(FieldsInRange(parsed), "an accepted string gives fields the form can express");
        for (const char* device : {"", "COM1", "COM4"}) {
            const std::string again = FormatModeString(parsed, device);
            Check(!again.empty(), "an accepted record formats");
            tarvik::platform::LineState fromStart = start;
            Check(BuildLineState(again, fromStart), "the formatted string parses");
            Check(fromStart == parsed, "the formatted string gives the same record");
            tarvik::platform::LineState fromParsed = parsed;
            Check(BuildLineState(again, fromParsed) && fromParsed == parsed,
                  "reading the formatted string over its own record changes nothing");
        }
    }

    // The formatter on its own: whatever record it can express, reading its string and
    // formatting again gives the same string.
    const std::string formatted = FormatModeString(start);
    Check(formatted.empty() != FieldsInRange(start), "a record formats when its fields fit");
    if (!formatted.empty()) {
        tarvik::platform::LineState back = start;
        Check(BuildLineState(formatted, back), "a formatted record parses");
        Check(FormatModeString(back) == formatted, "formatting what was read back agrees");
    }
    return 0;
}

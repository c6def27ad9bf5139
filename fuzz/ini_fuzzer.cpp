// The INI engine on any file content: every read, then one write. A write either is
// refused for a reason its names or value really have, or lands so that its key reads
// back what was written (blanks and one pair of quotes trimmed, as every read trims)
// while every other key reads as before, and a well-formed file stays well-formed. A
// batch of that write and a second one gives the bytes of the two made in turn.
//
// Input: the section, key and value (libFuzzer's backslash-ended strings) at the front,
// the file content after them, and at the very end a byte choosing a text or a "%d"
// write and, for the latter, the integer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_check.h"
#include "fuzz/ini_model.h"
#include "platform/ini_text.h"
#include "platform/utf16_text.h"

namespace platform = tarvik::platform;
namespace ini = tarvik::platform::ini;
namespace model = tarvik::fuzz::ini_model;
using tarvik::fuzz::Check;

namespace {

struct Probe {
    std::string section, key;
    std::optional<std::string> value;  // as Find gave it before the write
};

std::vector<Probe> ProbesOf(const ini::Document& doc, std::string_view text)
{
    std::vector<Probe> probes;
    for (auto& name : model::NamesIn(text)) {
        Probe p{std::move(name.section), std::move(name.key), std::nullopt};
        if (const auto v = doc.Find(p.section, p.key))
            p.value = std::string(*v);
        probes.push_back(std::move(p));
    }
    return probes;
}

void CheckReads(const ini::Document& doc, const Probe& p)
{
    const std::string read = ini::ReadText(doc, p.section, p.key, "\t<absent> ");
    Check(read == (p.value ? model::TextRead(*p.value) : std::string("\t<absent>")),
          "ReadText gives the value cut at NUL and 4095 bytes, or the trimmed default");
    const int n = ini::ReadInt(doc, p.section, p.key, -7);
    Check(n == (p.value ? model::IntRead(*p.value, -7) : -7),
          "ReadInt reads sign and digits, or gives the default");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool intWrite = in.ConsumeBool();
    const int number = intWrite ? in.ConsumeIntegral<int>() : 0;
    const std::string section = in.ConsumeRandomLengthString(256);
    const std::string key = in.ConsumeRandomLengthString(256);
    const std::string value =
        intWrite ? std::to_string(number) : in.ConsumeRandomLengthString(8192);
    const std::string text = in.ConsumeRemainingBytesAsString();

    // A UTF-16LE file (its mark first) is read as the UTF-8 of its characters.
    const ini::Document doc(text);
    const std::string_view decoded = doc.Text();
    std::vector<Probe> probes = ProbesOf(doc, decoded);
    for (const Probe& p : probes)
        CheckReads(doc, p);
    if (model::WellFormed(decoded))
        for (const Probe& p : probes)
            Check(p.value == model::FindIn(decoded, p.section, p.key),
                  "a well-formed file reads as its lines say");

    const ini::WriteRefusal refusal = ini::CheckWrite(section, key, value);
    Check(refusal == model::Refusal(section, key, value),
          "a write is refused exactly when a name or the value could break its line");
    const auto written = ini::ApplyWrite(doc, section, key, value);
    Check(written.has_value() == (refusal == ini::WriteRefusal::None),
          "ApplyWrite refuses what CheckWrite refuses, and nothing else");
    if (!written)
        return 0;

    const ini::Document after(*written);
    Check(after.Utf16() == doc.Utf16(), "a write keeps the file's encoding");
    // Into UTF-16LE a text goes as its UTF-8 as it stands, and a byte that is not part of
    // that as the character it stands for: names and value read back so.
    const auto asRead = [&](const std::string& s) {
        return doc.Utf16() ? platform::Utf8FromUtf16Le(platform::Utf16LeFromText(s)) : s;
    };
    const std::string section1 = asRead(section), key1 = asRead(key);
    const auto back = after.Find(section1, key1);
    Check(back.has_value() && *back == model::Stored(asRead(value)),
          "the written key reads back the value, trimmed and unquoted");
    if (intWrite)
        Check(ini::ReadInt(after, section1, key1, number ^ 1) == number,
              "an integer written as %d reads back as itself");
    for (Probe& p : probes) {
        if (model::SameKey(p.section, p.key, section1, key1))
            p.value = std::string(*back);
        const auto now = after.Find(p.section, p.key);
        Check(now.has_value() == p.value.has_value() && (!now || *now == *p.value),
              "every other key reads as before the write");
        CheckReads(after, p);
    }
    if (model::WellFormed(decoded))
        Check(model::WellFormed(after.Text()), "a well-formed file stays well-formed");

    // A batch of this write and one more, to a key the file has or to a new one in the
    // written section, is the two writes made in turn.
    const std::string section2 = probes.empty() ? section : probes.front().section;
    const std::string key2 = probes.empty() ? "Second" : probes.front().key;
    const ini::Write batch[] = {{section, key, value}, {section2, key2, "v2"}};
    Check(ini::ApplyWrites(doc, batch) == ini::ApplyWrite(after, section2, key2, "v2"),
          "a batch writes as its writes made in turn");
    return 0;
}

#include "control/preset_choice.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "control/printable.h"
#include "control/unicode_text.h"
#include "translations/tr_text.h"

namespace tarvik::control {

namespace {

// A caption from the profile or a name of fitting size, for a message.
std::string Quoted(std::string_view caption)
{
    return '"' + Printable(caption) + '"';
}

void AddToList(std::string& list, const std::string& item)
{
    if (!list.empty())
        list += ", ";
    list += item;
}

using i18n::FillArgs;
using i18n::TrText;

// What a name compares as: its code points without case.
std::u32string Folded(std::string_view utf8)
{
    std::u32string text = DecodeUtf8(utf8);
    std::transform(text.begin(), text.end(), text.begin(), FoldCase);
    return text;
}

std::string NumberRange(const std::vector<PresetInfo>& presets)
{
    if (presets.empty())
        return TrText("PresetChoice", "none");
    return FillArgs(TrText("PresetChoice", "%1 to %2"),
                    {std::to_string(presets.front().number), std::to_string(presets.back().number)});
}

std::string NameList(const std::vector<PresetInfo>& presets)
{
    std::string list;
    for (const PresetInfo& p : presets)
        AddToList(list, Quoted(PlainCaption(p.caption)));
    return list;
}

PresetChoice Refuse(PresetChoice::Fault fault, std::string message)
{
    return {fault, -1, std::move(message)};
}

// A name or number too long to be meant is refused before it is looked at, and not repeated.
bool TooLong(std::string_view text, PresetChoice& refusal)
{
    if (text.size() <= kMaxNameBytes)
        return false;
    refusal = Refuse(PresetChoice::Fault::TooLong,
                     FillArgs(TrText("PresetChoice", "a preset name or number has at most %1 bytes, not %2"),
                              {std::to_string(kMaxNameBytes), std::to_string(text.size())}));
    return true;
}

PresetChoice OutOfRange(const std::string& number, const std::vector<PresetInfo>& presets)
{
    return Refuse(PresetChoice::Fault::OutOfRange,
                  FillArgs(TrText("PresetChoice", "preset %1 is out of range: the presets are numbered %2"),
                           {number, NumberRange(presets)}));
}

}  // namespace

std::string PlainCaption(std::string_view caption)
{
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // "&&" is a literal ampersand; a single one only marks the next letter.
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

PresetChoice ChooseByNumber(const std::vector<PresetInfo>& presets, long long number)
{
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].number == number)
            return {PresetChoice::Fault::None, static_cast<int>(i), {}};
    return OutOfRange(std::to_string(number), presets);
}

PresetChoice ChooseByName(const std::vector<PresetInfo>& presets, std::string_view name)
{
    if (PresetChoice refusal; TooLong(name, refusal))
        return refusal;
    // The name as the user reads the caption ("R&D"), or as the presets show it, access
    // key and all ("&Wide", "R&&D"): the "&" that only marks a letter counts on neither side.
    const std::u32string asRead = Folded(name);
    const std::u32string asShown = Folded(PlainCaption(name));
    std::vector<size_t> hits;
    for (size_t i = 0; i < presets.size(); ++i)
        if (const std::u32string caption = Folded(PlainCaption(presets[i].caption));
            caption == asRead || caption == asShown)
            hits.push_back(i);
    if (hits.size() == 1)
        return {PresetChoice::Fault::None, static_cast<int>(hits.front()), {}};
    if (hits.empty())
        return Refuse(PresetChoice::Fault::NoSuchName,
                      FillArgs(TrText("PresetChoice", "no preset is called %1: choose one of %2 or a number from %3"),
                               {Quoted(name), NameList(presets), NumberRange(presets)}));
    std::string matches;
    for (size_t i : hits)
        AddToList(matches, std::to_string(presets[i].number) + " " + Quoted(presets[i].caption));
    return Refuse(PresetChoice::Fault::Ambiguous,
                  FillArgs(TrText("PresetChoice", "%1 names more than one preset (%2): choose by number, %3"),
                           {Quoted(name), matches, NumberRange(presets)}));
}

bool IsPresetNumber(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

PresetChoice ChooseByText(const std::vector<PresetInfo>& presets, std::string_view text)
{
    if (PresetChoice refusal; TooLong(text, refusal))
        return refusal;
    if (!IsPresetNumber(text))
        return ChooseByName(presets, text);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Too many digits for any integer is out of range all the same.
    if (error != std::errc() || end != text.data() + text.size())
        return OutOfRange(std::string(text), presets);
    return ChooseByNumber(presets, number);
}

}  // namespace tarvik::control

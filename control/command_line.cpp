/*
 * Turns the program's arguments into one Command: an action, a preset value, or a text to show.
 * The option table from Options() drives both halves: Parse matches arguments against it, and
 * HelpText lays it out in columns. Parse never stops at a mistake; it collects everything in
 * Parsed, and ParseCommandLine then judges the whole in a fixed order, so that order decides which
 * of several complaints or options wins. Parsed points into the table, which therefore has to
 * outlive it and stay unchanged.
 */
#include "control/command_line.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "control/printable.h"
#include "control/unicode_text.h"
#include "translations/tr_text.h"

namespace tarvik::control {

namespace {

using i18n::FillArgs;
using i18n::TrText;

// Kept by hand beside the table in Options(): an option added or renamed there must be changed
// here too, or usage errors will list the wrong choices.
constexpr const char* kChoices =
    "--preset NAME|N, --list, --status, --restore, --quit, --headless, --help, --version";

struct Option {
    Command::Action action;
    std::string shortName;  // one letter, or empty
    std::string longName;
    std::string valueName;  // empty for an option that takes no value
    std::string description;
};

// The order here is the order of the help. An option without a value needs no code of its own in
// ParseCommandLine, which passes its action through; one with a value does, since only Preset
// hands its value on.
std::vector<Option> Options()
{
    using A = Command::Action;
    return {
        {A::Help, "h", "help", {}, TrText("CommandLine", "Show this help and exit.")},
        {A::Version, "v", "version", {}, TrText("CommandLine", "Show the version and exit.")},
        {A::Preset, {}, "preset", "NAME|N",
         TrText("CommandLine", "Select preset N (1 to 3) or the one captioned NAME (case and \"&\" do not "
                               "count), as a click does, and wait for the KAM's answer; with no copy "
                               "running, one is started.")},
        {A::List, {}, "list", {},
         TrText("CommandLine", "List the presets: number, caption, low and high edge, "
                               "and \"*\" for the selected one, \"-\" for the others.")},
        {A::Status, {}, "status", {},
         TrText("CommandLine", "Show the selection and the link state in one line.")},
        {A::Restore, {}, "restore", {}, TrText("CommandLine", "Send the restore pair now.")},
        {A::Quit, {}, "quit", {},
         TrText("CommandLine", "End the running copy, as closing its window does: the restore pair first.")},
        {A::Headless, {}, "headless", {},
         TrText("CommandLine", "Run without a window (no display needed): the KAM and the bus interface "
                               "only, until SIGTERM, SIGINT, SIGHUP, --quit or the session bus's end.")},
    };
}

// The result points into options, so it holds only while that vector is neither changed nor
// destroyed. The test for an empty shortName matters for an argument such as "--=x", whose name is
// empty: without it that would match the first option that has no letter. Dashes are not told
// apart, so "--h" finds help as "-h" does.
const Option* Find(const std::vector<Option>& options, const std::string& name)
{
    for (const Option& o : options)
        if (name == o.longName || (!o.shortName.empty() && name == o.shortName))
            return &o;
    return nullptr;
}

// What the arguments held: the options in the order given (a repeated one each time), the
// last value of each, the arguments that are no option, and what could not be read.
struct Parsed {
    std::vector<std::string> given;
    // Parallel to given: Register adds to both or to neither.
    std::vector<const Option*> found;
    std::optional<std::string> value;  // of the one option that takes a value
    std::vector<std::string> positional;
    std::vector<std::string> unknown;
    std::string valueError;  // the last one wins
};

// A value after "name=" or in the next argument, as each option wants it.
void TakeValue(const Option& option, const std::string& argument, std::size_t& next,
               const std::vector<std::string>& arguments, Parsed& parsed)
{
    // The first '=' ends the name, so "--preset=a=b" has the value "a=b", and "--preset=" has an
    // empty one, which ParseCommandLine refuses later.
    const std::size_t assign = argument.find('=');
    if (option.valueName.empty()) {
        if (assign != std::string::npos)
            parsed.valueError = FillArgs(TrText("CommandLine", "Unexpected value after '%1'."),
                                         {argument.substr(0, assign)});
        return;
    }
    if (assign != std::string::npos) {
        parsed.value = argument.substr(assign + 1);
    } else if (next < arguments.size()) {
        // Moving next on keeps Parse from reading the value again as an argument. Whatever stands
        // there is taken, even with a leading dash: "--preset --list" asks for a preset called
        // "--list".
        parsed.value = arguments[next++];
    } else {
        parsed.valueError = FillArgs(TrText("CommandLine", "Missing value after '%1'."), {argument});
    }
}

void Register(const Option* option, const std::string& name, Parsed& parsed)
{
    if (option) {
        parsed.given.push_back(name);
        parsed.found.push_back(option);
    } else {
        parsed.unknown.push_back(name);
    }
}

// "--name", "--name=value", "--name value", "-hv" (letters in a row), "-" and what follows
// "--" as arguments of their own.
Parsed Parse(const std::vector<Option>& options, const std::vector<std::string>& arguments)
{
    Parsed parsed;
    bool onlyPositional = false;
    // Element 0 is the program's name. The step is missing from the loop head because next moves
    // on in the body, and once more in TakeValue when a value is an argument of its own.
    for (std::size_t next = 1; next < arguments.size();) {
        const std::string& argument = arguments[next++];
        // An empty argument lands here too, as it does not start with a dash.
        if (onlyPositional || argument == "-" || !argument.starts_with('-')) {
            parsed.positional.push_back(argument);
        } else if (argument == "--") {
            onlyPositional = true;
        } else if (argument.starts_with("--")) {
            const std::string rest = argument.substr(2);
            const std::string name = rest.substr(0, rest.find('='));
            const Option* option = Find(options, name);
            Register(option, name, parsed);
            if (option)
                TakeValue(*option, argument, next, arguments, parsed);
        } else {
            // The letters of one argument; a letter's own value would end them, but no
            // option with a letter takes one.
            const Option* last = nullptr;
            for (std::size_t pos = 1; pos < argument.size(); ++pos) {
                const std::string name = argument.substr(pos, 1);
                last = Find(options, name);
                Register(last, name, parsed);
                // Stops before "=value" so that it is not read as letters: "-hv=1" registers h and
                // v, then TakeValue reports an unexpected value after "-hv". After an unknown
                // letter there is no such stop, and "-x=1" lists x, = and 1 as unknown.
                if (last && pos + 1 < argument.size() && argument[pos + 1] == '=')
                    break;
            }
            if (last)
                TakeValue(*last, argument, next, arguments, parsed);
        }
    }
    return parsed;
}

// Expects a valueError or at least one unknown name, as its caller has checked. A valueError hides
// the unknown names.
std::string ErrorText(const Parsed& parsed)
{
    if (!parsed.valueError.empty())
        return parsed.valueError;
    if (parsed.unknown.size() == 1)
        return FillArgs(TrText("CommandLine", "Unknown option '%1'."), {parsed.unknown.front()});
    std::string names;
    for (const std::string& n : parsed.unknown)
        names += (names.empty() ? "" : ", ") + n;
    return FillArgs(TrText("CommandLine", "Unknown options: %1."), {names});
}

// Works on decoded characters, not on UTF-8 bytes, where values such as 0x85 and 0xA0 also occur
// inside longer sequences. The no-break spaces 0xA0 and 0x202F count as blanks, so a line can be
// wrapped at them.
bool IsSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// One option's lines of the help: its names in a column of nameWidth, the description
// beside them, wrapped at a blank so that no line passes column 79, or where a word alone
// is too long for the line, and at every line break of its own. Widths count characters.
std::string HelpLines(const std::u32string& names, std::size_t nameWidth, const std::u32string& description)
{
    constexpr std::u32string_view kIndent = U"  ";
    std::size_t nameIndex = 0;
    // Hands out the names in pieces of nameWidth, then empty strings once they are used up.
    // nameWidth must be above zero: with zero the last loop of this function would never end.
    const auto nextNames = [&] {
        std::u32string section = names.substr(std::min(nameIndex, names.size()), nameWidth);
        nameIndex += section.size();
        return section;
    };
    std::u32string text;
    // Room for the description after the indent, the names and one blank: with a nameWidth of 18
    // that is 79 - 21 = 58. Signed, like the indices below, because -1 stands for "none".
    const std::ptrdiff_t max = 79 - static_cast<std::ptrdiff_t>(kIndent.size() + nameWidth + 1);
    const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(description.size());
    std::ptrdiff_t lineStart = 0, lastBreakable = -1, x = 0;
    for (std::ptrdiff_t i = 0; i < len; ++i) {
        ++x;
        const char32_t c = description[static_cast<std::size_t>(i)];
        if (IsSpace(c))
            lastBreakable = i;
        std::ptrdiff_t breakAt = -1, nextLineStart = -1;
        // The cases are tried in this order. With max 58 and the last blank at index 56, the first
        // line overflows at index 58 (x = 59): it ends before the blank and the next starts at 57.
        // Without any blank the word is cut after 58 characters. The end of the text flushes what
        // is left, and a line break is itself dropped.
        if (x > max && lastBreakable != -1) {
            breakAt = lastBreakable;
            nextLineStart = lastBreakable + 1;
        } else if ((x > max - 1 && lastBreakable == -1) || i == len - 1) {
            breakAt = i + 1;
            nextLineStart = breakAt;
        } else if (c == U'\n') {
            breakAt = i;
            nextLineStart = i + 1;
        }
        if (breakAt == -1)
            continue;
        std::u32string section = nextNames();
        section.resize(std::max(section.size(), nameWidth), U' ');
        text += std::u32string(kIndent) + section + U' ';
        text += description.substr(static_cast<std::size_t>(lineStart), static_cast<std::size_t>(breakAt - lineStart));
        text += U'\n';
        x = 0;
        lastBreakable = -1;
        lineStart = nextLineStart;
        if (lineStart < len && IsSpace(description[static_cast<std::size_t>(lineStart)]))
            ++lineStart;  // no line starts with a blank
        // The first character of the new line is taken as read, so the next line holds
        // one character more than the count says: the toolkit's help has always wrapped so.
        i = lineStart;
    }
    // Names that need more lines than the description go on alone, as do all names when the
    // description is empty.
    while (nameIndex < names.size())
        text += std::u32string(kIndent) + nextNames() + U'\n';
    return EncodeUtf8(text);
}

std::string HelpText(const std::vector<Option>& options, const std::string& program)
{
    std::string text = FillArgs(TrText("CommandLine", "Usage: %1"),
                                {program + " " + TrText("CommandLine", "[options]")}) + "\n";
    text += TrText("CommandLine",
                   "Switches the SSTV filter of a KAM on a serial port among three presets.\n"
                   "Without an option it opens the window, or raises the window of the copy that "
                   "already runs.\nThe options talk to that copy over the session bus.\n"
                   "Exit status: 0 done (a switch: acknowledged by the KAM), 1 refused or not sent,\n"
                   "2 usage, 3 no copy runs, 4 no session bus, 5 no answer, 6 sent but unconfirmed.");
    text += "\n\n" + TrText("CommandLine", "Options:") + "\n";
    std::vector<std::u32string> names;
    std::size_t widest = 0;
    for (const Option& o : options) {
        std::string n = o.shortName.empty() ? "--" + o.longName : "-" + o.shortName + ", --" + o.longName;
        if (!o.valueName.empty())
            n += " <" + o.valueName + ">";
        names.push_back(DecodeUtf8(n));
        widest = std::max(widest, names.back().size());
    }
    // Here the longest entry is "--preset <NAME|N>" with 17 characters, which gives 18. The cap of
    // 50 leaves at least 79 - 53 = 26 characters for descriptions; longer names are continued on
    // further lines by HelpLines.
    const std::size_t nameWidth = std::min<std::size_t>(50, widest + 1);
    for (std::size_t i = 0; i < options.size(); ++i)
        text += HelpLines(names[i], nameWidth, DecodeUtf8(options[i].description));
    return text;
}

Command Usage(std::string reason)
{
    // The reader's own texts end in a full stop; the list of options follows here.
    if (reason.ends_with('.'))
        reason.pop_back();
    return {Command::Action::Usage, {},
            FillArgs(TrText("CommandLine", "%1; the options are %2"), {Printable(reason), kChoices})};
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& arguments)
{
    const std::vector<Option> options = Options();
    const Parsed parsed = Parse(options, arguments);
    const auto isSet = [&](Command::Action action) {
        return std::any_of(parsed.found.begin(), parsed.found.end(),
                           [action](const Option* o) { return o->action == action; });
    };

    // Errors come before help: "--help --foo" is a usage error, not a help request.
    if (!parsed.valueError.empty() || !parsed.unknown.empty())
        return Usage(ErrorText(parsed));
    if (!parsed.positional.empty())
        return Usage(FillArgs(TrText("CommandLine", "unexpected argument %1"), {QuotedName(parsed.positional.front())}));
    // Tested before the count of options, so help wins over version and over any other valid
    // option given with it.
    if (isSet(Command::Action::Help))
        return {Command::Action::Help, {}, HelpText(options, arguments.empty() ? std::string() : arguments.front())};
    if (isSet(Command::Action::Version))
        return {Command::Action::Version, {}, "tarvik " TARVIK_VERSION};

    if (parsed.given.size() > 1) {
        std::string names;
        // Each name here is a long one, so "--" fits: the only letters belong to help and version,
        // which have returned by now. A repeated option counts twice and is refused as well.
        for (const std::string& n : parsed.given)
            names += (names.empty() ? "--" : TrText("CommandLine", " and ") + "--") + n;
        return Usage(FillArgs(TrText("CommandLine", "give one option at a time, not %1"), {names}));
    }
    // Also reached with "--" as the only argument.
    if (parsed.found.empty())
        return {Command::Action::Window, {}, {}};
    const Command::Action action = parsed.found.front()->action;
    if (action == Command::Action::Preset) {
        // value is set whenever Preset was found: TakeValue stores either a value or a valueError,
        // and the latter has already returned above. Whether the value names an existing preset is
        // not checked here.
        if (parsed.value->empty())
            return Usage(TrText("CommandLine", "--preset needs a preset number (1 to 3) or caption"));
        return {action, *parsed.value, {}};
    }
    return {action, {}, {}};
}

}  // namespace tarvik::control

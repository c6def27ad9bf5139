/*
 * Converts a link state to a map of named values and back. Two word tables, each in the order of
 * its enum, serve both directions: writing indexes them by enumerator, reading searches them and
 * turns the position found back into the enumerator. A problem, error or holder that is absent is
 * left out of the map, and the reader gives a missing key a default that stands for the same
 * absence.
 */
#include "control/linux/link_values.h"

#include <algorithm>
#include <iterator>

namespace tarvik::control {

namespace {

constexpr const char* kStateKey = "state";
constexpr const char* kProblemKey = "problem";
constexpr const char* kErrnoKey = "errno";
constexpr const char* kDeviceKey = "device";
constexpr const char* kPortKey = "port";
constexpr const char* kHolderPidKey = "holder-pid";
constexpr const char* kHolderCommandKey = "holder-command";

// In the order of LinkState::Kind.
constexpr const char* kKindWords[] = {"down", "ready", "sent", "acknowledged", "refused", "not-sent", "unconfirmed"};
// Only the number of words is checked; their order must be kept by hand, since an index is cast
// straight to the enumerator.
static_assert(std::size(kKindWords) == static_cast<size_t>(LinkState::Kind::Unconfirmed) + 1);

// In the order of LinkProblem, None first.
constexpr const char* kProblemWords[] = {"",        "no-device",    "permission-denied",  "busy", "not-serial",
                                         "bad-settings", "hung-up", "not-accepting-data", "other"};
static_assert(std::size(kProblemWords) == static_cast<size_t>(platform::kLinkProblemCount));

// The index of word in words; none for a word not there.
template <size_t N>
std::optional<size_t> IndexOf(const char* const (&words)[N], const QString& word)
{
    // The match is exact, case included: "refused" gives 4, "Refused" gives none.
    const auto it = std::find_if(std::begin(words), std::end(words),
                                 [&word](const char* w) { return word == QLatin1String(w); });
    if (it == std::end(words))
        return std::nullopt;
    return static_cast<size_t>(it - std::begin(words));
}

// The value at key of type T; fallback when it is not there, none when it is of another type.
template <typename T>
std::optional<T> ValueAt(const QVariantMap& values, const char* key, T fallback = {})
{
    const auto it = values.constFind(QLatin1String(key));
    if (it == values.constEnd())
        return fallback;
    // The stored type must be exactly T, with no conversion: an errno held as the string "5"
    // yields none, not 5.
    if (it->metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return it->value<T>();
}

}  // namespace

const char* LinkWord(LinkState::Kind kind)
{
    const auto i = static_cast<size_t>(kind);
    // A value beyond the table reads as "down" instead of indexing past the end.
    return i < std::size(kKindWords) ? kKindWords[i] : kKindWords[0];
}

QVariantMap LinkValues(const LinkState& state)
{
    QVariantMap values{
        {QLatin1String(kStateKey), QString::fromLatin1(LinkWord(state.kind))},
        {QLatin1String(kDeviceKey), QString::fromStdString(state.device)},
        {QLatin1String(kPortKey), state.port},
    };
    const auto problem = static_cast<size_t>(state.problem);
    // None has the empty word, so no key is written for it; the reader turns the missing key back
    // into None.
    if (state.problem != LinkProblem::None && problem < std::size(kProblemWords))
        values.insert(QLatin1String(kProblemKey), QString::fromLatin1(kProblemWords[problem]));
    if (state.error != 0)
        values.insert(QLatin1String(kErrnoKey), state.error);
    if (state.holder.Known()) {
        values.insert(QLatin1String(kHolderPidKey), state.holder.pid);
        values.insert(QLatin1String(kHolderCommandKey), QString::fromStdString(state.holder.command));
    }
    return values;
}

std::optional<LinkState> LinkStateOf(const QVariantMap& values)
{
    const auto kindWord = ValueAt<QString>(values, kStateKey);
    const auto problemWord = ValueAt<QString>(values, kProblemKey);
    const auto error = ValueAt<int>(values, kErrnoKey);
    const auto device = ValueAt<QString>(values, kDeviceKey);
    const auto port = ValueAt<int>(values, kPortKey);
    const auto pid = ValueAt<int>(values, kHolderPidKey);
    const auto command = ValueAt<QString>(values, kHolderCommandKey);
    // Only a value of the wrong type fails here; missing keys have already become empty strings or
    // zeros.
    if (!kindWord || !problemWord || !error || !device || !port || !pid || !command)
        return std::nullopt;
    // A missing state fails here, because the empty string is no kind word, whereas a missing
    // problem matches index 0, None.
    const auto kind = IndexOf(kKindWords, *kindWord);
    const auto problem = IndexOf(kProblemWords, *problemWord);
    if (!kind || !problem)
        return std::nullopt;
    LinkState state;
    state.kind = static_cast<LinkState::Kind>(*kind);
    state.problem = static_cast<LinkProblem>(*problem);
    state.error = *error;
    state.device = device->toStdString();
    state.port = *port;
    // A negative pid is raised to 0, so -5 is stored as 0.
    state.holder = {.pid = std::max(*pid, 0), .command = command->toStdString()};
    return state;
}

}  // namespace tarvik::control

// The link's values on the bus: every state a link can come to reads back as itself, so a
// caller words exactly what the copy would have; values it cannot read describe nothing.

#include <gtest/gtest.h>

#include "control/linux/link_values.h"

namespace tarvik::control {
namespace {

using Kind = LinkState::Kind;
using Problem = LinkProblem;

// The defaults describe a link with no device, no problem and no holder, so a case spells out only
// what it is about.
LinkState State(Kind kind, std::string device = {}, int port = 0, Problem problem = Problem::None, int error = 0,
                LockHolder holder = {})
{
    LinkState state;
    state.kind = kind;
    state.device = std::move(device);
    state.port = port;
    state.problem = problem;
    state.error = error;
    state.holder = std::move(holder);
    return state;
}

TEST(LinkValues, EveryStateReadsBackAsItself)
{
    // Each kind occurs at least once. The two Busy cases differ in the holder, one with a name and
    // one with an empty name and no errno, so neither gap may be lost or filled in on the way.
    const LinkState cases[] = {
        State(Kind::Closed),
        State(Kind::Ready, "/dev/ttyUSB0", 1),
        State(Kind::Sent, "COM3", 2),
        State(Kind::Acknowledged, "/dev/pts/7"),
        State(Kind::Refused, "/dev/pts/7", 3),
        State(Kind::Unconfirmed, "/dev/kam"),
        State(Kind::Closed, "/dev/ttyUSB0", 0, Problem::NoDevice, 2),
        State(Kind::Closed, "/dev/ttyS0", 0, Problem::Busy, 11, {4711, "minicom"}),
        State(Kind::Closed, "/dev/ttyS0", 0, Problem::Busy, 0, {12, ""}),
        State(Kind::NotSent, "/dev/kam", 0, Problem::NotAcceptingData, 11),
        State(Kind::NotSent, "/dev/kam", 0, Problem::Other, 5),
        State(Kind::Closed, "", 7, Problem::BadSettings),
        State(Kind::Closed, "/dev/ttyS1", 0, Problem::PermissionDenied, 13),
        State(Kind::Closed, "/dev/null", 0, Problem::NotSerial, 25),
        State(Kind::Closed, "/dev/ttyACM0", 0, Problem::HungUp, 5),
    };
    for (const LinkState& state : cases) {
        const QVariantMap values = LinkValues(state);
        // The whole state is compared, so a field that LinkValues drops or LinkStateOf misreads
        // fails here. An empty result equals no state and fails too.
        EXPECT_EQ(LinkStateOf(values), state) << LinkWord(state.kind) << " " << static_cast<int>(state.problem);
    }
}

TEST(LinkValues, AreStableWordsAndOnlyWhatSaysSomething)
{
    const QVariantMap values = LinkValues(State(Kind::NotSent, "/dev/ttyUSB0", 1, Problem::NoDevice, 2));
    // Maps are compared whole, so an extra key fails as much as a missing one: there is no holder
    // in this state and no key for one. Below, the problem and the errno are left out as well,
    // while device and port stay even when empty or 0.
    EXPECT_EQ(values, (QVariantMap{{"state", "not-sent"},
                                   {"problem", "no-device"},
                                   {"errno", 2},
                                   {"device", "/dev/ttyUSB0"},
                                   {"port", 1}}));
    // Indexed by the numeric value of Kind, so the order must follow the enum: Closed is 0 and
    // reads "down", Unconfirmed is the last and reads "unconfirmed". A kind added in between needs
    // its word at the same place here.
    const char* words[] = {"down", "ready", "sent", "acknowledged", "refused", "not-sent", "unconfirmed"};
    for (int kind = 0; kind <= static_cast<int>(Kind::Unconfirmed); ++kind)
        EXPECT_EQ(LinkValues(State(static_cast<Kind>(kind))),
                  (QVariantMap{{"state", words[kind]}, {"device", ""}, {"port", 0}}));
}

// From a copy of another build, or a caller's own: no guess, the copy's text stands.
TEST(LinkValues, ValuesThatDescribeNoStateGiveNone)
{
    const QVariantMap good{{"state", "acknowledged"}, {"device", "/dev/kam"}, {"port", 0}};
    // The base has to be readable, or the refusals below would prove nothing. It has no problem
    // and no errno, so both may be missing.
    EXPECT_TRUE(LinkStateOf(good));
    const struct {
        const char* what;
        const char* key;
        QVariant value;
    } cases[] = {
        {"no state", "state", QVariant()},
        {"an unknown state", "state", "dazed"},
        {"an unknown problem", "problem", "gremlins"},
        {"a number for a word", "state", 3},
        {"a word for a number", "port", "COM1"},
        {"a word for the errno", "errno", "EIO"},
        {"a number for the device", "device", 7},
    };
    for (const auto& c : cases) {
        // Each case spoils one key of a fresh copy of the good values, so the refusal can come
        // only from that key. An invalid QVariant stands for leaving the key out.
        QVariantMap values = good;
        if (c.value.isValid())
            values[c.key] = c.value;
        else
            values.remove(c.key);
        EXPECT_FALSE(LinkStateOf(values)) << c.what;
    }
    // No values at all lack the state word too, so they give none either.
    EXPECT_FALSE(LinkStateOf({}));
}

}  // namespace
}  // namespace tarvik::control

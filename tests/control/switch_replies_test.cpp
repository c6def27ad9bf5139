// The replies to switching calls: each answered exactly once, with the outcome of its own
// switch as the session's view settles it.

#include <gtest/gtest.h>

#include "control/linux/link_values.h"
#include "control/linux/switch_replies.h"
#include "words/link_text.h"

namespace tarvik::control {
namespace {

using Kind = LinkState::Kind;

using Answers = std::vector<std::pair<QString, QString>>;

// Every reply, in the order given: its word and its text; its values describe the state
// the text words.
class Replies : public testing::Test {
protected:
    Answers got;
    std::unique_ptr<SwitchReplies> replies = std::make_unique<SwitchReplies>([this](const QDBusMessage& reply) {
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
        ASSERT_EQ(reply.arguments().size(), 3);
        ASSERT_EQ(reply.arguments()[1].metaType(), QMetaType::fromType<QString>());
        const std::optional<LinkState> state = LinkStateOf(reply.arguments()[2].toMap());
        ASSERT_TRUE(state);
        EXPECT_EQ(QString::fromStdString(LinkStateText(*state)), reply.arguments()[1].toString());
        got.push_back({reply.arguments()[0].toString(), reply.arguments()[1].toString()});
    });

    static QDBusMessage Call()
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.example.tarvik"), QStringLiteral("/org/example/tarvik"),
                                              QStringLiteral("org.example.tarvik.Filter"), QStringLiteral("Restore"));
    }
    // A view whose switches 1, 2, ... came to kinds; the link reads as the last.
    static SessionView View(std::vector<Kind> kinds, SwitchId first = 1)
    {
        SessionView view;
        for (Kind kind : kinds) {
            SwitchOutcome outcome{.id = first++, .target = SwitchTarget::ForPreset(0), .state = {}, .wentOut = true};
            outcome.state.kind = kind;
            outcome.state.device = "/dev/kam";
            view.switches.push_back(outcome);
        }
        if (!view.switches.empty())
            view.link = view.switches.back().state;
        return view;
    }
    static QString Text(Kind kind) { return QString::fromStdString(LinkStateText(View({kind}).link)); }
};

TEST_F(Replies, EachSettledKindGivesItsWordAndItsOwnText)
{
    const struct {
        Kind kind;
        const char* word;
    } cases[] = {{Kind::Acknowledged, kAcknowledged},
                 {Kind::Refused, kRefused},
                 {Kind::NotSent, kNotSent},
                 {Kind::Unconfirmed, kUnconfirmed}};
    for (const auto& c : cases) {
        got.clear();
        replies->Add(Call(), 1, View({Kind::Sent}));
        EXPECT_TRUE(got.empty()) << c.word << ": answered before its switch settled";
        replies->Update(View({c.kind}));
        EXPECT_EQ(got, (Answers{{QString::fromLatin1(c.word), Text(c.kind)}})) << c.word;
        // What comes after the settling changes nothing for it.
        replies->Update(View({Kind::Acknowledged}));
        EXPECT_EQ(got.size(), 1u) << c.word;
        EXPECT_FALSE(replies->Waiting());
    }
}

// Two calls overlap: the answer to the first switch's lines is never the second's, and a
// later switch settled first leaves the earlier one waiting for its own.
TEST_F(Replies, OverlappingCallsEachGetTheirOwnSwitchsOutcome)
{
    replies->Add(Call(), 1, View({Kind::Sent}));
    replies->Add(Call(), 2, View({Kind::Sent, Kind::Sent}));
    replies->Update(View({Kind::Sent, Kind::Acknowledged}));
    EXPECT_EQ(got, (Answers{{kAcknowledged, Text(Kind::Acknowledged)}}));
    EXPECT_TRUE(replies->Waiting());
    replies->Update(View({Kind::Unconfirmed, Kind::Acknowledged}));
    EXPECT_EQ(got, (Answers{{kAcknowledged, Text(Kind::Acknowledged)}, {kUnconfirmed, Text(Kind::Unconfirmed)}}));
    EXPECT_FALSE(replies->Waiting());

    // Settled already when the call is added: answered at once.
    got.clear();
    replies->Add(Call(), 3, View({Kind::Refused}, 3));
    EXPECT_EQ(got, (Answers{{kRefused, Text(Kind::Refused)}}));
}

// So many switches came after it that the view no longer lists it: nothing can settle it.
TEST_F(Replies, ASwitchTheViewNoLongerListsIsUnconfirmed)
{
    replies->Add(Call(), 1, View({Kind::Sent}));
    replies->Update(View({Kind::Acknowledged}, 2));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, QLatin1String(kUnconfirmed));
}

TEST_F(Replies, TheProgramsEndAnswersWhatStillWaits)
{
    replies->Add(Call(), 1, View({Kind::Sent}));
    LinkState ending;
    ending.problem = LinkProblem::HungUp;
    ending.device = "/dev/gone";
    replies->Flush(ending);
    EXPECT_EQ(got, (Answers{{kUnconfirmed, QString::fromStdString(LinkStateText(ending))}}));
    replies->Add(Call(), 2, View({Kind::Sent}, 2));
    replies.reset();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].first, QLatin1String(kUnconfirmed));
}

}  // namespace
}  // namespace tarvik::control

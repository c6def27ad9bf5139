// The replies to switching calls: each answered exactly once, with the outcome the link
// settles, or unconfirmed when nothing settles it in time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>


#include "control/dbus/switch_replies.h"

namespace tarvik::control {
namespace {

using Kind = LinkState::Kind;
using namespace std::chrono_literals;

using Answers = std::vector<std::pair<QString, QString>>;

constexpr SwitchTarget kFirst = SwitchTarget::ForPreset(1);
constexpr SwitchTarget kSecond = SwitchTarget::ForPreset(2);
constexpr SwitchTarget kRestore = SwitchTarget::ForRestore();

// Every reply, in the order given: its word and its text.
class Replies : public testing::Test {
protected:
    Answers got;
    std::unique_ptr<SwitchReplies> replies = std::make_unique<SwitchReplies>(
        [this](const QDBusMessage& reply) {
            ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
            ASSERT_EQ(reply.arguments().size(), 2);
            ASSERT_EQ(reply.arguments()[1].metaType(), QMetaType::fromType<QString>());
            got.push_back({reply.arguments()[0].toString(), reply.arguments()[1].toString()});
        },
        100ms);

    static QDBusMessage Call()
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.example.tarvik"), QStringLiteral("/org/example/tarvik"),
                                              QStringLiteral("org.example.tarvik.Filter"), QStringLiteral("Restore"));
    }
    static LinkState State(Kind kind)
    {
        LinkState state;
        state.kind = kind;
        return state;
    }
    static void Spin(std::chrono::milliseconds ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};


struct SettleCase {
    Kind afterWrite;
    std::vector<Kind> later;
    const char* word;
};

class Settles : public Replies, public testing::WithParamInterface<SettleCase> {};

TEST_P(Settles, OneAnswerWithTheOutcomeTheLinkGives)
{
    const SettleCase& c = GetParam();
    replies->Add(Call(), kFirst, State(c.afterWrite), QStringLiteral("after write"));
    for (Kind kind : c.later)
        replies->Update(kFirst, State(kind), QStringLiteral("later"));
    Spin(250ms);
    const QString text = c.later.empty() ? QStringLiteral("after write") : QStringLiteral("later");
    EXPECT_EQ(got, (Answers{{QString::fromLatin1(c.word), text}}));
    EXPECT_FALSE(replies->Waiting());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Settles,
    testing::Values(SettleCase{Kind::NotSent, {}, kNotSent},
                    SettleCase{Kind::Closed, {}, kNotSent},
                    SettleCase{Kind::Acknowledged, {}, kAcknowledged},
                    SettleCase{Kind::Sent, {Kind::Acknowledged}, kAcknowledged},
                    SettleCase{Kind::Sent, {Kind::Refused}, kRefused},
                    // A KAM that stays silent, and one whose device goes after the write.
                    SettleCase{Kind::Sent, {}, kUnconfirmed},
                    SettleCase{Kind::Sent, {Kind::Sent}, kUnconfirmed},
                    SettleCase{Kind::Sent, {Kind::Closed}, kUnconfirmed},
                    // What comes after the first settling answer changes nothing.
                    SettleCase{Kind::Sent, {Kind::Refused, Kind::Acknowledged}, kRefused}));

TEST_F(Replies, WaitsForTheKamUntilTheBoundOnly)
{
    replies->Add(Call(), kFirst, State(Kind::Sent), QStringLiteral("sent"));
    Spin(40ms);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(replies->Waiting());
    Spin(200ms);
    EXPECT_EQ(got, (Answers{{kUnconfirmed, "sent"}}));
    // The KAM's answer after the bound comes too late for the reply.
    replies->Update(kFirst, State(Kind::Acknowledged), QStringLiteral("ack"));
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(Replies, ALaterSwitchElsewhereAnswersTheEarlierAsUnconfirmed)
{
    replies->Add(Call(), kFirst, State(Kind::Sent), QStringLiteral("first"));
    EXPECT_TRUE(got.empty());
    replies->Begin(kSecond);
    EXPECT_EQ(got, (Answers{{kUnconfirmed, "first"}}));
    replies->Add(Call(), kSecond, State(Kind::Sent), QStringLiteral("second"));
    replies->Update(kSecond, State(Kind::Acknowledged), QStringLiteral("ack"));
    EXPECT_EQ(got, (Answers{{kUnconfirmed, "first"}, {kAcknowledged, "ack"}}));
    Spin(250ms);
    EXPECT_EQ(got.size(), 2u);
}

// Two callers asking for the same preset at once (two scripts, two macros): the KAM's
// answer to the later commands settles both.
TEST_F(Replies, TheSameSwitchAgainIsSettledTogether)
{
    replies->Add(Call(), kFirst, State(Kind::Sent), QStringLiteral("first"));
    replies->Begin(kFirst);
    replies->Add(Call(), kFirst, State(Kind::Sent), QStringLiteral("second"));
    EXPECT_TRUE(got.empty());
    replies->Update(kFirst, State(Kind::Acknowledged), QStringLiteral("ack"));
    EXPECT_EQ(got, (Answers{{kAcknowledged, "ack"}, {kAcknowledged, "ack"}}));
}

// A click on another preset, or the restore at the end, came between the call and the
// KAM's answer: that answer is not the call's.
TEST_F(Replies, AnAnswerToAnotherSwitchLeavesTheCallUnconfirmed)
{
    replies->Add(Call(), kFirst, State(Kind::Sent), QStringLiteral("sent 2"));
    replies->Update(kRestore, State(Kind::Sent), QStringLiteral("sent restore"));
    replies->Update(kRestore, State(Kind::Acknowledged), QStringLiteral("ack restore"));
    EXPECT_EQ(got, (Answers{{kUnconfirmed, "sent 2"}}));
}

// The restore pair is a switch of its own: a link that has nothing selected does not
// settle a call for it.
TEST_F(Replies, NothingSelectedIsNotTheRestorePair)
{
    replies->Add(Call(), kRestore, State(Kind::Sent), QStringLiteral("sent restore"));
    replies->Update(SwitchTarget(), State(Kind::Acknowledged), QStringLiteral("ack"));
    EXPECT_EQ(got, (Answers{{kUnconfirmed, "sent restore"}}));
}

TEST_F(Replies, TheProgramsEndAnswersWhatStillWaits)
{
    replies->Add(Call(), kFirst, State(Kind::Sent), QStringLiteral("sent"));
    replies->Flush(QStringLiteral("ending"));
    EXPECT_EQ(got, (Answers{{kUnconfirmed, "ending"}}));
    replies->Add(Call(), kFirst, State(Kind::Sent), QStringLiteral("again"));
    replies.reset();
    EXPECT_EQ(got, (Answers{{kUnconfirmed, "ending"}, {kUnconfirmed, "again"}}));
}

TEST(LinkWord, IsOneStableWordPerState)
{
    EXPECT_STREQ(LinkWord(Kind::Closed), "down");
    EXPECT_STREQ(LinkWord(Kind::Ready), "ready");
    EXPECT_STREQ(LinkWord(Kind::Sent), "sent");
    EXPECT_STREQ(LinkWord(Kind::Acknowledged), "acknowledged");
    EXPECT_STREQ(LinkWord(Kind::Refused), "refused");
    EXPECT_STREQ(LinkWord(Kind::NotSent), "not-sent");
}

}  // namespace
}  // namespace tarvik::control

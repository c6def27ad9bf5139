// The main window's link line against a simulated KAM on a real pseudo-terminal: what it
// says after each answer the KAM can give, and how the link comes back by itself when the
// device does, with the shown preset sent to it once.

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "tests/gui/program_fixture.h"

namespace tarvik::test {
namespace {

namespace ids = res::main_dlg;

class LinkLine : public UiFixture {
protected:
    QLabel* Line(CDialog& main) const { return qobject_cast<QLabel*>(Control(main, ids::kLinkState)); }
    // What the line says in full (what a screen reader reads).
    std::string Said(CDialog& main) const { return Line(main)->accessibleName().toStdString(); }
    // Lets the event loop run until the line says what; false if it never does.
    bool Says(CDialog& main, const std::string& what) const
    {
        return QTest::qWaitFor([&] { return Said(main) == what; }, 10000);
    }
    void Click(CDialog& main, int preset) const
    {
        QTest::mouseClick(qobject_cast<QRadioButton*>(Control(main, ids::kFilter[preset])), Qt::LeftButton);
    }
    void RestartKam(kamsim::KamSimOptions options)
    {
        m_kam.Stop();
        ASSERT_TRUE(m_kam.Start(m_link, std::move(options))) << m_kam.LastErrno();
    }
    std::string On() const { return ": " + m_link + " (COM1)"; }
};

TEST_F(LinkLine, ReadyThenAcknowledgedThenRefusedAsTheKamAnswers)
{
    // The third preset's low edge is one the KAM refuses.
    m_app.WriteProfileInt("Filter2", "LowFreq", 12000);
    RunProgram([&](CDialog& main) {
        EXPECT_EQ(Said(main), "Ready" + On());
        EXPECT_EQ(Line(main)->toolTip().toStdString(), Said(main));
        Click(main, 1);
        EXPECT_TRUE(Says(main, "Acknowledged" + On())) << Said(main);
        Click(main, 2);
        EXPECT_TRUE(Says(main, "Refused by the KAM (EH?)" + On())) << Said(main);
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(KamLines(6)[2], "MARK 12000");
}

TEST_F(LinkLine, ASilentKamLeavesTheSelectionWaitingThenWithoutAnAnswerOnceTheSecondHasPassed)
{
    RestartKam({.silent = true});
    RunProgram([&](CDialog& main) {
        Click(main, 0);
        ASSERT_TRUE(m_kam.WaitForLines(2));
        QTest::qWait(50);
        EXPECT_EQ(Said(main), "Sent, waiting for the KAM" + On());
        EXPECT_TRUE(Says(main, "Sent, no answer" + On())) << Said(main);
        main.SendCommand(IDCANCEL);
    });
}

TEST_F(LinkLine, MissingAtStartThenPluggedInGetsTheShownPresetOnce)
{
    m_kam.Stop();
    RunProgram([&](CDialog& main) {
        EXPECT_EQ(Said(main), "Port closed, no such device" + On());
        Click(main, 0);
        // The window shows what was picked, and the line that it never went out.
        EXPECT_TRUE(qobject_cast<QRadioButton*>(Control(main, ids::kFilter[0]))->isChecked());
        EXPECT_EQ(Said(main), "Not sent, no such device" + On());
        ASSERT_TRUE(m_kam.Start(m_link)) << m_kam.LastErrno();
        EXPECT_TRUE(Says(main, "Acknowledged" + On())) << Said(main);
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(ShownIds(), std::vector<unsigned>{res::IDS_PORT_OPEN_FAILED}) << "one box, at start only";
    const std::vector<std::string> expected = {"MARK 0100", "SPACE 3000", "MARK 1600", "SPACE 1800"};
    EXPECT_EQ(KamLines(expected.size()), expected);
}

TEST_F(LinkLine, AHangUpIsSeenAtOnceAndTheKamThatComesBackGetsTheShownPreset)
{
    RestartKam({.hangupAfter = 2});
    RunProgram([&](CDialog& main) {
        Click(main, 1);
        EXPECT_TRUE(Says(main, "Port closed, hung up" + On())) << Said(main);
        ASSERT_TRUE(m_kam.WaitForLines(2));
        RestartKam({});
        EXPECT_TRUE(Says(main, "Acknowledged" + On())) << Said(main);
        main.SendCommand(IDCANCEL);
    });
    const std::vector<std::string> expected = {"MARK 1100", "SPACE 2300", "MARK 1600", "SPACE 1800"};
    EXPECT_EQ(KamLines(expected.size()), expected) << "the new KAM got Sync once, then the restore pair";
}

TEST_F(LinkLine, AStalledLineSaysSoAndTheWindowAnswersAgain)
{
    m_app.WriteProfileInt("Serial", "Handshake", 0);
    RestartKam({.stallAfter = 2, .xoff = true});
    RunProgram([&](CDialog& main) {
        Click(main, 0);
        ASSERT_TRUE(m_kam.WaitForLines(2));
        EXPECT_TRUE(Says(main, "Acknowledged" + On())) << Said(main);
        // The click returns while the line is held; the line says so once its bound is over.
        Click(main, 1);
        EXPECT_EQ(Said(main), "Sent, waiting for the KAM" + On());
        EXPECT_EQ(qobject_cast<QLabel*>(Control(main, ids::kPassBand))->text(), "1100 - 2300");
        EXPECT_TRUE(Says(main, "Not sent, not accepting data" + On())) << Said(main);
        main.SendCommand(IDCANCEL);
    });
    // Held off, the KAM got nothing after the first pair: not the stalled one, and not a
    // late restore pair either, as the line is still held when the window goes.
    m_kam.Resume();
    EXPECT_FALSE(m_kam.WaitForLines(3, std::chrono::milliseconds(300)));
    EXPECT_EQ(m_kam.Lines(), (std::vector<std::string>{"MARK 0100", "SPACE 3000"}));
}

}  // namespace
}  // namespace tarvik::test

// The main window as the program runs it: what it reads and shows at start, where it
// opens, what each click and each way of closing sends to the KAM and stores.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/settings_table.h"
#include "platform/posix/comm_termios.h"
#include "serial/serial_port.h"
#include "tests/support/fake_comm.h"
#include "tests/gui/program_fixture.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

namespace ids = res::main_dlg;

using MainWindow = UiFixture;

// The cast gives null for a widget of another class, and the callers use the result directly, so
// pass it radio buttons only.
QRadioButton* Radio(QWidget* w) { return qobject_cast<QRadioButton*>(w); }

// Reads the flag requested on the window, not the stacking the desktop really gives it, so it also
// works before the window is shown.
bool IsTopmost(CDialog& dlg)
{
    return fw::qt::WidgetOf(dlg)->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Centred in the screen's work area, give or take the frame the platform adds once the
// window is shown.
bool IsCentred(QWidget* window)
{
    // The allowance is the width the frame adds, plus one pixel for the rounding in center(). A
    // window 400 wide with a 404 wide frame may be off by 5 pixels, one without a frame by 1. The
    // same horizontal figure serves for the vertical offset.
    const QPoint offset = window->frameGeometry().center() - window->screen()->availableGeometry().center();
    const int frame = window->frameGeometry().width() - window->width() + 1;
    return std::abs(offset.x()) <= frame && std::abs(offset.y()) <= frame;
}

// What closing sends while the profile holds no RestoreMark and RestoreSpace of its own.
const std::vector<std::string> kRestoreDefault = {"MARK 1600", "SPACE 1800"};

TEST_F(MainWindow, FirstStartShowsTheDefaultsCentredAndSendsNothingUntilClosed)
{
    // Taken before the program runs, so the comparison at the end covers the whole profile and
    // would also catch defaults written back at start.
    const std::string before = ProfileText();
    const BOOL result = RunProgram([&](CDialog& main) {
        QWidget* window = fw::qt::WidgetOf(main);
        EXPECT_EQ(window->windowTitle(), "Tarvik - SSTV Filter");
        // The ampersands are part of the text: Qt keeps them in text() and draws the next letter
        // as the access key.
        const char* captions[] = {"&Wide", "&Sync", "&Narrow"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Radio(Control(main, ids::kFilter[i]))->text(), captions[i]);
            EXPECT_FALSE(Radio(Control(main, ids::kFilter[i]))->isChecked());
        }
        EXPECT_EQ(qobject_cast<QLabel*>(Control(main, ids::kPassBand))->text(), "");
        EXPECT_FALSE(IsTopmost(main));
        EXPECT_TRUE(IsCentred(window));
        // EnterOnPropertiesOpensTheSheetInsteadOfClosing builds on this initial focus.
        EXPECT_EQ(window->focusWidget(), Control(main, ids::kProperties));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(result, FALSE);
    // The main window pointer must be cleared once the dialog has ended, as the window it named is
    // gone.
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(m_boxes.empty());
    // The first bytes the KAM ever sees are the restore pair of the close.
    EXPECT_EQ(KamLines(2), kRestoreDefault);
    // "Savepos" is off: closing wrote nothing.
    EXPECT_EQ(ProfileText(), before);
}

// The coordinates are text rather than numbers so that nullptr can mean a key that is not there,
// which is a different start from a stored 0.
struct PositionCase {
    const char* name;
    int savepos;
    const char* x;  // nullptr: key missing
    const char* y;
    bool moved;     // else centred
};

// Spells out a null coordinate as "missing", since streaming a null char pointer is undefined.
void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.name << ": Savepos " << c.savepos << ", X " << (c.x ? c.x : "missing") << ", Y " << (c.y ? c.y : "missing");
}

class StoredPosition : public UiFixture, public testing::WithParamInterface<PositionCase> {};

TEST_P(StoredPosition, IsAppliedOnlyWhenOnAndBothCoordinatesAreNotNegative)
{
    const PositionCase& c = GetParam();
    m_app.WriteProfileInt("Options", "Savepos", c.savepos);
    if (c.x)
        m_app.WriteProfileString("LastPos", "X", c.x);
    if (c.y)
        m_app.WriteProfileString("LastPos", "Y", c.y);
    QPoint atClose;
    RunProgram([&](CDialog& main) {
        QWidget* window = fw::qt::WidgetOf(main);
        // The stored pair is the corner of the frame, not of the client area, and both the start
        // and the close use it that way.
        if (c.moved)
            EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(std::atoi(c.x), std::atoi(c.y)));
        else
            EXPECT_TRUE(IsCentred(window)) << window->frameGeometry().topLeft().x();
        // Moves the window away from where it opened, so the values stored at close cannot be
        // mistaken for those read at start: from 100, 50 the aim is 107, 53. The result is read
        // back because the platform has the last word on the position.
        window->move(window->pos() + QPoint(7, 3));
        atClose = window->frameGeometry().topLeft();
        main.SendCommand(IDCANCEL);
    });
    // With the option on, the close stores the position even where the start ignored the old one
    // and centred the window. -100 is a default that the stored coordinates are not expected to
    // equal.
    if (c.savepos) {
        EXPECT_EQ(m_app.GetProfileInt("LastPos", "X", -100), atClose.x());
        EXPECT_EQ(m_app.GetProfileInt("LastPos", "Y", -100), atClose.y());
    } else {
        // Older values stay for a later start with the option on.
        EXPECT_EQ(m_app.GetProfileString("LastPos", "X", "missing"), c.x ? c.x : "missing");
    }
}

// One negative coordinate is enough to centre the window, whichever axis it is on. A stored 0, 0
// is centred too, although neither value is negative, so the origin acts like no stored position.
// "Off" has a usable pair to show that the option alone decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPosition,
    testing::Values(PositionCase{"On", 1, "100", "50", true}, PositionCase{"AnyNonZeroIsOn", 2, "30", "40", true},
                    PositionCase{"NegativeY", 1, "100", "-5", false},
                    PositionCase{"NegativeX", 1, "-12", "5", false},
                    PositionCase{"OriginIsCentred", 1, "0", "0", false},
                    PositionCase{"Missing", 1, nullptr, nullptr, false},
                    PositionCase{"Off", 0, "100", "50", false}),
    [](const testing::TestParamInfo<PositionCase>& p) { return std::string(p.param.name); });

TEST_F(MainWindow, TopmostFollowsTheStoredOption)
{
    // 5 stands for the non-zero values other than 1, which also switch the option on. The program
    // runs three times on one application object, so each run has to end cleanly for the next to
    // start.
    for (int topmost : {0, 1, 5}) {
        m_app.WriteProfileInt("Options", "Topmost", topmost);
        RunProgram([&](CDialog& main) {
            EXPECT_EQ(IsTopmost(main), topmost != 0) << topmost;
            main.SendCommand(IDCANCEL);
        });
    }
}

TEST_F(MainWindow, EachClickSendsItsPresetAgainAndCloseSendsTheStoredRestorePair)
{
    m_app.WriteProfileString("Filter0", "Caption", "Lo&w");
    // These two show the number format, at least four digits padded with zeros: 50 becomes "0050"
    // while 12000 keeps its five digits. The KAM lines and the pass band label both use it.
    m_app.WriteProfileInt("Filter0", "LowFreq", 50);
    m_app.WriteProfileInt("Filter0", "HighFreq", 12000);
    m_app.WriteProfileInt("Options", "RestoreMark", 2100);
    m_app.WriteProfileInt("Options", "RestoreSpace", 900);
    RunProgram([&](CDialog& main) {
        QWidget* window = fw::qt::WidgetOf(main);
        QRadioButton* wide = Radio(Control(main, ids::kFilter[0]));
        EXPECT_EQ(wide->text(), "Lo&w");
        QTest::mouseClick(wide, Qt::LeftButton);
        // The button is already checked by now, so this click changes no state, yet it must send
        // the pair again; a handler that reacted to toggling would send nothing.
        QTest::mouseClick(wide, Qt::LeftButton);
        EXPECT_TRUE(wide->isChecked());
        EXPECT_EQ(qobject_cast<QLabel*>(Control(main, ids::kPassBand))->text(), "0050 - 12000");
        // The access keys pick a preset as a click does.
        QApplication::setActiveWindow(window);
        // Alt+N comes from the default caption "&Narrow", which this test leaves alone. Qt matches
        // shortcuts in the active window, hence the activation first.
        QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(Radio(Control(main, ids::kFilter[2]))->isChecked());
        EXPECT_FALSE(wide->isChecked());
        EXPECT_EQ(qobject_cast<QLabel*>(Control(main, ids::kPassBand))->text(), "1500 - 2300");
        QTest::keyClick(window, Qt::Key_Escape);
    });
    // Two pairs for the two clicks on the first preset, one for the access key, then the stored
    // restore pair, with 900 padded to "0900".
    const std::vector<std::string> expected = {"MARK 0050", "SPACE 12000", "MARK 0050", "SPACE 12000",
                                               "MARK 1500", "SPACE 2300",  "MARK 2100", "SPACE 0900"};
    EXPECT_EQ(KamLines(expected.size()), expected);
}

// The names in NameOfWay are looked up by these values, so both lists must keep the same order and
// length.
enum class CloseBy { Escape, CloseBox, EnterOnRadio, OkCommand, CancelCommand };

std::string NameOfWay(const testing::TestParamInfo<CloseBy>& p)
{
    constexpr const char* kNames[] = {"Escape", "CloseBox", "EnterOnRadio", "OkCommand", "CancelCommand"};
    return kNames[static_cast<int>(p.param)];
}

class ClosingWay : public UiFixture, public testing::WithParamInterface<CloseBy> {};

TEST_P(ClosingWay, SendsTheRestorePairStoresThePositionAndReleasesThePort)
{
    // Needed for the LastPos checks at the end, since without it a close stores no position.
    m_app.WriteProfileInt("Options", "Savepos", 1);
    QPoint atClose;
    // Set by a handler that is connected after the click on the preset, so the click's own toggle
    // is not seen. It becomes true when the button goes from checked to unchecked, which needs
    // that click to have checked it first.
    bool radiosClearedAtDestroy = false;
    const BOOL result = RunProgram([&](CDialog& main) {
        QWidget* window = fw::qt::WidgetOf(main);
        QRadioButton* sync = Radio(Control(main, ids::kFilter[1]));
        QTest::mouseClick(sync, Qt::LeftButton);
        // Read while the window is still open, as the value to compare with what the close stores.
        atClose = window->frameGeometry().topLeft();
        // The restore clears the radio group before the window goes.
        QObject::connect(sync, &QAbstractButton::toggled, [&](bool on) { radiosClearedAtDestroy = !on; });
        switch (GetParam()) {
        case CloseBy::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case CloseBy::CloseBox:
            window->close();
            break;
        // Return on a radio button closes the window as OK does, whereas on the Properties button
        // it presses that button.
        case CloseBy::EnterOnRadio:
            sync->setFocus();
            QTest::keyClick(sync, Qt::Key_Return);
            break;
        case CloseBy::OkCommand:
            main.SendCommand(IDOK);
            break;
        case CloseBy::CancelCommand:
            main.SendCommand(IDCANCEL);
            break;
        }
        // Each way takes effect before its call returns, so no event loop has to run in between.
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_EQ(result, FALSE);
    EXPECT_TRUE(radiosClearedAtDestroy);
    // The clicked preset's default pair comes first and the default restore pair last, the same
    // for all five ways.
    const std::vector<std::string> expected = {"MARK 1100", "SPACE 2300", "MARK 1600", "SPACE 1800"};
    EXPECT_EQ(KamLines(expected.size()), expected);
    EXPECT_EQ(m_app.GetProfileInt("LastPos", "X", -100), atClose.x());
    EXPECT_EQ(m_app.GetProfileInt("LastPos", "Y", -100), atClose.y());
    // The port is free again: another opening gets it.
    platform::TermiosComm comm(DeviceResolverFor(m_app.GetProfile()));
    SerialPort port(comm);
    // Would fail as busy if the program still held the device, as the HeldElsewhere case below
    // shows with the same call.
    EXPECT_TRUE(port.OpenPort("COM1:9600, N, 8, 1", 1).Ok());
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingWay,
                         testing::Values(CloseBy::Escape, CloseBy::CloseBox, CloseBy::EnterOnRadio,
                                         CloseBy::OkCommand, CloseBy::CancelCommand),
                         NameOfWay);

TEST_F(MainWindow, EnterOnPropertiesOpensTheSheetInsteadOfClosing)
{
    bool sheetShown = false;
    RunProgram([&](CDialog& main) {
        QWidget* window = fw::qt::WidgetOf(main);
        ASSERT_EQ(window->focusWidget(), Control(main, ids::kProperties));
        // Queued before the key press because the sheet is modal: the key click at the end returns
        // only after the sheet has closed, so whatever closes it must run from the sheet's own
        // event loop.
        QTimer::singleShot(0, [&] {
            QWidget* sheet = QApplication::activeModalWidget();
            sheetShown = sheet && sheet != window && sheet->windowTitle() == "Settings";
            // Escape goes to the sheet alone. Sent to the main window it would close the program,
            // and the check that Return did not do so would then fail for the wrong reason.
            if (sheet && sheet != window)
                QTest::keyClick(sheet, Qt::Key_Escape);
        });
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_TRUE(sheetShown);
    // Opening and cancelling the sheet sent nothing, so the restore pair of the close is the first
    // thing the KAM receives.
    EXPECT_EQ(KamLines(2), kRestoreDefault);
}

TEST_F(MainWindow, PortThatCannotOpenIsReportedBeforeTheWindowShowsAndTheWindowWorksOn)
{
    m_app.WriteProfileString("Devices", "COM1", m_config.PathOf("no-such-port"));
    // These options are set so that the callback below has something to see: were the port opened
    // before they were applied, the flag and position would still be the defaults.
    m_app.WriteProfileInt("Options", "Topmost", 1);
    m_app.WriteProfileInt("Options", "Savepos", 1);
    m_app.WriteProfileInt("LastPos", "X", 40);
    m_app.WriteProfileInt("LastPos", "Y", 60);
    // Runs while the program is asking for the box, which is the one moment when the state between
    // set-up and showing can be examined.
    m_onBox = [&](const CMessageBoxRequest&) {
        // Everything before the port is in place, and the window is not yet shown.
        auto* main = dynamic_cast<CDialog*>(m_app.m_pMainWnd);
        // The application must have set its main window before it opens the port; the lines below
        // need the pointer.
        ASSERT_NE(main, nullptr);
        QWidget* window = fw::qt::WidgetOf(*main);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(IsTopmost(*main));
        EXPECT_EQ(window->pos(), QPoint(40, 60));
        EXPECT_EQ(Radio(Control(*main, ids::kFilter[2]))->text(), "&Narrow");
    };
    RunProgram([&](CDialog& main) {
        // A click with no port open still shows its preset's pass band.
        QTest::mouseClick(Control(main, ids::kFilter[0]), Qt::LeftButton);
        EXPECT_EQ(qobject_cast<QLabel*>(Control(main, ids::kPassBand))->text(), "0100 - 3000");
        main.SendCommand(IDCANCEL);
    });
    // One box in all: neither the click nor the restore at close reports the closed port again.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].nIDPrompt, res::IDS_PORT_OPEN_FAILED);
    EXPECT_EQ(m_boxes[0].text, "Cannot open the communications port!");
    EXPECT_EQ(m_boxes[0].caption, "tarvik");
}

// Same order as the names in NameOfTrouble, which are looked up by value.
enum class PortTrouble { Missing, HeldElsewhere, NotATerminal };

std::string NameOfTrouble(const testing::TestParamInfo<PortTrouble>& p)
{
    constexpr const char* kNames[] = {"Missing", "HeldElsewhere", "NotATerminal"};
    return kNames[static_cast<int>(p.param)];
}

class PortTroubleAtStart : public UiFixture, public testing::WithParamInterface<PortTrouble> {};

TEST_P(PortTroubleAtStart, NamesTheDeviceAndTheReasonInPlainWords)
{
    // These are the values for Missing; the other two kinds replace them below.
    std::string device = m_config.PathOf("no-such-port");
    std::string reason = "no such device";
    // Declared outside the branch so that, once opened, the port stays held for the whole program
    // run. The resolver is also made before COM1 is rewritten below.
    platform::TermiosComm otherComm(DeviceResolverFor(m_app.GetProfile()));
    SerialPort otherProgram(otherComm);
    if (GetParam() == PortTrouble::HeldElsewhere) {
        ASSERT_TRUE(otherProgram.OpenPort("COM1:9600, N, 8, 1", 1).Ok());
        device = m_link;
        // The other program is this test: the box names it.
        std::string command;
        // Linux gives the process name here with a newline, which getline drops, and cuts it to 15
        // characters. Reading it instead of using the program's file name keeps the expected text
        // right for a long test name.
        std::getline(std::ifstream("/proc/self/comm"), command);
        reason = "busy, held by " + command + " (process " + std::to_string(getpid()) + ")";
    } else if (GetParam() == PortTrouble::NotATerminal) {
        device = m_config.PathOf("plain-file");
        // An empty regular file can be opened but is no terminal, so it gets past the
        // missing-device case and fails for its kind.
        m_config.WriteFile("plain-file", "");
        reason = "not a serial device";
    }
    m_app.WriteProfileString("Devices", "COM1", device);
    RunProgram([&](CDialog& main) { main.SendCommand(IDCANCEL); });
    // Guards the index below as well. For the plain file, the line expected there ends in
    // "plain-file (COM1): not a serial device."
    ASSERT_EQ(ShownIds(), std::vector<unsigned>{res::IDS_PORT_OPEN_FAILED});
    // The first line says what was tried and why; a hint on what to do follows.
    EXPECT_EQ(m_boxes[0].detail.substr(0, m_boxes[0].detail.find('\n')), device + " (COM1): " + reason + ".");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PortTroubleAtStart,
                         testing::Values(PortTrouble::Missing, PortTrouble::HeldElsewhere, PortTrouble::NotATerminal),
                         NameOfTrouble);

TEST_F(MainWindow, MinimisedItPaintsTheProgramIconCentredElseItsControls)
{
    RunProgram([&](CDialog& main) {
        QWidget* window = fw::qt::WidgetOf(main);
        const int size = GetSystemMetrics(SM_CXICON);
        // Converted to the format the window is rendered in, since images are compared in one
        // common format.
        const QImage icon = fw::qt::IconOf(m_app.LoadIcon(res::IDI_TARVIK)).pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
        // The added 1 rounds the margin up, so an odd pixel goes to the left or top: with a 32
        // pixel icon, a width of 300 gives 134 and a width of 301 gives 135. The program's
        // painting has to round the same way for the images to match.
        const QRect where((window->width() - size + 1) / 2, (window->height() - size + 1) / 2, size, size);
        // The window's own painting only: a minimised window shows no controls.
        auto drawn = [&] {
            QImage image(window->size(), QImage::Format_RGB32);
            // Leaving out DrawChildren keeps the controls from the picture, and drawing the
            // background fills the image, whose pixels start out uninitialised.
            window->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            return image.copy(where);
        };
        // Shows that the icon is absent in the normal state; without this, the match after
        // minimising could come from something that is always painted.
        EXPECT_NE(drawn(), icon);
        window->setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(main.IsIconic());
        EXPECT_EQ(drawn(), icon);
        main.SendCommand(IDCANCEL);
    });
}

// The main window takes its comm functions from the application object, so the order of
// what reaches the port can be checked on the scripted ones, without any terminal.
TEST(MainWindowOnScriptedComm, ClickSheetOkAndCloseReachThePortInOrder)
{
    ScratchConfig config;
    // Declared before the application, which gets a pointer to it, so it is destroyed after it.
    FakeComm comm;
    CMainApp app("tarvik", &comm);
    // Queued before InitInstance, which runs the dialog and returns once it has closed; the
    // callback first fires inside the dialog's event loop, when the main window exists.
    QTimer::singleShot(0, [&] {
        auto* main = dynamic_cast<CDialog*>(app.m_pMainWnd);
        ASSERT_NE(main, nullptr);
        QTest::mouseClick(static_cast<QRadioButton*>(fw::qt::WidgetOf(*main->GetDlgItem(ids::kFilter[1]))),
                          Qt::LeftButton);
        // Nested for the same reason: the click on Properties blocks until the sheet is closed, so
        // its OK has to be pressed from a timer set beforehand.
        QTimer::singleShot(0, [] {
            QWidget* sheet = QApplication::activeModalWidget();
            ASSERT_NE(sheet, nullptr);
            for (QPushButton* b : sheet->findChildren<QPushButton*>())
                if (b->text() == "OK")
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QPushButton*>(fw::qt::WidgetOf(*main->GetDlgItem(ids::kProperties))),
                          Qt::LeftButton);
        // Reached only after the sheet has gone, which puts the restore pair behind the reopening
        // in the log.
        main->SendCommand(IDCANCEL);
    });
    app.InitInstance();
    // The lengths include the carriage return: "MARK 1100" and it make 10 bytes, "SPACE 2300" and
    // it 11. OK in the sheet closes the port and sets it up again in full even with nothing
    // changed, and it closes before it opens. No preset is sent after the reopening; the second
    // pair of writes is the restore.
    const std::vector<std::string> expected = {
        "Open COM1", "GetState 7", "BuildState COM1:9600, N, 8, 1", "SetState 7", "Purge 7", "SetTimeouts 7",
        "Write 7 10", "Write 7 11",
        "Close 7", "Open COM1", "GetState 7", "BuildState COM1:9600, N, 8, 1", "SetState 7", "Purge 7",
        "SetTimeouts 7",
        "Write 7 10", "Write 7 11", "Close 7"};
    EXPECT_EQ(comm.m_log, expected);
    // The log records just the write lengths, so the bytes themselves are checked here.
    EXPECT_EQ(comm.m_sent, "MARK 1100\rSPACE 2300\rMARK 1600\rSPACE 1800\r");
}

}  // namespace
}  // namespace tarvik::test

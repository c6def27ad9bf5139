// The "Settings" sheet run from the main window: what OK stores and puts into effect,
// what every other end leaves alone, and what the sheet offers.

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/settings_table.h"
#include "platform/posix/comm_termios.h"
#include "serial/serial_port.h"
#include "tests/gui/program_fixture.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

namespace main_ids = res::main_dlg;
namespace filter_ids = res::filter_page;
namespace port_ids = res::comsetup_page;
namespace option_ids = res::options_page;

constexpr int kBandwidth = 0;
constexpr int kSerialPort = 1;
constexpr int kOptions = 2;
constexpr int kAbout = 3;

using SettingsSheet = UiFixture;

// Every key of the five sections the sheet stores, section by section.
std::vector<std::string> StoredKeys(CWinApp& app)
{
    const std::pair<const char*, std::vector<const char*>> sections[] = {
        {"Filter0", {"HighFreq", "LowFreq", "Caption"}},
        {"Filter1", {"HighFreq", "LowFreq", "Caption"}},
        {"Filter2", {"HighFreq", "LowFreq", "Caption"}},
        {"Serial", {"Port", "BaudRate", "DataBits", "Parity", "Handshake"}},
        {"Options", {"RestoreSpace", "RestoreMark", "Topmost", "Savepos"}},
    };
    std::vector<std::string> values;
    for (const auto& [section, keys] : sections)
        for (const char* key : keys)
            values.push_back(std::string(section) + "." + key + "=" + app.GetProfileString(section, key, "<missing>"));
    return values;
}

// Records whether the settings sheet had closed by the time a message box came up.
std::function<void(const CMessageBoxRequest&)> SheetGoneAtBox(bool& gone)
{
    return [&gone](const CMessageBoxRequest&) {
        QWidget* modal = QApplication::activeModalWidget();
        gone = !modal || modal->windowTitle() != "Settings";
    };
}

TEST_F(SettingsSheet, HasFourTabsInOrderAndOnlyOkAndCancelAndOkWithoutChangeStoresEveryKey)
{
    ASSERT_EQ(StoredKeys(m_app).front(), "Filter0.HighFreq=<missing>");
    RunProgram([&](CDialog& main) {
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            EXPECT_EQ(sheet.Window()->windowTitle(), "Settings");
            QStringList tabs;
            for (int i = 0; i < sheet.Tabs()->count(); ++i)
                tabs << sheet.Tabs()->tabText(i);
            EXPECT_EQ(tabs, (QStringList{"Bandwidth", "Serial Port", "Options", "About"}));
            QStringList buttons;
            for (QPushButton* b : sheet.Window()->findChildren<QPushButton*>())
                if (b->isVisibleTo(sheet.Window()))
                    buttons << b->text();
            EXPECT_EQ(buttons, (QStringList{"OK", "Cancel"}));
            sheet.ClickOk();
        }));
        EXPECT_EQ(qobject_cast<QRadioButton*>(Control(main, main_ids::kFilter[1]))->text(), "&Sync");
        QTest::keyClick(fw::qt::WidgetOf(main), Qt::Key_Escape);
    });
    const std::vector<std::string> expected = {
        "Filter0.HighFreq=3000", "Filter0.LowFreq=100",  "Filter0.Caption=&Wide",
        "Filter1.HighFreq=2300", "Filter1.LowFreq=1100", "Filter1.Caption=&Sync",
        "Filter2.HighFreq=2300", "Filter2.LowFreq=1500", "Filter2.Caption=&Narrow",
        "Serial.Port=0",         "Serial.BaudRate=5",    "Serial.DataBits=1",
        "Serial.Parity=0",       "Serial.Handshake=1",   "Options.RestoreSpace=1800",
        "Options.RestoreMark=1600", "Options.Topmost=0", "Options.Savepos=0"};
    EXPECT_EQ(StoredKeys(m_app), expected);
    // OK sent nothing: the first lines are the close's restore pair.
    EXPECT_EQ(KamLines(2), (std::vector<std::string>{"MARK 1600", "SPACE 1800"}));
}

TEST_F(SettingsSheet, CancelAfterEditingEveryPageChangesNothing)
{
    m_app.WriteProfileString("Filter1", "Caption", "&Mid");
    m_app.WriteProfileInt("Options", "RestoreMark", 1234);
    const std::string before = ProfileText();
    auto editEverything = [&](SheetView& sheet) {
        sheet.Get<QLineEdit>(kBandwidth, filter_ids::kCaption[1])->setText("Changed");
        sheet.Get<QLineEdit>(kBandwidth, filter_ids::kLowFreq[2])->setText("777");
        sheet.ClickTab(kSerialPort);
        ASSERT_EQ(sheet.Tabs()->currentIndex(), kSerialPort);
        sheet.Get<QComboBox>(kSerialPort, port_ids::kPort)->setCurrentIndex(3);
        sheet.Get<QComboBox>(kSerialPort, port_ids::kBaudRate)->setCurrentIndex(0);
        sheet.ClickTab(kOptions);
        ASSERT_EQ(sheet.Tabs()->currentIndex(), kOptions);
        QTest::mouseClick(sheet.Get<QCheckBox>(kOptions, option_ids::kTopmost), Qt::LeftButton);
        sheet.Get<QLineEdit>(kOptions, option_ids::kRestoreMark)->setText("3333");
        sheet.ClickTab(kAbout);
        ASSERT_EQ(sheet.Tabs()->currentIndex(), kAbout);
        sheet.ClickCancel();
    };
    RunProgram([&](CDialog& main) {
        EXPECT_TRUE(RunSettings(main, editEverything));
        // The window keeps what it had.
        EXPECT_EQ(qobject_cast<QRadioButton*>(Control(main, main_ids::kFilter[1]))->text(), "&Mid");
        EXPECT_FALSE(fw::qt::WidgetOf(main)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Opening it again shows the stored values.
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            EXPECT_EQ(sheet.Get<QLineEdit>(kBandwidth, filter_ids::kCaption[1])->text(), "&Mid");
            EXPECT_EQ(sheet.Get<QLineEdit>(kBandwidth, filter_ids::kLowFreq[2])->text(), "1500");
            sheet.ClickTab(kOptions);
            EXPECT_EQ(sheet.Get<QLineEdit>(kOptions, option_ids::kRestoreMark)->text(), "1234");
            QTest::keyClick(sheet.Window(), Qt::Key_Escape);
        }));
        // The port stayed open: a click still reaches the KAM.
        QTest::mouseClick(Control(main, main_ids::kFilter[2]), Qt::LeftButton);
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(ProfileText(), before);
    EXPECT_EQ(KamLines(4), (std::vector<std::string>{"MARK 1500", "SPACE 2300", "MARK 1234", "SPACE 1800"}));
}

TEST_F(SettingsSheet, OkWithTheOptionsTabNeverOpenedStoresTheMainWindowsFlags)
{
    m_app.WriteProfileInt("Options", "Topmost", 1);
    m_app.WriteProfileInt("Options", "Savepos", 1);
    RunProgram([&](CDialog& main) {
        // Someone else changes the stored options while the program runs.
        m_app.WriteProfileInt("Options", "Topmost", 0);
        m_app.WriteProfileInt("Options", "Savepos", 0);
        m_app.WriteProfileInt("Options", "RestoreSpace", 2222);
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) { sheet.ClickOk(); }));
        EXPECT_TRUE(fw::qt::WidgetOf(main)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Opened, the tab shows what is stored, and OK stores that.
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            m_app.WriteProfileInt("Options", "Topmost", 0);
            sheet.ClickTab(kOptions);
            EXPECT_FALSE(sheet.Get<QCheckBox>(kOptions, option_ids::kTopmost)->isChecked());
            EXPECT_TRUE(sheet.Get<QCheckBox>(kOptions, option_ids::kSavepos)->isChecked());
            sheet.ClickOk();
        }));
        EXPECT_FALSE(fw::qt::WidgetOf(main)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(m_app.GetProfileInt("Options", "Topmost", -1), 0);
    EXPECT_EQ(m_app.GetProfileInt("Options", "Savepos", -1), 1);
    EXPECT_EQ(m_app.GetProfileInt("Options", "RestoreSpace", -1), 2222);
}

TEST_F(SettingsSheet, OkAfterEditingTheCurrentPresetKeepsThePassBandAndSendsNothingUntilTheNextClick)
{
    RunProgram([&](CDialog& main) {
        auto* wide = qobject_cast<QRadioButton*>(Control(main, main_ids::kFilter[0]));
        auto* passBand = qobject_cast<QLabel*>(Control(main, main_ids::kPassBand));
        QTest::mouseClick(wide, Qt::LeftButton);
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            sheet.Get<QLineEdit>(kBandwidth, filter_ids::kCaption[0])->setText("&Broad");
            sheet.Get<QLineEdit>(kBandwidth, filter_ids::kLowFreq[0])->setText("200");
            sheet.ClickTab(kOptions);
            sheet.Get<QLineEdit>(kOptions, option_ids::kRestoreMark)->setText("60");
            sheet.ClickOk();
        }));
        EXPECT_EQ(wide->text(), "&Broad");
        EXPECT_TRUE(wide->isChecked());
        EXPECT_EQ(passBand->text(), "0100 - 3000");
        QTest::mouseClick(wide, Qt::LeftButton);
        EXPECT_EQ(passBand->text(), "0200 - 3000");
        main.SendCommand(IDCANCEL);
    });
    const std::vector<std::string> expected = {"MARK 0100", "SPACE 3000", "MARK 0200",
                                               "SPACE 3000", "MARK 0060", "SPACE 1800"};
    EXPECT_EQ(KamLines(expected.size()), expected);
}

TEST_F(SettingsSheet, PortThatFailsToReopenAfterOkIsReportedOnceTheSheetHasClosed)
{
    m_app.WriteProfileString("Devices", "COM2", m_config.PathOf("absent"));
    bool sheetGoneAtBox = false;
    m_onBox = SheetGoneAtBox(sheetGoneAtBox);
    RunProgram([&](CDialog& main) {
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            sheet.ClickTab(kSerialPort);
            sheet.Get<QComboBox>(kSerialPort, port_ids::kPort)->setCurrentIndex(1);
            sheet.ClickTab(kOptions);
            QTest::mouseClick(sheet.Get<QCheckBox>(kOptions, option_ids::kTopmost), Qt::LeftButton);
            sheet.ClickOk();
        }));
        // Everything else was applied all the same.
        EXPECT_TRUE(fw::qt::WidgetOf(main)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::mouseClick(Control(main, main_ids::kFilter[1]), Qt::LeftButton);
        main.SendCommand(IDCANCEL);
    });
    ASSERT_EQ(ShownIds(), std::vector<unsigned>{res::IDS_PORT_OPEN_FAILED});
    EXPECT_TRUE(sheetGoneAtBox);
    EXPECT_EQ(m_boxes[0].detail.substr(0, m_boxes[0].detail.find('\n')),
              m_config.PathOf("absent") + " (COM2): no such device.");
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Port", -1), 1);
    // Neither the click nor the close reached the KAM on COM1: the first line it gets
    // is this one.
    platform::TermiosComm comm(DeviceResolverFor(m_app.GetProfile()));
    SerialPort port(comm);
    ASSERT_TRUE(port.OpenPort("COM1:9600, N, 8, 1", 1).Ok());
    ASSERT_TRUE(port.WritePort("PROBE\r"));
    EXPECT_EQ(KamLines(1).front(), "PROBE");
}

// A profile that cannot be written says so once the sheet has closed, naming the file and
// why; what was confirmed is in effect all the same, except the port settings, which come
// from what the profile holds.
TEST_F(SettingsSheet, OkThatCannotBeStoredSaysSoAndLeavesTheFileAsItWas)
{
    // The file stays readable; only its lock cannot be taken, so every write fails.
    const std::string lock = m_config.PathOf(std::string(kProfileName) + ".lock");
    unlink(lock.c_str());
    ASSERT_EQ(mkdir(lock.c_str(), 0700), 0);
    const std::string before = ProfileText();
    bool sheetGoneAtBox = false;
    m_onBox = SheetGoneAtBox(sheetGoneAtBox);
    RunProgram([&](CDialog& main) {
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            sheet.Get<QLineEdit>(kBandwidth, filter_ids::kCaption[0])->setText("&Broad");
            sheet.ClickTab(kSerialPort);
            sheet.Get<QComboBox>(kSerialPort, port_ids::kPort)->setCurrentIndex(1);
            sheet.ClickOk();
        }));
        EXPECT_EQ(qobject_cast<QRadioButton*>(Control(main, main_ids::kFilter[0]))->text(), "&Broad");
        QTest::mouseClick(Control(main, main_ids::kFilter[0]), Qt::LeftButton);
        main.SendCommand(IDCANCEL);
    });
    ASSERT_EQ(ShownIds(), std::vector<unsigned>{res::IDS_SETTINGS_NOT_SAVED});
    EXPECT_TRUE(sheetGoneAtBox);
    EXPECT_EQ(m_boxes[0].detail, m_config.PathOf(kProfileName) + ": " + std::strerror(EISDIR) + ".");
    EXPECT_EQ(ProfileText(), before);
    // COM2 was never stored, so the port reopened on COM1, where the click went.
    const std::vector<std::string> expected = {"MARK 0100", "SPACE 3000", "MARK 1600", "SPACE 1800"};
    EXPECT_EQ(KamLines(expected.size()), expected);
}

// A profile brought from a Windows machine holds its accents as Windows-1252 bytes: the
// radio button and the sheet show the words; an OK leaves an unedited caption's bytes as
// they were and stores an edited one as UTF-8.
TEST_F(SettingsSheet, Windows1252CaptionsShowAsTheirWordsAndKeepTheirBytesUntilEdited)
{
    const std::string stored = "[Filter0]\nCaption=&Sch\xE4rfe\n[Filter1]\nCaption=&\x84Sync\x93\n";
    m_config.WriteFile(kProfileName, ProfileText() + stored);
    const QString sharp = QStringLiteral("&Sch\u00E4rfe");
    RunProgram([&](CDialog& main) {
        EXPECT_EQ(qobject_cast<QRadioButton*>(Control(main, main_ids::kFilter[0]))->text(), sharp);
        EXPECT_EQ(qobject_cast<QRadioButton*>(Control(main, main_ids::kFilter[1]))->text(),
                  QStringLiteral("&\u201ESync\u201C"));
        RunSettings(main, [&](SheetView& sheet) {
            EXPECT_EQ(sheet.Get<QLineEdit>(kBandwidth, filter_ids::kCaption[0])->text(), sharp);
            sheet.Get<QLineEdit>(kBandwidth, filter_ids::kCaption[1])->setText(QStringLiteral("&Gr\u00FCn"));
            sheet.ClickOk();
        });
        EXPECT_EQ(qobject_cast<QRadioButton*>(Control(main, main_ids::kFilter[0]))->text(), sharp);
        main.SendCommand(IDCANCEL);
    });
    const std::string text = ProfileText();
    EXPECT_NE(text.find("Caption=&Sch\xE4rfe\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Caption=&Gr\xC3\xBCn\n"), std::string::npos) << text;
}

TEST_F(SettingsSheet, OkReopensThePortWithTheStoredSettings)
{
    // 38400 baud is not in the page's list; it can only be stored by hand.
    m_app.WriteProfileInt("Serial", "BaudRate", 7);
    RunProgram([&](CDialog& main) {
        termios tio{};
        ASSERT_TRUE(m_kam.GetTerminalSettings(tio));
        EXPECT_EQ(cfgetospeed(&tio), B38400);
        EXPECT_EQ(tio.c_iflag & IXON, 0u);
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            sheet.ClickTab(kSerialPort);
            EXPECT_EQ(sheet.Get<QComboBox>(kSerialPort, port_ids::kBaudRate)->currentIndex(), -1);
            sheet.Get<QComboBox>(kSerialPort, port_ids::kHandshake)->setCurrentIndex(0);
            sheet.ClickOk();
        }));
        ASSERT_TRUE(m_kam.GetTerminalSettings(tio));
        // The untouched list kept its stored value instead of handing back "no selection".
        EXPECT_EQ(cfgetospeed(&tio), B38400);
        EXPECT_NE(tio.c_iflag & IXON, 0u);
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(m_app.GetProfileInt("Serial", "BaudRate", -1), 7);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Handshake", -1), 0);
    for (const CMessageBoxRequest& box : m_boxes)
        ADD_FAILURE() << box.text << " / " << box.detail;
}

}  // namespace
}  // namespace tarvik::test

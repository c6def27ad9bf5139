// The Serial Port page: its five lists, what they show and what picking stores, and the
// device field that maps each COM name to a device.

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/serial_devices.h"
#include "tests/gui/program_fixture.h"

namespace tarvik::test {
namespace {

namespace ids = res::comsetup_page;
constexpr int kPage = 1;

using SerialPortPage = UiFixture;

QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(SerialPortPage, ListsHoldTheFixedItemsAndShowTheDefaultsInTabOrder)
{
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        auto list = [&](int id) { return sheet.Get<QComboBox>(kPage, id); };
        EXPECT_EQ(Items(list(ids::kPort)), (QStringList{"COM1:", "COM2:", "COM3:", "COM4:"}));
        EXPECT_EQ(Items(list(ids::kBaudRate)), (QStringList{"300", "600", "1200", "2400", "4800", "9600"}));
        EXPECT_EQ(Items(list(ids::kDataBits)), (QStringList{"7", "8"}));
        EXPECT_EQ(Items(list(ids::kParity)), (QStringList{"None", "Even", "Odd", "Mark", "Space"}));
        EXPECT_EQ(Items(list(ids::kHandshake)), (QStringList{"Xon/Xoff", "Hardware", "None"}));
        const int order[] = {ids::kPort, ids::kDevice, ids::kBaudRate, ids::kDataBits, ids::kParity, ids::kHandshake};
        const QString shown[] = {"COM1:", QString::fromStdString(m_link), "9600", "8", "None", "Hardware"};
        for (size_t i = 0; i < std::size(order); ++i) {
            EXPECT_EQ(list(order[i])->currentText(), shown[i]);
            if (i + 1 < std::size(order)) {
                list(order[i])->setFocus();
                QTest::keyClick(list(order[i]), Qt::Key_Tab);
                EXPECT_EQ(sheet.Window()->focusWidget(), list(order[i + 1])) << shown[i].toStdString();
            }
        }
        sheet.ClickCancel();
    });
}

// Each label's access key moves the focus to the list after it: the keys a keyboard user
// knows from the page (P, B, D, A, H), and E for the device field.
TEST_F(SerialPortPage, EachLabelsAccessKeyReachesItsList)
{
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        sheet.Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.Window()));
        const std::pair<Qt::Key, int> keys[] = {{Qt::Key_D, ids::kDataBits}, {Qt::Key_P, ids::kPort},
                                                {Qt::Key_B, ids::kBaudRate}, {Qt::Key_E, ids::kDevice},
                                                {Qt::Key_A, ids::kParity},   {Qt::Key_H, ids::kHandshake}};
        for (const auto& [key, id] : keys) {
            QTest::keyClick(sheet.Window()->focusWidget(), key, Qt::AltModifier);
            EXPECT_EQ(sheet.Window()->focusWidget(), sheet.Get<QComboBox>(kPage, id))
                << "Alt+" << QKeySequence(key).toString().toStdString();
        }
        sheet.ClickCancel();
    });
}

TEST_F(SerialPortPage, PickedItemsAreStoredAsTheirIndexes)
{
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        const std::pair<int, const char*> picks[] = {{ids::kPort, "COM2:"},
                                                     {ids::kBaudRate, "1200"},
                                                     {ids::kDataBits, "7"},
                                                     {ids::kParity, "Even"},
                                                     {ids::kHandshake, "Xon/Xoff"}};
        for (const auto& [id, text] : picks) {
            auto* combo = sheet.Get<QComboBox>(kPage, id);
            combo->setCurrentIndex(combo->findText(text));
        }
        sheet.ClickOk();
    });
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Port", -1), 1);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "BaudRate", -1), 2);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "DataBits", -1), 0);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Parity", -1), 1);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Handshake", -1), 0);
}

TEST_F(SerialPortPage, StoredIndexesTheListsDoNotOfferSurviveOk)
{
    m_app.WriteProfileInt("Serial", "BaudRate", 6);
    m_app.WriteProfileInt("Serial", "Parity", 9);
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        EXPECT_EQ(sheet.Get<QComboBox>(kPage, ids::kBaudRate)->currentIndex(), -1);
        EXPECT_EQ(sheet.Get<QComboBox>(kPage, ids::kParity)->currentIndex(), -1);
        // Leaving and coming back takes the lists and shows them again.
        sheet.ClickTab(0);
        sheet.ClickTab(kPage);
        EXPECT_EQ(sheet.Get<QComboBox>(kPage, ids::kBaudRate)->currentIndex(), -1);
        sheet.ClickOk();
    });
    EXPECT_EQ(m_app.GetProfileInt("Serial", "BaudRate", -1), 6);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Parity", -1), 9);
}

// The device field over a directory of by-id style links that stands in for the machine's
// serial devices (the listing's test hook), each link pointing at the simulated KAM.
class DeviceField : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_EQ(mkdir(m_dir.c_str(), 0700), 0);
        setenv(platform::kSerialDeviceDirVariable, m_dir.c_str(), 1);
    }
    void TearDown() override { unsetenv(platform::kSerialDeviceDirVariable); }

    // Adds a link for an adapter with serial number serial; returns its path.
    std::string Plug(const std::string& serial) const
    {
        const std::string path = m_dir + "/usb-FTDI_FT232R_USB_UART_" + serial + "-if00-port0";
        EXPECT_EQ(symlink(m_link.c_str(), path.c_str()), 0) << path;
        return path;
    }
    static QString ItemOf(const std::string& serial, const std::string& path)
    {
        return QString::fromStdString("FTDI FT232R USB UART (" + serial + ") - " + path);
    }
    static QComboBox* Field(SheetView& sheet) { return sheet.Get<QComboBox>(kPage, ids::kDevice); }
    static void ShowPort(SheetView& sheet, int port) { sheet.Get<QComboBox>(kPage, ids::kPort)->setCurrentIndex(port); }

    std::string m_dir = m_config.PathOf("by-id");
};

TEST_F(DeviceField, ShowsEachPortsMappingFirstThenTheDevicesPresent)
{
    const std::string a1 = Plug("A1"), b2 = Plug("B2");
    m_app.WriteProfileString("Devices", "COM2", b2);
    m_app.WriteProfileString("Devices", "COM4", "/dev/pts/gone");
    struct Case {
        int port;
        QString first;
    };
    const Case cases[] = {{0, QString::fromStdString(m_link)},
                          {1, ItemOf("B2", b2)},
                          {2, "/dev/ttyS2 (not mapped)"},
                          {3, "/dev/pts/gone"}};
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        ASSERT_NE(Field(sheet), nullptr);
        EXPECT_TRUE(Field(sheet)->isEditable());
        for (const Case& c : cases) {
            ShowPort(sheet, c.port);
            const QStringList items = Items(Field(sheet));
            ASSERT_FALSE(items.isEmpty()) << c.port;
            EXPECT_EQ(items.front(), c.first) << c.port;
            EXPECT_EQ(Field(sheet)->currentText(), c.first) << c.port;
            // The devices present follow, the mapped one not twice.
            EXPECT_EQ(items.contains(ItemOf("A1", a1)), true) << c.port;
            EXPECT_EQ(items.count(ItemOf("B2", b2)), 1) << c.port;
        }
        sheet.ClickCancel();
    });
}

// A path longer than the field shows from its start, the whole of it in the tooltip and
// in the edit's text; the edit is named by the label, as the list is.
TEST_F(DeviceField, ALongPathShowsFromItsStartAndTheEditIsNamedByTheLabel)
{
    const std::string path = Plug("A1234567890B1234567890C1234567890");
    m_app.WriteProfileString("Devices", "COM2", path);
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        ShowPort(sheet, 1);
        QLineEdit* edit = Field(sheet)->lineEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
        EXPECT_EQ(edit->cursorPosition(), 0);
        EXPECT_EQ(edit->toolTip(), edit->text());
        EXPECT_TRUE(edit->text().endsWith(QString::fromStdString(path)));
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(edit);
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->text(QAccessible::Name).toStdString(), "Device");
        EXPECT_EQ(named->text(QAccessible::Value), edit->text());
        sheet.ClickCancel();
    });
}

// A by-id path of 64 characters, as adapters' links commonly are, shows whole in the
// field, and the controls around it stay inside the page.
TEST_F(DeviceField, APathOfSixtyFourCharactersShowsWhole)
{
    const std::string path = "/dev/serial/by-id/usb-Prolific_PL2303GT_USB_Serial_ABC12345-if00";
    ASSERT_EQ(path.size(), 64u);
    m_app.WriteProfileString("Devices", "COM3", path);
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        ShowPort(sheet, 2);
        QLineEdit* edit = Field(sheet)->lineEdit();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text().toStdString(), path);
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        // The edit's own margin beside its text.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room.width() - 4) << edit->width();
        QWidget* page = Field(sheet)->parentWidget();
        for (QWidget* control : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->isVisible()) {
                EXPECT_TRUE(page->rect().contains(control->geometry())) << control->metaObject()->className();
            }
        }
        sheet.ClickCancel();
    });
}

TEST_F(DeviceField, EditsPerPortAreKeptAndOkWritesOnlyChangedMappingsAfterTheSheetKeys)
{
    const std::string a1 = Plug("A1");
    m_app.WriteProfileString("Devices", "COM3", "/dev/ttyUSB3");
    // A first OK without a device change: the sheet's keys, the mappings as they were.
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        sheet.ClickOk();
    });
    const std::string before = ProfileText();
    ASSERT_NE(before.find("COM1=" + m_link + "\n"), std::string::npos) << before;
    EXPECT_EQ(before.find("COM2="), std::string::npos) << before;
    EXPECT_EQ(before.find("COM4="), std::string::npos) << before;

    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        ShowPort(sheet, 1);
        Field(sheet)->setCurrentIndex(Field(sheet)->findText(ItemOf("A1", a1)));
        ShowPort(sheet, 2);
        Field(sheet)->setEditText("");  // back to the built-in port
        ShowPort(sheet, 3);
        Field(sheet)->setEditText("  /dev/pts/77\t");
        ShowPort(sheet, 1);
        EXPECT_EQ(Field(sheet)->currentText(), ItemOf("A1", a1));
        ShowPort(sheet, 3);
        EXPECT_EQ(Field(sheet)->currentText(), "  /dev/pts/77\t");
        // COM1 stays the KAM's port, its mapping untouched.
        ShowPort(sheet, 0);
        sheet.ClickOk();
    });
    // Byte for byte: COM3 emptied in place, the new mappings added to the section.
    std::string expected = before;
    const std::string com3 = "COM3=/dev/ttyUSB3\n";
    expected.replace(expected.find(com3), com3.size(), "COM3=\nCOM2=" + a1 + "\nCOM4=/dev/pts/77\n");
    EXPECT_EQ(ProfileText(), expected);
}

TEST_F(DeviceField, CancelWritesNothing)
{
    Plug("A1");
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        Field(sheet)->setEditText("/dev/pts/5");
        ShowPort(sheet, 1);
        Field(sheet)->setCurrentIndex(1);
        sheet.ClickCancel();
    });
    EXPECT_EQ(ProfileText(), m_mappedProfile);
}

TEST_F(DeviceField, APathTheProfileCannotHoldKeepsThePageOpenOnTheField)
{
    struct Case {
        int port;  // where the path is typed; the field shows COM1 when OK is pressed
        std::string typed;
    };
    const Case cases[] = {{0, "/dev/a\rb"},           {0, "/dev/a\nb"}, {0, std::string("/dev/a\0b", 8)},
                          {0, "/dev/a=b"},            {0, "/dev/[a"},   {0, "/dev/" + std::string(4095, 'x')},
                          {2, "/dev/ttyUSB0=COM1"}};
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        for (const Case& c : cases) {
            const QString typed = QString::fromStdString(c.typed);
            ShowPort(sheet, c.port);
            Field(sheet)->setEditText(typed);
            ShowPort(sheet, 0);
            const size_t boxes = m_boxes.size();
            sheet.ClickOk();
            ASSERT_EQ(m_boxes.size(), boxes + 1) << c.typed;
            EXPECT_EQ(m_boxes.back().nIDPrompt, res::IDS_DEVICE_PATH_UNSTORABLE);
            EXPECT_NE(m_boxes.back().text.find("COM" + std::to_string(c.port + 1)), std::string::npos)
                << m_boxes.back().text;
            EXPECT_TRUE(sheet.Window()->isVisible());
            EXPECT_EQ(sheet.Tabs()->currentIndex(), kPage);
            EXPECT_EQ(sheet.Get<QComboBox>(kPage, ids::kPort)->currentIndex(), c.port);
            EXPECT_EQ(sheet.Window()->focusWidget(), Field(sheet));
            EXPECT_EQ(Field(sheet)->currentText(), typed);
            // Put right, so the next case is the only fault.
            Field(sheet)->setEditText(c.port == 0 ? QString::fromStdString(m_link) : QString());
        }
        sheet.ClickCancel();
    });
    EXPECT_EQ(ProfileText(), m_mappedProfile);
}

TEST_F(DeviceField, AMappingThatCannotBeOpenedIsStoredAndNamedWithItsPort)
{
    m_config.WriteFile("plain-file", "not a terminal\n");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {{m_config.PathOf("plain-file"), "not a serial device"},
                          {m_config.PathOf("unplugged"), "no such device"}};
    for (const Case& c : cases) {
        // Each run starts on the KAM again, so its only box is the one after OK.
        ASSERT_TRUE(m_app.WriteProfileString("Devices", "COM1", m_link));
        m_boxes.clear();
        std::string linkLine;
        RunProgram([&](CDialog& main) {
            EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
                sheet.ClickTab(kPage);
                Field(sheet)->setEditText(QString::fromStdString(c.path));
                sheet.ClickOk();
            }));
            linkLine = Control(main, res::main_dlg::kLinkState)->toolTip().toStdString();
            main.SendCommand(IDCANCEL);
        });
        EXPECT_EQ(m_app.GetProfileString("Devices", "COM1", ""), c.path);
        EXPECT_EQ(linkLine, "Port closed, " + std::string(c.reason) + ": " + c.path + " (COM1)");
        ASSERT_EQ(ShownIds(), std::vector<unsigned>{res::IDS_PORT_OPEN_FAILED}) << c.reason;
        EXPECT_EQ(m_boxes[0].detail.substr(0, m_boxes[0].detail.find('\n')),
                  c.path + " (COM1): " + c.reason + ".");
    }
}

TEST_F(DeviceField, FollowsAdaptersPluggedAndPulledWhileThePageIsOpen)
{
    const std::string a1 = Plug("A1");
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        QComboBox* field = Field(sheet);
        EXPECT_EQ(Items(field), (QStringList{QString::fromStdString(m_link), ItemOf("A1", a1)}));
        // Half a path typed: it stays as it is, the cursor where it was.
        field->setEditText("/dev/pts/1");
        field->lineEdit()->setCursorPosition(5);
        const std::string b2 = Plug("B2");
        QTRY_VERIFY(Items(field).contains(ItemOf("B2", b2)));
        EXPECT_EQ(field->currentText(), "/dev/pts/1");
        EXPECT_EQ(field->lineEdit()->cursorPosition(), 5);
        // A device picked, then pulled while the list is open: its path is what is left.
        field->setCurrentIndex(field->findText(ItemOf("B2", b2)));
        field->showPopup();
        ASSERT_EQ(unlink(b2.c_str()), 0);
        QTRY_VERIFY(!Items(field).contains(ItemOf("B2", b2)));
        field->hidePopup();
        EXPECT_EQ(field->currentText(), QString::fromStdString(b2));
        sheet.ClickCancel();
    });
}

TEST_F(DeviceField, ThreeHundredDevicesAreListedAndOneIsPicked)
{
    for (int i = 0; i < 300; ++i)
        Plug("S" + std::to_string(1000 + i));
    const std::string wanted = m_dir + "/usb-FTDI_FT232R_USB_UART_S1250-if00-port0";
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        QComboBox* field = Field(sheet);
        ASSERT_EQ(field->count(), 301);
        // From the current mapping down the list by keyboard.
        field->setFocus();
        for (int i = 0; i < 251; ++i)
            QTest::keyClick(field, Qt::Key_Down);
        EXPECT_EQ(field->currentText(), ItemOf("S1250", wanted));
        sheet.ClickOk();
    });
    EXPECT_EQ(m_app.GetProfileString("Devices", "COM1", ""), wanted);
}

}  // namespace
}  // namespace tarvik::test

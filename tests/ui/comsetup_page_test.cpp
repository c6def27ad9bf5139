// The Serial Port page: its five lists, what they show and what picking stores.

#include <QComboBox>
#include <QStringList>
#include <QTest>

#include "tests/ui/program_fixture.h"

namespace tarvik::test {
namespace {

namespace ids = res::comsetup_page;
// The tab index of the page under test, used both to click its tab and to look up its lists.
constexpr int kPage = 1;

using SerialPortPage = UiFixture;

// Collects the texts in list order, so one comparison checks wording, count and order together.
// The order matters because the profile stores positions, not texts.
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
        // The two arrays run in parallel: shown[i] is the default text of the list order[i].
        const int order[] = {ids::kPort, ids::kBaudRate, ids::kDataBits, ids::kParity, ids::kHandshake};
        const char* shown[] = {"COM1:", "9600", "8", "None", "Hardware"};
        for (size_t i = 0; i < std::size(order); ++i) {
            EXPECT_EQ(list(order[i])->currentText(), shown[i]);
            // The last list has no successor in the table, so only four Tab steps are checked for
            // the five lists.
            if (i + 1 < std::size(order)) {
                // Focus is set explicitly each time, so one wrong step does not shift the checks
                // after it.
                list(order[i])->setFocus();
                QTest::keyClick(list(order[i]), Qt::Key_Tab);
                EXPECT_EQ(sheet.Window()->focusWidget(), list(order[i + 1])) << shown[i];
            }
        }
        sheet.ClickCancel();
    });
}

TEST_F(SerialPortPage, PickedItemsAreStoredAsTheirIndexes)
{
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        // Each pick differs from the default shown in the test above, so a list whose choice was
        // not stored cannot pass by accident.
        const std::pair<int, const char*> picks[] = {{ids::kPort, "COM2:"},
                                                     {ids::kBaudRate, "1200"},
                                                     {ids::kDataBits, "7"},
                                                     {ids::kParity, "Even"},
                                                     {ids::kHandshake, "Xon/Xoff"}};
        for (const auto& [id, text] : picks) {
            auto* combo = sheet.Get<QComboBox>(kPage, id);
            // findText gives -1 for a text the list lacks, which would clear the selection and not
            // pick anything.
            combo->setCurrentIndex(combo->findText(text));
        }
        sheet.ClickOk();
    });
    // The fallback -1 is no list position, so a key that was never written fails the check. The
    // expected numbers count from 0: "1200" follows "300" and "600" and is stored as 2.
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Port", -1), 1);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "BaudRate", -1), 2);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "DataBits", -1), 0);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Parity", -1), 1);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Handshake", -1), 0);
}

TEST_F(SerialPortPage, StoredIndexesTheListsDoNotOfferSurviveOk)
{
    // The baud list has six items, 0 to 5, so 6 is the first index past it, though the mode string
    // still turns it into 19200. Parity ends at 4, which puts 9 well outside.
    m_app.WriteProfileInt("Serial", "BaudRate", 6);
    m_app.WriteProfileInt("Serial", "Parity", 9);
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        // With -1 the list shows no selection, where falling back to some item would misstate what
        // is stored.
        EXPECT_EQ(sheet.Get<QComboBox>(kPage, ids::kBaudRate)->currentIndex(), -1);
        EXPECT_EQ(sheet.Get<QComboBox>(kPage, ids::kParity)->currentIndex(), -1);
        // Leaving and coming back takes the lists and shows them again.
        sheet.ClickTab(0);
        // The round trip could lose the value if the empty selection were taken over as the
        // setting, so the list is checked again before OK.
        sheet.ClickTab(kPage);
        EXPECT_EQ(sheet.Get<QComboBox>(kPage, ids::kBaudRate)->currentIndex(), -1);
        sheet.ClickOk();
    });
    // OK must leave 6 and 9 as they were: neither the -1 of the empty selection nor a default may
    // replace them.
    EXPECT_EQ(m_app.GetProfileInt("Serial", "BaudRate", -1), 6);
    EXPECT_EQ(m_app.GetProfileInt("Serial", "Parity", -1), 9);
}

}  // namespace
}  // namespace tarvik::test

// The program's resources as the framework builds them: the main window's template on
// screen, every template's frame, the strings, the version record and the icon.

#include <set>

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "res/icon_data.h"
#include "res/string_table.h"
#include "res/version_info.h"
#include "tests/framework/framework_fixture.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

using ResourcesTest = FrameworkTest;

// Compares the shown window with values worked out here on their own: the expected rectangles come
// from the font's metrics and the template's numbers, not from the framework's conversion, so an
// error in that conversion cannot cancel itself out.
TEST_F(ResourcesTest, MainWindowTemplateRendersAtTheConvertedRectangles)
{
    CDialog dlg(res::IDD_MAIN_DLG);
    const res::DialogTemplate& t = *dlg.GetTemplate();
    // Base units computed here from the font's metrics, the way the conversion defines them.
    const QFontMetrics fm(fw::DialogFont(t));
    // Average advance over the 52 letters, kept as a fraction here; the lambda below rounds it to
    // a whole pixel before scaling.
    const double baseX = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    const int baseY = fm.height();
    // Both edges of a rectangle are converted, so rectangles that meet in dialog units meet
    // in pixels too.
    const auto px = [&](int x, int y, int w, int h) {
        // Horizontal units are quarters of this rounded average, vertical ones eighths of the font
        // height. With bx = 6, x = 10 and w = 30 the left edge is 15 and the right edge 60.
        // QRect's second point is the last pixel inside, hence the - 1: 15 to 59, 45 pixels wide.
        const int bx = static_cast<int>(baseX + 0.5);
        return QRect(QPoint(qRound(x * bx / 4.0), qRound(y * baseY / 8.0)),
                     QPoint(qRound((x + w) * bx / 4.0) - 1, qRound((y + h) * baseY / 8.0) - 1));
    };
    // Filled while the dialog is up and checked after RunModal has returned, so nothing below
    // touches a widget.
    QSize client;
    QString caption;
    std::vector<QRect> rects;
    std::vector<QString> kinds;
    QString buttonText;
    bool plainButton = false;
    bool anyTabStopButButton = false;
    RunModal(dlg, [&] {
        QWidget* w = fw::qt::WidgetOf(dlg);
        client = w->size();
        caption = w->windowTitle();
        // Direct children only, so that widgets nested inside a control do not count. The checks
        // below pair them with the template's controls by index, which needs the children to be in
        // the template's order.
        const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* c : children) {
            rects.push_back(c->geometry());
            kinds.push_back(QString::fromLatin1(c->metaObject()->className()));
            // StrongFocus takes the focus by Tab as well as by click, so a radio button left with
            // that policy would set the flag.
            if (c->focusPolicy() == Qt::StrongFocus && !qobject_cast<QPushButton*>(c))
                anyTabStopButButton = true;
        }
        auto* button = qobject_cast<QPushButton*>(fw::qt::WidgetOf(*dlg.GetDlgItem(res::main_dlg::kProperties)));
        buttonText = button->text();
        // Both are asked because an auto-default button becomes the default one as soon as it has
        // the focus, even when isDefault() was false before.
        plainButton = !button->isDefault() && !button->autoDefault();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(caption, QStringLiteral("Tarvik - SSTV Filter"));
    // The size without the window frame. With bx = 6 and a font height of 13, 138 by 56 units give
    // 207 by 91 pixels.
    EXPECT_EQ(client, px(0, 0, 138, 56).size());
    ASSERT_EQ(rects.size(), t.controls.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const res::ControlTemplate& c = t.controls[i];
        EXPECT_EQ(rects[i], px(c.x, c.y, c.cx, c.cy)) << "control " << i << " (" << c.id << ")";
    }
    // An exact class name here; the other kinds are matched by a part of the name, so a derived
    // class or a namespace prefix passes too.
    EXPECT_EQ(kinds[0], "QFrame");
    for (std::size_t i : {1, 2, 3})
        EXPECT_TRUE(kinds[i].contains("RadioButton")) << kinds[i].toStdString();
    EXPECT_TRUE(kinds[4].contains("StaticText")) << kinds[4].toStdString();
    EXPECT_TRUE(kinds[5].contains("StaticText")) << kinds[5].toStdString();
    EXPECT_TRUE(kinds[6].contains("PushButton"));
    EXPECT_TRUE(kinds[7].contains("StaticText")) << kinds[7].toStdString();
    EXPECT_TRUE(kinds[8].contains("StaticText")) << kinds[8].toStdString();
    EXPECT_EQ(buttonText, QStringLiteral("&Properties"));
    EXPECT_TRUE(plainButton);
    EXPECT_FALSE(anyTabStopButButton) << "only the push button has a tab stop";
}

// Pins the frame data of the five templates without building a window, so a change to any caption,
// size, control count or style word has to be repeated in this table.
TEST_F(ResourcesTest, EveryTemplateOfTheProgramIsThere)
{
    struct {
        int id;
        const char* caption;
        int cx, cy;
        std::size_t controls;
        std::uint32_t style;
    } const expected[] = {
        // Pop-up, visible, caption, system menu, minimise box, modal frame, font given.
        {102, "Tarvik - SSTV Filter", 138, 56, 9, 0x90CA00C0},
        {129, "Bandwidth", 154, 87, 18, 0x48C00040},
        {130, "Serial Port", 304, 103, 12, 0x48C00040},
        {131, "About", 166, 93, 3, 0x48C00040},
        {133, "Options", 114, 99, 10, 0x48C00040},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const res::DialogTemplate* t = res::FindDialogTemplate(e.id);
        // Ends the whole test, not just this round, because the lines after it read through t.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->caption, e.caption);
        EXPECT_EQ(t->cx, e.cx);
        EXPECT_EQ(t->cy, e.cy);
        EXPECT_EQ(t->controls.size(), e.controls);
        EXPECT_EQ(t->fontName, "MS Sans Serif");
        EXPECT_EQ(t->fontPoints, 8);
        EXPECT_EQ(t->style, e.style);
    }
    // The exact style words the page templates were laid out with.
    const res::DialogTemplate& serial = *res::FindDialogTemplate(130);
    EXPECT_EQ(serial.controls[0].style, 0x50020002u);
    EXPECT_EQ(serial.controls[1].style, 0x50210003u);
    EXPECT_EQ(res::FindDialogTemplate(129)->controls[4].style, 0x500000b6u);
    // An id that no template has gives a null pointer, not a default template.
    EXPECT_EQ(res::FindDialogTemplate(4242), nullptr);
}

TEST_F(ResourcesTest, SerialPortListsAndTabOrder)
{
    CDialog dlg(res::IDD_COMSETUP_PAGE);
    std::vector<QStringList> lists;
    std::vector<int> visited;
    QString portLabel;
    RunModal(dlg, [&] {
        // The Alt key further down works as a shortcut, and Qt fires shortcuts only in the active
        // window.
        Activate(fw::qt::WidgetOf(dlg));
        // Combo boxes only, in tab order, which fixes the index of each list below: lists[2]
        // belongs to 1022, lists[3] to 1020 and lists[4] to 1019.
        const int order[] = {1017, 1018, 1022, 1020, 1019};
        for (int id : order) {
            auto* combo = qobject_cast<QComboBox*>(fw::qt::WidgetOf(*dlg.GetDlgItem(id)));
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            lists.push_back(items);
        }
        // The device field (1021) comes right after the port list.
        const int tabOrder[] = {1017, 1021, 1018, 1022, 1020, 1019};
        // The focus is noted before each Tab, so the first entry is the control that had it when
        // the dialog opened. A focus on a control outside tabOrder adds nothing, and the missing
        // entry then fails the comparison of visited.
        for (std::size_t i = 0; i < std::size(tabOrder); ++i) {
            QWidget* focus = fw::qt::WidgetOf(dlg)->focusWidget();
            for (int id : tabOrder)
                if (fw::qt::WidgetOf(*dlg.GetDlgItem(id)) == focus)
                    visited.push_back(id);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // The sixth Tab has already moved on from 1019. The label's access key must bring the
        // focus to 1020, the parity list, which becomes the seventh entry.
        QTest::keyClick(fw::qt::WidgetOf(dlg)->focusWidget(), Qt::Key_A, Qt::AltModifier);  // "P&arity:"
        for (int id : order)
            if (fw::qt::WidgetOf(*dlg.GetDlgItem(id)) == fw::qt::WidgetOf(dlg)->focusWidget())
                visited.push_back(id);
        dlg.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(lists.size(), 5u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(lists[0], (QStringList{"COM1:", "COM2:", "COM3:", "COM4:"}));
    EXPECT_EQ(lists[1], (QStringList{"300", "600", "1200", "2400", "4800", "9600"}));
    EXPECT_EQ(lists[2], (QStringList{"7", "8"}));
    EXPECT_EQ(lists[3], (QStringList{"None", "Even", "Odd", "Mark", "Space"}));
    EXPECT_EQ(lists[4], (QStringList{"Xon/Xoff", "Hardware", "None"}));
    EXPECT_EQ(visited, (std::vector<int>{1017, 1021, 1018, 1022, 1020, 1019, 1020}));
}

// Tells the labels apart by content: one with a pixmap is the icon, one whose text starts with
// "Tarvik" is the version line. If either is not found, its variable stays at the invalid size or
// empty text and the check after the dialog fails.
TEST_F(ResourcesTest, AboutPageIconTakesItsOwnSize)
{
    CDialog dlg(res::IDD_ABOUT_PAGE);
    QSize iconSize;
    QString version;
    RunModal(dlg, [&] {
        for (auto* label : fw::qt::WidgetOf(dlg)->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull())
                iconSize = label->size();
            else if (label->text().startsWith("Tarvik"))
                version = label->text();
        }
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(iconSize, QSize(32, 32));
    EXPECT_EQ(version, QStringLiteral("Tarvik Version 1.0"));
}

TEST_F(ResourcesTest, StringTableAndVersionRecord)
{
    // The texts come back with their places unfilled, as 61714 shows with %1 and %2.
    const std::pair<unsigned, const char*> strings[] = {
        {32, "Cannot open the communications port!"},
        {33, "Cannot build the com-port parameters"},
        {34, "Cannot set the current com-port settings"},
        {35, "Cannot get current com-port state"},
        {61712, "Please enter an integer."},
        {61714, "Please enter an integer between %1 and %2."},
        {61719, "Please enter a positive integer."},
    };
    for (const auto& [id, text] : strings)
        EXPECT_EQ(res::LoadResourceString(id), text) << id;
    // An unknown id gives an empty string, so a caller cannot tell it from an entry without text.
    EXPECT_TRUE(res::LoadResourceString(39).empty());

    const res::VersionInfo& v = res::GetVersionInfo();
    EXPECT_EQ(v.fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(v.productVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(v.language, 0x0409);
    EXPECT_EQ(v.codePage, 1200);
    // The same four parts as in the numeric fields, but as text with commas. Both forms are
    // checked, so a new version number has to be changed in both.
    EXPECT_EQ(res::FindVersionString("FileVersion"), "1, 0, 0, 1");
    EXPECT_EQ(res::FindVersionString("ProductVersion"), "1, 0, 0, 1");
    EXPECT_EQ(res::FindVersionString("InternalName"), "Tarvik");
    EXPECT_EQ(res::FindVersionString("OriginalFilename"), "Tarvik.EXE");
    EXPECT_EQ(res::FindVersionString("ProductName"), "Tarvik Application");
    EXPECT_EQ(res::FindVersionString("FileDescription"), "Tarvik MFC Application");
    EXPECT_EQ(res::FindVersionString("CompanyName"), "");
    EXPECT_EQ(res::FindVersionString("LegalTrademarks"), "");
}

// The picture: black ground, yellow letters in the upper part, grey rules, green dashes and
// red-and-green dashes below, in at most 16 colours.
TEST_F(ResourcesTest, IconImagesAtBothSizes)
{
    const HICON icon = m_app.LoadIcon(res::IDI_TARVIK);
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        // Asks for a picture of exactly this size first, since QIcon would scale the larger one
        // down to 16 and hide that the small one is missing.
        ASSERT_FALSE(res::IconXpm(res::IDI_TARVIK, size).empty());
        const QImage image = fw::qt::IconOf(icon).pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
        // The loops below read every pixel up to size in both directions, so a smaller image must
        // stop the test here.
        ASSERT_EQ(image.size(), QSize(size, size));
        std::set<QRgb> colours;
        int yellowTop = 0;
        int yellowBottom = 0;
        std::set<int> greyRows;
        bool red = false;
        bool green = false;
        for (int y = 0; y < size; ++y) {
            int grey = 0;
            for (int x = 0; x < size; ++x) {
                // RGB32 pixels carry 0xFF in the top byte; masking it off lets them be compared
                // with plain 0xRRGGBB values.
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                colours.insert(p);
                (y < size / 3 ? yellowTop : yellowBottom) += p == 0xFFFF00;
                // Counted per row, as a rule is told from stray grey pixels by its length: more
                // than half the width, so at least 17 pixels at size 32 and 9 at size 16.
                grey += p == 0x808080;
                red = red || (p == 0xFF0000 && y > size / 2);
                green = green || (p == 0x00FF00 && y > size / 3);
            }
            if (grey > size / 2)
                greyRows.insert(y);
        }
        EXPECT_LE(colours.size(), 16u);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0u) << "black ground";
        // The upper part is the rows above size / 3, 0 to 9 at size 32 and 0 to 4 at size 16. It
        // needs more than size yellow pixels, at least 33 or 17, and the rows below must have
        // none.
        EXPECT_GT(yellowTop, size) << "the word in yellow above";
        EXPECT_EQ(yellowBottom, 0);
        EXPECT_EQ(greyRows.size(), 3u) << "three grey rules";
        EXPECT_TRUE(red && green);
    }
    // A size that was not drawn and an id that belongs to a dialog template both give an empty
    // result.
    EXPECT_TRUE(res::IconXpm(res::IDI_TARVIK, 48).empty());
    EXPECT_TRUE(res::IconXpm(129, 32).empty());
}

}  // namespace
}  // namespace tarvik::test

// What a screen reader hears for every control of the program's windows: the names the
// framework gives controls built from the templates, read through Qt's accessibility
// interface.

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <QLineEdit>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "tests/framework/framework_fixture.h"
#include "tests/framework/sheet_pages.h"
#include "gui/framework/control_names.h"
#include "gui/framework/resource_text.h"
#include "translations/qt/translations.h"
#include "gui/framework/qt/static_text.h"
#include "gui/framework/qt/updown_widget.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

std::string Text(QWidget* w, QAccessible::Text t)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(t).toStdString() : "<no interface>";
}

std::string Name(QWidget* w)
{
    return Text(w, QAccessible::Name);
}

// The dialog's controls in template order.
QList<QWidget*> Controls(CDialog& dlg)
{
    return fw::qt::WidgetOf(dlg)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

struct TemplateNames {
    int id;
    std::vector<std::string> names;  // one per control, template order
};

void PrintTo(const TemplateNames& t, std::ostream* os)
{
    *os << "template " << t.id;
}

class AccessibleNamesTest : public FrameworkTest, public ::testing::WithParamInterface<TemplateNames> {};

TEST_P(AccessibleNamesTest, EveryControlIsNamed)
{
    CDialog dlg(static_cast<UINT>(GetParam().id));
    std::vector<std::string> names;
    RunModal(dlg, [&] {
        for (QWidget* c : Controls(dlg))
            names.push_back(Name(c));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(names, GetParam().names);
}

// The main window's radio buttons are named by the captions set at run time (below).
INSTANTIATE_TEST_SUITE_P(
    Templates, AccessibleNamesTest,
    ::testing::Values(
        TemplateNames{res::IDD_MAIN_DLG, {"", "", "", "", "Pass Band:", "", "Properties", "Link:", ""}},
        TemplateNames{res::IDD_FILTER_PAGE,
                      {"Switch Label", "Switch Label, row 1", "Low Freq.", "Low Freq., row 1", "Low Freq., row 1",
                       "High Freq", "High Freq, row 1", "High Freq, row 1", "Switch Label, row 2",
                       "Low Freq., row 2", "Low Freq., row 2", "High Freq, row 2", "High Freq, row 2",
                       "Switch Label, row 3", "Low Freq., row 3", "Low Freq., row 3", "High Freq, row 3",
                       "High Freq, row 3"}},
        TemplateNames{res::IDD_COMSETUP_PAGE,
                      {"Port:", "Port", "Device:", "Device", "Baud Rate:", "Baud Rate", "Data Bits:", "Data Bits",
                       "Parity:", "Parity", "Handshake:", "Handshake"}},
        TemplateNames{res::IDD_OPTIONS_PAGE,
                      {"Options", "Topmost Window", "Remember last position", "On Exit Restore", "Mark (low)",
                       "Mark (low)", "Mark (low)", "Space (high)", "Space (high)", "Space (high)"}},
        TemplateNames{res::IDD_ABOUT_PAGE, {"Tarvik", "Tarvik Version 1.0", "SSTV Filter Control for KAM"}}),
    [](const ::testing::TestParamInfo<TemplateNames>& param) { return "Template" + std::to_string(param.param.id); });

using RunTimeNamesTest = FrameworkTest;

TEST_F(RunTimeNamesTest, CaptionsAndTextsSetLaterAreWhatIsHeard)
{
    namespace md = res::main_dlg;
    CDialog dlg(res::IDD_MAIN_DLG);
    std::vector<std::string> radios;
    std::string passBand;
    RunModal(dlg, [&] {
        dlg.SetDlgItemText(md::kFilter[0], "&Wide");
        dlg.SetDlgItemText(md::kFilter[1], "R&&D");
        dlg.SetDlgItemText(md::kFilter[2], "N&arrow && more");
        for (int id : md::kFilter)
            radios.push_back(Name(fw::qt::WidgetOf(*dlg.GetDlgItem(id))));
        dlg.SetDlgItemText(md::kPassBand, "1100 - 2300");
        passBand = Name(fw::qt::WidgetOf(*dlg.GetDlgItem(md::kPassBand)));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(radios, (std::vector<std::string>{"Wide", "R&D", "Narrow & more"}));
    EXPECT_EQ(passBand, "1100 - 2300");
}

// A caption labels the control after it, unless that is a static the program fills in: a
// screen reader reads "Pass Band: 1100 - 2300", and the push button under its own name.
TEST_F(RunTimeNamesTest, CaptionsLabelTheControlAfterThemButAFilledInStaticLabelsNothing)
{
    namespace md = res::main_dlg;
    CDialog dlg(res::IDD_MAIN_DLG);
    std::vector<std::pair<std::string, std::string>> labelled;  // control, its labels
    RunModal(dlg, [&] {
        dlg.SetDlgItemText(md::kPassBand, "1100 - 2300");
        for (QWidget* c : Controls(dlg)) {
            std::string labels;
            for (const auto& [label, relation] :
                 QAccessible::queryAccessibleInterface(c)->relations(QAccessible::Label))
                labels += label->text(QAccessible::Name).toStdString();
            if (!labels.empty())
                labelled.emplace_back(Name(c), labels);
        }
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(labelled, (std::vector<std::pair<std::string, std::string>>{{"1100 - 2300", "Pass Band:"}, {"", "Link:"}}));
}

// A radio button offers its access key with its action, as a plain button does.
TEST_F(RunTimeNamesTest, RadioButtonsOfferTheirAccessKeys)
{
    namespace md = res::main_dlg;
    CDialog dlg(res::IDD_MAIN_DLG);
    std::vector<QStringList> keys;
    RunModal(dlg, [&] {
        dlg.SetDlgItemText(md::kFilter[0], "&Wide");
        dlg.SetDlgItemText(md::kFilter[1], "Sync");
        for (int id : {md::kFilter[0], md::kFilter[1]}) {
            QAccessibleActionInterface* action =
                QAccessible::queryAccessibleInterface(fw::qt::WidgetOf(*dlg.GetDlgItem(id)))->actionInterface();
            keys.push_back(action->keyBindingsForAction(action->actionNames().value(0)));
        }
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(keys, (std::vector<QStringList>{{"Alt+W"}, {}}));
}

// What a reader learns of one object: its role, name, value and whether it is checked.
struct Heard {
    QAccessible::Role role;
    std::string name;
    std::string value;
    bool checked = false;
    friend bool operator==(const Heard&, const Heard&) = default;
};

void PrintTo(const Heard& h, std::ostream* os)
{
    *os << "{role " << h.role << ", \"" << h.name << "\", value \"" << h.value << "\"" << (h.checked ? ", checked" : "")
        << "}";
}

Heard HeardOf(QObject* o)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    if (!a)
        return {QAccessible::NoRole, "<no interface>", ""};
    return {a->role(), a->text(QAccessible::Name).toStdString(), a->text(QAccessible::Value).toStdString(),
            a->state().checked != 0};
}

using RolesTest = FrameworkTest;

// The main window as the program fills it: true radio buttons with one of them on, the
// pass band read as its text.
TEST_F(RolesTest, MainWindowRadioButtonsAndPassBand)
{
    namespace md = res::main_dlg;
    CDialog dlg(res::IDD_MAIN_DLG);
    std::vector<Heard> heard;
    RunModal(dlg, [&] {
        const char* captions[] = {"&Wide", "&Sync", "&Narrow"};
        for (int i = 0; i < 3; ++i)
            dlg.SetDlgItemText(md::kFilter[i], captions[i]);
        qobject_cast<QAbstractButton*>(fw::qt::WidgetOf(*dlg.GetDlgItem(md::kFilter[1])))->click();
        dlg.SetDlgItemText(md::kPassBand, "1100 - 2300");
        for (QWidget* c : Controls(dlg))
            heard.push_back(HeardOf(c));
        dlg.EndDialog(IDCANCEL);
    });
    using R = QAccessible::Role;
    const std::vector<Heard> expected{
        {R::Border, "", ""},
        {R::RadioButton, "Wide", ""},
        {R::RadioButton, "Sync", "", true},
        {R::RadioButton, "Narrow", ""},
        {R::StaticText, "Pass Band:", ""},
        {R::StaticText, "1100 - 2300", ""},
        {R::Button, "Properties", ""},
        {R::StaticText, "Link:", ""},
        {R::StaticText, "", ""},
    };
    EXPECT_EQ(heard, expected);
}

// Every up-down control of the pages: its arrows are buttons named after the field they
// step and what they do to it, also where the up arrow counts down (as on the pages, whose
// up arrows move toward 50), and neither the arrows nor the control around them take the
// focus.
TEST_F(RolesTest, UpDownArrowsAreNamedAfterTheirField)
{
    struct Arrows {
        int page;
        int id;
        std::string field;
        bool upCountsDown;
    };
    namespace fp = res::filter_page;
    const Arrows cases[] = {
        {res::IDD_FILTER_PAGE, fp::kSpinLow[0], "Low Freq., row 1", false},
        {res::IDD_FILTER_PAGE, fp::kSpinHigh[2], "High Freq, row 3", false},
        {res::IDD_OPTIONS_PAGE, res::options_page::kSpinMark, "Mark (low)", false},
        {res::IDD_FILTER_PAGE, fp::kSpinLow[1], "Low Freq., row 2", true},
    };
    for (const Arrows& c : cases) {
        CDialog dlg(static_cast<UINT>(c.page));
        std::vector<Heard> heard;
        bool focusable = true;
        RunModal(dlg, [&] {
            auto* updown = qobject_cast<fw::UpDownWidget*>(fw::qt::WidgetOf(*dlg.GetDlgItem(c.id)));
            ASSERT_NE(updown, nullptr);
            if (c.upCountsDown)
                dlg.SendDlgItemMessage(c.id, UDM_SETRANGE, 0, MAKELONG(50, 4000));
            heard = {HeardOf(updown->UpButton()), HeardOf(updown->DownButton())};
            focusable = QAccessible::queryAccessibleInterface(updown)->state().focusable ||
                        QAccessible::queryAccessibleInterface(updown->UpButton())->state().focusable;
            dlg.EndDialog(IDCANCEL);
        });
        const std::string up = c.upCountsDown ? "Decrease " : "Increase ";
        const std::string down = c.upCountsDown ? "Increase " : "Decrease ";
        EXPECT_EQ(heard, (std::vector<Heard>{{QAccessible::Button, up + c.field, ""},
                                             {QAccessible::Button, down + c.field, ""}}))
            << c.id;
        EXPECT_FALSE(focusable) << c.id;
    }
}

// An edit field's text is one attribute run, so a screen reader reading it run by run gets
// all of it; a field an up-down control steps is a spin box whose value is its number and
// whose range is the control's, and a step leaves the number selected with the caret at its
// start, where the focus left it, so that no caret move is told. A field without one stays
// plain text.
TEST_F(RolesTest, EditFieldsAreReadWholeAndSteppedOnesAreSpinBoxes)
{
    namespace fp = res::filter_page;
    CDialog dlg(static_cast<UINT>(res::IDD_FILTER_PAGE));
    RunModal(dlg, [&] {
        QWidget* caption = fw::qt::WidgetOf(*dlg.GetDlgItem(fp::kCaption[0]));
        auto* low = qobject_cast<QLineEdit*>(fw::qt::WidgetOf(*dlg.GetDlgItem(fp::kLowFreq[0])));
        auto* updown = qobject_cast<fw::UpDownWidget*>(fw::qt::WidgetOf(*dlg.GetDlgItem(fp::kSpinLow[0])));
        ASSERT_TRUE(caption && low && updown);
        dlg.SendDlgItemMessage(fp::kSpinLow[0], UDM_SETRANGE, 0, MAKELONG(4000, 50));
        dlg.SetDlgItemText(fp::kLowFreq[0], "3000");
        QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(caption);
        QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(low);
        EXPECT_EQ(plain->role(), QAccessible::EditableText);
        EXPECT_EQ(plain->valueInterface(), nullptr);
        ASSERT_EQ(spin->role(), QAccessible::SpinBox);
        ASSERT_NE(spin->valueInterface(), nullptr);
        ASSERT_NE(spin->textInterface(), nullptr);
        EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 3000);
        EXPECT_EQ(spin->valueInterface()->minimumValue().toInt(), 50);
        EXPECT_EQ(spin->valueInterface()->maximumValue().toInt(), 4000);
        for (int offset : {0, 3}) {
            int start = -1;
            int end = -1;
            spin->textInterface()->attributes(offset, &start, &end);
            EXPECT_EQ(spin->textInterface()->text(start, end).toStdString(), "3000") << offset;
        }
        Activate(fw::qt::WidgetOf(dlg));
        low->setFocus(Qt::TabFocusReason);
        QTest::keyClick(low, Qt::Key_Up);
        EXPECT_EQ(low->text().toStdString(), "3001");
        EXPECT_EQ(low->selectedText().toStdString(), "3001");
        EXPECT_EQ(spin->textInterface()->cursorPosition(), 0);
        EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 3001);
        dlg.EndDialog(IDCANCEL);
    });
}

// A group box's words are looked up as a group's: in German the Options page's group reads
// otherwise than the tab of the same English words, and a group without a translation of
// its own takes the plain one.
TEST_F(RolesTest, AGroupBoxReadsAsAGroupNotAsTheTabOfTheSameWords)
{
    QTranslator german;  // leaves the application with the test
    ASSERT_TRUE(i18n::LoadTranslation(german, QLocale(QLocale::German)));
    QApplication::installTranslator(&german);
    CDialog dlg(static_cast<UINT>(res::IDD_OPTIONS_PAGE));
    QStringList groups;
    RunModal(dlg, [&] {
        for (const QGroupBox* group : fw::qt::WidgetOf(dlg)->findChildren<QGroupBox*>())
            groups << group->title();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(groups, (QStringList{"Fenster", "Beim Beenden wiederherstellen"}));
    EXPECT_EQ(fw::DialogText("Options"), "Optionen");
    QApplication::removeTranslator(&german);
}

// The sheet's tabs are named by the sheet's caption, and the strip is a page-tab list with
// one page tab per page, titled as the page. (Qt names the strip itself after the tab in
// front.)
TEST_F(RolesTest, SheetTabsArePageTabsWithThePageTitles)
{
    CBandTestPage band;
    CListTestPage list;
    COptionsTestPage options;
    CAboutTestPage about;
    CPropertySheet sheet("Settings");
    for (CPropertyPage* p : std::initializer_list<CPropertyPage*>{&band, &list, &options, &about})
        sheet.AddPage(p);
    Heard strip{};
    std::vector<Heard> tabs;
    std::vector<Heard> areas;
    RunModal(sheet, [&] {
        QTabBar* bar = fw::qt::WidgetOf(sheet)->findChild<QTabBar*>();
        // Each page lies in a pane named after it, which a screen reader names on the way in.
        auto* pages = qobject_cast<QTabWidget*>(bar->parent());
        for (int i = 0; i < pages->count(); ++i)
            areas.push_back(HeardOf(pages->widget(i)));
        strip = HeardOf(bar->parent());
        strip.role = QAccessible::queryAccessibleInterface(bar)->role();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
        for (int i = 0; i < a->childCount(); ++i)
            if (a->child(i)->role() == QAccessible::PageTab)
                tabs.push_back({a->child(i)->role(), a->child(i)->text(QAccessible::Name).toStdString(), ""});
        sheet.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(strip, (Heard{QAccessible::PageTabList, "Settings", ""}));
    using R = QAccessible::Role;
    EXPECT_EQ(tabs, (std::vector<Heard>{{R::PageTab, "Bandwidth", ""},
                                        {R::PageTab, "Serial Port", ""},
                                        {R::PageTab, "Options", ""},
                                        {R::PageTab, "About", ""}}));
    EXPECT_EQ(areas, (std::vector<Heard>{{R::Pane, "Bandwidth", ""},
                                         {R::Pane, "Serial Port", ""},
                                         {R::Pane, "Options", ""},
                                         {R::Pane, "About", ""}}));
}

// A static's new text reaches a screen reader as a new name, once; a status line also
// shows itself anew when asked to announce itself, and a plain static does not.
class AnnouncementTest : public FrameworkTest {
protected:
    // The event, and the role and name of what it is about.
    struct Heard {
        QAccessible::Event event;
        QAccessible::Role role;
        std::string name;
        bool operator==(const Heard&) const = default;
        friend void PrintTo(const Heard& h, std::ostream* os)
        {
            *os << "event " << h.event << " role " << h.role << " \"" << h.name << '"';
        }
    };
    static inline std::vector<Heard>* s_events = nullptr;
    static void Record(QAccessibleEvent* e)
    {
        if (!s_events || !e->object())
            return;
        QAccessibleInterface* iface = e->accessibleInterface();
        // Of the notification, what a screen reader reads: its showing.
        if (!iface || (!e->object()->inherits("QLabel") &&
                       (iface->role() != QAccessible::Notification || e->type() != QAccessible::ObjectShow)))
            return;
        s_events->push_back({e->type(), iface->role(), iface->text(QAccessible::Name).toStdString()});
    }
    AnnouncementTest()
    {
        QAccessible::setActive(true);
        QAccessible::installUpdateHandler(&Record);
    }
    ~AnnouncementTest() override
    {
        QAccessible::installUpdateHandler(nullptr);
        s_events = nullptr;
    }
};

// A static's new text is told as a name change; a status line is the window's status bar,
// and of two announcements in quick succession only the later is read, once, after the
// wait, by a notification inside it.
TEST_F(AnnouncementTest, TextChangesOfStaticsAreToldAndAStatusLineReadsTheLastAnnouncementOnce)
{
    // Events flow only where the platform has an accessibility bridge: the accessibility
    // walk (tests/a11y) runs this test again on X with the bus up.
    // On X the bridge comes up once it has reached the accessibility bus.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        (void)QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    if (!QAccessible::isActive())
        GTEST_SKIP() << "no accessibility bridge on this platform";
    using E = QAccessible::Event;
    using R = QAccessible::Role;
    CTestDlg dlg;
    std::vector<Heard> events;
    R lineRole = R::NoRole;
    RunModal(dlg, [&] {
        Activate(fw::qt::WidgetOf(dlg));
        auto* note = qobject_cast<fw::StaticText*>(fw::qt::WidgetOf(*dlg.GetDlgItem(kNote)));
        s_events = &events;
        for (const char* text : {"first", "first", "second"})
            dlg.SetDlgItemText(kNote, text);
        note->Announce(QStringLiteral("not a status line"));
        note->SetStatusLine(true);
        lineRole = QAccessible::queryAccessibleInterface(note)->role();
        note->Announce(QStringLiteral("early"));
        note->Announce(QStringLiteral("late"));
        QTest::qWait(fw::StaticText::kAnnounceDelayMs * 2);
        note->Announce(QStringLiteral("again"));
        QTest::qWait(fw::StaticText::kAnnounceDelayMs * 2);
        s_events = nullptr;
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(lineRole, R::StatusBar);
    EXPECT_EQ(events, (std::vector<Heard>{{E::NameChanged, R::StaticText, "first"},
                                          {E::NameChanged, R::StaticText, "second"},
                                          {E::ObjectShow, R::Notification, "late"},
                                          {E::ObjectShow, R::Notification, "again"}}));
}

TEST(StripAccessKeysTest, MarkersGoDoubledAmpersandsStay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Wide", "Wide"}, {"P&arity:", "Parity:"}, {"R&&D", "R&D"}, {"&&&x", "&x"}, {"end&", "end"}, {"", ""},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(fw::StripAccessKeys(caption), shown) << caption;
}

}  // namespace
}  // namespace tarvik::test

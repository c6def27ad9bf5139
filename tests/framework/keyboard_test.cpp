// Dialogs without a mouse: the arrow keys within a radio group; the settings sheet's
// Ctrl+Tab and Ctrl+Shift+Tab from any control, where the focus lands after a tab change,
// and the Tab order of each page.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "tests/framework/framework_fixture.h"
#include "tests/framework/sheet_pages.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

// The test dialog with a handler for every radio button that notes whether its button was
// already checked when the handler ran.
class CRadioDlg : public CTestDlg {
public:
    std::vector<std::pair<int, bool>> m_handled;  // id, checked when handled
    void Note(int nID)
    {
        m_handled.emplace_back(nID, qobject_cast<QAbstractButton*>(fw::qt::WidgetOf(*GetDlgItem(nID)))->isChecked());
    }
    void OnAlphaNote() { Note(kAlpha); }
    void OnBetaNote() { Note(kBeta); }
    void OnGammaNote() { Note(kGamma); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRadioDlg, CTestDlg)
    ON_BN_CLICKED(kAlpha, &CRadioDlg::OnAlphaNote)
    ON_BN_CLICKED(kBeta, &CRadioDlg::OnBetaNote)
    ON_BN_CLICKED(kGamma, &CRadioDlg::OnGammaNote)
END_MESSAGE_MAP()

using RadioKeyboardTest = FrameworkTest;

QWidget* FocusOf(CDialog& dlg)
{
    return fw::qt::WidgetOf(dlg)->focusWidget();
}

int FocusId(CDialog& dlg)
{
    for (const res::ControlTemplate& c : dlg.GetTemplate()->controls)
        if (c.id != res::kNoId && fw::qt::WidgetOf(*dlg.GetDlgItem(c.id)) == FocusOf(dlg))
            return c.id;
    return res::kNoId;
}

// An arrow moves the focus to the next or previous button of the group, wrapping at its
// ends and passing over a disabled one, and clicks it: it is checked before its handler.
TEST_F(RadioKeyboardTest, ArrowsMoveWithinTheGroupWrapAndClick)
{
    struct Case {
        Qt::Key accessKey;  // reaches the start button
        Qt::Key arrow;
        int disabled;  // a button of the group disabled first, or kNoId
        int lands;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::Key_Right, res::kNoId, kBeta},  {Qt::Key_A, Qt::Key_Down, res::kNoId, kBeta},
        {Qt::Key_B, Qt::Key_Left, res::kNoId, kAlpha},  {Qt::Key_B, Qt::Key_Up, res::kNoId, kAlpha},
        {Qt::Key_A, Qt::Key_Left, res::kNoId, kGamma},  {Qt::Key_G, Qt::Key_Right, res::kNoId, kAlpha},
        {Qt::Key_A, Qt::Key_Right, kBeta, kGamma},      {Qt::Key_G, Qt::Key_Left, kBeta, kAlpha},
    };
    for (const Case& c : cases) {
        CRadioDlg dlg;
        int focus = res::kNoId;
        std::vector<bool> checked;
        RunModal(dlg, [&] {
            Activate(fw::qt::WidgetOf(dlg));
            if (c.disabled != res::kNoId)
                fw::qt::WidgetOf(*dlg.GetDlgItem(c.disabled))->setEnabled(false);
            QTest::keyClick(FocusOf(dlg), c.accessKey, Qt::AltModifier);
            QTest::keyClick(FocusOf(dlg), c.arrow);
            focus = FocusId(dlg);
            for (int id : {kAlpha, kBeta, kGamma})
                checked.push_back(qobject_cast<QAbstractButton*>(fw::qt::WidgetOf(*dlg.GetDlgItem(id)))->isChecked());
            dlg.EndDialog(IDCANCEL);
        });
        const std::string what = "Alt+" + QKeySequence(c.accessKey).toString().toStdString() + " then " +
                                 QKeySequence(c.arrow).toString().toStdString();
        EXPECT_EQ(focus, c.lands) << what;
        EXPECT_EQ(checked, (std::vector<bool>{c.lands == kAlpha, c.lands == kBeta, c.lands == kGamma})) << what;
        ASSERT_EQ(dlg.m_handled.size(), 2u) << what;
        EXPECT_EQ(dlg.m_handled[1], std::make_pair(c.lands, true)) << what;
    }
}

// Alt with a letter that is no access key types nothing, picks no item of a list and moves
// nothing; an access key still acts from the edit.
TEST_F(RadioKeyboardTest, AltWithALetterThatIsNoAccessKeyDoesNothing)
{
    CRadioDlg dlg;
    QString typed;
    int focusAfterStray = res::kNoId;
    int focusAfterKey = res::kNoId;
    int listItem = -2;
    RunModal(dlg, [&] {
        Activate(fw::qt::WidgetOf(dlg));
        QWidget* name = fw::qt::WidgetOf(*dlg.GetDlgItem(kName));
        name->setFocus();
        QTest::keyClicks(name, "ab");
        for (Qt::Key stray : {Qt::Key_W, Qt::Key_Z, Qt::Key_5})
            QTest::keyClick(FocusOf(dlg), stray, Qt::AltModifier);
        typed = qobject_cast<QLineEdit*>(name)->text();
        focusAfterStray = FocusId(dlg);
        auto* list = qobject_cast<QComboBox*>(fw::qt::WidgetOf(*dlg.GetDlgItem(kList)));
        list->setFocus();
        list->setCurrentIndex(0);
        QTest::keyClick(list, Qt::Key_T, Qt::AltModifier);
        listItem = list->currentIndex();
        name->setFocus();
        QTest::keyClick(FocusOf(dlg), Qt::Key_B, Qt::AltModifier);
        focusAfterKey = FocusId(dlg);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(typed.toStdString(), "ab");
    EXPECT_EQ(focusAfterStray, kName);
    EXPECT_EQ(listItem, 0);
    EXPECT_EQ(focusAfterKey, kBeta);
    EXPECT_TRUE(dlg.m_clicks.empty());
}

// A click on the button that is already on runs its handler again.
TEST_F(RadioKeyboardTest, EveryClickRunsTheHandlerOnAnAlreadyCheckedButton)
{
    CRadioDlg dlg;
    RunModal(dlg, [&] {
        Activate(fw::qt::WidgetOf(dlg));
        QTest::keyClick(FocusOf(dlg), Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(FocusOf(dlg), Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(FocusOf(dlg), Qt::Key_Space);
        QTest::mouseClick(fw::qt::WidgetOf(*dlg.GetDlgItem(kBeta)), Qt::LeftButton);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.m_handled, (std::vector<std::pair<int, bool>>(4, {kBeta, true})));
}

// The radio buttons have no tab stop: Tab and Shift+Tab leave the group for the tab stops
// around it and never come back into it.
TEST_F(RadioKeyboardTest, TabTakesOnlyTabStops)
{
    CRadioDlg dlg;
    int afterTab = res::kNoId;
    int afterBacktab = res::kNoId;
    std::vector<int> cycle;
    RunModal(dlg, [&] {
        Activate(fw::qt::WidgetOf(dlg));
        QTest::keyClick(FocusOf(dlg), Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(FocusOf(dlg), Qt::Key_Tab);
        afterTab = FocusId(dlg);
        QTest::keyClick(FocusOf(dlg), Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(FocusOf(dlg), Qt::Key_Backtab, Qt::ShiftModifier);
        afterBacktab = FocusId(dlg);
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(FocusOf(dlg), Qt::Key_Tab);
            cycle.push_back(FocusId(dlg));
        }
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(afterTab, kList);
    EXPECT_EQ(afterBacktab, kCheck);
    EXPECT_EQ(cycle, (std::vector<int>{kList, kGo, kName, kCount, kSize, kCheck}));
    EXPECT_EQ(dlg.m_handled, (std::vector<std::pair<int, bool>>(2, {kBeta, true}))) << "Tab clicks nothing";
}

class SheetKeyboardTest : public FrameworkTest {
protected:
    SheetKeyboardTest()
    {
        // Built as the program builds its sheet: OK and Cancel only.
        for (CPropertyPage* p : m_pages) {
            p->m_psp.dwFlags &= ~PSP_HASHELP;
            m_sheet.AddPage(p);
        }
        m_sheet.m_psh.dwFlags = (m_sheet.m_psh.dwFlags & ~PSH_HASHELP) | PSH_NOAPPLYNOW;
    }
    // The page's tab-stop controls, in template order.
    static std::vector<QWidget*> TabStops(CPropertyPage& page)
    {
        std::vector<QWidget*> stops;
        for (const res::ControlTemplate& c : page.GetTemplate()->controls)
            if (c.style & res::style::kTabStop)
                stops.push_back(fw::qt::WidgetOf(*page.GetDlgItem(c.id)));
        return stops;
    }
    // What holds the focus, by name, for readable failures.
    std::string Focus() const
    {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return "nothing";
        if (f == Tabs()->tabBar())
            return "tabs";
        if (auto* b = qobject_cast<QPushButton*>(f); b && b->window() == fw::qt::WidgetOf(m_sheet) && b->parent() == b->window())
            return b->text().toStdString();
        for (std::size_t p = 0; p < m_pages.size(); ++p)
            for (const res::ControlTemplate& c : m_pages[p]->GetTemplate()->controls)
                if (c.id != res::kNoId && m_pages[p]->IsCreated() && fw::qt::WidgetOf(*m_pages[p]->GetDlgItem(c.id)) == f)
                    return "page " + std::to_string(p) + " control " + std::to_string(c.id);
        return std::string("other ") + f->metaObject()->className();
    }
    static void Press(int key, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
    }
    QTabWidget* Tabs() const { return fw::qt::WidgetOf(m_sheet)->findChild<QTabWidget*>(); }
    // Opens every page once, so that each has its window.
    void VisitAll()
    {
        for (int p = 1; p <= static_cast<int>(m_pages.size()); ++p)
            m_sheet.SetActivePage(p % static_cast<int>(m_pages.size()));
    }

    CBandTestPage m_band;
    CListTestPage m_list;
    COptionsTestPage m_options;
    CAboutTestPage m_about;
    std::vector<CPropertyPage*> m_pages{&m_band, &m_list, &m_options, &m_about};
    CPropertySheet m_sheet{"Settings"};
};

// A drop-down list used to keep Ctrl+Tab for itself, so the sheet stuck on its page.
TEST_F(SheetKeyboardTest, CtrlTabAndCtrlShiftTabChangePagesFromEveryControl)
{
    struct Step {
        int from;
        std::string control;
        int forward;
        int backward;
        int backtab;
    };
    std::vector<Step> steps;
    RunModal(m_sheet, [&] {
        Activate(fw::qt::WidgetOf(m_sheet));
        VisitAll();
        const int count = static_cast<int>(m_pages.size());
        for (int p = 0; p < count; ++p) {
            for (QWidget* control : TabStops(*m_pages[static_cast<std::size_t>(p)])) {
                m_sheet.SetActivePage(p);
                control->setFocus();
                Step s{p, Focus(), 0, 0, 0};
                Press(Qt::Key_Tab, Qt::ControlModifier);
                s.forward = m_sheet.GetActiveIndex();
                m_sheet.SetActivePage(p);
                control->setFocus();
                Press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
                s.backward = m_sheet.GetActiveIndex();
                m_sheet.SetActivePage(p);
                control->setFocus();
                // What X delivers for Ctrl+Shift+Tab.
                Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                s.backtab = m_sheet.GetActiveIndex();
                steps.push_back(s);
            }
        }
        m_sheet.SendCommand(IDCANCEL);
    });
    ASSERT_EQ(steps.size(), 9u + 6u + 4u) << "every tab stop of the pages was tried";
    for (const Step& s : steps) {
        EXPECT_EQ(s.forward, (s.from + 1) % 4) << s.control;
        EXPECT_EQ(s.backward, (s.from + 3) % 4) << s.control;
        EXPECT_EQ(s.backtab, (s.from + 3) % 4) << s.control;
    }
}

TEST_F(SheetKeyboardTest, ANewPageTakesTheFocusOnItsFirstControlUnlessTheTabsHaveIt)
{
    std::vector<std::string> focus;
    RunModal(m_sheet, [&] {
        Activate(fw::qt::WidgetOf(m_sheet));
        focus.push_back(Focus());
        for (int i = 0; i < 4; ++i) {
            Press(Qt::Key_Tab, Qt::ControlModifier);
            focus.push_back(Focus());
        }
        // Back on a page left with the focus on a later control: the first control again.
        m_sheet.SetActivePage(1);
        m_list.GetDlgItem(res::comsetup_page::kHandshake)->SetFocus();
        Press(Qt::Key_Tab, Qt::ControlModifier);
        Press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        focus.push_back(Focus());
        // Stepping through the tabs with the arrow keys keeps the focus on the tabs.
        Tabs()->tabBar()->setFocus();
        Press(Qt::Key_Right, Qt::NoModifier);
        focus.push_back(Focus() + " on page " + std::to_string(m_sheet.GetActiveIndex()));
        m_sheet.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(focus, (std::vector<std::string>{"page 0 control 1009", "page 1 control 1017", "page 2 control 1022",
                                               "other PageArea", "page 0 control 1009", "page 1 control 1017",
                                               "tabs on page 2"}));
}

TEST_F(SheetKeyboardTest, TabFollowsEachPageTemplateThenTheButtonsThenTheTabs)
{
    std::vector<std::vector<std::string>> visited(m_pages.size());
    std::vector<std::vector<std::string>> expected(m_pages.size());
    RunModal(m_sheet, [&] {
        Activate(fw::qt::WidgetOf(m_sheet));
        VisitAll();
        for (std::size_t p = 0; p < m_pages.size(); ++p) {
            m_sheet.SetActivePage(static_cast<int>(p));
            for (QWidget* w : TabStops(*m_pages[p])) {
                w->setFocus();
                expected[p].push_back(Focus());
            }
            expected[p].insert(expected[p].end(), {"OK", "Cancel", "tabs"});
            Tabs()->tabBar()->setFocus();
            for (std::size_t i = 0; i < expected[p].size(); ++i) {
                Press(Qt::Key_Tab, Qt::NoModifier);
                visited[p].push_back(Focus());
            }
        }
        m_sheet.SendCommand(IDCANCEL);
    });
    for (std::size_t p = 0; p < m_pages.size(); ++p)
        EXPECT_EQ(visited[p], expected[p]) << "page " << p;
    EXPECT_EQ(expected[0].size(), 9u + 3u) << "the up-down controls take no tab stop";
}

}  // namespace
}  // namespace tarvik::test

// The property sheet on the program's page templates: tabs, lazy pages, validation on
// leaving a page, buttons by flags, the blocked owner.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "tests/framework/framework_fixture.h"
#include "tests/framework/sheet_pages.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

namespace op = res::options_page;
namespace fp = res::filter_page;

// Adds four pages in a fixed order, and the tab numbers in the tests rest on it: 0 band, 1 list, 2
// options, 3 about. Helpers that go through the sheet's widget belong inside the function given to
// RunModal, since the widget exists only during the run.
class SheetTest : public FrameworkTest {
protected:
    SheetTest()
    {
        for (CPropertyPage* p : std::initializer_list<CPropertyPage*>{&m_band, &m_list, &m_options, &m_about})
            m_sheet.AddPage(p);
    }
    QTabWidget* Tabs() const { return fw::qt::WidgetOf(m_sheet)->findChild<QTabWidget*>(); }
    // Clicks the middle of the tab as a user would, instead of calling SetActivePage. The change
    // can be refused, so a caller must check the active index afterwards.
    void ClickTab(int index) const
    {
        QTabBar* bar = Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Looks at the sheet's direct children only, so a push button inside a page is not counted. A
    // disabled button stays in the list, with a mark after its text.
    QStringList VisibleButtons() const
    {
        QStringList texts;
        for (auto* b : fw::qt::WidgetOf(m_sheet)->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (b->isVisibleTo(fw::qt::WidgetOf(m_sheet)))
                texts << b->text() + (b->isEnabled() ? "" : " (disabled)");
        return texts;
    }
    static QLineEdit* Edit(CDialog& page, int id) { return qobject_cast<QLineEdit*>(fw::qt::WidgetOf(*page.GetDlgItem(id))); }
    // Asks the window for its focus widget, which Qt remembers even while the window is not the
    // active one.
    static bool HasFocus(CDialog& page, int id)
    {
        return fw::qt::WidgetOf(page)->window()->focusWidget() == fw::qt::WidgetOf(*page.GetDlgItem(id));
    }

    CBandTestPage m_band;
    CListTestPage m_list;
    COptionsTestPage m_options;
    CAboutTestPage m_about;
    // Declared after the pages, so it is destroyed before them and its page pointers stay valid
    // for its whole life.
    CPropertySheet m_sheet{"Settings"};
};

TEST_F(SheetTest, PagesComeWhenFirstShownAndShowTheirMembersAgain)
{
    QStringList tabs;
    bool othersWaited = false;
    QString lowShownAgain;
    QStringList shownLists;
    const INT_PTR result = RunModal(m_sheet, [&] {
        EXPECT_EQ(fw::qt::WidgetOf(m_sheet)->windowTitle(), QStringLiteral("Settings"));
        for (int i = 0; i < Tabs()->count(); ++i)
            tabs << Tabs()->tabText(i);
        // Taken before any tab is clicked: starting the run creates page 0 alone.
        othersWaited = m_band.IsCreated() && !m_list.IsCreated() && !m_options.IsCreated() && !m_about.IsCreated();
        ClickTab(1);
        for (int id : {1017, 1018, 1022, 1020, 1019})
            shownLists << qobject_cast<QComboBox*>(fw::qt::WidgetOf(*m_list.GetDlgItem(id)))->currentText();
        ClickTab(2);
        // Changed while page 0 is hidden but still has its window. Returning to it must copy the
        // member into the edit again without a second initialisation, hence "222" together with an
        // init count of 1.
        m_band.m_nLowFreq[0] = 222;
        ClickTab(0);
        lowShownAgain = Edit(m_band, fp::kLowFreq[0])->text();
        m_sheet.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(tabs, (QStringList{"Bandwidth", "Serial Port", "Options", "About"}));
    EXPECT_TRUE(othersWaited);
    EXPECT_EQ(shownLists, (QStringList{"COM1:", "9600", "8", "None", "Hardware"}));
    EXPECT_EQ(lowShownAgain, QStringLiteral("222"));
    EXPECT_EQ(m_band.m_nInits, 1);
    EXPECT_EQ(m_options.m_nInits, 1);
    EXPECT_FALSE(m_band.IsCreated() || m_list.IsCreated() || m_options.IsCreated()) << "windows gone after the run";
}

// Each refused attempt adds one message box and leaves page 2 active. The space value is checked
// before the mark value, so the bad mark comes to light only once the space is corrected.
TEST_F(SheetTest, LeavingAPageWithABadValueIsRefusedWhicheverWay)
{
    std::vector<int> activeAfter;
    std::vector<bool> focusOnFailing;
    QString selectedSpace;
    const INT_PTR result = RunModal(m_sheet, [&] {
        ClickTab(2);
        QWidget* window = fw::qt::WidgetOf(m_sheet);
        Activate(window);
        // Both edits are wrong from the start: 4001 is one above the upper limit, and "abc" is no
        // number at all.
        Edit(m_options, op::kRestoreSpace)->setText("4001");
        Edit(m_options, op::kRestoreMark)->setText("abc");
        fw::qt::WidgetOf(*m_options.GetDlgItem(op::kTopmost))->setProperty("checked", true);
        ClickTab(0);  // by the tab
        activeAfter.push_back(m_sheet.GetActiveIndex());
        focusOnFailing.push_back(HasFocus(m_options, op::kRestoreSpace));
        selectedSpace = Edit(m_options, op::kRestoreSpace)->selectedText();
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);  // by Ctrl+Tab
        activeAfter.push_back(m_sheet.GetActiveIndex());
        // With 1700 the first check passes, so the next attempt fails on the mark instead and the
        // focus moves there.
        Edit(m_options, op::kRestoreSpace)->setText("1700");
        QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        activeAfter.push_back(m_sheet.GetActiveIndex());
        focusOnFailing.push_back(HasFocus(m_options, op::kRestoreMark));
        // The blanks around the number are accepted, and the value is read as 1500.
        Edit(m_options, op::kRestoreMark)->setText(" 1500 ");
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        activeAfter.push_back(m_sheet.GetActiveIndex());
        // OK is given on page 3. The values of page 2 were already stored when that page was left.
        m_sheet.SendCommand(IDOK);
    });
    // Three refusals stay on 2, then Ctrl+Tab moves on to 3.
    EXPECT_EQ(activeAfter, (std::vector<int>{2, 2, 2, 3}));
    EXPECT_EQ(focusOnFailing, (std::vector<bool>{true, true}));
    EXPECT_EQ(selectedSpace, QStringLiteral("4001"));
    ASSERT_EQ(m_boxes.Boxes().size(), 3u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, "Please enter an integer between 50 and 4000.");
    EXPECT_EQ(m_boxes.Boxes()[1].nIDPrompt, 61714u);
    EXPECT_EQ(m_boxes.Boxes()[2].text, "Please enter an integer.");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_options.m_bTopmost, 1) << "the check boxes were read before the failure";
    EXPECT_EQ(m_options.m_nRestoreSpace, 1700);
    EXPECT_EQ(m_options.m_nRestoreMark, 1500);
}

// Two rows are wrong at once, and each OK reports only the first one still wrong: 49 in row 0,
// then 0 in row 2. The third OK closes the sheet.
TEST_F(SheetTest, OkValidatesThePageInFrontAndReportsRowsInOrder)
{
    m_list.m_nBaudRate = 7;  // a page never shown keeps what it holds
    std::vector<bool> focus;
    std::vector<bool> open;
    const INT_PTR result = RunModal(m_sheet, [&] {
        Edit(m_band, fp::kLowFreq[0])->setText("49");
        Edit(m_band, fp::kLowFreq[2])->setText("0");
        Edit(m_band, fp::kHighFreq[1])->setText("5000");
        m_sheet.SendCommand(IDOK);
        open.push_back(fw::qt::WidgetOf(m_sheet)->isVisible());
        focus.push_back(HasFocus(m_band, fp::kLowFreq[0]));
        Edit(m_band, fp::kLowFreq[0])->setText("50");
        // Return in an edit must act as OK does, including the check that keeps the sheet open.
        QTest::keyClick(fw::qt::WidgetOf(m_sheet)->focusWidget(), Qt::Key_Return);
        open.push_back(fw::qt::WidgetOf(m_sheet)->isVisible());
        focus.push_back(HasFocus(m_band, fp::kLowFreq[2]));
        // 4000, like 50 above, is a limit itself and must pass.
        Edit(m_band, fp::kLowFreq[2])->setText("4000");
        m_sheet.SendCommand(IDOK);
    });
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    EXPECT_EQ(focus, (std::vector<bool>{true, true}));
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_band.m_nLowFreq[0], 50u);
    EXPECT_EQ(m_band.m_nLowFreq[2], 4000u);
    EXPECT_EQ(m_band.m_nHighFreq[1], 5000u) << "the high edge has no range";
    EXPECT_EQ(m_list.m_nBaudRate, 7);
}

TEST_F(SheetTest, EscAndCloseCancel)
{
    // Each way of closing gets a fresh page and sheet, so the second pass cannot inherit the edit
    // made in the first.
    for (bool byEsc : {true, false}) {
        CBandTestPage page;
        CPropertySheet sheet("Settings");
        sheet.AddPage(&page);
        const INT_PTR result = RunModal(sheet, [&] {
            Edit(page, fp::kLowFreq[0])->setText("1");  // Cancel takes nothing and checks nothing
            if (byEsc)
                QTest::keyClick(fw::qt::WidgetOf(sheet)->focusWidget(), Qt::Key_Escape);
            else
                fw::qt::WidgetOf(sheet)->close();
        });
        EXPECT_EQ(result, IDCANCEL);
        // The typed "1" never reached the member, which still holds its starting value.
        EXPECT_EQ(page.m_nLowFreq[0], 100u);
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Runs the same sheet twice, so the second run must build its buttons from the changed flags.
TEST_F(SheetTest, ButtonsFollowTheHeaderAndPageFlags)
{
    EXPECT_EQ(m_sheet.m_psh.dwFlags, PSH_PROPSHEETPAGE | PSH_HASHELP) << "the application handles Help";
    EXPECT_EQ(m_options.m_psp.dwFlags & PSP_HASHELP, PSP_HASHELP);
    QStringList byDefault;
    RunModal(m_sheet, [&] {
        byDefault = VisibleButtons();
        m_sheet.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(byDefault, (QStringList{"OK", "Cancel", "&Apply (disabled)", "Help"}));

    // The pages carry a help flag of their own, apart from the one in the sheet's header, so both
    // are cleared.
    for (CPropertyPage* p : std::initializer_list<CPropertyPage*>{&m_band, &m_list, &m_options, &m_about})
        p->m_psp.dwFlags &= ~PSP_HASHELP;
    m_sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // What remains is PSH_PROPSHEETPAGE, 0x08, with PSH_NOAPPLYNOW, 0x80, added.
    EXPECT_EQ(m_sheet.m_psh.dwFlags, 0x88u);
    QStringList cleared;
    RunModal(m_sheet, [&] {
        cleared = VisibleButtons();
        m_sheet.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(cleared, (QStringList{"OK", "Cancel"}));
}

TEST_F(SheetTest, PagesMayGoBeforeTheSheet)
{
    CPropertySheet sheet("Settings");
    {
        // The inner block ends the page's life while the sheet still exists, the reverse of the
        // fixture's order.
        CAboutTestPage page;
        sheet.AddPage(&page);
        EXPECT_EQ(RunModal(sheet, [&] { sheet.SendCommand(IDOK); }), IDOK);
    }
    // Leaving the test destroys the sheet after its page; nothing may touch the page then
    // (the sanitizer build checks).
}

TEST_F(SheetTest, WithoutAHelpHandlerNoHelpFlags)
{
    // Built before the page and the sheet, so that it is the current application when they set
    // their flags. Its message map has no entry for Help, unlike that of CTestApp.
    CWinApp plain("tarvik-plain");
    CAboutTestPage page;
    CPropertySheet sheet("Settings");
    EXPECT_EQ(page.m_psp.dwFlags, PSP_DEFAULT);
    EXPECT_EQ(sheet.m_psh.dwFlags, PSH_PROPSHEETPAGE);
}

// Nests two modal runs, the main dialog outside and the sheet inside, and makes the same click
// during the inner run and after it. The second click proves that the position is right, so the
// first can only have failed because the window was blocked.
TEST_F(SheetTest, TheMainWindowOwnsTheSheetAndIsBlocked)
{
    CTestDlg main;
    m_app.m_pMainWnd = &main;
    bool ownedByMain = false;
    bool sheetIsModal = false;
    std::vector<int> clicksWhileSheetRan;
    // Through the main window's native window, as the desktop delivers a click.
    const auto clickGo = [&main] {
        QWidget* go = fw::qt::WidgetOf(*main.GetDlgItem(kGo));
        // The click goes to the native window so that Qt applies its modal blocking. The position
        // must therefore be mapped from the button to the window.
        QTest::mouseClick(fw::qt::WidgetOf(main)->windowHandle(), Qt::LeftButton, {},
                          go->mapTo(fw::qt::WidgetOf(main), go->rect().center()));
    };
    RunModal(main, [&] {
        RunModal(m_sheet, [&] {
            ownedByMain = fw::qt::WidgetOf(m_sheet)->parentWidget() == fw::qt::WidgetOf(main);
            sheetIsModal = QApplication::activeModalWidget() == fw::qt::WidgetOf(m_sheet);
            clickGo();
            // Copied while the sheet is still up, because the later click adds to the same record.
            clicksWhileSheetRan = main.m_clicks;
            m_sheet.SendCommand(IDCANCEL);
        });
        clickGo();
        main.EndDialog(IDCANCEL);
    });
    // The application object outlives this local dialog, so the pointer must not be left behind.
    m_app.m_pMainWnd = nullptr;
    EXPECT_TRUE(ownedByMain);
    EXPECT_TRUE(sheetIsModal);
    EXPECT_TRUE(clicksWhileSheetRan.empty()) << "a click on the blocked main window does nothing";
    EXPECT_EQ(main.m_clicks, std::vector<int>{kGo}) << "once the sheet is gone the same click works";
}

}  // namespace
}  // namespace tarvik::test

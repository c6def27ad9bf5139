/*
 * Drives the real application from inside its own modal loops: a script is queued on a zero-delay
 * timer, then the call that blocks is made, and the event loop it runs calls the script back.
 * RunProgram does this for the main window, and RunSettings does it again from within that script
 * for the settings sheet, so two modal runs are nested. SheetView finds page controls by pairing
 * child widgets with dialog template entries. A message box hook held for the fixture's life
 * records each request and answers IDOK.
 */
#include "tests/gui/program_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "res/dialog_template.h"
#include "gui/framework/qt/updown_widget.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {

namespace {

// The page templates in tab order.
constexpr int kPageTemplates[] = {res::IDD_FILTER_PAGE, res::IDD_COMSETUP_PAGE, res::IDD_OPTIONS_PAGE,
                                  res::IDD_ABOUT_PAGE};

// Controls are made in template order as the direct child widgets of their window.
QWidget* TemplateControl(QWidget* window, int nTemplate, int nID)
{
    const res::DialogTemplate* t = res::FindDialogTemplate(nTemplate);
    if (!window || !t)
        return nullptr;
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Entry i of the template is matched with child i, so for the third entry's id the third child
    // is returned. The shorter list ends the search.
    for (qsizetype i = 0; i < static_cast<qsizetype>(t->controls.size()) && i < children.size(); ++i)
        if (t->controls[static_cast<size_t>(i)].id == nID)
            return children[i];
    return nullptr;
}

}  // namespace

void CheckUpDownSteps(QLineEdit* edit, fw::UpDownWidget* updown, const char* what)
{
    struct Step {
        const char* start;
        bool up;
        const char* after;
    };
    // Up lowers the value (1000 to 999) and down raises it (1000 to 1001), while 50 and 4000 stay
    // put at their ends.
    constexpr Step kSteps[] = {{"1000", true, "999"}, {"1000", false, "1001"}, {"50", true, "50"}, {"4000", false, "4000"}};
    ASSERT_NE(updown, nullptr) << what;
    ASSERT_EQ(updown->Buddy(), edit) << what;
    for (const Step& s : kSteps) {
        edit->setText(s.start);
        QTest::keyClick(edit, s.up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(edit->text(), s.after) << what << " key from " << s.start;
        // The key press has already moved the text, so without this reset the arrow would step
        // from 999 instead of 1000.
        edit->setText(s.start);
        QTest::mouseClick(s.up ? updown->UpButton() : updown->DownButton(), Qt::LeftButton);
        EXPECT_EQ(edit->text(), s.after) << what << " arrow from " << s.start;
    }
}

SheetView::SheetView(QWidget* window)
    : m_window(window), m_tabs(window ? window->findChild<QTabWidget*>() : nullptr)
{
}

QWidget* SheetView::Control(int nPage, int nID) const
{
    if (!m_tabs || nPage < 0 || nPage >= m_tabs->count())
        return nullptr;
    QWidget* container = m_tabs->widget(nPage);
    // The tab's own widget is only a container; the page is its direct child. When there is none,
    // TemplateControl turns the null into nullptr.
    QWidget* page = container->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return TemplateControl(page, kPageTemplates[nPage], nID);
}

void SheetView::ClickTab(int nPage)
{
    QTabBar* bar = m_tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(nPage).center());
}

QPushButton* SheetView::Button(const char* text) const
{
    // Buttons inside the tab pages are passed over, so a page's button with the same text is not
    // mistaken for the sheet's own.
    for (QPushButton* b : m_window->findChildren<QPushButton*>())
        if (b->isVisibleTo(m_window) && b->text() == QLatin1String(text) && !m_tabs->isAncestorOf(b))
            return b;
    return nullptr;
}

void SheetView::ClickOk()
{
    QTest::mouseClick(Button("OK"), Qt::LeftButton);
}

void SheetView::ClickCancel()
{
    QTest::mouseClick(Button("Cancel"), Qt::LeftButton);
}

// Members are initialised in declaration order, so m_config must stay declared ahead of m_link.
UiFixture::UiFixture() : m_link(m_config.PathOf("kam"))
{
    m_previousHook = AfxSetMessageBoxHook([this](const CMessageBoxRequest& request) {
        m_boxes.push_back(request);
        if (m_onBox)
            m_onBox(request);
        return IDOK;
    });
}

UiFixture::~UiFixture()
{
    // The installed hook captures this, so it must not outlive the fixture.
    AfxSetMessageBoxHook(std::move(m_previousHook));
}

void UiFixture::SetUp()
{
    ASSERT_TRUE(m_kam.Start(m_link)) << m_kam.LastErrno();
    ASSERT_TRUE(m_app.WriteProfileString("Devices", "COM1", m_link));
    m_mappedProfile = ProfileText();
}

BOOL UiFixture::RunProgram(const std::function<void(CDialog& main)>& script)
{
    // Queued before InitInstance because that call blocks until the window closes. The script is
    // captured by reference, so the timer has to fire before this function returns.
    QTimer::singleShot(0, [this, &script] {
        auto* main = dynamic_cast<CDialog*>(m_app.m_pMainWnd);
        ASSERT_NE(main, nullptr);
        script(*main);
        // A script that stopped early must not leave the test waiting on the window.
        if (fw::qt::WidgetOf(*main) && fw::qt::WidgetOf(*main)->isVisible()) {
            ADD_FAILURE() << "the main window was left open";
            main->EndDialog(IDCANCEL);
        }
    });
    return m_app.InitInstance();
}

bool UiFixture::RunSettings(CDialog& main, const std::function<void(SheetView&)>& script)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        // With no modal window, or still the main one, the click opened nothing and shown stays
        // false.
        if (!window || window == fw::qt::WidgetOf(main))
            return;
        shown = true;
        SheetView sheet(window);
        script(sheet);
        if (window->isVisible()) {
            ADD_FAILURE() << "the settings sheet was left open";
            sheet.ClickCancel();
        }
    });
    // The click returns only after the sheet's modal run ends, by which time the queued lambda has
    // set shown.
    QTest::mouseClick(static_cast<QPushButton*>(Control(main, res::main_dlg::kProperties)), Qt::LeftButton);
    return shown;
}

void UiFixture::RunInSheet(const std::function<void(SheetView&)>& script)
{
    RunProgram([&](CDialog& main) {
        // EXPECT rather than ASSERT, so the main window is closed even when no sheet came up.
        EXPECT_TRUE(RunSettings(main, script));
        main.SendCommand(IDCANCEL);
    });
}

QWidget* UiFixture::Control(CDialog& dlg, int nID) const
{
    CWnd* item = dlg.GetDlgItem(nID);
    return item ? fw::qt::WidgetOf(*item) : nullptr;
}

std::vector<std::string> UiFixture::KamLines(size_t count) const
{
    // A timeout is recorded but the lines are returned anyway. There may be more than count, so
    // comparing the whole vector also catches extra lines.
    EXPECT_TRUE(m_kam.WaitForLines(count)) << "the KAM received " << m_kam.Lines().size() << " lines";
    return m_kam.Lines();
}

std::vector<unsigned> UiFixture::ShownIds() const
{
    std::vector<unsigned> ids;
    for (const CMessageBoxRequest& box : m_boxes)
        ids.push_back(box.nIDPrompt);
    return ids;
}

}  // namespace tarvik::test

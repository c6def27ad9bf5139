// The window services of a dialog: centring, placement, topmost, icons, first focus.

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "tests/framework/framework_fixture.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

using WindowServicesTest = FrameworkTest;

// These tests open dialogs through RunModal and look at the window from inside the callback, while
// it is on screen. They drive it through the dialog's own calls, such as SetWindowPos and SetIcon,
// then compare the results with the state of the Qt widget behind it. Values read in a callback
// are mostly kept in locals and checked once the run has returned. The callbacks end the run
// themselves, by EndDialog or DestroyWindow, and the last test expects a run that fails to start.
QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST_F(WindowServicesTest, UnplacedDialogOpensCentredInTheWorkArea)
{
    struct {
        const char* how;
        const res::DialogTemplate* tmpl;
        std::optional<QPoint> moveTo;  // SetWindowPos during OnInitDialog
        bool centred;
    } const cases[] = {
        {"template at 0, 0", &kTestDialog, std::nullopt, true},
        {"moved to 0, 0 (not moved at all)", &kTestDialog, QPoint(0, 0), true},
        {"moved during initialisation", &kTestDialog, QPoint(10, 20), false},
        {"template elsewhere", &kPlacedDialog, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CTestDlg dlg(*c.tmpl);
        if (c.moveTo)
            dlg.m_onInit = [&](CTestDlg& d) {
                d.SetWindowPos(nullptr, c.moveTo->x(), c.moveTo->y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            };
        CRect rect;
        RunModal(dlg, [&] {
            dlg.GetWindowRect(&rect);
            dlg.EndDialog(IDCANCEL);
        });
        const QRect work = WorkArea();
        // Tested before moveTo, because the move to 0, 0 has a moveTo and still expects a centred
        // dialog.
        if (c.centred) {
            // QRect::right() is the last column inside, while CRect's right is one past it, hence
            // the + 1. With a work area of 0 to 1919 and a dialog 401 wide, 1519 columns are left
            // over, which split into 759 and 760; the tolerance of 1 allows for that.
            EXPECT_NEAR(rect.left - work.left(), work.right() + 1 - rect.right, 1) << "horizontally centred";
            EXPECT_NEAR(rect.top - work.top(), work.bottom() + 1 - rect.bottom, 1) << "vertically centred";
        } else if (c.moveTo) {
            EXPECT_EQ(QPoint(rect.left, rect.top), *c.moveTo);
        } else {
            // The template's x and y are in dialog units, which depend on its font, so they are
            // converted before being compared with pixels.
            const fw::DialogUnits units = fw::UnitsOf(*c.tmpl);
            EXPECT_EQ(QPoint(rect.left, rect.top), QPoint(units.ToPixelsX(c.tmpl->x), units.ToPixelsY(c.tmpl->y)));
        }
    }
}

TEST_F(WindowServicesTest, TopmostChangesKeepTheModalRunAndThePlace)
{
    CTestDlg dlg;
    dlg.m_onInit = [](CTestDlg& d) { d.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); };
    // Each flag starts as the opposite of what is expected, so a callback that never ran would
    // fail the test.
    bool topmostAtStart = false;
    bool visibleAfterOff = false;
    bool topmostAfterOff = true;
    bool topmostAgain = false;
    CRect before;
    CRect after;
    const INT_PTR result = RunModal(dlg, [&] {
        QWidget* w = fw::qt::WidgetOf(dlg);
        topmostAtStart = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dlg.GetWindowRect(&before);
        dlg.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        topmostAfterOff = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // Qt hides a widget when its window flags are changed, so the dialog must have been shown
        // again by now.
        visibleAfterOff = w->isVisible();
        dlg.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // The widget and its native window each hold flags; both are checked, as the widget's
        // alone would not show that the change reached the window.
        topmostAgain = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                       w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        dlg.GetWindowRect(&after);
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(topmostAtStart);
    EXPECT_FALSE(topmostAfterOff);
    EXPECT_TRUE(visibleAfterOff) << "changing the band must not close the dialog";
    EXPECT_TRUE(topmostAgain);
    EXPECT_EQ(before, after);
    EXPECT_EQ(result, IDOK) << "the modal run went on to its own end";
}

TEST_F(WindowServicesTest, MoveReadBackIconsAndMinimised)
{
    CTestDlg dlg;
    CRect moved;
    CRect start;
    QList<QSize> iconSizes;
    BOOL iconicBefore = TRUE;
    BOOL iconicAfter = FALSE;
    RunModal(dlg, [&] {
        dlg.GetWindowRect(&start);
        // SWP_NOSIZE makes the zero width and height ignored, so the size must still equal that in
        // start.
        dlg.SetWindowPos(nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlg.GetWindowRect(&moved);
        const HICON icon = AfxGetApp()->LoadIcon(res::IDI_TARVIK);
        dlg.SetIcon(icon, ICON_BIG);
        dlg.SetIcon(icon, ICON_SMALL);
        iconSizes = fw::qt::WidgetOf(dlg)->windowIcon().availableSizes();
        iconicBefore = dlg.IsIconic();
        // Minimised last, after the rectangles have been read from the normal window.
        fw::qt::WidgetOf(dlg)->showMinimized();
        iconicAfter = dlg.IsIconic();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(moved.left, 100);
    EXPECT_EQ(moved.top, 50);
    EXPECT_EQ(moved.Width(), start.Width());
    EXPECT_EQ(moved.Height(), start.Height());
    EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
    EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
    EXPECT_FALSE(iconicBefore);
    EXPECT_TRUE(iconicAfter);
}

TEST_F(WindowServicesTest, FocusStartsOnTheFirstTabStopAndTabFollowsTheTemplate)
{
    CTestDlg dlg;
    std::vector<int> visited;
    RunModal(dlg, [&] {
        Activate(fw::qt::WidgetOf(dlg));
        const int ids[] = {kName, kCount, kSize, kCheck, kList, kGo};
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            QWidget* focus = fw::qt::WidgetOf(dlg)->focusWidget();
            // A focused widget outside ids adds nothing, so a stray stop leaves visited short and
            // fails the comparison.
            for (int id : ids)
                if (fw::qt::WidgetOf(*dlg.GetDlgItem(id)) == focus)
                    visited.push_back(id);
            // Sent after recording, so the first entry is the focus the dialog opened with; where
            // the sixth Tab lands is not checked.
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(visited, (std::vector<int>{kName, kCount, kSize, kCheck, kList, kGo}))
        << "radio buttons without a tab stop are skipped";
}

TEST_F(WindowServicesTest, DestroyWindowInsideTheRunEndsItOnce)
{
    CTestDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] { dlg.DestroyWindow(); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_nDestroyCalls, 1);
    // The window is gone although dlg itself is still in scope.
    EXPECT_EQ(fw::qt::WidgetOf(dlg), nullptr);
}

TEST_F(WindowServicesTest, MissingTemplateFailsTheRun)
{
    // DoModal is called directly, since no window opens for a callback to act on.
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
}

}  // namespace
}  // namespace tarvik::test

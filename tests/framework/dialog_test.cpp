// A dialog from a template behaves as a dialog manager's would: endings, Enter and access
// keys, clicks through the message map, focus, centring and the window services.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "tests/framework/framework_fixture.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

using DialogTest = FrameworkTest;

// Drives modal dialogs with simulated keys, clicks and closing, then checks the result of the run,
// the members, the clicks noted in m_clicks and, in one test, the painted pixels. The actions run
// in the body given to RunModal, while the window exists; the widgets are gone afterwards, so
// their state is copied into locals first. A derived dialog with its own message map shows that
// handlers of both classes are reached.
template <class W>
W* Ctl(CDialog& dlg, int id)
{
    return qobject_cast<W*>(fw::qt::WidgetOf(*dlg.GetDlgItem(id)));
}

QWidget* Focus(CDialog& dlg)
{
    // Gives the child that last took the focus within the dialog, even if the window is not
    // active. Tests send keys there, as a user's typing would arrive.
    return fw::qt::WidgetOf(dlg)->focusWidget();
}

TEST_F(DialogTest, EndingsGiveTheirCommands)
{
    // Except for the radio button row, the keys go to whichever control has the focus when the
    // dialog opens. That row uses the keypad's Enter, so both Enter keys are covered.
    struct {
        const char* how;
        std::function<void(CTestDlg&)> act;
        INT_PTR result;
        bool exchanged;  // OK reads the controls back; Cancel does not
    } const cases[] = {
        {"Esc", [](CTestDlg& d) { QTest::keyClick(Focus(d), Qt::Key_Escape); }, IDCANCEL, false},
        {"close box", [](CTestDlg& d) { fw::qt::WidgetOf(d)->close(); }, IDCANCEL, false},
        {"Enter in an edit", [](CTestDlg& d) { QTest::keyClick(Focus(d), Qt::Key_Return); }, IDOK, true},
        {"Enter on a radio button",
         [](CTestDlg& d) {
             Ctl<QRadioButton>(d, kBeta)->setFocus();
             QTest::keyClick(Focus(d), Qt::Key_Enter, Qt::KeypadModifier);
         },
         IDOK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CTestDlg dlg;
        const INT_PTR result = RunModal(dlg, [&] {
            // Typed in every case, so m_strName tells whether the ending read the controls:
            // "typed" after OK, still empty after a cancel.
            Ctl<QLineEdit>(dlg, kName)->setText("typed");
            c.act(dlg);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dlg.m_strName, c.exchanged ? "typed" : "");
        EXPECT_EQ(dlg.m_nDestroyCalls, 1);
        EXPECT_FALSE(dlg.m_bDestroyedWhileVisible) << "the window is hidden before it is destroyed";
        // The dialog object outlives its window, so after the run it has no widget to hand out.
        EXPECT_EQ(fw::qt::WidgetOf(dlg), nullptr);
    }
}

TEST_F(DialogTest, EnterOnAFocusedPushButtonClicksIt)
{
    CTestDlg dlg;
    bool stillOpen = false;
    const INT_PTR result = RunModal(dlg, [&] {
        auto* go = Ctl<QPushButton>(dlg, kGo);
        // With Qt's own default button handling off, the Return below is not turned into a click
        // by QDialog.
        EXPECT_FALSE(go->autoDefault() || go->isDefault());
        go->setFocus();
        QTest::keyClick(go, Qt::Key_Return);
        // Taken before EndDialog, since an Enter that acted as OK would already have closed the
        // window.
        stillOpen = fw::qt::WidgetOf(dlg)->isVisible();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dlg.m_clicks, std::vector<int>{kGo});
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, FailedValidationKeepsTheDialogOpen)
{
    CTestDlg dlg;
    dlg.m_bCheckCount = true;
    dlg.m_nCount = 100;
    bool openAfterBadEnter = false;
    const INT_PTR result = RunModal(dlg, [&] {
        // 10 is below the lower bound of 50, so Return brings up message 61714 and the dialog
        // stays. 60 is within the range, so the second OK ends the run and reaches the member.
        Ctl<QLineEdit>(dlg, kCount)->setText("10");
        QTest::keyClick(Focus(dlg), Qt::Key_Return);
        openAfterBadEnter = fw::qt::WidgetOf(dlg)->isVisible();
        Ctl<QLineEdit>(dlg, kCount)->setText("60");
        dlg.SendCommand(IDOK);
    });
    EXPECT_TRUE(openAfterBadEnter);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].nIDPrompt, 61714u);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nCount, 60);
}

TEST_F(DialogTest, ClicksReachTheMessageMapEveryTime)
{
    CTestDlg dlg;
    bool alphaChecked = false;
    bool betaTookOver = false;
    RunModal(dlg, [&] {
        auto* alpha = Ctl<QRadioButton>(dlg, kAlpha);
        QTest::mouseClick(alpha, Qt::LeftButton);
        alphaChecked = alpha->isChecked();
        QTest::mouseClick(alpha, Qt::LeftButton);  // already checked: still a click
        QTest::mouseClick(Ctl<QRadioButton>(dlg, kGamma), Qt::LeftButton);  // not in the map
        QTest::mouseClick(Ctl<QRadioButton>(dlg, kBeta), Qt::LeftButton);
        // Gamma was checked just before beta, so this covers both the first button and the one
        // replaced last. Gamma's click changes the group but is absent from m_clicks because
        // CTestDlg has no entry for it.
        betaTookOver = !alpha->isChecked() && !Ctl<QRadioButton>(dlg, kGamma)->isChecked();
        QTest::mouseClick(Ctl<QCheckBox>(dlg, kCheck), Qt::LeftButton);
        QTest::mouseClick(Ctl<QPushButton>(dlg, kGo), Qt::LeftButton);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(alphaChecked) << "the automatic radio button checks itself before the handler";
    EXPECT_TRUE(betaTookOver);
    EXPECT_EQ(dlg.m_clicks, (std::vector<int>{kAlpha, kAlpha, kBeta, kCheck, kGo}));
}

// A derived dialog adds entries; the base class's entries still work.
class CDerivedDlg : public CTestDlg {
public:
    using CTestDlg::CTestDlg;
    int m_nGamma = 0;
    int m_nPaints = 0;
    bool m_bDrawIcon = false;
    // Loaded while the dialog is being constructed, so the application object must exist before a
    // CDerivedDlg does.
    HICON m_dragIcon = AfxGetApp()->LoadIcon(res::IDI_TARVIK);
    void OnGamma() { ++m_nGamma; }
    // As a window paints its icon while minimised: erase, then draw the icon centred.
    void OnPaint()
    {
        ++m_nPaints;
        // Without the flag the message goes on to default handling, and the handler only counts
        // the call.
        if (!m_bDrawIcon) {
            Default();
            return;
        }
        CPaintDC dc(this);
        // The erase message carries the address of the paint DC in its WPARAM, so the background
        // goes to the same surface. It must come before DrawIcon, or it would cover the icon.
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
        CRect rect;
        GetClientRect(&rect);
        // Adding 1 rounds an odd remainder up: with a width of 101 and a 32 pixel icon, (101 - 32
        // + 1) / 2 gives 35.
        const int x = (rect.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (rect.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
        dc.DrawIcon(x, y, m_dragIcon);
    }
    HICON OnQueryDragIcon() { return m_dragIcon; }
    DECLARE_MESSAGE_MAP()
};

// Naming CTestDlg as the base links the two maps: an id without an entry here, such as kAlpha, is
// looked up in the base class's map.
BEGIN_MESSAGE_MAP(CDerivedDlg, CTestDlg)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(kGamma, &CDerivedDlg::OnGamma)
END_MESSAGE_MAP()

TEST_F(DialogTest, MessageMapsChainToTheBaseClass)
{
    CDerivedDlg dlg;
    qint64 dragIconKey = 0;
    RunModal(dlg, [&] {
        // Gamma is handled only by the derived map and alpha only by the base map, so the two
        // clicks test both levels.
        Ctl<QRadioButton>(dlg, kGamma)->click();
        Ctl<QRadioButton>(dlg, kAlpha)->click();
        fw::qt::WidgetOf(dlg)->grab();  // paints through the map's OnPaint
        // Nothing here asks a window for its drag image; the entry must still reach the
        // derived class's handler through the map.
        const fw::MessageMapEntry* drag = dlg.FindMessageEntry(WM_QUERYDRAGICON, 0, 0);
        ASSERT_TRUE(drag && drag->pfnIcon);
        // The entry holds a pointer to a member function, so it is called on dlg. Copies of one
        // QIcon share a cache key, which lets the keys be compared after the run.
        dragIconKey = fw::qt::IconOf((dlg.*(drag->pfnIcon))()).cacheKey();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.m_nGamma, 1);
    EXPECT_EQ(dlg.m_clicks, std::vector<int>{kAlpha});
    // A lower bound, because the window may also be painted when it is shown, besides the grab.
    EXPECT_GE(dlg.m_nPaints, 1);
    EXPECT_EQ(dragIconKey, fw::qt::IconOf(dlg.m_dragIcon).cacheKey());
}

TEST_F(DialogTest, PaintHandlerDrawsTheIconThroughItsPaintDC)
{
    CDerivedDlg dlg(kBareDialog);
    dlg.m_bDrawIcon = true;
    QImage image;
    QRgb background = 0;
    RunModal(dlg, [&] {
        // grab() renders the widget at once, so OnPaint has finished before the dialog ends.
        image = fw::qt::WidgetOf(dlg)->grab().toImage();
        background = fw::qt::WidgetOf(dlg)->palette().color(QPalette::Window).rgb();
        dlg.EndDialog(IDCANCEL);
    });
    ASSERT_FALSE(image.isNull());
    // The same rounding as in OnPaint, with 32 as the icon size; both must change together or the
    // comparison is shifted.
    const QPoint origin((image.width() - 32 + 1) / 2, (image.height() - 32 + 1) / 2);
    const QImage expected = fw::qt::IconOf(dlg.m_dragIcon).pixmap(32, 32).toImage();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(image.pixel(origin + QPoint(x, y)), expected.pixel(x, y)) << x << ", " << y;
    EXPECT_EQ(image.pixel(0, 0), background) << "erased around it";
}

TEST_F(DialogTest, AccessKeysActAtOnce)
{
    CTestDlg dlg;
    bool nameFocused = false;
    bool listFocused = false;
    bool gammaChecked = false;
    Qt::CheckState checkState = Qt::Unchecked;
    RunModal(dlg, [&] {
        QWidget* w = fw::qt::WidgetOf(dlg);
        // Qt delivers shortcuts only in an active window, so the dialog is activated before the
        // Alt keys are sent.
        Activate(w);
        // Starting on the push button makes sure that the focus on the name field comes from
        // Alt+N.
        Ctl<QPushButton>(dlg, kGo)->setFocus();
        QTest::keyClick(Focus(dlg), Qt::Key_N, Qt::AltModifier);  // label "&Name:"
        nameFocused = Focus(dlg) == fw::qt::WidgetOf(*dlg.GetDlgItem(kName));
        QTest::keyClick(Focus(dlg), Qt::Key_L, Qt::AltModifier);  // label "&List:"
        listFocused = Focus(dlg) == fw::qt::WidgetOf(*dlg.GetDlgItem(kList));
        QTest::keyClick(Focus(dlg), Qt::Key_G, Qt::AltModifier);  // radio "&Gamma"
        gammaChecked = Ctl<QRadioButton>(dlg, kGamma)->isChecked();
        QTest::keyClick(Focus(dlg), Qt::Key_A, Qt::AltModifier);  // radio "&Alpha"
        QTest::keyClick(Focus(dlg), Qt::Key_C, Qt::AltModifier);  // check box "&Check"
        checkState = Ctl<QCheckBox>(dlg, kCheck)->checkState();
        QTest::keyClick(Focus(dlg), Qt::Key_O, Qt::AltModifier);  // push button "G&o"
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(nameFocused) << "a label's access key focuses the control after it";
    EXPECT_TRUE(listFocused);
    EXPECT_TRUE(gammaChecked);
    EXPECT_EQ(checkState, Qt::Checked);
    // Access keys run the same handlers as clicks, in the order pressed. Gamma was checked too but
    // is not listed, as it has no map entry here.
    EXPECT_EQ(dlg.m_clicks, (std::vector<int>{kAlpha, kCheck, kGo}));
}

}  // namespace
}  // namespace tarvik::test

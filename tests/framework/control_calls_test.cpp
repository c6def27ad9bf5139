// The calls the program's pages and window make of controls and of the windowing system,
// through the framework's interface on real widgets: a combo box's items, selection and
// edit field, its notifications through the message map, a control's neighbours and check
// state, and calls posted to the event loop.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "tests/framework/framework_fixture.h"

namespace tarvik::test {
namespace {

using namespace res::style;
using K = res::ControlKind;

constexpr int kTyped = 300;  // drop-down with an edit field
constexpr int kPick = 301;   // drop-down list, pick only

constexpr std::uint32_t kCtl = kChild | kVisible;
constexpr std::array kControls{
    res::ControlTemplate{K::Static, res::kNoId, "&Typed:", kCtl | kGroup | kStaticLeft, 4, 6, 30, 8},
    res::ControlTemplate{K::ComboBox, kTyped, "", kCtl | kVScroll | kTabStop | kDropDown, 36, 4, 60, 40},
    res::ControlTemplate{K::ComboBox, kPick, "", kCtl | kVScroll | kTabStop | kDropDownList, 36, 22, 60, 40},
    res::ControlTemplate{K::CheckBox, kCheck, "&Check", kCtl | kTabStop | kAutoCheckBox, 4, 40, 50, 10},
};
constexpr std::array<std::string_view, 2> kPickItems{"first", "second"};
constexpr std::array kInit{res::ComboInitData{kPick, kPickItems}};
const res::DialogTemplate kComboDialog{903, "Combo", 0, 0, 110, 60,
                                       kPopup | kVisible | kCaption | kSysMenu | kModalFrame | kSetFont, 0,
                                       "MS Sans Serif", 8, kControls, kInit};

// Notes every selection change of either list as the list then shows it.
class CComboDlg : public CDialog {
public:
    CComboDlg() : CDialog(kComboDialog) {}
    CComboBox& Typed() { return *dynamic_cast<CComboBox*>(GetDlgItem(kTyped)); }
    CComboBox& Pick() { return *dynamic_cast<CComboBox*>(GetDlgItem(kPick)); }
    std::vector<std::pair<int, int>> m_changes;  // id, selection when told
    void OnTypedChange() { m_changes.emplace_back(kTyped, Typed().GetCurSel()); }
    void OnPickChange() { m_changes.emplace_back(kPick, Pick().GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CComboDlg, CDialog)
    ON_CBN_SELCHANGE(kTyped, &CComboDlg::OnTypedChange)
    ON_CBN_SELCHANGE(kPick, &CComboDlg::OnPickChange)
END_MESSAGE_MAP()

using ControlCallsTest = FrameworkTest;

TEST_F(ControlCallsTest, ComboBoxItemsSelectionAndEditField)
{
    CComboDlg dlg;
    RunModal(dlg, [&] {
        CComboBox& typed = dlg.Typed();
        auto* widget = qobject_cast<QComboBox*>(fw::qt::WidgetOf(typed));
        ASSERT_NE(widget, nullptr);
        // The template's style decides: an edit field that completes nothing, adds nothing.
        EXPECT_TRUE(widget->isEditable());
        EXPECT_EQ(widget->completer(), nullptr);
        EXPECT_FALSE(qobject_cast<QComboBox*>(fw::qt::WidgetOf(dlg.Pick()))->isEditable());

        for (const char* item : {"alpha", "beta", "alpha"})
            typed.AddString(item);
        EXPECT_EQ(typed.GetCount(), 3);
        // Searches start after the index given, and match whole texts only.
        EXPECT_EQ(typed.FindStringExact(-1, "alpha"), 0);
        EXPECT_EQ(typed.FindStringExact(0, "alpha"), 2);
        EXPECT_EQ(typed.FindStringExact(-1, "alp"), CB_ERR);

        dlg.m_changes.clear();
        EXPECT_EQ(typed.SetCurSel(1), 1);
        EXPECT_EQ(typed.GetWindowText(), "beta");
        EXPECT_EQ(typed.SetCurSel(7), CB_ERR);
        EXPECT_EQ(typed.GetCurSel(), CB_ERR);
        // The program's own changes are told too, each with the selection already made.
        EXPECT_EQ(dlg.m_changes, (std::vector<std::pair<int, int>>{{kTyped, 1}, {kTyped, CB_ERR}}));

        // A text of its own selects no item; the caret and a selection are placed as asked.
        typed.SetWindowText("/dev/ttyUSB0");
        EXPECT_EQ(typed.GetCurSel(), CB_ERR);
        EXPECT_EQ(typed.GetWindowText(), "/dev/ttyUSB0");
        struct Sel {
            int start, end;
            int wantStart, wantEnd;
        };
        for (const Sel& s : {Sel{0, -1, 0, 12}, Sel{5, 5, 5, 5}, Sel{5, 8, 5, 8}, Sel{9, -1, 9, 12}}) {
            typed.SetEditSel(s.start, s.end);
            const DWORD sel = typed.GetEditSel();
            EXPECT_EQ(LOWORD(sel), s.wantStart) << s.start << ".." << s.end;
            EXPECT_EQ(HIWORD(sel), s.wantEnd) << s.start << ".." << s.end;
        }

        typed.ResetContent();
        EXPECT_EQ(typed.GetCount(), 0);
        EXPECT_EQ(typed.GetWindowText(), "");
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(ControlCallsTest, AUsersPickReachesTheMessageMap)
{
    CComboDlg dlg;
    RunModal(dlg, [&] {
        dlg.m_changes.clear();
        auto* pick = qobject_cast<QComboBox*>(fw::qt::WidgetOf(dlg.Pick()));
        pick->setFocus();
        QTest::keyClick(pick, Qt::Key_Down);
        EXPECT_EQ(dlg.m_changes, (std::vector<std::pair<int, int>>{{kPick, 0}}));
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(ControlCallsTest, NeighboursAndCheckStates)
{
    CComboDlg dlg;
    RunModal(dlg, [&] {
        CWnd* typed = dlg.GetDlgItem(kTyped);
        ASSERT_NE(typed->GetWindow(GW_HWNDPREV), nullptr);
        EXPECT_EQ(typed->GetWindow(GW_HWNDPREV)->GetWindowText(), "&Typed:");
        EXPECT_EQ(typed->GetWindow(GW_HWNDNEXT), dlg.GetDlgItem(kPick));
        EXPECT_EQ(typed->GetWindow(GW_HWNDPREV)->GetWindow(GW_HWNDPREV), nullptr);
        EXPECT_EQ(dlg.GetDlgItem(kCheck)->GetWindow(GW_HWNDNEXT), nullptr);
        EXPECT_EQ(typed->GetWindow(0), nullptr);
        EXPECT_EQ(dlg.GetWindow(GW_HWNDNEXT), nullptr) << "a dialog is no control of another";

        int shown = 2;
        for (const UINT want : {BST_INDETERMINATE, BST_CHECKED, BST_UNCHECKED}) {
            CDataExchange dx(&dlg, FALSE, *dlg.GetContent());
            DDX_Check(&dx, kCheck, shown);
            EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), want) << shown;
            --shown;
        }
        EXPECT_EQ(dlg.IsDlgButtonChecked(kTyped), BST_UNCHECKED);
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(ControlCallsTest, PostedCallsRunLaterAndOnlyWhileTheirWindowLasts)
{
    int ran = 0;
    {
        CComboDlg dlg;
        RunModal(dlg, [&] {
            AfxPostCall(&dlg, [&ran] { ++ran; });
            EXPECT_EQ(ran, 0) << "a posted call runs after the current message";
            QTest::qWait(0);
            EXPECT_EQ(ran, 1);
            // Posted, then the window goes before the loop comes round to it.
            AfxPostCall(&dlg, [&ran] { ran += 10; });
            dlg.EndDialog(IDCANCEL);
        });
    }
    QTest::qWait(0);
    EXPECT_EQ(ran, 1);
}

TEST_F(ControlCallsTest, OtherDialogsAreCancelledAndABoxIsSeen)
{
    CComboDlg below;
    CComboDlg above;
    bool boxSeen = false;
    bool aboveCancelled = false;
    RunModal(below, [&] {
        aboveCancelled = RunModal(above, [&] {
            QMessageBox box(QMessageBox::Warning, "Tarvik", "text", QMessageBox::Ok);
            box.show();
            boxSeen = AfxIsMessageBoxUp() != FALSE;
            AfxCancelOtherDialogs(&below);
            EXPECT_FALSE(box.isVisible());
            EXPECT_FALSE(AfxIsMessageBoxUp());
        }) == IDCANCEL;
        EXPECT_TRUE(fw::qt::WidgetOf(below)->isVisible()) << "the one named stays";
        below.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(boxSeen);
    EXPECT_TRUE(aboveCancelled);
}

}  // namespace
}  // namespace tarvik::test

// The Options page: what it shows, its checks in their order, and its up-down controls.

#include <cstdlib>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "tests/gui/program_fixture.h"
#include "gui/framework/qt/updown_widget.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

namespace ids = res::options_page;
// Both ClickTab and the comparison with currentIndex() use this index, which counts from zero, so
// it has to follow the page if the tabs are reordered.
constexpr int kPage = 2;

using OptionsPage = UiFixture;

// Both values are the text as typed, not numbers, so a case can hold letters, blanks or nothing.
// The focusId field is read only when refusedWith is set, which is why accepted cases pass 0.
struct RestoreCase {
    const char* name;
    const char* space;
    const char* mark;
    unsigned refusedWith;  // 0: accepted
    int focusId;
};

void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << c.name << ": space \"" << c.space << "\", mark \"" << c.mark << "\"";
}

// UiFixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class RestoreInput : public UiFixture, public testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreInput, SpaceIsJudgedBeforeMarkAndOneMessageAtMostIsShown)
{
    const RestoreCase& c = GetParam();
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        sheet.Get<QLineEdit>(kPage, ids::kRestoreSpace)->setText(c.space);
        sheet.Get<QLineEdit>(kPage, ids::kRestoreMark)->setText(c.mark);
        sheet.ClickOk();
        // This return leaves only the lambda. The stored values of an accepted case are checked
        // after RunInSheet has come back.
        if (!c.refusedWith) {
            EXPECT_FALSE(sheet.Window()->isVisible());
            return;
        }
        EXPECT_EQ(sheet.Tabs()->currentIndex(), kPage);
        // The cast gives null when the focus is on something other than an edit, so the comparison
        // fails and the guard below keeps the selection check from dereferencing it.
        auto* focus = qobject_cast<QLineEdit*>(sheet.Window()->focusWidget());
        EXPECT_EQ(focus, sheet.Control(kPage, c.focusId));
        if (focus) {
            EXPECT_EQ(focus->selectedText(), focus->text());
        }
        // A refused OK leaves the sheet up, so the case has to close it itself.
        sheet.ClickCancel();
    });
    if (!c.refusedWith) {
        EXPECT_TRUE(m_boxes.empty());
        // For " 1600 " atoi skips the leading blank and stops at the trailing one, giving 1600.
        // The fallback of -1 lies outside 50 to 4000, so a missing key cannot pass for a stored
        // value.
        EXPECT_EQ(m_app.GetProfileInt("Options", "RestoreSpace", -1), std::atoi(c.space));
        EXPECT_EQ(m_app.GetProfileInt("Options", "RestoreMark", -1), std::atoi(c.mark));
        return;
    }
    // An assertion rather than an expectation, because m_boxes[0] is read next. Comparing with a
    // one-element list also rules out a second message: "4001" with "abc" has two bad fields but
    // reports only the first.
    ASSERT_EQ(ShownIds(), std::vector<unsigned>{c.refusedWith});
    EXPECT_EQ(m_boxes[0].text, c.refusedWith == res::IDP_PARSE_INT ? "Please enter an integer."
                                                                   : "Please enter an integer between 50 and 4000.");
    // The whole text is compared, so the good half of a refused pair may not be stored on its own
    // either.
    EXPECT_EQ(ProfileText(), m_mappedProfile);
}

// The limits belong to the range: 4000 and 50 pass, 4001 and 49 do not. An empty field counts as
// no integer, while -50 parses and then fails the range. The two fields are not compared with each
// other, so a mark of 3000 above a space of 1000 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreInput,
    testing::Values(RestoreCase{"SpaceRangeBeforeMarkLetters", "4001", "abc", res::IDP_PARSE_INT_RANGE, ids::kRestoreSpace},
                    RestoreCase{"MarkLetters", "1800", "abc", res::IDP_PARSE_INT, ids::kRestoreMark},
                    RestoreCase{"SpaceEmpty", "", "1600", res::IDP_PARSE_INT, ids::kRestoreSpace},
                    RestoreCase{"MarkBelow50", "1800", "49", res::IDP_PARSE_INT_RANGE, ids::kRestoreMark},
                    RestoreCase{"MarkNegative", "1800", "-50", res::IDP_PARSE_INT_RANGE, ids::kRestoreMark},
                    RestoreCase{"BlanksAround", " 1600 ", "1600", 0, 0},
                    RestoreCase{"MarkAboveSpace", "1000", "3000", 0, 0},
                    RestoreCase{"Ends", "4000", "50", 0, 0}),
    [](const testing::TestParamInfo<RestoreCase>& p) { return std::string(p.param.name); });

TEST_F(OptionsPage, ShowsTheDefaultsWithoutAProfile)
{
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        EXPECT_EQ(sheet.Get<QLineEdit>(kPage, ids::kRestoreSpace)->text(), "1800");
        EXPECT_EQ(sheet.Get<QLineEdit>(kPage, ids::kRestoreMark)->text(), "1600");
        EXPECT_FALSE(sheet.Get<QCheckBox>(kPage, ids::kTopmost)->isChecked());
        EXPECT_FALSE(sheet.Get<QCheckBox>(kPage, ids::kSavepos)->isChecked());
        sheet.ClickCancel();
    });
}

TEST_F(OptionsPage, StoredValuesOutsideTheRulesAreShownAndOnlyRefusedOnLeaving)
{
    // Both values go in before RunProgram, so the program starts with them already in its profile.
    m_app.WriteProfileInt("Options", "RestoreMark", 9999);
    m_app.WriteProfileInt("Options", "Topmost", 7);
    RunProgram([&](CDialog& main) {
        // Any non-zero value keeps the window topmost.
        EXPECT_TRUE(fw::qt::WidgetOf(main)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
            sheet.ClickTab(kPage);
            EXPECT_TRUE(m_boxes.empty());
            EXPECT_EQ(sheet.Get<QLineEdit>(kPage, ids::kRestoreMark)->text(), "9999");
            // The stored 7 makes the window topmost but shows as an unchecked box. OK then stores
            // that unchecked state, which is why the flag is gone and Topmost reads 0 further
            // down, although nobody clicked the box.
            EXPECT_FALSE(sheet.Get<QCheckBox>(kPage, ids::kTopmost)->isChecked());
            // Leaving the page runs its checks: 9999 is refused, and the sheet stays on this tab.
            sheet.ClickTab(0);
            EXPECT_EQ(sheet.Tabs()->currentIndex(), kPage);
            EXPECT_EQ(ShownIds(), std::vector<unsigned>{res::IDP_PARSE_INT_RANGE});
            sheet.Get<QLineEdit>(kPage, ids::kRestoreMark)->setText("1600");
            sheet.ClickOk();
        }));
        EXPECT_FALSE(fw::qt::WidgetOf(main)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(m_app.GetProfileInt("Options", "Topmost", -1), 0);
    EXPECT_EQ(m_app.GetProfileInt("Options", "RestoreMark", -1), 1600);
}

TEST_F(OptionsPage, UpArrowsStepTowardFiftyAndStopAtTheEnds)
{
    RunInSheet([&](SheetView& sheet) {
        sheet.ClickTab(kPage);
        const std::pair<int, int> fields[] = {{ids::kRestoreMark, ids::kSpinMark}, {ids::kRestoreSpace, ids::kSpinSpace}};
        // The label depends only on whether the edit is the mark, so a third pair would be
        // reported as "restore space".
        for (const auto& [editId, spinId] : fields)
            CheckUpDownSteps(sheet.Get<QLineEdit>(kPage, editId), sheet.Get<fw::UpDownWidget>(kPage, spinId),
                             editId == ids::kRestoreMark ? "restore mark" : "restore space");
        sheet.ClickCancel();
    });
}

}  // namespace
}  // namespace tarvik::test

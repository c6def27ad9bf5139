// The Bandwidth page: which edges it takes and refuses, in which order its rows report,
// and its up-down controls.

#include <QLineEdit>
#include <QTabWidget>

#include "tests/gui/program_fixture.h"
#include "gui/framework/qt/updown_widget.h"

namespace tarvik::test {
namespace {

namespace ids = res::filter_page;
// This one index does two jobs: it picks the page whose controls are fetched, and it is the tab to
// click when coming back, so a page added before this one means changing it.
constexpr int kPage = 0;
// Compared with the whole box text, so a change to either limit or to the message's wording has to
// be made here as well.
const std::string kRangeText = "Please enter an integer between 50 and 4000.";

using BandwidthPage = UiFixture;

struct EdgeCase {
    const char* name;
    bool lowEdge;
    const char* text;
    unsigned refusedWith;  // 0: accepted
    const char* stored;    // as the profile then holds it
};

// GoogleTest finds this overload by the parameter's type and uses it in failure output, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name << ": " << (c.lowEdge ? "low" : "high") << " edge \"" << c.text << "\"";
}

class EdgeInput : public UiFixture, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeInput, IsTakenOrRefusedWithItsMessage)
{
    const EdgeCase& c = GetParam();
    // Index 1 is the middle row, which is stored in profile section "Filter1"; the two must be
    // changed together.
    const int id = c.lowEdge ? ids::kLowFreq[1] : ids::kHighFreq[1];
    RunInSheet([&](SheetView& sheet) {
        auto* edit = sheet.Get<QLineEdit>(kPage, id);
        edit->setText(c.text);
        sheet.ClickOk();
        // An accepted value lets OK close the sheet, so there is nothing left to cancel. The
        // return leaves just this callback, and the checks of boxes and profile below still run.
        if (!c.refusedWith) {
            EXPECT_FALSE(sheet.Window()->isVisible());
            return;
        }
        EXPECT_TRUE(sheet.Window()->isVisible());
        EXPECT_EQ(sheet.Window()->focusWidget(), edit);
        // A refusal puts the focus back on the field with its whole text selected, so typing
        // replaces it. For the empty cases both sides are "".
        EXPECT_EQ(edit->selectedText(), edit->text());
        sheet.ClickCancel();
    });
    if (c.refusedWith) {
        // Fatal on purpose, as the lines below index m_boxes[0]. It also proves that one OK raised
        // one box.
        ASSERT_EQ(ShownIds(), std::vector<unsigned>{c.refusedWith});
        if (c.refusedWith == res::IDP_PARSE_INT_RANGE)
            EXPECT_EQ(m_boxes[0].text, kRangeText);
        else
            EXPECT_EQ(m_boxes[0].text, "Please enter a positive integer.");
        EXPECT_EQ(m_boxes[0].caption, "tarvik");
    } else {
        EXPECT_TRUE(m_boxes.empty());
    }
    // The default "<missing>" stands for a key that was never written, so a refused value that
    // reached the profile in whatever form fails here.
    EXPECT_EQ(m_app.GetProfileString("Filter1", c.lowEdge ? "LowFreq" : "HighFreq", "<missing>"), c.stored);
}

// The limits bind the low edge alone: 49 is refused while 50 and 4000 pass, yet a high edge of 0
// or 5000 is stored as typed. Text that is not purely digits is refused whole, so "12a" does not
// become 12. Blanks around a number and leading zeros are dropped before storing: " 1200 " gives
// "1200" and "0100" gives "100".
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeInput,
    testing::Values(EdgeCase{"HighAbove4000", false, "5000", 0, "5000"},
                    EdgeCase{"LowAbove4000", true, "5000", res::IDP_PARSE_INT_RANGE, "<missing>"},
                    EdgeCase{"HighZero", false, "0", 0, "0"},
                    EdgeCase{"LowZero", true, "0", res::IDP_PARSE_INT_RANGE, "<missing>"},
                    EdgeCase{"Low49", true, "49", res::IDP_PARSE_INT_RANGE, "<missing>"},
                    EdgeCase{"Low50", true, "50", 0, "50"},
                    EdgeCase{"Low4000", true, "4000", 0, "4000"},
                    EdgeCase{"LowEmpty", true, "", res::IDP_PARSE_UINT, "<missing>"},
                    EdgeCase{"HighEmpty", false, "", res::IDP_PARSE_UINT, "<missing>"},
                    EdgeCase{"HighMinus", false, "-5", res::IDP_PARSE_UINT, "<missing>"},
                    EdgeCase{"LowTrailingLetter", true, "12a", res::IDP_PARSE_UINT, "<missing>"},
                    EdgeCase{"HighThousandsSeparator", false, "1,200", res::IDP_PARSE_UINT, "<missing>"},
                    EdgeCase{"LowBlanksAround", true, " 1200 ", 0, "1200"},
                    EdgeCase{"HighLeadingZero", false, "0100", 0, "100"}),
    [](const testing::TestParamInfo<EdgeCase>& p) { return std::string(p.param.name); });

TEST_F(BandwidthPage, RowsReportInOrderHighBeforeLowAndTheEdgesAreNotCompared)
{
    RunInSheet([&](SheetView& sheet) {
        auto edit = [&](int id) { return sheet.Get<QLineEdit>(kPage, id); };
        // Two rows are wrong at once, and each attempt to leave reports just the first: row 0 now,
        // then row 2 once row 0 holds 500.
        edit(ids::kLowFreq[0])->setText("10");
        edit(ids::kLowFreq[2])->setText("9000");
        // Changing tabs judges the page as OK does, and a refusal keeps the current tab.
        sheet.ClickTab(1);
        EXPECT_EQ(sheet.Tabs()->currentIndex(), kPage);
        EXPECT_EQ(sheet.Window()->focusWidget(), edit(ids::kLowFreq[0]));
        edit(ids::kLowFreq[0])->setText("500");
        sheet.ClickOk();
        EXPECT_EQ(sheet.Window()->focusWidget(), edit(ids::kLowFreq[2]));
        // Within a row the high edge is judged first.
        edit(ids::kHighFreq[2])->setText("x");
        // The low edge of this row is still 9000, so both edges are wrong here; focus on the high
        // one shows which came first.
        sheet.ClickTab(1);
        EXPECT_EQ(sheet.Window()->focusWidget(), edit(ids::kHighFreq[2]));
        // High 100 under low 3000 passes, as each edge is judged by itself.
        edit(ids::kHighFreq[2])->setText("100");
        edit(ids::kLowFreq[2])->setText("3000");
        edit(ids::kCaption[1])->setText("");
        sheet.ClickTab(1);
        EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
        // Coming back shows the values as taken, in plain form.
        sheet.ClickTab(kPage);
        edit(ids::kHighFreq[0])->setText(" 0042");
        sheet.ClickTab(1);
        sheet.ClickTab(kPage);
        EXPECT_EQ(edit(ids::kHighFreq[0])->text(), "42");
        sheet.ClickOk();
    });
    // The first two boxes are for the low edges 10 and 9000, the third for the "x" in the high
    // edge.
    EXPECT_EQ(ShownIds(), (std::vector<unsigned>{res::IDP_PARSE_INT_RANGE, res::IDP_PARSE_INT_RANGE,
                                                 res::IDP_PARSE_UINT}));
    EXPECT_EQ(m_app.GetProfileString("Filter0", "LowFreq", ""), "500");
    EXPECT_EQ(m_app.GetProfileString("Filter0", "HighFreq", ""), "42");
    // The expected value is itself empty, so the default must differ from it to tell a stored
    // empty caption from a key that was never written.
    EXPECT_EQ(m_app.GetProfileString("Filter1", "Caption", "<missing>"), "");
    EXPECT_EQ(m_app.GetProfileString("Filter2", "LowFreq", ""), "3000");
    EXPECT_EQ(m_app.GetProfileString("Filter2", "HighFreq", ""), "100");
}

TEST_F(BandwidthPage, UpArrowsStepTowardFiftyAndStopAtTheEnds)
{
    RunInSheet([&](SheetView& sheet) {
        for (int i = 0; i < 3; ++i) {
            // Field and up-down control are paired by row index, so a control wired to another
            // row's field shows up here.
            CheckUpDownSteps(sheet.Get<QLineEdit>(kPage, ids::kLowFreq[i]),
                             sheet.Get<fw::UpDownWidget>(kPage, ids::kSpinLow[i]), "low edge");
            CheckUpDownSteps(sheet.Get<QLineEdit>(kPage, ids::kHighFreq[i]),
                             sheet.Get<fw::UpDownWidget>(kPage, ids::kSpinHigh[i]), "high edge");
        }
        sheet.ClickCancel();
    });
}

}  // namespace
}  // namespace tarvik::test

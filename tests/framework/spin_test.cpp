// The up-down control: buddy placement, range direction and ends, arrow keys, plain text.

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "tests/framework/framework_fixture.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/updown_widget.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

class SpinTest : public FrameworkTest {
protected:
    // Runs the test dialog; body gets the buddy edit and the up-down widget.
    void WithSpin(const std::function<void(CTestDlg&, QLineEdit*, fw::UpDownWidget*)>& body)
    {
        CTestDlg dlg;
        RunModal(dlg, [&] {
            body(dlg, qobject_cast<QLineEdit*>(fw::qt::WidgetOf(*dlg.GetDlgItem(kCount))),
                 qobject_cast<fw::UpDownWidget*>(fw::qt::WidgetOf(dlg.m_spinCount)));
            dlg.EndDialog(IDCANCEL);
        });
    }
};

TEST_F(SpinTest, SitsAtTheBuddysRightEdgeInsideItsFormerWidth)
{
    WithSpin([](CTestDlg&, QLineEdit* edit, fw::UpDownWidget* spin) {
        ASSERT_TRUE(spin);
        EXPECT_EQ(spin->Buddy(), edit) << "the buddy is the control before it";
        const fw::DialogUnits units = fw::UnitsOf(kTestDialog);
        const QRect former = fw::ToQRect(units.ToPixels(36, 22, 40, 14));  // the edit's template rectangle
        EXPECT_EQ(spin->geometry().right(), former.right());
        EXPECT_EQ(spin->width(), units.ToPixelsX(8));
        EXPECT_EQ(edit->geometry(), QRect(former.topLeft(), QSize(former.width() - spin->width(), former.height())));
        EXPECT_EQ(spin->geometry().top(), former.top());
        EXPECT_EQ(spin->height(), former.height());
    });
}

TEST_F(SpinTest, RangeByMessageSetsTheUpArrowsEnd)
{
    struct {
        const char* start;
        bool up;
        const char* after;
    } const cases[] = {
        {"1000", true, "999"},  {"1000", false, "1001"}, {"50", true, "50"},    {"4000", false, "4000"},
        {"51", true, "50"},     {" 1600 ", true, "1599"}, {"5000", true, "3999"}, {"5000", false, "4000"},
        {"10", false, "51"},  // clamped into the range, then one step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down"));
        QString after;
        QString afterKey;
        WithSpin([&](CTestDlg& dlg, QLineEdit* edit, fw::UpDownWidget* spin) {
            dlg.SendDlgItemMessage(kSpinCount, UDM_SETRANGE, 0, MAKELONG(50, 4000));
            EXPECT_EQ(edit->text(), QStringLiteral("0")) << "setting the range leaves the text alone";
            edit->setText(c.start);
            QTest::mouseClick(c.up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
            after = edit->text();
            edit->setText(c.start);
            QTest::keyClick(edit, c.up ? Qt::Key_Up : Qt::Key_Down);
            afterKey = edit->text();
        });
        EXPECT_EQ(after, QString::fromUtf8(c.after)) << "arrow button";
        EXPECT_EQ(afterKey, QString::fromUtf8(c.after)) << "arrow key in the buddy";
    }
}

TEST_F(SpinTest, RangeByMemberAndPlainText)
{
    QString stepped;
    QString fromNoNumber;
    QString atEnds;
    WithSpin([&](CTestDlg& dlg, QLineEdit* edit, fw::UpDownWidget* spin) {
        dlg.m_spinCount.SetRange(0, 30000);  // the up arrow counts up
        // Both ends hold: the up arrow at 30000, the down arrow at 0.
        for (const auto& [text, up] : {std::pair{"30000", true}, std::pair{"0", false}}) {
            edit->setText(text);
            QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
            atEnds += edit->text() + " ";
        }
        edit->setText("9999");
        QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
        stepped = edit->text();
        // A text that is no number steps from the last position.
        edit->setText("abc");
        QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
        fromNoNumber = edit->text();
    });
    EXPECT_EQ(atEnds, QStringLiteral("30000 0 "));
    EXPECT_EQ(stepped, QStringLiteral("10000")) << "no thousands separator";
    EXPECT_EQ(fromNoNumber, QStringLiteral("10001"));
}

TEST_F(SpinTest, ArrowsRepeatWhileHeldAndTakeNoFocus)
{
    WithSpin([](CTestDlg&, QLineEdit*, fw::UpDownWidget* spin) {
        for (QToolButton* b : {spin->UpButton(), spin->DownButton()}) {
            EXPECT_TRUE(b->autoRepeat());
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        }
    });
}

// A step leaves the new number selected in a focused buddy, as a screen reader needs to
// read it out; an arrow gives its buddy the focus first.
TEST_F(SpinTest, AStepSelectsTheNewNumberInTheFocusedBuddy)
{
    std::vector<std::string> selected;
    bool focusedByArrow = false;
    WithSpin([&](CTestDlg& dlg, QLineEdit* edit, fw::UpDownWidget* spin) {
        dlg.SendDlgItemMessage(kSpinCount, UDM_SETRANGE, 0, MAKELONG(50, 4000));
        Activate(fw::qt::WidgetOf(dlg));
        dlg.GetDlgItem(kName)->SetFocus();
        edit->setText("1000");
        QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
        focusedByArrow = edit->hasFocus();
        selected.push_back(edit->selectedText().toStdString());
        QTest::keyClick(edit, Qt::Key_Up);
        selected.push_back(edit->selectedText().toStdString());
    });
    EXPECT_TRUE(focusedByArrow);
    EXPECT_EQ(selected, (std::vector<std::string>{"1001", "1000"}));
}

}  // namespace
}  // namespace tarvik::test

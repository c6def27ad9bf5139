// Member <-> control exchange on the test dialog: texts and numbers with their checks,
// check boxes, radio groups and lists, both ways.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTranslator>

#include "res/resource_ids.h"
#include "tests/framework/framework_fixture.h"
#include "translations/qt/translations.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

// Runs a modal test dialog and checks how values pass between its members and the Qt widgets
// behind its controls. What a test puts in the members beforehand is what the controls show when
// the body starts. Inside the body it edits widgets, then calls UpdateData(TRUE) to read them back
// or UpdateData(FALSE) to show the members again. Ctl finds a widget by control id while the
// dialog runs, so widget state needed later is copied into locals. The fixture's m_boxes records
// message boxes, and the loops that count them clear it for each case.
class DataExchangeTest : public FrameworkTest {
protected:
    // Runs the test dialog and calls body inside its run.
    void WithDialog(CTestDlg& dlg, const std::function<void()>& body)
    {
        // A fatal assertion in body leaves only body, so EndDialog still runs and the modal run
        // ends. IDCANCEL closes without another exchange, so the members keep what the body's own
        // UpdateData calls left in them.
        RunModal(dlg, [&] {
            body();
            dlg.EndDialog(IDCANCEL);
        });
    }
    template <class W>
    static W* Ctl(CDialog& dlg, int id)
    {
        // The cast gives null when the control's widget is not a W. Callers use the result
        // unchecked, so the type asked for must fit the control and the id must exist on the
        // dialog.
        return qobject_cast<W*>(fw::qt::WidgetOf(*dlg.GetDlgItem(id)));
    }
};

// One typed text with its expected outcome. In the number test, value is compared for accepted
// texts and for 61714; with the other prompts the member must keep its preset, whatever value
// says.
struct FieldCase {
    int id;             // kCount (signed) or kSize (unsigned)
    const char* text;   // typed into the field
    bool checkRange;    // DDV_MinMaxInt 50..4000 after kCount
    long long value;    // taken (also when only the range check refuses it)
    unsigned prompt;    // 0: accepted, else the message shown
    const char* message;
};

TEST_F(DataExchangeTest, NumberFieldsTakeOrRefuseWhatWasTyped)
{
    // 99999999999 does not fit an int and is taken as 2147483647 without a message; 4294967296 is
    // one past the unsigned maximum and becomes 4294967295. The range rows sit on both edges: 49
    // and 4001 are refused, 50 and 4000 pass. "abc" with the range check on gives 61712, not
    // 61714, because a text that is no number fails before its range matters.
    const FieldCase cases[] = {
        {kCount, " 1600 ", false, 1600, 0, nullptr},
        {kCount, "-12", false, -12, 0, nullptr},
        {kCount, "99999999999", false, 2147483647, 0, nullptr},
        {kCount, "", false, 0, 61712, "Please enter an integer."},
        {kCount, "1,200", false, 0, 61712, "Please enter an integer."},
        {kCount, "-0", false, 0, 61712, "Please enter an integer."},
        {kCount, "49", true, 49, 61714, "Please enter an integer between 50 and 4000."},
        {kCount, "4001", true, 4001, 61714, "Please enter an integer between 50 and 4000."},
        {kCount, "50", true, 50, 0, nullptr},
        {kCount, "4000", true, 4000, 0, nullptr},
        {kCount, "abc", true, 0, 61712, "Please enter an integer."},
        {kSize, "4294967296", false, 4294967295LL, 0, nullptr},
        {kSize, "-5", false, 0, 61719, "Please enter a positive integer."},
        {kSize, "12a", false, 0, 61719, "Please enter a positive integer."},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        CTestDlg dlg;
        // The presets 77 and 88 are results of no row, so a member left alone can be told from one
        // that was written.
        dlg.m_nCount = 77;
        dlg.m_nSize = 88;
        dlg.m_bCheckCount = c.checkRange;
        m_boxes.Clear();
        BOOL ok = FALSE;
        bool focusedThere = false;
        QString selected;
        WithDialog(dlg, [&] {
            auto* edit = Ctl<QLineEdit>(dlg, c.id);
            edit->setText(QString::fromUtf8(c.text));
            // Focus is moved away first, so finding it on the edited field afterwards proves that
            // the failed exchange put it there.
            dlg.GetDlgItem(kName)->SetFocus();
            ok = dlg.UpdateData(TRUE);
            // focusWidget() gives the child that last took the focus within the dialog, even when
            // the window is not active.
            focusedThere = fw::qt::WidgetOf(dlg)->focusWidget() == edit;
            selected = edit->selectedText();
        });
        // Both members are widened to long long, so -12 and 4294967295 compare by value without a
        // signed and unsigned mix.
        const long long taken = c.id == kCount ? dlg.m_nCount : static_cast<long long>(dlg.m_nSize);
        if (c.prompt == 0) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(taken, c.value);
            EXPECT_TRUE(m_boxes.Boxes().empty());
            continue;
        }
        EXPECT_FALSE(ok);
        // A failed range check still leaves its number in the member: after "49", m_nCount is 49
        // although UpdateData returned FALSE. Code that keeps the dialog's members after a failure
        // must expect this.
        if (c.prompt == 61714)
            EXPECT_EQ(taken, c.value) << "the number was read before its range was checked";
        else
            EXPECT_EQ(taken, c.id == kCount ? 77 : 88) << "a text that is no number must not reach the member";
        // A fatal check, because the next line takes the first element.
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        const CMessageBoxRequest& box = m_boxes.Boxes()[0];
        EXPECT_EQ(box.nIDPrompt, c.prompt);
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, "tarvik-test");
        EXPECT_EQ(box.nType, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(focusedThere) << "the failing field has the focus";
        EXPECT_EQ(selected, QString::fromUtf8(c.text)) << "the failing field's whole text is selected";
    }
}

// The string table's messages, the validation's among them with their bounds filled in,
// come in the user's language.
TEST_F(DataExchangeTest, MessagesComeInTheUsersLanguage)
{
    QTranslator german;  // leaves the application with the test
    ASSERT_TRUE(tarvik::i18n::LoadTranslation(german, QLocale(QLocale::German)));
    QApplication::installTranslator(&german);
    // Only the id, text, range flag and message are used here; prompt and value are not compared
    // in this test.
    const FieldCase cases[] = {
        {kCount, "abc", false, 0, 61712, "Bitte geben Sie eine ganze Zahl ein."},
        {kCount, "49", true, 49, 61714, "Bitte geben Sie eine ganze Zahl zwischen 50 und 4000 ein."},
        {kSize, "-5", false, 0, 61719, "Bitte geben Sie eine positive ganze Zahl ein."},
    };
    for (const FieldCase& c : cases) {
        CTestDlg dlg;
        dlg.m_bCheckCount = c.checkRange;
        m_boxes.Clear();
        WithDialog(dlg, [&] {
            Ctl<QLineEdit>(dlg, c.id)->setText(QString::fromUtf8(c.text));
            EXPECT_FALSE(dlg.UpdateData(TRUE));
        });
        ASSERT_EQ(m_boxes.Boxes().size(), 1u) << c.text;
        EXPECT_EQ(m_boxes.Boxes()[0].text, c.message);
    }
    // The last validation message is dropped, so the box found below can only come from the direct
    // AfxMessageBox call, which takes its text from a string id rather than from a failed field.
    m_boxes.Clear();
    AfxMessageBox(res::IDS_PORT_OPEN_FAILED);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, "Die Schnittstelle kann nicht geöffnet werden!");
}

TEST_F(DataExchangeTest, FirstFailureEndsTheExchange)
{
    CTestDlg dlg;
    // The member starts at 0 and the box is checked below, so reading the box would turn it into
    // 1.
    dlg.m_nCheck = 0;
    WithDialog(dlg, [&] {
        Ctl<QLineEdit>(dlg, kName)->setText("read before");
        Ctl<QLineEdit>(dlg, kCount)->setText("x");
        // This field is wrong too, but its message would be 61719. The single 61712 box shows that
        // the exchange stopped at kCount.
        Ctl<QLineEdit>(dlg, kSize)->setText("-1");
        Ctl<QCheckBox>(dlg, kCheck)->setChecked(true);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
    });
    ASSERT_EQ(m_boxes.Boxes().size(), 1u) << "one message at most";
    EXPECT_EQ(m_boxes.Boxes()[0].nIDPrompt, 61712u);
    EXPECT_EQ(dlg.m_strName, "read before");
    EXPECT_EQ(dlg.m_nCheck, 0) << "controls after the failure are not read";
}

TEST_F(DataExchangeTest, CheckBoxShowsThreeStatesAndResetsOthers)
{
    // Members outside 0 to 2 show an unchecked box, and reading back then replaces them: 1000 is
    // shown as unchecked and returns as 0.
    struct {
        int member;
        Qt::CheckState shown;
        int memberAfter;
    } const cases[] = {{0, Qt::Unchecked, 0}, {1, Qt::Checked, 1}, {2, Qt::PartiallyChecked, 2},
                       {3, Qt::Unchecked, 0}, {-1, Qt::Unchecked, 0}, {1000, Qt::Unchecked, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        CTestDlg dlg;
        dlg.m_nCheck = c.member;
        Qt::CheckState shown = Qt::Checked;
        int readBack = -7;
        WithDialog(dlg, [&] {
            shown = Ctl<QCheckBox>(dlg, kCheck)->checkState();
            EXPECT_TRUE(dlg.UpdateData(TRUE));
            readBack = dlg.m_nCheck;
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(readBack, c.memberAfter);
    }
}

TEST_F(DataExchangeTest, CheckBoxClickLeavesTheIndeterminateState)
{
    CTestDlg dlg;
    dlg.m_nCheck = 2;
    std::vector<int> states;
    WithDialog(dlg, [&] {
        auto* box = Ctl<QCheckBox>(dlg, kCheck);
        // Starting from 2, the clicks must give 1, 0, 1. Qt's own three-state cycle would come
        // back to the partial state, so this pins the two-state toggle.
        for (int i = 0; i < 3; ++i) {
            box->click();
            dlg.UpdateData(TRUE);
            states.push_back(dlg.m_nCheck);
        }
    });
    EXPECT_EQ(states, (std::vector<int>{1, 0, 1})) << "an automatic check box toggles, never back to 2";
}

TEST_F(DataExchangeTest, RadioGroupBothWays)
{
    // The member is the index of the checked button, with -1 for none. The values on either side
    // of 0 to 2 check no button, so 3 reads back as -1.
    for (int member : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(member);
        CTestDlg dlg;
        dlg.m_nRadio = member;
        std::vector<bool> checked;
        int readBack = -7;
        WithDialog(dlg, [&] {
            // The ids are listed in group order, so that position i in checked stands for member
            // value i.
            for (int id : {kAlpha, kBeta, kGamma})
                checked.push_back(Ctl<QRadioButton>(dlg, id)->isChecked());
            dlg.UpdateData(TRUE);
            readBack = dlg.m_nRadio;
        });
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(checked[static_cast<std::size_t>(i)], i == member) << "button " << i;
        EXPECT_EQ(readBack, member >= 0 && member <= 2 ? member : -1);
    }
}

TEST_F(DataExchangeTest, RadioGroupCanBeClearedAfterAClick)
{
    CTestDlg dlg;
    int afterClick = -7;
    bool anyChecked = true;
    WithDialog(dlg, [&] {
        Ctl<QRadioButton>(dlg, kGamma)->click();
        dlg.UpdateData(TRUE);
        afterClick = dlg.m_nRadio;
        // A Qt exclusive group refuses to uncheck its checked button, so showing -1 after a click
        // needs more than setChecked(false). The clicks further down check that exclusiveness is
        // in force again afterwards.
        dlg.m_nRadio = -1;
        dlg.UpdateData(FALSE);
        anyChecked = false;
        for (int id : {kAlpha, kBeta, kGamma})
            anyChecked = anyChecked || Ctl<QRadioButton>(dlg, id)->isChecked();
        // The group is still exclusive afterwards.
        Ctl<QRadioButton>(dlg, kAlpha)->click();
        Ctl<QRadioButton>(dlg, kBeta)->click();
        EXPECT_FALSE(Ctl<QRadioButton>(dlg, kAlpha)->isChecked());
    });
    EXPECT_EQ(afterClick, 2);
    EXPECT_FALSE(anyChecked);
}

TEST_F(DataExchangeTest, ListSelectionBothWays)
{
    // With three items the valid indices are 0 to 2. Any other member selects nothing and comes
    // back as -1, so -5 is not preserved.
    struct {
        int member;
        int shown;
        int readBack;
    } const cases[] = {{-1, -1, -1}, {0, 0, 0}, {2, 2, 2}, {3, -1, -1}, {-5, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        CTestDlg dlg;
        dlg.m_nList = c.member;
        int shown = -7;
        QStringList items;
        WithDialog(dlg, [&] {
            auto* list = Ctl<QComboBox>(dlg, kList);
            shown = list->currentIndex();
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            dlg.UpdateData(TRUE);
        });
        EXPECT_EQ(items, (QStringList{"one", "two", "three"}));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dlg.m_nList, c.readBack);
    }
}

TEST_F(DataExchangeTest, TextsGoBothWaysUnchanged)
{
    CTestDlg dlg;
    // The ampersand must appear as plain text in the edit field, not be taken as an access key
    // mark.
    dlg.m_strName = "Grüße & more";
    dlg.m_strNote = "1600 - 1800";
    QString shownName;
    QString shownNote;
    WithDialog(dlg, [&] {
        shownName = Ctl<QLineEdit>(dlg, kName)->text();
        shownNote = Ctl<QLabel>(dlg, kNote)->text();
        // Text fields keep their outer blanks, unlike the number fields, where " 1600 " is read as
        // 1600.
        Ctl<QLineEdit>(dlg, kName)->setText(QStringLiteral("  spaced  "));
        EXPECT_TRUE(dlg.UpdateData(TRUE));
    });
    EXPECT_EQ(shownName, QStringLiteral("Grüße & more"));
    EXPECT_EQ(shownNote, QStringLiteral("1600 - 1800"));
    EXPECT_EQ(dlg.m_strName, "  spaced  ");
    EXPECT_EQ(dlg.m_strNote, "1600 - 1800");
}

// A stored text that is not UTF-8 (a Latin-1 caption) survives being shown and taken
// back untouched; once edited, the control's text is taken.
TEST_F(DataExchangeTest, AnUneditedTextKeepsItsBytes)
{
    CTestDlg dlg;
    // The bytes F6 and DF do not form valid UTF-8, so taking the shown text back as UTF-8 would
    // yield other bytes. The literal is split before "e" because a hex escape would otherwise take
    // that letter as another digit.
    const std::string latin1 = "&Gr\xF6\xDF" "e";
    dlg.m_strName = latin1;
    WithDialog(dlg, [&] { EXPECT_TRUE(dlg.UpdateData(TRUE)); });
    EXPECT_EQ(dlg.m_strName, latin1);

    // The same dialog object runs again, still holding the Latin-1 bytes. Now the text differs
    // from what was shown, so it is stored as UTF-8: U+00FC becomes C3 BC and U+00DF becomes C3
    // 9F.
    WithDialog(dlg, [&] {
        Ctl<QLineEdit>(dlg, kName)->setText(QStringLiteral("Gr\u00FC\u00DFe"));
        EXPECT_TRUE(dlg.UpdateData(TRUE));
    });
    EXPECT_EQ(dlg.m_strName, "Gr\xC3\xBC\xC3\x9F" "e");
}

}  // namespace
}  // namespace tarvik::test

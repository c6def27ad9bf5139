// What a screen reader hears for every control of the program's windows: the names the
// framework gives controls built from the templates, read through Qt's accessibility
// interface.

#include <QAccessible>

#include "tests/framework/framework_fixture.h"
#include "ui/framework/control_names.h"

namespace tarvik::test {
namespace {

std::string Text(QWidget* w, QAccessible::Text t)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(t).toStdString() : "<no interface>";
}

std::string Name(QWidget* w)
{
    return Text(w, QAccessible::Name);
}

// The dialog's controls in template order.
QList<QWidget*> Controls(CDialog& dlg)
{
    return dlg.GetSafeHwnd()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

struct TemplateNames {
    int id;
    std::vector<std::string> names;  // one per control, template order
};

void PrintTo(const TemplateNames& t, std::ostream* os)
{
    *os << "template " << t.id;
}

class AccessibleNamesTest : public FrameworkTest, public ::testing::WithParamInterface<TemplateNames> {};

TEST_P(AccessibleNamesTest, EveryControlIsNamed)
{
    CDialog dlg(static_cast<UINT>(GetParam().id));
    std::vector<std::string> names;
    RunModal(dlg, [&] {
        for (QWidget* c : Controls(dlg))
            names.push_back(Name(c));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(names, GetParam().names);
}

// The main window's radio buttons are named by the captions set at run time (below).
INSTANTIATE_TEST_SUITE_P(
    Templates, AccessibleNamesTest,
    ::testing::Values(
        TemplateNames{res::IDD_MAIN_DLG, {"", "", "", "", "Pass Band:", "Pass Band", "Properties"}},
        TemplateNames{res::IDD_FILTER_PAGE,
                      {"Switch Label", "Switch Label, row 1", "Low Freq.", "Low Freq., row 1", "Low Freq., row 1",
                       "High Freq", "High Freq, row 1", "High Freq, row 1", "Switch Label, row 2",
                       "Low Freq., row 2", "Low Freq., row 2", "High Freq, row 2", "High Freq, row 2",
                       "Switch Label, row 3", "Low Freq., row 3", "Low Freq., row 3", "High Freq, row 3",
                       "High Freq, row 3"}},
        TemplateNames{res::IDD_COMSETUP_PAGE,
                      {"Port:", "Port", "Baud Rate:", "Baud Rate", "Data Bits:", "Data Bits", "Parity:", "Parity",
                       "Handshake:", "Handshake"}},
        TemplateNames{res::IDD_OPTIONS_PAGE,
                      {"Options", "Topmost Window", "Remember last position", "On Exit Restore", "Mark (low)",
                       "Mark (low)", "Mark (low)", "Space (high)", "Space (high)", "Space (high)"}},
        TemplateNames{res::IDD_ABOUT_PAGE, {"Tarvik", "Tarvik Version 1.0", "SSTV Filter Control for KAM"}}),
    [](const ::testing::TestParamInfo<TemplateNames>& param) { return "Template" + std::to_string(param.param.id); });

using RunTimeNamesTest = FrameworkTest;

TEST_F(RunTimeNamesTest, CaptionsAndTextsSetLaterAreWhatIsHeard)
{
    namespace md = res::main_dlg;
    CDialog dlg(res::IDD_MAIN_DLG);
    std::vector<std::string> radios;
    std::string passBandName;
    std::string passBandShown;
    RunModal(dlg, [&] {
        dlg.SetDlgItemText(md::kFilter[0], "&Wide");
        dlg.SetDlgItemText(md::kFilter[1], "R&&D");
        dlg.SetDlgItemText(md::kFilter[2], "N&arrow && more");
        for (int id : md::kFilter)
            radios.push_back(Name(dlg.GetDlgItem(id)->GetSafeHwnd()));
        dlg.SetDlgItemText(md::kPassBand, "1100 - 2300");
        passBandName = Name(dlg.GetDlgItem(md::kPassBand)->GetSafeHwnd());
        passBandShown = Text(dlg.GetDlgItem(md::kPassBand)->GetSafeHwnd(), QAccessible::Description);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(radios, (std::vector<std::string>{"Wide", "R&D", "Narrow & more"}));
    EXPECT_EQ(passBandName, "Pass Band");
    EXPECT_EQ(passBandShown, "1100 - 2300") << "the value behind the name reaches the reader";
}

TEST(StripAccessKeysTest, MarkersGoDoubledAmpersandsStay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Wide", "Wide"}, {"P&arity:", "Parity:"}, {"R&&D", "R&D"}, {"&&&x", "&x"}, {"end&", "end"}, {"", ""},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(fw::StripAccessKeys(caption), shown) << caption;
}

}  // namespace
}  // namespace tarvik::test

// No template text is clipped, whatever the dialog font: every label, check box, radio
// button and push button built from the program's templates is wide enough for its text,
// at the templates' own font and at larger ones (as a higher screen DPI gives).

#include "tests/framework/framework_fixture.h"
#include "ui/framework/control_names.h"

namespace tarvik::test {
namespace {

struct FitCase {
    int id;
    int points;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << "template " << c.id << " at " << c.points << " pt";
}

class TextFitTest : public FrameworkTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, EveryTextFitsItsControlAndTheWindow)
{
    res::DialogTemplate tmpl = *res::FindDialogTemplate(GetParam().id);
    tmpl.fontPoints = GetParam().points;
    CDialog dlg(tmpl);
    std::vector<std::string> clipped;
    int texts = 0;
    RunModal(dlg, [&] {
        QWidget* window = dlg.GetSafeHwnd();
        const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(static_cast<std::size_t>(controls.size()), tmpl.controls.size());
        for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
            const res::ControlTemplate& c = tmpl.controls[i];
            QWidget* w = controls[static_cast<qsizetype>(i)];
            if (c.text.empty() || c.kind == res::ControlKind::GroupBox || c.kind == res::ControlKind::Icon)
                continue;
            ++texts;
            // A push button's frame is the style's; its text must fit inside it.
            const int needed = c.kind == res::ControlKind::PushButton
                                   ? w->fontMetrics().horizontalAdvance(QString::fromStdString(fw::StripAccessKeys(c.text)))
                                   : w->sizeHint().width();
            const QRect r = w->geometry();
            if (r.width() < needed || r.left() < 0 || r.right() >= window->width())
                clipped.push_back(std::string(c.text) + ": " + std::to_string(r.width()) + " of " +
                                  std::to_string(needed) + " px");
        }
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_GT(texts, 0);
    EXPECT_EQ(clipped, std::vector<std::string>{});
}

std::vector<FitCase> FitCases()
{
    std::vector<FitCase> cases;
    for (int id : {res::IDD_MAIN_DLG, res::IDD_FILTER_PAGE, res::IDD_COMSETUP_PAGE, res::IDD_OPTIONS_PAGE,
                   res::IDD_ABOUT_PAGE})
        for (int points : {8, 11, 16})
            cases.push_back({id, points});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Templates, TextFitTest, ::testing::ValuesIn(FitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& param) {
                             return "Template" + std::to_string(param.param.id) + "At" +
                                    std::to_string(param.param.points) + "pt";
                         });

}  // namespace
}  // namespace tarvik::test

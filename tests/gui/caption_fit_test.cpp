// Preset captions are never cut: in the real main window, each preset's caption of 1, 16,
// 32 and 80 characters shows whole, its radio button widened and the buttons after it moved
// along, inside the frame and the window and clear of every other control, and the window
// grown by no more than the caption needs. Only a caption that a screen-wide window cannot
// hold ends in an ellipsis, and then its tooltip and accessible name are the whole caption
// without its "&". This holds at start-up and after the settings sheet's OK, which also
// narrows the window again for a shorter caption; under a style sheet that gives the
// buttons a bigger font and padding too; and the cases run at desktop scale factors 1.5
// and 2 and in German as well (see CMakeLists.txt).

#include <algorithm>
#include <array>

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/settings.h"
#include "gui/framework/control_names.h"
#include "gui/framework/qt/dialog_content.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/handles.h"
#include "tests/gui/program_fixture.h"

namespace tarvik::test {
namespace {

namespace ids = res::main_dlg;
namespace filter_ids = res::filter_page;

constexpr int kBandwidth = 0;
const QChar kEllipsis(0x2026);

// A caption of n characters as shown, its first letter the access key; wide letters and
// blanks between words, as "Wide (Scottie)" has them; none at its end, which the profile
// would not keep.
std::string Caption(std::size_t n)
{
    const std::string words = "Wide (Scottie) MWMW Narrow 1400 ";
    std::string shown;
    while (shown.size() < n)
        shown += words;
    shown.resize(n);
    if (shown.back() == ' ')
        shown.back() = 'W';
    return "&" + shown;
}

QString Plain(const std::string& caption)
{
    return QString::fromStdString(fw::StripAccessKeys(caption));
}

// The width radio's style gives its text, and what the radio needs besides.
int TextArea(const QRadioButton& radio)
{
    QStyleOptionButton opt;
    opt.initFrom(&radio);
    opt.text = radio.text();
    return radio.style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, &radio).width();
}

struct FitCase {
    int preset;
    std::size_t length;
    const char* look;        // for the test's name
    const char* styleSheet;  // the application's, for the case
};

class CaptionFit : public UiFixture, public testing::WithParamInterface<FitCase> {
protected:
    CaptionFit() : m_styleSheet(qApp->styleSheet()) { qApp->setStyleSheet(QString::fromUtf8(GetParam().styleSheet)); }
    ~CaptionFit() override { qApp->setStyleSheet(m_styleSheet); }

    // Why the window does not show captions (those of the presets in order) as it should,
    // each fault prefixed with when.
    static void Check(CDialog& main, const std::array<std::string, 3>& captions, const std::string& when,
                      std::vector<std::string>& faults)
    {
        QWidget& window = *fw::qt::WidgetOf(main);
        const res::DialogTemplate& tmpl = *res::FindDialogTemplate(res::IDD_MAIN_DLG);
        const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (children.size() < static_cast<qsizetype>(tmpl.controls.size())) {
            faults.push_back(when + ": controls missing");
            return;
        }
        const auto fault = [&](const std::string& what) { faults.push_back(when + ": " + what); };
        const int screenWidth = window.screen()->availableGeometry().width();
        const int outerWidth = window.frameGeometry().width();
        const QRect frame = children[0]->geometry();
        // The window may be wider than the screen for its other lines, never for the row.
        int others = 0;
        for (std::size_t i = 1 + kPresetCount; i < tmpl.controls.size(); ++i)
            others = std::max(others, children[static_cast<qsizetype>(i)]->geometry().right());
        if (outerWidth > screenWidth && frame.right() > others)
            fault("the buttons' row makes the window wider than the screen");
        for (int i = 0; i < kPresetCount; ++i) {
            const std::string& whole = captions[static_cast<std::size_t>(i)];
            auto* radio = qobject_cast<QRadioButton*>(children[1 + i]);
            const std::string name = "preset " + std::to_string(i);
            const QString plain = Plain(whole);
            const QString shown = radio->text();
            if (main.GetDlgItem(ids::kFilter[i])->GetWindowText() != whole)
                fault(name + ": its text is not the whole caption");
            if (radio->shortcut() != QKeySequence::mnemonic(QString::fromStdString(whole)))
                fault(name + ": lost its access key");
            const int room = TextArea(*radio);
            const int around = radio->width() - room;
            if (radio->fontMetrics().horizontalAdvance(Plain(shown.toStdString())) > room)
                fault(name + ": " + shown.toStdString() + " is cut by its button");
            if (shown.toStdString() != whole) {
                const QString kept = Plain(shown.chopped(1).toStdString());
                if (!shown.endsWith(kEllipsis) || !plain.startsWith(kept))
                    fault(name + ": shown as " + shown.toStdString());
                // Only the screen's width may make a caption give way.
                if (outerWidth < screenWidth - kPresetCount)
                    fault(name + ": shortened in a window of " + std::to_string(outerWidth) + " px of " +
                          std::to_string(screenWidth));
                if (radio->toolTip() != plain)
                    fault(name + ": not the whole caption in its tooltip");
            } else {
                if (!radio->toolTip().isEmpty())
                    fault(name + ": a tooltip for a caption shown whole");
                // No room to spare beside a caption wider than the template's button.
                const int needed = around + radio->fontMetrics().horizontalAdvance(plain);
                const res::ControlTemplate& c = tmpl.controls[static_cast<std::size_t>(1 + i)];
                if (radio->width() > std::max(needed, Planned(main, c).width()) + 1)
                    fault(name + ": " + std::to_string(radio->width()) + " px wide for " + std::to_string(needed));
            }
            // What a screen reader says of the button, shortened or not.
            if (QAccessible::queryAccessibleInterface(radio)->text(QAccessible::Name) != plain)
                fault(name + ": not read as the whole caption");
            if (!frame.contains(radio->geometry()))
                fault(name + ": outside its frame");
        }
        // No control covers another that the template keeps apart from it, none lies
        // outside the window, and each stays in the template's row.
        for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
            const QRect r = children[static_cast<qsizetype>(i)]->geometry();
            if (!window.rect().contains(r))
                fault("control " + std::to_string(i) + " outside the window");
            if (r.top() != Planned(main, tmpl.controls[i]).top())
                fault("control " + std::to_string(i) + " left its row");
            for (std::size_t j = i + 1; j < tmpl.controls.size(); ++j) {
                if (tmpl.controls[i].kind == res::ControlKind::EtchedFrame ||
                    Planned(main, tmpl.controls[i]).intersects(Planned(main, tmpl.controls[j])))
                    continue;
                if (r.intersects(children[static_cast<qsizetype>(j)]->geometry()))
                    fault("control " + std::to_string(i) + " covers control " + std::to_string(j));
            }
        }
    }

    // Where the template places c, in the units the window's controls were laid out in.
    static QRect Planned(CDialog& main, const res::ControlTemplate& c)
    {
        const QWidget& window = *fw::qt::WidgetOf(main);
        const fw::DialogUnits& units = fw::DialogContent::Holding(*window.findChild<QRadioButton*>())->Units();
        return fw::ToQRect(units.ToPixels(c.x, c.y, c.cx, c.cy));
    }

    static int Needed(QRadioButton& radio, const std::string& caption)
    {
        return radio.width() - TextArea(radio) + radio.fontMetrics().horizontalAdvance(Plain(caption));
    }

private:
    QString m_styleSheet;
};

TEST_P(CaptionFit, EveryCaptionShowsWholeInAWindowNoWiderThanItNeeds)
{
    const int preset = GetParam().preset;
    const auto index = static_cast<std::size_t>(preset);
    const std::array<std::string, 3> captions{"&Wide", "&Sync", "&Narrow"};
    const std::string fitted = Caption(GetParam().length);
    m_config.WriteFile(kProfileName, ProfileText() + "[Filter" + std::to_string(preset) + "]\nCaption=" + fitted + "\n");
    std::vector<std::string> faults;
    RunProgram([&](CDialog& main) {
        QWidget& window = *fw::qt::WidgetOf(main);
        auto* radio = qobject_cast<QRadioButton*>(Control(main, ids::kFilter[preset]));
        std::array<std::string, 3> shown = captions;
        shown[index] = fitted;
        Check(main, shown, "at start", faults);
        const int fittedWidth = window.width();

        const auto setCaption = [&](const std::string& caption) {
            EXPECT_TRUE(RunSettings(main, [&](SheetView& sheet) {
                sheet.Get<QLineEdit>(kBandwidth, filter_ids::kCaption[preset])->setText(QString::fromStdString(caption));
                sheet.ClickOk();
            }));
        };
        setCaption(captions[index]);
        Check(main, captions, "after OK with the default", faults);
        const int defaultWidth = window.width();
        const int defaultRadio = radio->width();
        // The window grows by what the caption needs beyond the button's width, at most.
        const int bound = defaultWidth + std::max(0, Needed(*radio, fitted) - defaultRadio) + 2;
        if (fittedWidth > bound)
            faults.push_back("the window is " + std::to_string(fittedWidth) + " px wide; the caption needs " +
                             std::to_string(bound));

        setCaption(fitted);
        Check(main, shown, "after OK with the caption", faults);
        if (window.width() != fittedWidth)
            faults.push_back("after OK the window is " + std::to_string(window.width()) + " px wide, at start " +
                             std::to_string(fittedWidth));
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(faults, std::vector<std::string>{});
}

std::vector<FitCase> FitCases()
{
    std::vector<FitCase> cases;
    for (int preset = 0; preset < kPresetCount; ++preset)
        for (std::size_t length : {1, 16, 32, 80}) {
            cases.push_back({preset, length, "Plain", ""});
            cases.push_back({preset, length, "StyledButtons", "QRadioButton { font: bold 13pt; padding: 2px 8px; }"});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionFit, testing::ValuesIn(FitCases()),
                         [](const testing::TestParamInfo<FitCase>& p) {
                             return "Preset" + std::to_string(p.param.preset) + "Of" + std::to_string(p.param.length) +
                                    "Characters" + p.param.look;
                         });

}  // namespace
}  // namespace tarvik::test

// No text is clipped, whatever the font and the style: every label, check box, radio
// button and push button built from the program's templates shows its whole text inside
// its own rectangle, inside its window and clear of its neighbours; every tab of the
// settings sheet shows its whole title inside the tab bar, and the bar and the pages lie
// inside the sheet. This holds at the templates' own font and at larger ones (as a higher
// screen DPI gives), under a large application font and under style sheets that set
// bigger fonts or padding, as one given with -stylesheet does. The same cases also run at
// desktop scale factors 1.5 and 2, and in German (see CMakeLists.txt). Windows only ever grow: never
// below the template's size in the template's own dialog units.

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

#include "tests/framework/framework_fixture.h"
#include "tests/framework/sheet_pages.h"
#include "gui/framework/control_names.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

using res::ControlKind;

// A look the program may be given from outside; applied for the case, undone after it.
struct Look {
    const char* name;
    int appFontPoints;  // 0: leave the application font alone
    const char* styleSheet;
};

const Look kLooks[] = {
    {"Plain", 0, ""},
    {"AppFont16pt", 16, ""},
    {"StyledFont", 0, "QLabel, QCheckBox, QRadioButton, QPushButton, QTabBar::tab { font-size: 15pt; }"},
    {"StyledPadding", 0,
     "QTabBar::tab { padding: 6px 24px; } QPushButton { padding: 5px 16px; } "
     "QLabel { padding: 3px 6px; } QCheckBox, QRadioButton { padding: 2px 8px; }"},
    {"StyledLabelsOnly", 0, "QLabel { font: bold 13pt; }"},
    {"StyledTabsOnly", 0, "QTabBar::tab { font-size: 18pt; padding: 4px 12px; }"},
};

class LookScope {
public:
    explicit LookScope(const Look& look) : m_font(QApplication::font()), m_styleSheet(qApp->styleSheet())
    {
        if (look.appFontPoints > 0) {
            QFont font = m_font;
            font.setPointSize(look.appFontPoints);
            QApplication::setFont(font);
        }
        qApp->setStyleSheet(QString::fromUtf8(look.styleSheet));
    }
    ~LookScope()
    {
        qApp->setStyleSheet(m_styleSheet);
        QApplication::setFont(m_font);
    }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

private:
    QFont m_font;
    QString m_styleSheet;
};

// The rectangle a button's style draws its text in, at the button's present size.
QRect ButtonTextArea(const QWidget& w, ControlKind kind)
{
    QStyleOptionButton opt;
    opt.initFrom(&w);
    opt.text = static_cast<const QAbstractButton&>(w).text();
    const QStyle::SubElement element = kind == ControlKind::PushButton    ? QStyle::SE_PushButtonContents
                                       : kind == ControlKind::CheckBox    ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_RadioButtonContents;
    return w.style()->subElementRect(element, &opt, &w);
}

// Why control c (widget w) does not show its whole text, or empty when it does.
std::string Clipping(const res::ControlTemplate& c, const QWidget& w, const QWidget& window)
{
    const QRect r = w.geometry();
    QSize needed;
    QSize room;
    if (c.kind == ControlKind::Static) {
        needed = w.sizeHint();
        room = r.size();
    } else {
        const QFontMetrics fm = w.fontMetrics();
        // The text shown, which a translation may have made longer than the template's.
        const std::string shown = static_cast<const QAbstractButton&>(w).text().toStdString();
        needed = {fm.horizontalAdvance(QString::fromStdString(fw::StripAccessKeys(shown))), fm.height()};
        room = ButtonTextArea(w, c.kind).size();
    }
    std::string why;
    if (room.width() < needed.width() || room.height() < needed.height())
        why = std::to_string(room.width()) + "x" + std::to_string(room.height()) + " of " +
              std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + " px";
    if (!window.rect().contains(r))
        why += " outside the window";
    return why;
}

bool CarriesText(const res::ControlTemplate& c)
{
    return !c.text.empty() && (c.kind == ControlKind::Static || c.kind == ControlKind::CheckBox ||
                               c.kind == ControlKind::RadioButton || c.kind == ControlKind::PushButton);
}

// Every text of a window built from tmpl that is clipped, covered by another control that
// the template keeps apart from it, or outside the window; and a window smaller than the
// template's own size.
std::vector<std::string> Faults(const res::DialogTemplate& tmpl, const QWidget& window)
{
    std::vector<std::string> faults;
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (static_cast<std::size_t>(controls.size()) != tmpl.controls.size())
        return {"controls: " + std::to_string(controls.size()) + " of " + std::to_string(tmpl.controls.size())};
    const fw::DialogUnits own = fw::UnitsOf(tmpl);
    const QSize least = fw::ToQSize(own.ClientSize(tmpl));
    if (window.width() < least.width() || window.height() < least.height())
        faults.push_back("window below its template's size");
    int texts = 0;
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const res::ControlTemplate& c = tmpl.controls[i];
        if (!CarriesText(c))
            continue;
        ++texts;
        const QWidget& w = *controls[static_cast<qsizetype>(i)];
        if (const std::string why = Clipping(c, w, window); !why.empty())
            faults.push_back(std::string(c.text) + ": " + why);
        const QRect planned = fw::ToQRect(own.ToPixels(c.x, c.y, c.cx, c.cy));
        for (std::size_t j = 0; j < tmpl.controls.size(); ++j) {
            const res::ControlTemplate& o = tmpl.controls[j];
            if (j == i || o.kind == ControlKind::GroupBox || o.kind == ControlKind::EtchedFrame ||
                o.kind == ControlKind::Icon || planned.intersects(fw::ToQRect(own.ToPixels(o.x, o.y, o.cx, o.cy))))
                continue;
            const QRect other = controls[static_cast<qsizetype>(j)]->geometry();
            if (w.geometry().intersects(other)) {
                faults.push_back(std::string(c.text) + ": covered by control " + std::to_string(j));
                continue;
            }
            // A clear gap beside it, as much as the template leaves up to 2 units, so
            // that two texts never read as one.
            const QRect otherPlanned = fw::ToQRect(own.ToPixels(o.x, o.y, o.cx, o.cy));
            const bool sameRow = planned.top() <= otherPlanned.bottom() && otherPlanned.top() <= planned.bottom();
            const int plannedGap = std::max(otherPlanned.left() - planned.right(), planned.left() - otherPlanned.right()) - 1;
            const int gap = std::min(own.ToPixelsX(2), plannedGap);
            if (sameRow && gap > 0 && w.geometry().adjusted(-gap, 0, gap, 0).intersects(other))
                faults.push_back(std::string(c.text) + ": closer than " + std::to_string(gap) + " px to control " +
                                 std::to_string(j));
        }
    }
    if (texts == 0)
        faults.push_back("no text to check");
    return faults;
}

struct FitCase {
    int id;
    int points;
    const Look* look;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << "template " << c.id << " at " << c.points << " pt, " << c.look->name;
}

void PrintTo(const Look* look, std::ostream* os)
{
    *os << look->name;
}

class TextFitTest : public FrameworkTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, EveryTextFitsItsControlAndTheWindow)
{
    const LookScope look(*GetParam().look);
    res::DialogTemplate tmpl = *res::FindDialogTemplate(GetParam().id);
    tmpl.fontPoints = GetParam().points;
    CDialog dlg(tmpl);
    std::vector<std::string> faults{"never shown"};
    RunModal(dlg, [&] {
        faults = Faults(tmpl, *fw::qt::WidgetOf(dlg));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(faults, std::vector<std::string>{});
}

std::vector<FitCase> FitCases()
{
    std::vector<FitCase> cases;
    for (int id : {res::IDD_MAIN_DLG, res::IDD_FILTER_PAGE, res::IDD_COMSETUP_PAGE, res::IDD_OPTIONS_PAGE,
                   res::IDD_ABOUT_PAGE}) {
        for (int points : {8, 11, 16})
            cases.push_back({id, points, &kLooks[0]});
        for (const Look& look : kLooks)
            if (&look != &kLooks[0])
                cases.push_back({id, 8, &look});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Templates, TextFitTest, ::testing::ValuesIn(FitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& param) {
                             return "Template" + std::to_string(param.param.id) + "At" +
                                    std::to_string(param.param.points) + "pt" + param.param.look->name;
                         });

// The sheet on the program's four page templates, every page shown once.
class SheetFitTest : public FrameworkTest, public ::testing::WithParamInterface<const Look*> {
protected:
    CBandTestPage m_band;
    CListTestPage m_list;
    COptionsTestPage m_options;
    CAboutTestPage m_about;
};

// Every tab whose laid-out width is less than its title needs, measured on a free bar of
// the same font and style that scrolls and elides nothing; and a tab outside the bar.
std::vector<std::string> TabFaults(const QTabBar& bar)
{
    QTabBar free;
    free.setFont(bar.font());
    free.setUsesScrollButtons(false);
    free.setElideMode(Qt::ElideNone);
    free.setExpanding(false);
    for (int i = 0; i < bar.count(); ++i)
        free.addTab(bar.tabText(i));
    free.ensurePolished();
    free.resize(free.sizeHint());
    std::vector<std::string> faults;
    for (int i = 0; i < bar.count(); ++i) {
        const std::string title = bar.tabText(i).toStdString();
        const QRect tab = bar.tabRect(i);
        if (tab.width() < free.tabRect(i).width() || tab.height() < free.tabRect(i).height())
            faults.push_back(title + ": " + std::to_string(tab.width()) + "x" + std::to_string(tab.height()) + " of " +
                             std::to_string(free.tabRect(i).width()) + "x" +
                             std::to_string(free.tabRect(i).height()) + " px");
        if (!bar.rect().contains(tab))
            faults.push_back(title + ": outside the tab bar");
    }
    return faults;
}

// The part of w that its window shows.
bool WhollyInside(const QWidget& w, const QWidget& window)
{
    return window.rect().contains(QRect(w.mapTo(&window, QPoint(0, 0)), w.size()));
}

TEST_P(SheetFitTest, EveryTabAndPageShowsItsWholeText)
{
    const LookScope look(*GetParam());
    CPropertySheet sheet("Settings");
    for (CPropertyPage* p : std::initializer_list<CPropertyPage*>{&m_band, &m_list, &m_options, &m_about})
        sheet.AddPage(p);
    std::vector<std::string> faults{"never shown"};
    RunModal(sheet, [&] {
        faults.clear();
        QWidget& window = *fw::qt::WidgetOf(sheet);
        auto* tabs = window.findChild<QTabWidget*>();
        QTabBar& bar = *tabs->tabBar();
        faults = TabFaults(bar);
        if (!WhollyInside(bar, window))
            faults.push_back("tab bar outside the sheet");
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (b->isVisibleTo(&window) && !WhollyInside(*b, window))
                faults.push_back(b->text().toStdString() + ": outside the sheet");
        QSize first;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (i != sheet.GetActiveIndex()) {
                ASSERT_TRUE(sheet.SetActivePage(i));
            }
            CPropertyPage& page = *sheet.GetPage(i);
            const QWidget& pageWindow = *fw::qt::WidgetOf(page);
            // The sheet sized itself for every page before the first was shown.
            if (i == 0)
                first = window.size();
            else if (window.size() != first)
                faults.push_back(page.GetTitle() + ": the sheet changed its size");
            if (!WhollyInside(pageWindow, *tabs->widget(i)) || !WhollyInside(*tabs->widget(i), window))
                faults.push_back(page.GetTitle() + ": page outside the sheet");
            for (const std::string& f : Faults(*page.GetTemplate(), pageWindow))
                faults.push_back(page.GetTitle() + ": " + f);
        }
        sheet.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(faults, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Looks, SheetFitTest,
                         ::testing::ValuesIn([] {
                             std::vector<const Look*> looks;
                             for (const Look& look : kLooks)
                                 looks.push_back(&look);
                             return looks;
                         }()),
                         [](const ::testing::TestParamInfo<const Look*>& param) { return param.param->name; });

}  // namespace
}  // namespace tarvik::test

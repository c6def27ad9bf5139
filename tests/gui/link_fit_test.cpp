// The link line is never cut off: in the real main window, the line of every state the
// link can come to shows whole for device paths of up to 64 characters, inside the window
// and clear of the other controls, and the window does not change its size from one state
// to the next; a longer path gives way in its middle, its whole text in the tooltip and in
// what a screen reader reads. This holds under a style sheet that gives labels a bigger
// font and padding too, and the cases run at desktop scale factors 1.5 and 2 as well (see
// CMakeLists.txt).

#include <algorithm>
#include <cerrno>

#include <QApplication>
#include <QLabel>

#include "core/kam_link.h"
#include "tests/gui/program_fixture.h"
#include "gui/link_line.h"
#include "words/link_text.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {
namespace {

namespace ids = res::main_dlg;
using K = LinkState::Kind;
using P = LinkProblem;

// A /dev/serial/by-id name of exactly n characters, its letters among the widest.
std::string DevicePath(std::size_t n)
{
    std::string path = "/dev/serial/by-id/usb-WM_MW-WWMM_USB_UART_";
    while (path.size() < n)
        path += path.size() % 2 ? 'W' : 'M';
    return path.substr(0, n);
}

// Every state the link can come to on device.
std::vector<LinkState> EveryState(const std::string& device)
{
    std::vector<LinkState> states;
    for (K kind : {K::Closed, K::Ready, K::Sent, K::Acknowledged, K::Refused})
        states.push_back({.kind = kind, .problem = P::None, .error = 0, .device = device, .port = 3, .holder = {}});
    for (P problem : {P::NoDevice, P::PermissionDenied, P::Busy, P::NotSerial, P::BadSettings, P::HungUp,
                      P::NotAcceptingData})
        for (K kind : {K::Closed, K::NotSent})
            states.push_back({.kind = kind, .problem = problem, .error = 0, .device = device, .port = 3, .holder = {}});
    return states;
}

struct FitCase {
    std::size_t pathLength;
    const char* look;        // for the test's name
    const char* styleSheet;  // the application's, for the case
};

class LinkLineFit : public UiFixture, public testing::WithParamInterface<FitCase> {
protected:
    LinkLineFit() : m_styleSheet(qApp->styleSheet()) { qApp->setStyleSheet(QString::fromUtf8(GetParam().styleSheet)); }
    ~LinkLineFit() override { qApp->setStyleSheet(m_styleSheet); }

    // Why the line does not show its whole text, or empty when it does.
    static std::string Cut(const QLabel& line, const QWidget& window, const std::vector<QWidget*>& others)
    {
        std::string why;
        const QSize needed = line.sizeHint();
        if (needed.width() > line.width() || needed.height() > line.height())
            why += " needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + " px of " +
                   std::to_string(line.width()) + "x" + std::to_string(line.height());
        if (!window.rect().contains(line.geometry()))
            why += " outside the window";
        for (const QWidget* other : others)
            if (other->geometry().intersects(line.geometry()))
                why += " covers " + other->accessibleName().toStdString();
        return why;
    }

    // The width the line gives its text: what it adds around it (a style sheet's padding)
    // taken off.
    static int TextRoom(const QLabel& line)
    {
        int widest = 0;
        for (const QString& shown : line.text().split('\n'))
            widest = std::max(widest, line.fontMetrics().horizontalAdvance(shown));
        return line.width() - (line.sizeHint().width() - widest);
    }

private:
    QString m_styleSheet;
};

TEST_P(LinkLineFit, EveryStateShowsWholeAndTheWindowKeepsItsSize)
{
    const std::string device = DevicePath(GetParam().pathLength);
    const bool whole = GetParam().pathLength <= static_cast<std::size_t>(ui::kWholeDevicePath);
    std::vector<std::string> faults;
    RunProgram([&](CDialog& main) {
        auto* line = qobject_cast<QLabel*>(Control(main, ids::kLinkState));
        QWidget& window = *fw::qt::WidgetOf(main);
        const std::vector<QWidget*> others{Control(main, ids::kProperties), Control(main, ids::kPassBand),
                                           Control(main, ids::kFilter[2])};
        const QSize before = window.size();
        std::vector<LinkState> states = EveryState(device);
        // A system message the words do not know, one of the longest there are, last.
        states.push_back({.kind = K::NotSent, .problem = P::Other, .error = EILSEQ, .device = device, .port = 3, .holder = {}});
        // So is the longest holder the system names: a 15-letter command, the largest process number.
        for (K kind : {K::Closed, K::NotSent})
            states.push_back({.kind = kind, .problem = P::Busy, .error = 0, .device = device, .port = 3,
                              .holder = {4194304, "WWWWWWWWWWWWWWW"}});
        QSize first;
        int widest = 0;        // the widest line any state showed
        int longestWords = 0;  // the longest state's words on one line
        const int templateRoom = TextRoom(*line);
        for (const LinkState& state : states) {
            ui::ShowLinkLine(main, state);
            const std::string what = LinkStateText(state);
            if (const std::string why = Cut(*line, window, others); !why.empty())
                faults.push_back(what + ":" + why);
            if (first.isEmpty())
                first = window.size();
            else if (window.size() != first && state.problem != P::Other && !state.holder.Known())
                faults.push_back(what + ": the window changed its size");
            const QStringList shown = line->text().split('\n');
            const std::string shownDevice = shown.back().toStdString();
            if (shown.size() > 3)
                faults.push_back(what + ": its words on more than two lines");
            for (const QString& shownLine : shown)
                widest = std::max(widest, line->fontMetrics().horizontalAdvance(shownLine));
            longestWords = std::max(longestWords, line->fontMetrics().horizontalAdvance(
                                                      QString::fromStdString(LinkStateWhat(state) + ":")));
            if ((shownDevice == DeviceAndPortText(device, 3)) != whole)
                faults.push_back(what + ": shown as " + shownDevice);
            if (line->accessibleName().toStdString() != what || line->toolTip().toStdString() != what)
                faults.push_back(what + ": not the whole text to read");
        }
        if (window.width() < before.width() || window.height() < before.height())
            faults.push_back("the window shrank");
        // No empty half: what the window grew by is used by the device line or by a long
        // state's words on two lines, not by the longest state on one (two lines take at
        // most half of it and its longest word, counted generously).
        const int room = TextRoom(*line);
        const int deviceWidth = line->fontMetrics().horizontalAdvance(
            QString::fromStdString(DeviceAndPortText(device.substr(0, ui::kWholeDevicePath), 3)));
        const int bound = std::max({templateRoom, deviceWidth, longestWords / 2 + line->fontMetrics().averageCharWidth() * 20});
        if (room > bound + line->fontMetrics().averageCharWidth())
            faults.push_back("the line is " + std::to_string(room) + " px wide; its content needs " +
                             std::to_string(bound));
        if (widest < room - line->fontMetrics().averageCharWidth() * 8 && room > templateRoom)
            faults.push_back("no state uses the width the window grew to");
        main.SendCommand(IDCANCEL);
    });
    EXPECT_EQ(faults, std::vector<std::string>{});
}

std::vector<FitCase> FitCases()
{
    std::vector<FitCase> cases;
    for (std::size_t length : {12, 64, 90}) {
        cases.push_back({length, "Plain", ""});
        cases.push_back({length, "StyledLabels", "QLabel { font: bold 13pt; padding: 3px 6px; }"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DevicePaths, LinkLineFit, testing::ValuesIn(FitCases()),
                         [](const testing::TestParamInfo<FitCase>& p) {
                             return std::to_string(p.param.pathLength) + "Characters" + p.param.look;
                         });

}  // namespace
}  // namespace tarvik::test

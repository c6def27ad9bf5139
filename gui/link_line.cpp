#include "gui/link_line.h"

#include <QRadioButton>

#include "core/settings.h"
#include "res/resource_ids.h"
#include "gui/framework/control_names.h"
#include "gui/framework/static_text.h"
#include "gui/framework/wnd.h"
#include "words/link_text.h"

namespace tarvik::ui {
namespace {

namespace ids = res::main_dlg;

QWidget* Control(CWnd& window, int nID)
{
    CWnd* item = window.GetDlgItem(nID);
    return item ? item->GetSafeHwnd() : nullptr;
}

// Grows line, and its window by as much, until the line of every state shows whole; returns
// the room the line then has for a line of text. What the line adds around its text
// (margins, a style sheet's padding) is measured once on the line itself; the texts are
// measured by its font alone, since setting each in turn would lay the line out each time.
// The line must have its name already, or the probe would be told to assistive technology
// as a new name.
int FitLine(QLabel& line, const LinkState& state)
{
    const QString device = QString::fromStdString(
        DeviceAndPortText(state.device.substr(0, kWholeDevicePath), state.port));
    const QFontMetrics metrics = line.fontMetrics();
    const QString probe = QStringLiteral("x\nx");
    line.setText(probe);
    const QSize overhead = line.sizeHint() - metrics.size(0, probe);
    QSize needed = line.size();
    for (const std::string& what : EveryLinkStateWhat(state))
        needed = needed.expandedTo(metrics.size(0, QString::fromStdString(what) + ":\n" + device) + overhead);
    const QSize grow = needed - line.size();
    if (!grow.isNull()) {
        line.resize(needed);
        QWidget* window = line.window();
        window->setFixedSize(window->size() + grow);
    }
    return line.width() - overhead.width();
}

// Whether a new state is to be read out: the window is where the user is, and the focus is
// not on the selected preset, whose description a screen reader reads.
bool Unheard(const QWidget& line)
{
    const QWidget* window = line.window();
    if (!window->isActiveWindow())
        return false;
    const auto* radio = qobject_cast<const QRadioButton*>(window->focusWidget());
    return !(radio && radio->isChecked());
}

}  // namespace

void ShowLinkLine(CWnd& window, const LinkState& state)
{
    auto* line = qobject_cast<fw::StaticText*>(Control(window, ids::kLinkState));
    if (!line)
        return;
    line->SetStatusLine(true);
    const QString text = QString::fromStdString(LinkStateText(state));
    const bool changed = line->accessibleName() != text;
    if (changed) {
        line->setAccessibleName(text);
        line->setToolTip(text);
    }
    // The texts to fit depend only on the device, its port, a system message's errno, the
    // holder the system names and the line's font: a new selection or answer on the same
    // link needs no new measure.
    const QString fitFor = QStringLiteral("%1\n%2\n%3\n%4\n%5 %6")
                               .arg(QString::fromStdString(state.device))
                               .arg(state.port)
                               .arg(state.problem == LinkProblem::Other ? state.error : 0)
                               .arg(line->font().toString(), QString::fromStdString(state.holder.command))
                               .arg(state.holder.pid);
    static const char* const kFitFor = "tarvikLinkFitFor";
    static const char* const kRoom = "tarvikLinkRoom";
    if (line->property(kFitFor).toString() != fitFor) {
        line->setProperty(kRoom, FitLine(*line, state));
        line->setProperty(kFitFor, fitFor);
    }
    const int room = line->property(kRoom).toInt();
    const QString device = QString::fromStdString(DeviceAndPortText(state.device, state.port));
    line->setText(QString::fromStdString(LinkStateWhat(state)) + ":\n" +
                  line->fontMetrics().elidedText(device, Qt::ElideMiddle, room));
    if (changed && Unheard(*line))
        line->Announce();
}

void DescribeSelection(CWnd& window, int selected, const LinkState& state)
{
    auto* passBand = qobject_cast<QLabel*>(Control(window, ids::kPassBand));
    if (!passBand)
        return;
    // The pass band under the caption that labels it, "Pass Band: 1100 - 2300".
    QString band = passBand->text();
    for (const QLabel* caption : passBand->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (caption->buddy() == passBand)
            band = QString::fromStdString(fw::StripAccessKeys(caption->text().toStdString())) + ' ' + band;
    const QString description = band + ". " + QString::fromStdString(LinkStateWhat(state));
    for (int i = 0; i < kPresetCount; ++i) {
        QWidget* radio = Control(window, ids::kFilter[i]);
        const QString wanted = i == selected ? description : QString();
        if (radio && radio->accessibleDescription() != wanted)
            radio->setAccessibleDescription(wanted);
    }
}

}  // namespace tarvik::ui

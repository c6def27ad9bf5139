#include "gui/framework/qt/text_fit.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QComboBox>
#include <QKeySequence>
#include <QStyle>
#include <QStyleOptionButton>

#include "gui/framework/control_names.h"
#include "gui/framework/framework_types.h"

namespace tarvik::fw {

using res::ControlKind;

namespace {

bool CarriesText(const res::ControlTemplate& c)
{
    return !c.text.empty() && (c.kind == ControlKind::Static || c.kind == ControlKind::CheckBox ||
                               c.kind == ControlKind::RadioButton || c.kind == ControlKind::PushButton);
}

bool IsContainer(const res::ControlTemplate& c)
{
    return c.kind == ControlKind::GroupBox || c.kind == ControlKind::EtchedFrame;
}

bool GrowsLeft(const res::ControlTemplate& c)
{
    return c.kind == ControlKind::Static && (c.style & 0x3) == res::style::kStaticRight;
}

QRect TemplateRect(const res::ControlTemplate& c, const QWidget& w, const DialogUnits& units)
{
    QRect rect = ToQRect(units.ToPixels(c.x, c.y, c.cx, c.cy));
    // The icon control takes the icon's own size, whatever the template says.
    if (c.kind == ControlKind::Icon)
        rect.setSize(QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    // The template's height of a drop-down list includes the opened list; closed, the box
    // is as high as its style draws it.
    if (c.kind == ControlKind::ComboBox)
        rect.setHeight(w.sizeHint().height());
    return rect;
}

// The part of button w that its style draws the text in, at w's present size.
QRect ButtonTextArea(const res::ControlTemplate& c, const QWidget& w)
{
    QStyleOptionButton opt;
    opt.initFrom(&w);
    opt.text = static_cast<const QAbstractButton&>(w).text();
    const QStyle::SubElement part = c.kind == ControlKind::PushButton ? QStyle::SE_PushButtonContents
                                    : c.kind == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents
                                                                      : QStyle::SE_RadioButtonContents;
    return w.style()->subElementRect(part, &opt, &w);
}

// The width of caption as shown, its access keys marked rather than written.
int CaptionWidth(const QWidget& w, const QString& caption)
{
    return w.fontMetrics().horizontalAdvance(QString::fromStdString(StripAccessKeys(caption.toStdString())));
}

// The size at which w shows its whole text, at its present place. A label knows it; a
// button's style draws the text in a part of the button, which must hold the text.
QSize Needed(const res::ControlTemplate& c, const QWidget& w)
{
    if (c.kind == ControlKind::Static)
        return w.sizeHint();
    const QRect area = ButtonTextArea(c, w);
    // The text shown, which a translation may have made longer than the template's.
    const int text = CaptionWidth(w, WholeText(static_cast<const QAbstractButton&>(w)));
    return {w.width() - area.width() + text, w.height() - area.height() + w.fontMetrics().height()};
}

// The inside of a container control, in its parent's coordinates.
QRect Inside(const QWidget& container)
{
    return container.contentsRect().translated(container.pos());
}

// The gap, in horizontal dialog units, that a text grown into the room beside it leaves
// before the control there, where the template leaves as much: two texts that touch read
// as one.
constexpr int kTextGap = 3;

// The widest w may become, growing away from its alignment, without coming closer than gap
// pixels (or the template's own gap, if less) to a control beside it, or leaving its
// container or the window.
int Room(const ControlWidget& self, const std::vector<ControlWidget>& controls, int clientWidth, int gap)
{
    const QRect r = self.widget->geometry();
    const bool left = GrowsLeft(*self.tmpl);
    int limit = left ? 0 : clientWidth;
    for (const ControlWidget& other : controls) {
        const QRect o = other.widget->geometry();
        if (other.widget == self.widget)
            continue;
        if (IsContainer(*other.tmpl) && o.contains(r)) {
            const QRect inside = Inside(*other.widget);
            limit = left ? std::max(limit, inside.left()) : std::min(limit, inside.right() + 1);
        } else if (!o.intersects(r) && o.top() <= r.bottom() && o.bottom() >= r.top()) {
            if (left && o.right() < r.left())
                limit = std::max(limit, o.right() + 1 + std::min(gap, r.left() - o.right() - 1));
            else if (!left && o.left() > r.right())
                limit = std::min(limit, o.left() - std::min(gap, o.left() - r.right() - 1));
        }
    }
    return left ? r.right() + 1 - limit : limit - r.left();
}

// Widens every text that needs it into the room beside it; returns units in which the
// texts that this could not fit have room of their own.
DialogUnits Widen(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls,
                  const DialogUnits& units)
{
    DialogUnits wanted = units;
    const int clientWidth = units.ToPixelsX(tmpl.cx);
    const int gap = units.ToPixelsX(kTextGap);
    for (const ControlWidget& cw : controls) {
        const res::ControlTemplate& c = *cw.tmpl;
        if (!CarriesText(c))
            continue;
        const QSize needed = Needed(c, *cw.widget);
        QRect r = cw.widget->geometry();
        if (needed.height() > r.height())
            wanted = wanted.SpanningY(c.cy, needed.height());
        if (needed.width() <= r.width())
            continue;
        if (needed.width() > Room(cw, controls, clientWidth, gap)) {
            wanted = wanted.SpanningX(c.cx, needed.width());
            continue;
        }
        if (GrowsLeft(c))
            r.setLeft(r.right() + 1 - needed.width());
        else
            r.setWidth(needed.width());
        cw.widget->setGeometry(r);
    }
    return wanted;
}

}  // namespace

DialogUnits ArrangeControls(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls,
                            const DialogUnits& least)
{
    DialogUnits units = least;
    for (const ControlWidget& cw : controls) {
        // The style (a style sheet among others) sets the control's font and padding.
        cw.widget->ensurePolished();
        if (CarriesText(*cw.tmpl))
            units = units.Covering(UnitsOf(cw.widget->font()));
    }
    // Larger units only ever give more room, so this settles at once; the bound is a guard.
    for (int round = 0; round < 4; ++round) {
        for (const ControlWidget& cw : controls)
            cw.widget->setGeometry(TemplateRect(*cw.tmpl, *cw.widget, units));
        const DialogUnits wanted = Widen(tmpl, controls, units);
        if (wanted == units)
            break;
        units = wanted;
    }
    return units;
}

namespace {

// Where a button keeps the whole text it shows shortened.
constexpr const char* kWholeText = "tarvikWholeText";

// caption cut at its end, with an ellipsis, to fit nWidth pixels in w's font; the access
// key marks of what is kept stay.
QString ElidedCaption(const QWidget& w, const QString& caption, int nWidth)
{
    const QString plain = QString::fromStdString(StripAccessKeys(caption.toStdString()));
    const QString shown = w.fontMetrics().elidedText(plain, Qt::ElideRight, nWidth);
    // The letters kept, the ellipsis after them; the caption is walked as far.
    const qsizetype keep = std::max<qsizetype>(0, shown.size() - 1);
    QString cut;
    qsizetype letters = 0;
    for (qsizetype i = 0; i < caption.size() && letters < keep; ++i, ++letters) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            cut += caption[i++];
        cut += caption[i];
    }
    return cut + QChar(0x2026);
}

// Shows whole on button in nRoom pixels of text: shortened where it needs more, and then
// whole in the tooltip and to assistive technology.
void ShowCaption(QAbstractButton& button, const QString& whole, int nRoom)
{
    const bool wasCut = button.property(kWholeText).isValid();
    const bool cut = CaptionWidth(button, whole) > nRoom;
    if (!cut && !wasCut)
        return;
    const QString shown = cut ? ElidedCaption(button, whole, nRoom) : whole;
    if (button.text() != shown) {
        button.setText(shown);
        // The access key stays the whole caption's, also where its letter is cut off.
        button.setShortcut(QKeySequence::mnemonic(whole));
    }
    button.setProperty(kWholeText, cut ? QVariant(whole) : QVariant());
    const QString said = cut ? QString::fromStdString(StripAccessKeys(whole.toStdString())) : QString();
    if (button.toolTip() != said)
        button.setToolTip(said);
    if (button.accessibleName() != said)
        button.setAccessibleName(said);
}

QRect Planned(const res::ControlTemplate& c, const DialogUnits& units)
{
    return ToQRect(units.ToPixels(c.x, c.y, c.cx, c.cy));
}

// The client width that holds the controls at the places rectOf gives.
int Covering(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls, const DialogUnits& units,
             const std::function<QRect(std::size_t)>& rectOf)
{
    int plannedRight = 0;
    int right = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& c = *controls[i].tmpl;
        plannedRight = std::max(plannedRight, c.x + c.cx);
        right = std::max(right, rectOf(i).right() + 1);
    }
    const int margin = units.ToPixelsX(std::clamp(tmpl.cx - plannedRight, 0, kTextGap));
    return std::max(ToQSize(units.ClientSize(tmpl)).width(), right + margin);
}

}  // namespace

int CoveringWidth(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls,
                  const DialogUnits& units)
{
    return Covering(tmpl, controls, units, [&](std::size_t i) { return controls[i].widget->geometry(); });
}

void FitRow(const res::DialogTemplate& tmpl, const std::vector<ControlWidget>& controls, std::size_t index,
            const DialogUnits& units, int nMaxClientWidth)
{
    struct Member {
        std::size_t i;
        QRect planned;
        int base;    // its left edge before anything before it pushed it along
        int need;    // a fitted member's width for its whole text
        int around;  // what a fitted member needs beside its text
        bool fitted;
    };
    const QRect self = Planned(*controls[index].tmpl, units);
    std::vector<Member> row;
    std::vector<std::size_t> containers;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& c = *controls[i].tmpl;
        const QRect planned = Planned(c, units);
        if (planned.top() > self.bottom() || planned.bottom() < self.top())
            continue;
        if (IsContainer(c) && planned.contains(self)) {
            containers.push_back(i);
            continue;
        }
        const QWidget& w = *controls[i].widget;
        Member m{i, planned, std::min(planned.left(), w.x()), w.width(), 0, false};
        if (c.kind == ControlKind::RadioButton || c.kind == ControlKind::CheckBox) {
            const auto& button = static_cast<const QAbstractButton&>(w);
            m.around = w.width() - ButtonTextArea(c, w).width();
            m.need = m.around + CaptionWidth(w, WholeText(button));
            m.fitted = true;
        }
        row.push_back(m);
    }
    std::sort(row.begin(), row.end(), [](const Member& a, const Member& b) { return a.planned.left() < b.planned.left(); });

    // The places of the row's members, then of the containers, with no fitted member wider
    // than cap (nor narrower than planned).
    std::vector<QRect> rects(controls.size());
    const auto lay = [&](int cap) {
        for (std::size_t i = 0; i < controls.size(); ++i)
            rects[i] = controls[i].widget->geometry();
        for (std::size_t k = 0; k < row.size(); ++k) {
            const Member& m = row[k];
            QRect& r = rects[m.i];
            int left = m.base;
            if (k > 0) {
                const Member& before = row[k - 1];
                const int gap = std::max(0, m.planned.left() - before.planned.right() - 1);
                left = std::max(left, rects[before.i].right() + 1 + gap);
            }
            const int width = m.fitted ? std::max(m.planned.width(), std::min(m.need, cap)) : r.width();
            r = QRect(left, r.top(), width, r.height());
        }
        for (std::size_t f : containers) {
            const QRect planned = Planned(*controls[f].tmpl, units);
            int inside = 0;
            int right = planned.right();
            for (const Member& m : row)
                if (planned.contains(m.planned)) {
                    inside = std::max(inside, m.planned.right());
                    right = std::max(right, rects[m.i].right());
                }
            const int gap = std::min(planned.right() - inside, units.ToPixelsX(kTextGap));
            rects[f].setRight(std::max(planned.right(), right + gap));
        }
        return Covering(tmpl, controls, units, [&](std::size_t i) { return rects[i]; });
    };

    int cap = 0;
    for (const Member& m : row)
        cap = std::max(cap, m.need);
    // The widest cap that the screen holds, or the window as wide as its other controls
    // already make it; the template's widths where none does.
    nMaxClientWidth = std::max(nMaxClientWidth, lay(0));
    if (lay(cap) > nMaxClientWidth) {
        int lo = 0;
        int hi = cap;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (lay(mid) <= nMaxClientWidth)
                lo = mid;
            else
                hi = mid - 1;
        }
        cap = lo;
    }
    lay(cap);
    for (const Member& m : row) {
        controls[m.i].widget->setGeometry(rects[m.i]);
        if (m.fitted) {
            auto& button = static_cast<QAbstractButton&>(*controls[m.i].widget);
            ShowCaption(button, WholeText(button), rects[m.i].width() - m.around);
        }
    }
    for (std::size_t f : containers)
        controls[f].widget->setGeometry(rects[f]);
}

QString WholeText(const QAbstractButton& button)
{
    const QVariant whole = button.property(kWholeText);
    return whole.isValid() ? whole.toString() : button.text();
}

void SetWholeText(QAbstractButton& button, const QString& text)
{
    if (button.property(kWholeText).isValid()) {
        button.setProperty(kWholeText, QVariant());
        button.setToolTip(QString());
        button.setAccessibleName(QString());
    }
    button.setText(text);
}

}  // namespace tarvik::fw

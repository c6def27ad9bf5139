#include "gui/framework/qt/text_fit.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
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

// The size at which w shows its whole text, at its present place. A label knows it; a
// button's style draws the text in a part of the button, which must hold the text.
QSize Needed(const res::ControlTemplate& c, const QWidget& w)
{
    if (c.kind == ControlKind::Static)
        return w.sizeHint();
    QStyleOptionButton opt;
    opt.initFrom(&w);
    opt.text = static_cast<const QAbstractButton&>(w).text();
    const QStyle::SubElement part = c.kind == ControlKind::PushButton ? QStyle::SE_PushButtonContents
                                    : c.kind == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents
                                                                      : QStyle::SE_RadioButtonContents;
    const QRect area = w.style()->subElementRect(part, &opt, &w);
    const QFontMetrics fm = w.fontMetrics();
    // The text shown, which a translation may have made longer than the template's.
    const int text = fm.horizontalAdvance(QString::fromStdString(StripAccessKeys(opt.text.toStdString())));
    return {w.width() - area.width() + text, w.height() - area.height() + fm.height()};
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

}  // namespace tarvik::fw

/*
 * Two arrow buttons that step a whole number held in another widget, the buddy. A click, or an Up
 * or Down key in the buddy where the style asks for it, leads to Step, which gets the value from
 * ValueFromBuddy, moves it by one towards an end of the range and writes it back through SetPos.
 * With UDS_SETBUDDYINT a number shown in the buddy takes precedence over m_nPos.
 */
#include "gui/framework/qt/updown_widget.h"

#include <algorithm>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "res/dialog_template.h"
#include "gui/framework/ddx_number.h"

namespace tarvik::fw {

using namespace res::style;

UpDownWidget::UpDownWidget(std::uint32_t style, QWidget* parent)
    : QWidget(parent), m_style(style), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRaise(false);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // An arrow takes no focus, but gives it to its buddy, so that the field being stepped
    // is the one a screen reader follows.
    for (QToolButton* b : {m_up, m_down})
        connect(b, &QToolButton::pressed, this, [this] {
            if (m_buddy && m_buddy->focusPolicy() != Qt::NoFocus)
                m_buddy->setFocus(Qt::MouseFocusReason);
        });
    connect(m_up, &QToolButton::clicked, this, [this] { Step(true); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(false); });
}

void UpDownWidget::AttachBuddy(QWidget* buddy)
{
    m_buddy = buddy;
    if (!buddy)
        return;
    // The arrows take their strip from the buddy's right end, so this widget needs its width
    // before the call. With a buddy 100 wide at x = 10 and arrows 16 wide, the buddy shrinks to 84
    // and the arrows start at 94. Attaching again would take the strip off once more.
    if (m_style & UDS_ALIGNRIGHT) {
        const QRect b = buddy->geometry();
        const int w = std::min(width(), b.width());
        buddy->resize(b.width() - w, b.height());
        setGeometry(b.right() + 1 - w, b.top(), w, b.height());
    }
    if (m_style & UDS_ARROWKEYS)
        buddy->installEventFilter(this);
    if (auto* edit = qobject_cast<EditControl*>(buddy); edit && (m_style & UDS_SETBUDDYINT))
        edit->SetStepper(this);
}

void UpDownWidget::NameArrows(const QString& field)
{
    m_field = field;
    UpdateArrowNames();
}

void UpDownWidget::UpdateArrowNames()
{
    if (m_field.isEmpty())
        return;
    const QString increase = QCoreApplication::translate("UpDownWidget", "Increase %1").arg(m_field);
    const QString decrease = QCoreApplication::translate("UpDownWidget", "Decrease %1").arg(m_field);
    // Named after what they do: an up arrow may count down.
    const bool upIncreases = m_nUpper >= m_nLower;
    m_up->setAccessibleName(upIncreases ? increase : decrease);
    m_down->setAccessibleName(upIncreases ? decrease : increase);
}

// nLower may be above nUpper, which turns the arrows' direction round. The position is not moved
// into the new range here, but clamped when next read or set.
void UpDownWidget::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    UpdateArrowNames();
}

int UpDownWidget::Clamp(int n) const
{
    // std::clamp is undefined when its low bound exceeds its high one, so a reversed range is put
    // in order first.
    return std::clamp(n, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

int UpDownWidget::ValueFromBuddy() const
{
    int value = m_nPos;
    if (m_buddy && (m_style & UDS_SETBUDDYINT)) {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(m_buddy.data()))
            text = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(m_buddy.data()))
            text = label->text();
        // A text that is no number leaves the last position in force.
        int parsed = 0;
        if (ParseDdxInt(text.toStdString(), parsed))
            value = parsed;
    }
    // A typed 250 in a range of 0 to 100 counts as 100; m_nPos stays as it was until SetPos.
    return Clamp(value);
}

int UpDownWidget::SetPos(int nPos)
{
    const int previous = m_nPos;
    m_nPos = Clamp(nPos);
    if (m_buddy && (m_style & UDS_SETBUDDYINT)) {
        // Plain decimal: no thousands separators, whatever the locale.
        const QString text = QString::number(m_nPos);
        if (auto* edit = qobject_cast<EditControl*>(m_buddy.data()))
            edit->ShowStep(text);
        else if (auto* label = qobject_cast<QLabel*>(m_buddy.data()))
            label->setText(text);
    }
    // The last position set, which may differ from a number typed since.
    return previous;
}

void UpDownWidget::Step(bool up)
{
    // Up heads for m_nUpper even where that is the smaller end: with a range from 10 to 0, up
    // takes 5 to 4 and stops at 0. Moving only towards an end also keeps the addition from
    // overflowing.
    const int end = up ? m_nUpper : m_nLower;
    const int value = ValueFromBuddy();
    int next = value;
    if (value < end)
        next = value + 1;
    else if (value > end)
        next = value - 1;
    SetPos(next);
}

bool UpDownWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows of the number pad carry KeypadModifier; combinations with Shift, Ctrl or Alt stay
        // with the buddy.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                Step(key->key() == Qt::Key_Up);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An odd height gives the spare pixel to the lower arrow: 21 splits into 10 and 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

}  // namespace tarvik::fw

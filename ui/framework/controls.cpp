#include "ui/framework/controls.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace tarvik::fw {

RadioButtonControl::RadioButtonControl(QWidget* parent) : AccessKeyButton<QRadioButton>(parent)
{
    setAutoExclusive(true);
}

void RadioButtonControl::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if (mods != Qt::NoModifier || !(back || forward) || !group()) {
        AccessKeyButton<QRadioButton>::keyPressEvent(event);
        return;
    }
    const QList<QAbstractButton*> buttons = group()->buttons();
    const auto count = buttons.size();
    const auto self = buttons.indexOf(this);
    for (qsizetype step = 1; step < count; ++step) {
        QAbstractButton* next = buttons[((back ? self - step : self + step) % count + count) % count];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
    }
    // Within the group the key is spent, also when no other button could take it.
    event->accept();
}

void RadioButtonControl::focusInEvent(QFocusEvent* event)
{
    // Qt's button would hand the Tab focus to whichever button of the group has the
    // focus; here only the template's tab stops take Tab, so the group's focus policies
    // stay as the template set them.
    QWidget::focusInEvent(event);
}

}  // namespace tarvik::fw

#include "gui/framework/qt/dialog_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "gui/framework/framework_types.h"

namespace tarvik::fw {

DialogWindow::DialogWindow(QWidget* parent, CommandHandler onCommand)
    : QDialog(parent), m_onCommand(std::move(onCommand))
{
}

void DialogWindow::accept()
{
    m_onCommand(IDOK);
}

void DialogWindow::reject()
{
    m_onCommand(IDCANCEL);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        else
            m_onCommand(IDOK);
        return;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
        m_onCommand(IDCANCEL);
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::paintEvent(QPaintEvent* event)
{
    if (!m_onPaint || !m_onPaint(event))
        QDialog::paintEvent(event);
}

}  // namespace tarvik::fw

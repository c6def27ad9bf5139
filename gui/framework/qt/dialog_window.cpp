#include "gui/framework/qt/dialog_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPushButton>

#include "gui/framework/framework_types.h"

namespace tarvik::fw {
namespace {

// An application window (its own task-bar button) is the program's frame to assistive
// technology, as a main window is, and a screen reader looks for the status bar in the
// frame; a window owned by another stays a dialog.
QAccessibleInterface* WindowFactory(const QString& key, QObject* object)
{
    if (key != QLatin1String(DialogWindow::staticMetaObject.className()))
        return nullptr;
    auto* window = qobject_cast<DialogWindow*>(object);
    if (!window)
        return nullptr;
    return new QAccessibleWidget(window, window->windowType() == Qt::Window ? QAccessible::Window : QAccessible::Dialog);
}

}  // namespace

DialogWindow::DialogWindow(QWidget* parent, CommandHandler onCommand)
    : QDialog(parent), m_onCommand(std::move(onCommand))
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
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

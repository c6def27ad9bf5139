#include "gui/framework/window_services.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "gui/framework/qt/handles.h"

using tarvik::fw::qt::HandleOf;
using tarvik::fw::qt::WidgetOf;

HWND tarvik::fw::GetActiveWindow()
{
    return HandleOf(QApplication::activeWindow());
}

HWND tarvik::fw::GetFocusWindow()
{
    return HandleOf(QApplication::focusWidget());
}

BOOL AfxIsMessageBoxUp()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible())
            return TRUE;
    return FALSE;
}

void AfxCancelOtherDialogs(const CWnd* pWnd)
{
    const QWidget* keep = pWnd ? WidgetOf(*pWnd) : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* above = qobject_cast<QDialog*>(w); above && above != keep && above->isVisible())
            above->reject();
}

void AfxPostCall(const CWnd* pWnd, std::function<void()> call)
{
    if (!pWnd) {
        QTimer::singleShot(0, std::move(call));
        return;
    }
    if (QWidget* w = WidgetOf(*pWnd))
        QTimer::singleShot(0, w, std::move(call));
}

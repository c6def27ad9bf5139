#include "gui/framework/window_services.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "gui/framework/qt/handles.h"

using tarvik::fw::qt::HandleOf;
using tarvik::fw::qt::WidgetOf;

namespace {

std::string& AccessibleAppName()
{
    static std::string name;
    return name;
}

class NamedApplication : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QString::fromStdString(AccessibleAppName());
        return QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* ApplicationFactory(const QString&, QObject* object)
{
    if (object && object == QCoreApplication::instance() && !AccessibleAppName().empty())
        return new NamedApplication;
    return nullptr;
}

}  // namespace

void tarvik::fw::SetAccessibleAppName(std::string name)
{
    static const bool installed = [] {
        QAccessible::installFactory(ApplicationFactory);
        return true;
    }();
    (void)installed;
    AccessibleAppName() = std::move(name);
}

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

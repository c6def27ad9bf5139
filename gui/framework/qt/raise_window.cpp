#include "gui/framework/qt/raise_window.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tarvik::control {

void RaiseWindow(QWidget& window)
{
    window.showNormal();
    window.raise();
    window.activateWindow();
    // Woken by a bus call rather than by input, the toolkit's last X timestamp is older
    // than whatever focus change the user made since, and X ignores a focus request
    // older than that. The request above updates the window's user time, whose property
    // notification brings a current server timestamp back; asking again once it has
    // been read carries that timestamp. Where a window manager decides, it is asked twice.
    QTimer::singleShot(50, &window, [target = QPointer<QWidget>(&window)] {
        if (target && target->isVisible())
            target->activateWindow();
    });
}

}  // namespace tarvik::control

#pragma once
// The Qt backend's handles: a window handle is its QWidget, an icon handle a QIcon that the
// backend keeps for the program's run. Only the backend and its tests look through them.

#include <QIcon>
#include <QWidget>

#include "gui/framework/wnd.h"

namespace tarvik::fw::qt {

inline QWidget* WidgetOf(HWND hWnd)
{
    return reinterpret_cast<QWidget*>(hWnd);
}
inline HWND HandleOf(QWidget* widget)
{
    return reinterpret_cast<HWND>(widget);
}
// The window of wnd, nullptr while it has none.
inline QWidget* WidgetOf(const CWnd& wnd)
{
    return WidgetOf(wnd.GetSafeHwnd());
}

// The icon behind hIcon; a null icon for nullptr.
inline const QIcon& IconOf(HICON hIcon)
{
    static const QIcon none;
    return hIcon ? *reinterpret_cast<const QIcon*>(hIcon) : none;
}
inline HICON HandleOf(const QIcon* icon)
{
    return reinterpret_cast<HICON>(const_cast<QIcon*>(icon));
}

}  // namespace tarvik::fw::qt

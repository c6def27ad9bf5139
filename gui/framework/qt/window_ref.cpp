#include "gui/framework/window_ref.h"

#include <QPointer>

#include "gui/framework/qt/handles.h"

namespace tarvik::fw {

struct WindowRef::Tracker {
    QPointer<QWidget> widget;
};

WindowRef::WindowRef() : m_tracker(std::make_unique<Tracker>()) {}

WindowRef::~WindowRef() = default;

void WindowRef::Set(HWND hWnd)
{
    m_tracker->widget = qt::WidgetOf(hWnd);
}

HWND WindowRef::Get() const
{
    return qt::HandleOf(m_tracker->widget.data());
}

}  // namespace tarvik::fw

#include "gui/framework/window_ref.h"

namespace tarvik::fw {

struct WindowRef::Tracker {
    HWND hWnd = nullptr;
};

WindowRef::WindowRef() : m_tracker(std::make_unique<Tracker>()) {}

WindowRef::~WindowRef() = default;

void WindowRef::Set(HWND hWnd)
{
    m_tracker->hWnd = hWnd;
}

HWND WindowRef::Get() const
{
    // A destroyed window's handle is no longer a window.
    return m_tracker->hWnd && IsWindow(m_tracker->hWnd) ? m_tracker->hWnd : nullptr;
}

}  // namespace tarvik::fw

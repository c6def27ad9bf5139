#pragma once
// A window handle that reads nullptr once its window is gone, whoever destroyed it.

#include <memory>

#include "gui/framework/framework_types.h"

namespace tarvik::fw {

class WindowRef {
public:
    WindowRef();
    ~WindowRef();
    WindowRef(const WindowRef&) = delete;
    WindowRef& operator=(const WindowRef&) = delete;

    void Set(HWND hWnd);
    HWND Get() const;

private:
    struct Tracker;  // the backend's
    std::unique_ptr<Tracker> m_tracker;
};

}  // namespace tarvik::fw

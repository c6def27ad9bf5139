#pragma once
// Message boxes of the program: one OK button, the exclamation icon, the application's
// name as caption, modal. Tests answer them through the hook without showing anything.

#include <functional>
#include <string>
#include <string_view>

#include "gui/framework/framework_types.h"

// Everything a box would show.
struct CMessageBoxRequest {
    UINT nIDPrompt;          // the string id the text comes from
    std::string text;        // the main text (UTF-8)
    std::string caption;     // the application's name
    std::string detail;      // secondary text under the main text, may be empty
    UINT nType;              // MB_OK | MB_ICONEXCLAMATION
};

// Shows string nIDPrompt of the string table, with strDetail (if any) under it.
// Returns IDOK once the operator has closed the box.
int AfxMessageBox(UINT nIDPrompt, std::string_view strDetail = {});
// The same with a text already made from string nIDPrompt (its places filled).
int AfxMessageBoxText(UINT nIDPrompt, const std::string& text, std::string_view strDetail = {});

// While a hook is set, every box is handed to it instead of being shown; its result is
// the box's result. Returns the hook set before; an empty function shows boxes again.
using AfxMessageBoxHook = std::function<int(const CMessageBoxRequest&)>;
AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook);

namespace tarvik::fw {
// The backend's part: shows request as a modal box over the active window (the text and
// the detail as plain text, never markup) and returns IDOK once it is closed.
int ShowMessageBox(const CMessageBoxRequest& request);
}  // namespace tarvik::fw

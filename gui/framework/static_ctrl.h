#pragma once
// CStatic: a static text control, handed out by GetDlgItem (or bound by DDX_Control).
//
// A static is read by assistive technology as the text it shows, unless the program names
// it otherwise. A status line is a static whose changes matter wherever the focus is: a
// screen reader is told of it as a notification, and Announce has it read out.

#include <string>
#include <string_view>
#include <vector>

#include "gui/framework/wnd.h"

class CStatic : public CWnd {
public:
    CStatic() = default;

    // Makes this static a status line (or an ordinary one again).
    void SetStatusLine(BOOL bStatusLine);
    // Has a screen reader read text out for a status line, wherever the focus is, about a
    // second from now: after what the key that caused it brought, and in place of a text
    // an earlier call has not had read yet. While no window of the program is active, the
    // text waits until one is.
    void Announce(const std::string& text);

    // Grows the static, and its window as far as it then reaches, until each of texts (lines
    // broken at '\n') shows whole in the static's font; it never shrinks. Returns the width
    // then left for a line of text inside the static. Asked again with the same texts in
    // the same font it measures nothing and returns the width it found before. The static's
    // text is left changed: set the text to show afterwards.
    int FitTexts(const std::vector<std::string>& texts);
    // text shortened in its middle, with an ellipsis, to fit nWidth pixels in the static's
    // font; text itself when it fits.
    std::string CompactText(std::string_view text, int nWidth) const;
    // The width of text on one line in the static's font, in pixels.
    int GetTextWidth(std::string_view text) const;
    // text broken at blanks into lines ('\n') of at most nWidth pixels in the static's font;
    // a word wider than that keeps a line of its own.
    std::string WrapText(std::string_view text, int nWidth) const;
};

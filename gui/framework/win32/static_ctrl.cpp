#include "gui/framework/static_ctrl.h"

#include <algorithm>
#include <set>

#include "platform/win32/wide_text.h"

namespace {

std::set<HWND>& StatusLines()
{
    static std::set<HWND> lines;
    return lines;
}

// Measures texts in a static's own font.
class Measure {
public:
    explicit Measure(HWND h) : m_hWnd(h), m_dc(GetDC(h))
    {
        m_old = SelectObject(m_dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
        TEXTMETRICW tm{};
        GetTextMetricsW(m_dc, &tm);
        m_lineHeight = tm.tmHeight;
    }
    ~Measure()
    {
        SelectObject(m_dc, m_old);
        ReleaseDC(m_hWnd, m_dc);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int Width(const std::wstring& line) const
    {
        SIZE size{};
        GetTextExtentPoint32W(m_dc, line.c_str(), static_cast<int>(line.size()), &size);
        return size.cx;
    }
    int LineHeight() const { return m_lineHeight; }

private:
    HWND m_hWnd;
    HDC m_dc;
    HGDIOBJ m_old;
    int m_lineHeight = 0;
};

}  // namespace

void CStatic::SetStatusLine(BOOL bStatusLine)
{
    if (HWND h = GetSafeHwnd()) {
        if (bStatusLine)
            StatusLines().insert(h);
        else
            StatusLines().erase(h);
    }
}

// The system's screen readers read a live region's own name when told of its change; the
// status line's name is the text, so it needs no second copy here.
void CStatic::Announce(const std::string&)
{
    HWND h = GetSafeHwnd();
    if (h && StatusLines().count(h))
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, h, OBJID_CLIENT, CHILDID_SELF);
}

int CStatic::FitTexts(const std::vector<std::string>& texts)
{
    HWND h = GetSafeHwnd();
    if (!h)
        return 0;
    int width = 0;
    int lines = 1;
    int lineHeight = 0;
    {
        const Measure measure(h);
        lineHeight = measure.LineHeight();
        for (const std::string& text : texts) {
            const std::wstring wide = tarvik::platform::win32::Wide(text);
            int count = 0;
            for (std::size_t start = 0; start <= wide.size(); ++count) {
                const std::size_t end = std::min(wide.find(L'\n', start), wide.size());
                width = std::max(width, measure.Width(wide.substr(start, end - start)));
                start = end + 1;
            }
            lines = std::max(lines, count);
        }
    }
    RECT client{};
    ::GetClientRect(h, &client);
    const int growX = std::max(0, width - static_cast<int>(client.right));
    const int growY = std::max(0, lines * lineHeight - static_cast<int>(client.bottom));
    if (growX || growY) {
        RECT r{};
        ::GetWindowRect(h, &r);
        ::SetWindowPos(h, nullptr, 0, 0, r.right - r.left + growX, r.bottom - r.top + growY,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND top = GetAncestor(h, GA_ROOT);
        ::GetWindowRect(top, &r);
        ::SetWindowPos(top, nullptr, 0, 0, r.right - r.left + growX, r.bottom - r.top + growY,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return static_cast<int>(client.right) + growX;
}

int CStatic::GetTextWidth(std::string_view text) const
{
    HWND h = GetSafeHwnd();
    return h ? Measure(h).Width(tarvik::platform::win32::Wide(text)) : 0;
}

std::string CStatic::CompactText(std::string_view text, int nWidth) const
{
    HWND h = GetSafeHwnd();
    if (!h)
        return std::string(text);
    const Measure measure(h);
    std::wstring wide = tarvik::platform::win32::Wide(text);
    if (measure.Width(wide) <= nWidth)
        return std::string(text);
    // Characters go from the middle outwards until what is left fits around the ellipsis.
    const std::wstring ellipsis = L"\u2026";
    std::size_t keepLeft = wide.size() / 2;
    std::size_t keepRight = wide.size() - keepLeft;
    std::wstring shown;
    while (keepLeft + keepRight > 0) {
        if (keepLeft >= keepRight)
            --keepLeft;
        else
            --keepRight;
        shown = wide.substr(0, keepLeft) + ellipsis + wide.substr(wide.size() - keepRight);
        if (measure.Width(shown) <= nWidth)
            break;
    }
    return tarvik::platform::win32::Utf8(shown.empty() ? ellipsis : shown);
}

#include "gui/framework/win32/dialog_resource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/framework/framework_types.h"
#include "gui/framework/resource_text.h"
#include "platform/win32/wide_text.h"

namespace tarvik::fw::win32 {
namespace {

using platform::win32::Wide;
using res::ControlKind;

class Words {
public:
    void Word(unsigned value) { m_words.push_back(static_cast<unsigned short>(value & 0xFFFFu)); }
    void Dword(std::uint32_t value)
    {
        Word(value & 0xFFFFu);
        Word(value >> 16);
    }
    void Text(const std::wstring& text)
    {
        for (wchar_t c : text)
            Word(static_cast<unsigned>(c));
        Word(0);
    }
    void Ordinal(unsigned value)
    {
        Word(0xFFFF);
        Word(value);
    }
    void AlignDword()
    {
        if (m_words.size() % 2)
            Word(0);
    }
    std::vector<unsigned short> Take() { return std::move(m_words); }

private:
    std::vector<unsigned short> m_words;
};

// The system's predefined classes by their atoms, the up-down control by its name.
void ClassOf(Words& w, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Static:
    case ControlKind::EtchedFrame:
    case ControlKind::Icon:
        w.Ordinal(0x0082);
        return;
    case ControlKind::GroupBox:
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        w.Ordinal(0x0080);
        return;
    case ControlKind::Edit:
        w.Ordinal(0x0081);
        return;
    case ControlKind::ComboBox:
        w.Ordinal(0x0085);
        return;
    case ControlKind::UpDown:
        w.Text(UPDOWN_CLASSW);
        return;
    }
}

constexpr wchar_t kFontName[] = L"MS Shell Dlg";

// How much wider than its template a dialog is laid out so that every label and check box
// shows whole on its line in the dialog's font, which may be wider than the one the template was laid out
// in (or the translation longer): the controls decide the units, as on Linux.
double WidthScale(const res::DialogTemplate& tmpl)
{
    HDC dc = GetDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(tmpl.fontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, kFontName, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    // The system's own rounding of a horizontal dialog unit's base.
    const double baseX = static_cast<double>((letters.cx / 26 + 1) / 2);
    double scale = 1.0;
    for (const res::ControlTemplate& c : tmpl.controls) {
        // A check box's text starts after its box: about 12 units of the system's drawing.
        const int box = c.kind == ControlKind::CheckBox ? 12 : 0;
        if ((c.kind != ControlKind::Static && !box) || c.text.empty() || c.cx <= box || baseX <= 0)
            continue;
        const std::wstring text = Wide(DialogText(c.text));
        RECT need{};
        const UINT prefix = (c.style & res::style::kStaticNoPrefix) ? DT_NOPREFIX : 0;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, DT_CALCRECT | DT_SINGLELINE | prefix);
        scale = std::max(scale, (need.right * 4.0 / baseX + box) / c.cx);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return scale;
}

unsigned Scaled(int dlu, double scale)
{
    return static_cast<unsigned>(std::lround(std::ceil(dlu * scale)));
}

}  // namespace

std::vector<unsigned short> BuildDialogResource(const res::DialogTemplate& tmpl)
{
    Words w;
    const double scale = WidthScale(tmpl);
    // The shell's dialog font: "MS Sans Serif" is a bitmap font that keeps its pixel size
    // at any DPI; the shell font is its scalable successor at the same metrics.
    const std::uint32_t style = (tmpl.style | DS_SHELLFONT) & ~static_cast<std::uint32_t>(WS_VISIBLE);
    w.Word(1);       // dlgVer
    w.Word(0xFFFF);  // signature
    w.Dword(0);      // helpID
    w.Dword(tmpl.exStyle);
    w.Dword(style);
    w.Word(static_cast<unsigned>(tmpl.controls.size()));
    w.Word(static_cast<unsigned>(tmpl.x));
    w.Word(static_cast<unsigned>(tmpl.y));
    w.Word(Scaled(tmpl.cx, scale));
    w.Word(static_cast<unsigned>(tmpl.cy));
    w.Word(0);  // no menu
    w.Word(0);  // the system's dialog class
    w.Text(Wide(DialogText(tmpl.caption)));
    w.Word(static_cast<unsigned>(tmpl.fontPoints));
    w.Word(FW_NORMAL);
    w.Word(DEFAULT_CHARSET << 8);  // not italic (low byte), the charset (high byte)
    w.Text(kFontName);
    for (const res::ControlTemplate& c : tmpl.controls) {
        w.AlignDword();
        w.Dword(0);  // helpID
        w.Dword(0);  // exStyle
        w.Dword(c.style);
        w.Word(Scaled(c.x, scale));
        w.Word(static_cast<unsigned>(c.y));
        w.Word(Scaled(c.cx, scale));
        w.Word(static_cast<unsigned>(c.cy));
        w.Dword(static_cast<std::uint32_t>(c.id));
        ClassOf(w, c.kind);
        if (c.kind == ControlKind::Icon)
            w.Ordinal(static_cast<unsigned>(c.image));
        else
            w.Text(Wide(DialogText(c.text)));
        w.Word(0);  // no creation data
    }
    return w.Take();
}

}  // namespace tarvik::fw::win32

#include "gui/framework/win32/dialog_resource.h"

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

}  // namespace

std::vector<unsigned short> BuildDialogResource(const res::DialogTemplate& tmpl)
{
    Words w;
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
    w.Word(static_cast<unsigned>(tmpl.cx));
    w.Word(static_cast<unsigned>(tmpl.cy));
    w.Word(0);  // no menu
    w.Word(0);  // the system's dialog class
    w.Text(Wide(DialogText(tmpl.caption)));
    w.Word(static_cast<unsigned>(tmpl.fontPoints));
    w.Word(FW_NORMAL);
    w.Word(DEFAULT_CHARSET << 8);  // not italic (low byte), the charset (high byte)
    w.Text(L"MS Shell Dlg");
    for (const res::ControlTemplate& c : tmpl.controls) {
        w.AlignDword();
        w.Dword(0);  // helpID
        w.Dword(0);  // exStyle
        w.Dword(c.style);
        w.Word(static_cast<unsigned>(c.x));
        w.Word(static_cast<unsigned>(c.y));
        w.Word(static_cast<unsigned>(c.cx));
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

// The templates of every window of the program, control by control in tab order. Every text
// shown is marked for translation (res/tr_text.h); numbers and port names are not texts.

#include <array>

#include "platform/baud_rates.h"
#include "res/dialog_template.h"
#include "res/resource_ids.h"
#include "res/tr_text.h"

namespace tarvik::res {
namespace {

using namespace style;
using K = ControlKind;

// The base of every control style below, 0x50000000. The low 16 bits stay free for the control's
// kind, and their meaning depends on it: 0x0080 is kStaticNoPrefix on a label, kEditAutoHScroll on
// an edit and UDS_NOTHOUSANDS on an up-down.
constexpr std::uint32_t kCtl = kChild | kVisible;
// kVisible is left out and kDisabled set, so by its style alone a page starts hidden and disabled,
// unlike the main window, whose style has kVisible.
constexpr std::uint32_t kPageStyle = kChild | kDisabled | kCaption | kSetFont;  // 0x48C00040
// Comes to 0x50810080. Edits take part in the tab order through kTabStop; the up-downs beside them
// do not.
constexpr std::uint32_t kEditStyle = kCtl | kBorder | kTabStop | kEditAutoHScroll;
// Comes to 0x500000B6. UDS_AUTOBUDDY names no partner: in Win32 it binds the arrows to the control
// just before them, so each up-down in the tables must directly follow its edit. UDS_SETBUDDYINT
// writes the value into that edit, and UDS_NOTHOUSANDS keeps separators out of it, so 1200 stays
// "1200".
constexpr std::uint32_t kUpDownStyle =
    kCtl | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
// Without kStaticNoPrefix the "&" in the text marks an access key. A label cannot take the focus
// itself, so in a Win32 dialog the key leads to the next control that can; each label therefore
// stands right before its combo box.
constexpr std::uint32_t kRightLabel = kCtl | kGroup | kStaticRight;       // 0x50020002
// kDropDownList (3) contains the bit of kDropDown (2), so the two kinds are told apart by
// comparing both low bits: 3 & 2 is nonzero for a pick-only list too.
constexpr std::uint32_t kListStyle = kCtl | kVScroll | kTabStop | kDropDownList;  // 0x50210003
// Dialog units are fractions of the dialog font's size, a quarter of its average character width
// and an eighth of its height. Another font or point size thus rescales the whole layout, not just
// the texts.
constexpr std::string_view kFont = "MS Sans Serif";

// 102: the main window.
constexpr std::array kMainControls{
    ControlTemplate{K::EtchedFrame, kNoId, "", kCtl | kStaticEtchedFrame, 4, 1, 131, 16},
    ControlTemplate{K::RadioButton, main_dlg::kFilter[0], "", kCtl | kGroup | kAutoRadioButton, 8, 6, 38, 8},
    ControlTemplate{K::RadioButton, main_dlg::kFilter[1], "", kCtl | kAutoRadioButton, 50, 6, 40, 8},
    ControlTemplate{K::RadioButton, main_dlg::kFilter[2], "", kCtl | kAutoRadioButton, 92, 6, 36, 8},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "Pass Band:"),
                    kCtl | kGroup | kStaticLeft, 5, 23, 39, 8},
    ControlTemplate{K::Static, main_dlg::kPassBand, "", kCtl | kGroup | kStaticLeft, 44, 23, 44, 8},
    ControlTemplate{K::PushButton, main_dlg::kProperties, TARVIK_TR("Dialogs", "&Properties"),
                    kCtl | kTabStop | kPushButton, 91, 20, 45, 14},
    // What became of the last selection, under everything else.
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "Link:"),
                    kCtl | kGroup | kStaticLeft, 5, 37, 39, 8},
    // Two lines: what became of it, then the device and its port.
    ControlTemplate{K::Static, main_dlg::kLinkState, "", kCtl | kGroup | kStaticLeft, 44, 37, 92, 16},
};

// 129: the Bandwidth page.
constexpr std::array kFilterControls{
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "Switch Label"),
                    kCtl | kGroup | kStaticLeft, 8, 4, 44, 8},
    ControlTemplate{K::Edit, filter_page::kCaption[0], "", kEditStyle, 8, 16, 44, 14},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "Low Freq."),
                    kCtl | kGroup | kStaticLeft, 60, 4, 30, 8},
    ControlTemplate{K::Edit, filter_page::kLowFreq[0], "", kEditStyle, 60, 16, 32, 14},
    ControlTemplate{K::UpDown, filter_page::kSpinLow[0], "", kUpDownStyle, 88, 12, 8, 14},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "High Freq"),
                    kCtl | kGroup | kStaticLeft, 100, 4, 31, 8},
    ControlTemplate{K::Edit, filter_page::kHighFreq[0], "", kEditStyle, 100, 16, 32, 14},
    ControlTemplate{K::UpDown, filter_page::kSpinHigh[0], "", kUpDownStyle, 132, 16, 8, 14},
    ControlTemplate{K::Edit, filter_page::kCaption[1], "", kEditStyle, 8, 40, 44, 14},
    ControlTemplate{K::Edit, filter_page::kLowFreq[1], "", kEditStyle, 60, 40, 32, 14},
    ControlTemplate{K::UpDown, filter_page::kSpinLow[1], "", kUpDownStyle, 88, 40, 8, 14},
    ControlTemplate{K::Edit, filter_page::kHighFreq[1], "", kEditStyle, 100, 40, 32, 14},
    ControlTemplate{K::UpDown, filter_page::kSpinHigh[1], "", kUpDownStyle, 132, 40, 8, 14},
    ControlTemplate{K::Edit, filter_page::kCaption[2], "", kEditStyle, 8, 64, 44, 14},
    ControlTemplate{K::Edit, filter_page::kLowFreq[2], "", kEditStyle, 60, 64, 32, 14},
    ControlTemplate{K::UpDown, filter_page::kSpinLow[2], "", kUpDownStyle, 88, 64, 8, 14},
    ControlTemplate{K::Edit, filter_page::kHighFreq[2], "", kEditStyle, 100, 64, 32, 14},
    ControlTemplate{K::UpDown, filter_page::kSpinHigh[2], "", kUpDownStyle, 132, 64, 8, 14},
};

// 130: the Serial Port page, with the items of its lists. The device field under the port
// list is for the device the chosen COM name stands for; the page fills it and gives it its
// edit field. It is wide because device paths are long: an adapter's by-id link of 64
// characters fits whole, and the page is as wide as the field needs.
constexpr std::array kComsetupControls{
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "&Port:"), kRightLabel, 8, 8, 40, 8},
    ControlTemplate{K::ComboBox, comsetup_page::kPort, "", kListStyle, 56, 4, 48, 48},
    // "D&evice": E is a letter no other label of the program takes.
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "D&evice:"), kRightLabel, 8, 24, 40, 8},
    ControlTemplate{K::ComboBox, comsetup_page::kDevice, "", kCtl | kVScroll | kTabStop | kDropDown, 56, 20, 240, 96},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "&Baud Rate:"), kRightLabel, 8, 40, 40, 8},
    ControlTemplate{K::ComboBox, comsetup_page::kBaudRate, "", kListStyle, 56, 36, 48, 68},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "&Data Bits:"), kRightLabel, 8, 56, 40, 8},
    ControlTemplate{K::ComboBox, comsetup_page::kDataBits, "", kListStyle, 56, 52, 28, 32},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "P&arity:"), kRightLabel, 8, 72, 40, 8},
    ControlTemplate{K::ComboBox, comsetup_page::kParity, "", kListStyle, 56, 68, 48, 68},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "&Handshake:"), kRightLabel, 8, 88, 40, 8},
    ControlTemplate{K::ComboBox, comsetup_page::kHandshake, "", kListStyle, 56, 84, 48, 44},
};
// Same order as kPorts in serial/port_settings.cpp, where PortSettings::port is the index:
// position 2 is "COM3:" in both. Change the two together.
constexpr std::array<std::string_view, 4> kPortItems{"COM1:", "COM2:", "COM3:", "COM4:"};
// A view of the front of the shared table, not a copy. Because it starts at the first rate, a
// position in the list is also the index GetModeString looks up in the whole table.
constexpr auto kBaudItems = std::span(platform::kBaudRates).first<platform::kListedBaudRates>();
// The position is what PortSettings::dataBits counts, not the number of bits: 0 stands for "7" and
// 1 for "8".
constexpr std::array<std::string_view, 2> kDataBitsItems{"7", "8"};
// The order follows the letters N, E, O, M, S that GetModeString picks from, so position 1 is
// "Even" here and "E" in the mode string. Translation changes the words shown, not their
// positions.
constexpr std::array<std::string_view, 5> kParityItems{
    TARVIK_TR("Parity", "None"), TARVIK_TR("Parity", "Even"), TARVIK_TR("Parity", "Odd"),
    TARVIK_TR("Parity", "Mark"), TARVIK_TR("Parity", "Space")};
// The positions are the codes kHandshakeXonXoff, kHandshakeHardware and kHandshakeNone, which also
// index the masks in serial/serial_port.cpp. "None" is therefore 2 here, while the parity list has
// its "None" at 0.
constexpr std::array<std::string_view, 3> kHandshakeItems{
    TARVIK_TR("Handshake", "Xon/Xoff"), TARVIK_TR("Handshake", "Hardware"), TARVIK_TR("Handshake", "None")};
// TARVIK_TR drops its context and leaves the bare text, so the context is named again here and
// must match the one in the marked items. Control ids are unique only within a dialog: 1017 is
// kPort here but a High Freq edit on the Bandwidth page, so these entries make sense only with
// template 130.
constexpr std::array kComsetupInit{
    ComboInitData{comsetup_page::kPort, kPortItems},
    ComboInitData{comsetup_page::kBaudRate, kBaudItems},
    ComboInitData{comsetup_page::kDataBits, kDataBitsItems},
    ComboInitData{comsetup_page::kParity, kParityItems, "Parity"},
    ComboInitData{comsetup_page::kHandshake, kHandshakeItems, "Handshake"},
};

// 131: the About page.
constexpr std::array kAboutControls{
    ControlTemplate{K::Icon, kNoId, "Tarvik", kCtl | kStaticIcon, 24, 20, 16, 16, IDI_TARVIK},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "Tarvik Version 1.0"),
                    kCtl | kStaticLeft | kStaticNoPrefix, 52, 16, 96, 8},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "SSTV Filter Control for KAM"),
                    kCtl | kStaticLeft, 52, 28, 105, 8},
};

// 133: the Options page.
constexpr std::array kOptionsControls{
    ControlTemplate{K::GroupBox, kNoId, TARVIK_TR_GROUP("Dialogs", "Options", "group box"), kCtl | kGroupBox, 8, 0, 103, 43},
    ControlTemplate{K::CheckBox, options_page::kTopmost, TARVIK_TR("Dialogs", "&Topmost Window"),
                    kCtl | kTabStop | kAutoCheckBox, 18, 15, 71, 10},
    ControlTemplate{K::CheckBox, options_page::kSavepos, TARVIK_TR("Dialogs", "&Remember last position"),
                    kCtl | kTabStop | kAutoCheckBox, 18, 30, 89, 10},
    ControlTemplate{K::GroupBox, kNoId, TARVIK_TR("Dialogs", "On Exit Restore"),
                    kCtl | kGroupBox, 8, 48, 104, 44},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "&Mark (low)"),
                    kCtl | kGroup | kStaticLeft, 20, 60, 32, 8},
    ControlTemplate{K::Edit, options_page::kRestoreMark, "", kEditStyle, 20, 72, 32, 14},
    ControlTemplate{K::UpDown, options_page::kSpinMark, "", kUpDownStyle, 48, 68, 8, 14},
    ControlTemplate{K::Static, kNoId, TARVIK_TR("Dialogs", "&Space (high)"),
                    kCtl | kGroup | kStaticLeft, 64, 60, 39, 8},
    ControlTemplate{K::Edit, options_page::kRestoreSpace, "", kEditStyle, 64, 72, 32, 14},
    ControlTemplate{K::UpDown, options_page::kSpinSpace, "", kUpDownStyle, 92, 72, 8, 14},
};

// Each entry's spans point at the constexpr arrays above, which live as long as the program, and
// take their lengths from them, so a control added to an array needs no count changed here. Sizes
// are by hand, though: on the Serial Port page the device field ends at 56 + 240 = 296, and the
// width of 304 leaves a margin of 8. In the main window's style the bit 0x00020000 means the
// minimize box, not a group start.
constexpr std::array kTemplates{
    DialogTemplate{IDD_MAIN_DLG, TARVIK_TR("Dialogs", "Tarvik - SSTV Filter"), 0, 0, 138, 56,
                   kPopup | kVisible | kCaption | kSysMenu | kMinimizeBox | kModalFrame | kSetFont,
                   kExAppWindow, kFont, 8, kMainControls, {}},
    DialogTemplate{IDD_FILTER_PAGE, TARVIK_TR("Dialogs", "Bandwidth"),
                    0, 0, 154, 87, kPageStyle, 0, kFont, 8, kFilterControls, {}},
    DialogTemplate{IDD_COMSETUP_PAGE, TARVIK_TR("Dialogs", "Serial Port"),
                    0, 0, 304, 103, kPageStyle, 0, kFont, 8,
                   kComsetupControls, kComsetupInit},
    DialogTemplate{IDD_ABOUT_PAGE, TARVIK_TR("Dialogs", "About"),
                    0, 0, 166, 93, kPageStyle, 0, kFont, 8, kAboutControls, {}},
    DialogTemplate{IDD_OPTIONS_PAGE, TARVIK_TR("Dialogs", "Options"),
                    0, 0, 114, 99, kPageStyle, 0, kFont, 8, kOptionsControls, {}},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it. The search takes the first match, which makes the order of kTemplates
// irrelevant but requires its ids to be distinct.
const DialogTemplate* FindDialogTemplate(int id)
{
    // The loop variable has to be a reference: with a copy, the returned address would point at a
    // local that is gone after the return.
    for (const DialogTemplate& t : kTemplates)
        if (t.id == id)
            return &t;
    // Reached for an id without an entry, such as 132, or 128, which is the icon's number; test
    // the result before using it.
    return nullptr;
}

}  // namespace tarvik::res

#pragma once
// Dialog templates as plain data: the layout of every window of the program in dialog
// units, control by control. No Qt here: the framework turns a template into widgets
// (ui/framework).

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvik::res {

// Style bits of windows and controls. The values are the ones the templates were laid out
// with; only the bits listed here mean anything to the framework.
namespace style {
// Any window.
inline constexpr std::uint32_t kPopup = 0x80000000;
inline constexpr std::uint32_t kChild = 0x40000000;
inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kDisabled = 0x08000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kVScroll = 0x00200000;
inline constexpr std::uint32_t kSysMenu = 0x00080000;
// A control that starts a group (radio buttons up to the next group start belong together;
// a label's group start ends the group before it).
inline constexpr std::uint32_t kGroup = 0x00020000;
inline constexpr std::uint32_t kMinimizeBox = 0x00020000;  // same bit, top-level windows only
inline constexpr std::uint32_t kTabStop = 0x00010000;
// Dialog windows.
inline constexpr std::uint32_t kModalFrame = 0x00000080;
inline constexpr std::uint32_t kSetFont = 0x00000040;
inline constexpr std::uint32_t kCenter = 0x00000800;
// Extended style: the window has a task-bar button.
inline constexpr std::uint32_t kExAppWindow = 0x00040000;
// Static texts.
inline constexpr std::uint32_t kStaticLeft = 0x0000;
inline constexpr std::uint32_t kStaticRight = 0x0002;
inline constexpr std::uint32_t kStaticIcon = 0x0003;
inline constexpr std::uint32_t kStaticEtchedFrame = 0x0012;
inline constexpr std::uint32_t kStaticNoPrefix = 0x0080;  // "&" is shown, not an access key
// Buttons.
inline constexpr std::uint32_t kPushButton = 0x0000;
inline constexpr std::uint32_t kAutoCheckBox = 0x0003;
inline constexpr std::uint32_t kGroupBox = 0x0007;
inline constexpr std::uint32_t kAutoRadioButton = 0x0009;
// Edits and combo boxes.
inline constexpr std::uint32_t kEditAutoHScroll = 0x0080;
inline constexpr std::uint32_t kDropDown = 0x0002;      // with an edit field
inline constexpr std::uint32_t kDropDownList = 0x0003;  // pick only
// Up-down controls, named as the program's own code names them.
inline constexpr std::uint32_t UDS_SETBUDDYINT = 0x0002;
inline constexpr std::uint32_t UDS_ALIGNRIGHT = 0x0004;
inline constexpr std::uint32_t UDS_AUTOBUDDY = 0x0010;
inline constexpr std::uint32_t UDS_ARROWKEYS = 0x0020;
inline constexpr std::uint32_t UDS_NOTHOUSANDS = 0x0080;
}  // namespace style

enum class ControlKind {
    Static,       // text label: left or right aligned, with or without access-key processing
    EtchedFrame,  // an etched rectangle drawn around other controls
    GroupBox,     // a frame with a title
    Icon,         // an icon resource (image), shown at the icon's own size
    PushButton,
    RadioButton,  // automatic: checks itself and clears the others of its group
    CheckBox,     // automatic: toggles itself
    Edit,         // single line; any characters
    ComboBox,     // drop-down list, pick only; a page may give one with kDropDown an edit field
    UpDown,       // up-down arrows bound to a buddy control
};

// Controls that carry no identifier of their own.
inline constexpr int kNoId = -1;

struct ControlTemplate {
    ControlKind kind;
    int id;                 // kNoId for plain labels and frames
    std::string_view text;  // UTF-8; "&" marks the access key where the kind processes it;
                            // an icon's text names it (it shows only the image)
    std::uint32_t style;
    int x, y, cx, cy;       // dialog units
    int image = 0;          // icon resource id (ControlKind::Icon only)
};

// Items a combo box is filled with when its dialog is created, in order.
struct ComboInitData {
    int id;
    std::span<const std::string_view> items;
    const char* context = nullptr;  // the items' translation context; none: shown as they are
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int x, y, cx, cy;  // dialog units; x, y relative to the screen (or the parent for a child)
    std::uint32_t style;
    std::uint32_t exStyle;
    std::string_view fontName;
    int fontPoints;
    std::span<const ControlTemplate> controls;  // template order = tab order
    std::span<const ComboInitData> initData;
};

// The program's template with that id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace tarvik::res

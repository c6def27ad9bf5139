/*
 * Supplies the constant templates that the framework's tests build their dialogs from. Two of them
 * share one set of controls and list entries and differ in id, caption and position, while the
 * third has no controls. The order of the shared controls carries meaning, because labels, groups
 * and the up-down control relate to their neighbours.
 */
#include "tests/framework/test_templates.h"

#include <array>

namespace tarvik::test {
namespace {

using namespace res::style;
using K = res::ControlKind;

constexpr std::uint32_t kCtl = kChild | kVisible;
constexpr std::uint32_t kEdit = kCtl | kBorder | kTabStop | kEditAutoHScroll;

// The up-down control must directly follow kCount, since UDS_AUTOBUDDY picks the control before
// it. The radio group runs from kAlpha up to the next kGroup, on kNote; without that flag the
// group would not end there.
constexpr std::array kControls{
    res::ControlTemplate{K::Static, res::kNoId, "&Name:", kCtl | kGroup | kStaticLeft, 4, 6, 30, 8},
    res::ControlTemplate{K::Edit, kName, "", kEdit, 36, 4, 60, 14},
    res::ControlTemplate{K::Edit, kCount, "", kEdit, 36, 22, 40, 14},
    res::ControlTemplate{K::UpDown, kSpinCount, "", kCtl | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY |
                                                        UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                         70, 22, 8, 14},
    res::ControlTemplate{K::Edit, kSize, "", kEdit, 36, 40, 40, 14},
    res::ControlTemplate{K::CheckBox, kCheck, "&Check", kCtl | kTabStop | kAutoCheckBox, 4, 58, 50, 10},
    res::ControlTemplate{K::RadioButton, kAlpha, "&Alpha", kCtl | kGroup | kAutoRadioButton, 4, 72, 40, 10},
    res::ControlTemplate{K::RadioButton, kBeta, "&Beta", kCtl | kAutoRadioButton, 46, 72, 40, 10},
    res::ControlTemplate{K::RadioButton, kGamma, "&Gamma", kCtl | kAutoRadioButton, 88, 72, 40, 10},
    res::ControlTemplate{K::Static, kNote, "", kCtl | kGroup | kStaticLeft, 4, 86, 80, 8},
    res::ControlTemplate{K::Static, res::kNoId, "&List:", kCtl | kGroup | kStaticRight, 4, 100, 30, 8},
    res::ControlTemplate{K::ComboBox, kList, "", kCtl | kVScroll | kTabStop | kDropDownList, 36, 98, 50, 40},
    res::ControlTemplate{K::PushButton, kGo, "G&o", kCtl | kTabStop | kPushButton, 100, 98, 40, 14},
};

constexpr std::array<std::string_view, 3> kListItems{"one", "two", "three"};
constexpr std::array kInit{res::ComboInitData{kList, kListItems}};

constexpr std::uint32_t kDialogStyle = kPopup | kVisible | kCaption | kSysMenu | kModalFrame | kSetFont;

}  // namespace

// The header declares these extern, which gives them external linkage; a const at namespace scope
// would otherwise be visible in this file alone.
const res::DialogTemplate kTestDialog{900, "Test", 0, 0, 150, 120, kDialogStyle, 0, "MS Sans Serif", 8,
                                      kControls, kInit};
const res::DialogTemplate kBareDialog{902, "Bare", 0, 0, 60, 40, kDialogStyle, 0, "MS Sans Serif", 8, {}, {}};
const res::DialogTemplate kPlacedDialog{901, "Placed", 30, 40, 150, 120, kDialogStyle, 0, "MS Sans Serif", 8,
                                        kControls, kInit};

}  // namespace tarvik::test

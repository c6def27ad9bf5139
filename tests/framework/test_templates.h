#pragma once
// Templates that exist only for the framework's tests: one of each control kind, laid out
// like the program's own dialogs.

#include "res/dialog_template.h"

namespace tarvik::test {

// Control ids of the test dialog.
inline constexpr int kName = 200;       // edit, after the label "&Name:"
inline constexpr int kCount = 201;      // edit, signed number
inline constexpr int kSpinCount = 202;  // up-down with buddy kCount
inline constexpr int kSize = 203;       // edit, unsigned number
inline constexpr int kCheck = 204;      // check box "&Check"
inline constexpr int kAlpha = 205;      // radio "&Alpha", starts the group
inline constexpr int kBeta = 206;       // radio "&Beta"
inline constexpr int kGamma = 207;      // radio "&Gamma"
inline constexpr int kNote = 208;       // static text, starts a group (ends the radios)
inline constexpr int kList = 209;       // drop-down list, after the label "&List:"
inline constexpr int kGo = 210;         // push button "G&o"

// A top-level dialog at 0, 0 without centring style.
extern const res::DialogTemplate kTestDialog;
// The same controls in a dialog placed at 30, 40 (dialog units).
extern const res::DialogTemplate kPlacedDialog;
// A dialog without controls, for painting.
extern const res::DialogTemplate kBareDialog;

}  // namespace tarvik::test

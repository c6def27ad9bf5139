#pragma once
// Accessible names of a template's controls, worked out from the template alone, so that
// a screen reader can say what each control is for.

#include <string>
#include <string_view>
#include <vector>

#include "res/dialog_template.h"

namespace tarvik::fw {

// A caption as the user reads it: each "&" that marks an access key dropped, "&&" one "&".
std::string StripAccessKeys(std::string_view caption);

// One name per control, in template order. Empty where the control names itself from
// its own text (buttons, group boxes, statics, also those the program fills in), so that
// a text set at run time is what a screen reader hears. The others:
//   edit, drop-down list: the label just before it, or else the
//     label heading its column (the nearest label above that overlaps it horizontally),
//     without access keys and trailing ":"; where one label heads several such controls,
//     each gets ", row N" (N counted from 1 in template order);
//   up-down control: the name of its buddy;
//   icon: its template text.
std::vector<std::string> ControlNames(const res::DialogTemplate& tmpl);

}  // namespace tarvik::fw

#pragma once
// Marks a text the program shows: TARVIK_TR(context, text) is the text itself (UTF-8, in
// English, the source language), and the translation tools collect it under its context
// (see translations/). The framework shows it in the user's language, looking it up under
// the same context (ui/framework/resource_text.h).
#define TARVIK_TR(context, text) text

namespace tarvik::res {

// The contexts of the marked texts, as the framework looks them up.
inline constexpr const char* kDialogTexts = "Dialogs";  // template captions and control texts
inline constexpr const char* kStringTexts = "Strings";  // the string table

}  // namespace tarvik::res

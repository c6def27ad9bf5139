#pragma once
// Marks a text the program shows: TARVIK_TR(context, text) is the text itself (UTF-8, in
// English, the source language), and the translation tools collect it under its context
// (see translations/). The framework shows it in the user's language, looking it up under
// the same context (ui/framework/resource_text.h).
#define TARVIK_TR(context, text) text
// A group box's text, marked for the translation tools with kGroupBoxNote as its
// disambiguation, which is how the framework looks a group box's text up: a group may read
// differently from a tab or a button of the same English words. A translation without the
// note answers for group boxes too.
#define TARVIK_TR_GROUP(context, text, note) text

namespace tarvik::res {

// The contexts of the marked texts, as the framework looks them up.
inline constexpr const char* kDialogTexts = "Dialogs";  // template captions and control texts
inline constexpr const char* kStringTexts = "Strings";  // the string table
// The disambiguation of group boxes' texts: the third argument of TARVIK_TR_GROUP.
inline constexpr const char* kGroupBoxNote = "group box";

}  // namespace tarvik::res

#pragma once
// The texts of the program's resources in the user's language: res/ marks each text it
// holds with its translation context (res/tr_text.h), and the framework shows it as TrText
// translates it under that context. Without a translation the text shows as it is.

#include <initializer_list>
#include <string>
#include <string_view>

#include "translations/tr_text.h"

namespace tarvik::fw {

// text (UTF-8) of the resources, translated under context (UTF-8) and disambiguation.
std::string ResourceText(const char* context, std::string_view text, const char* disambiguation = nullptr);
// A template's caption or control text, translated; a group box's with res::kGroupBoxNote.
std::string DialogText(std::string_view text, const char* disambiguation = nullptr);
// String nId of the string table, translated; empty when the table has no such entry.
std::string LoadString(unsigned nId);
// The program's own texts, as every layer asks for them.
using i18n::FillArgs;
using i18n::TrText;

}  // namespace tarvik::fw

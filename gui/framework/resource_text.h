#pragma once
// The texts of the program's resources in the user's language: res/ marks each text it
// holds with its translation context (res/tr_text.h), and the framework shows it through
// Qt's translators under that context. Without a translation the text shows as it is.

#include <initializer_list>
#include <string>
#include <string_view>

#include <QString>

namespace tarvik::fw {

// text (UTF-8) of the resources, translated under context.
QString ResourceText(const char* context, std::string_view text);
// A template's caption or control text, translated.
QString DialogText(std::string_view text);
// String nId of the string table, translated; empty when the table has no such entry.
std::string LoadString(unsigned nId);
// A text of the program's own code, source (a literal), translated under context, as UTF-8.
// The translation tools take it for QCoreApplication::translate.
std::string TrText(const char* context, const char* source);
// text with "%1", "%2", ... replaced by the arguments in one pass, so what an argument holds
// is never read as a place of its own. A translation may put the places in any order.
std::string FillArgs(const std::string& text, std::initializer_list<std::string> args);

}  // namespace tarvik::fw

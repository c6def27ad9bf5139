#pragma once
// The program's own texts in the user's language: every layer that shows or prints a text
// asks this one function for it. Which catalogue answers is the platform's part (Qt
// Linguist's on Linux); without a translation the text stays as it is.

#include <initializer_list>
#include <string>

namespace tarvik::i18n {

// source (a literal), translated under context, as UTF-8. The translation tools take it
// for QCoreApplication::translate. disambiguation tells apart one source text that reads
// differently in its places; a translation without one answers for every place.
std::string TrText(const char* context, const char* source, const char* disambiguation = nullptr);

// While one lives, TrText on its thread gives the source texts as they are: what goes to
// other programs in a message of its own (the bus's errors) stays English, whatever
// language the user reads.
class SourceTexts {
public:
    SourceTexts();
    ~SourceTexts();
    SourceTexts(const SourceTexts&) = delete;
    SourceTexts& operator=(const SourceTexts&) = delete;
    static bool Active();

private:
    bool m_outer;
};

// text with "%1", "%2", ... replaced by the arguments in one pass, so what an argument holds
// is never read as a place of its own. A translation may put the places in any order.
std::string FillArgs(const std::string& text, std::initializer_list<std::string> args);

}  // namespace tarvik::i18n

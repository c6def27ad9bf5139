#pragma once
// The program's texts in the user's language on Windows: the translations of
// translations/*.ts, built into the program as tables.

namespace tarvik::i18n {

// From now on TrText answers in the user's Windows display language, where the program
// has a translation for it; otherwise the texts stay as they are.
void LoadUserLanguage();

}  // namespace tarvik::i18n

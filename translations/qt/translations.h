#pragma once
// The program's texts in the user's language. English is the source language and needs no
// translation; every other language is a Qt Linguist file in this folder, built into the
// program.

class QCoreApplication;
class QLocale;
class QTranslator;

namespace tarvik::i18n {

// Loads into translator the program's translation for the first of locale's languages
// that is English or has one; false when that is English (or there is none), so the
// texts stay as they are.
bool LoadTranslation(QTranslator& translator, const QLocale& locale);

// Installs into app the program's translation for the user's languages, as the
// environment gives them (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), and Qt's own
// translation for the same language where the system has it.
void InstallTranslations(QCoreApplication& app);

}  // namespace tarvik::i18n

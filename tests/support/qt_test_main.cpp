// The main of every test binary that drives Qt widgets: one QApplication for the whole
// binary, on the offscreen platform unless the environment names another, in English
// unless TARVIK_TEST_LANGUAGE names a language the program has a translation for.

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

#include "translations/qt/translations.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QTranslator translator;
    if (const char* language = std::getenv("TARVIK_TEST_LANGUAGE")) {
        if (!tarvik::i18n::LoadTranslation(translator, QLocale(QString::fromLatin1(language)))) {
            std::fprintf(stderr, "no translation for TARVIK_TEST_LANGUAGE=%s\n", language);
            return 1;
        }
        QApplication::installTranslator(&translator);
    }
    return RUN_ALL_TESTS();
}

#include "translations/qt/translations.h"
#include "translations/tr_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tarvik::i18n {

namespace {

constexpr const char* kDirectory = ":/i18n";

// Qt's uiLanguages() gives "de-DE"; the files are named "tarvik_de.qm", and a load of
// "tarvik_de_DE" falls back to that.
QString FileSuffix(const QString& language)
{
    return QString(language).replace(QLatin1Char('-'), QLatin1Char('_'));
}

bool IsSourceLanguage(const QString& language)
{
    const QLocale::Language l = QLocale(language).language();
    return l == QLocale::English || l == QLocale::C;
}

}  // namespace

bool LoadTranslation(QTranslator& translator, const QLocale& locale)
{
    // In the order of the user's preference: LANGUAGE=en:de means English, although only
    // German has a file.
    for (const QString& language : locale.uiLanguages()) {
        if (IsSourceLanguage(language))
            return false;
        if (translator.load(QStringLiteral("tarvik_") + FileSuffix(language), QLatin1String(kDirectory)))
            return true;
    }
    return false;
}

void InstallTranslations(QCoreApplication& app)
{
    auto* own = new QTranslator(&app);
    if (!LoadTranslation(*own, QLocale())) {
        delete own;
        return;
    }
    app.installTranslator(own);
    // The toolkit's own words (a line edit's menu, the command line's "Usage:"), in the
    // language just chosen, when the system has them.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + FileSuffix(own->language()),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
}

std::string TrText(const char* context, const char* source, const char* disambiguation)
{
    return SourceTexts::Active() ? std::string(source)
                                 : QCoreApplication::translate(context, source, disambiguation).toStdString();
}

}  // namespace tarvik::i18n

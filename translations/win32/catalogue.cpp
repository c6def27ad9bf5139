#include "translations/win32/catalogue.h"

#include <map>
#include <string>
#include <tuple>

#include <windows.h>

#include "translations/tr_text.h"
#include "translations/win32/catalogue_table.h"

namespace tarvik::i18n {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;

std::map<Key, const char*>& Loaded()
{
    static std::map<Key, const char*> loaded;
    return loaded;
}

// The user's display language as its primary subtag ("de" for de-DE); English needs none.
std::string UserLanguage()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (!LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0))
        return {};
    std::string language;
    for (const wchar_t* c = name; *c && *c != L'-' && *c != L'_'; ++c)
        language += static_cast<char>(*c < 0x80 ? *c : '?');
    return language;
}

}  // namespace

void LoadUserLanguage()
{
    Loaded().clear();
    const std::string language = UserLanguage();
    for (const CatalogueLanguage& l : kCatalogue)
        if (language == l.language)
            for (const CatalogueEntry& e : l.entries)
                Loaded()[{e.context, e.source, e.disambiguation}] = e.translation;
}

std::string TrText(const char* context, const char* source, const char* disambiguation)
{
    if (SourceTexts::Active())
        return source;
    // A text marked for one use falls back to the plain one, as Qt's lookup does.
    for (const char* which : {disambiguation ? disambiguation : "", ""}) {
        const auto it = Loaded().find({context, source, which});
        if (it != Loaded().end())
            return it->second;
    }
    return source;
}

}  // namespace tarvik::i18n

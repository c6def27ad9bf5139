#include "translations/win32/catalogue.h"
#include "translations/tr_text.h"

namespace tarvik::i18n {

void LoadUserLanguage()
{
}

std::string TrText(const char*, const char* source)
{
    return source;
}

}  // namespace tarvik::i18n

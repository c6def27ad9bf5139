#pragma once
// The translations built into the Windows program: made from translations/*.ts at build
// time (ts_table.py).

#include <span>

namespace tarvik::i18n {

struct CatalogueEntry {
    const char* context;
    const char* source;
    const char* disambiguation;  // "" for none
    const char* translation;     // UTF-8
};

struct CatalogueLanguage {
    const char* language;  // "de", as the file tarvik_de.ts names it
    std::span<const CatalogueEntry> entries;
};

extern const std::span<const CatalogueLanguage> kCatalogue;

}  // namespace tarvik::i18n

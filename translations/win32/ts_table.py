#!/usr/bin/env python3
"""ts_table.py OUT.cpp FILE.ts...: the translations of Qt Linguist files as a C++ table, for
the Windows build, which has no Qt to read them. Unfinished and obsolete messages are left
out, as lrelease leaves them out."""
import os
import sys
import xml.etree.ElementTree as ET


def literal(text):
    # Octal escapes for everything outside printable ASCII, so the compiler reads the UTF-8
    # bytes as they are and no hex escape runs into the next character.
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= byte < 0x7F:
            out.append(c)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def main():
    out_path, ts_files = sys.argv[1], sys.argv[2:]
    lines = ['// Made at build time by translations/win32/ts_table.py from ' +
             ", ".join(os.path.basename(f) for f in ts_files) + "; do not edit.",
             '#include "translations/win32/catalogue_table.h"', "",
             "namespace tarvik::i18n {", "namespace {", ""]
    languages = []
    for n, path in enumerate(ts_files):
        root = ET.parse(path).getroot()
        language = os.path.basename(path)[len("tarvik_"):-len(".ts")]
        lines.append("constexpr CatalogueEntry kEntries%d[] = {" % n)
        for context in root.iter("context"):
            name = context.findtext("name", "")
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                    continue
                if not translation.text:
                    continue
                lines.append("    {%s, %s, %s, %s}," % (literal(name), literal(message.findtext("source", "")),
                                                        literal(message.findtext("comment", "")),
                                                        literal(translation.text)))
        lines.append("};")
        languages.append("    {%s, kEntries%d}," % (literal(language), n))
    lines += ["", "}  // namespace", "", "const std::span<const CatalogueLanguage> kCatalogue = [] {",
              "    static constexpr CatalogueLanguage languages[] = {"] + ["    " + l for l in languages] + [
              "    };", "    return std::span<const CatalogueLanguage>(languages);", "}();", "",
              "}  // namespace tarvik::i18n", ""]
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


main()

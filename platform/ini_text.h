#pragma once
// The INI dialect on text in memory: the reads as callers see them and applying one
// write, over a parsed Document. The file layer (ini_file.h) is a thin shell over this,
// so everything here can be driven without touching the disk.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ini_document.h"

namespace tarvik::platform::ini {

// The most bytes a text read returns: the callers' buffer is 4096 bytes with its NUL.
inline constexpr std::size_t kMaxText = 4095;

// Why a write was refused: each would let the value break out of its line or section.
enum class WriteRefusal {
    None,
    SectionUnsafe,  // CR, LF or NUL in the section name
    KeyUnsafe,      // CR, LF, NUL or '=' in the key, or a key that starts with '['
    ValueUnsafe,    // CR, LF or NUL in the value
};
WriteRefusal CheckWrite(std::string_view section, std::string_view key, std::string_view value);

struct Write {
    std::string_view section, key, value;
};

// The text after making the writes one after another: an existing key has its value
// replaced in place, a new key goes after the last non-blank line of its section, a new
// section at the end. Every other byte is kept. Built in one pass over the text however
// many writes there are. Empty when CheckWrite refuses any of them. The result is the
// file's new bytes: UTF-16LE, mark first, for a document read from UTF-16LE.
std::optional<std::string> ApplyWrites(const Document& doc, std::span<const Write> writes);
std::optional<std::string> ApplyWrite(const Document& doc, std::string_view section,
                                      std::string_view key, std::string_view value);
std::optional<std::string> ApplyWrite(std::string_view text, std::string_view section,
                                      std::string_view key, std::string_view value);

// An integer read from text as the platform reads one: of its first kIntChars bytes,
// leading control characters and spaces, an optional sign, then "0x", "0o" or "0b" for
// base 16, 8 or 2 (else base 10), and digits of that base up to the first other
// character; no digits reads 0; wraps modulo 2^32 rather than saturating.
inline constexpr std::size_t kIntChars = 29;
int ParseInt(std::string_view text);

// The reads as the application sees them. ReadInt: the default when the key is absent
// or its value empty. ReadText: the value cut at a NUL and at kMaxText bytes; the
// default (cut likewise and without trailing blanks) when the key is absent.
int ReadInt(const Document& doc, std::string_view section, std::string_view key, int nDefault);
std::string ReadText(const Document& doc, std::string_view section, std::string_view key,
                     std::string_view def);

}  // namespace tarvik::platform::ini

#pragma once
// Where other programs find the running window on the session bus, and the names of the
// errors it answers with. The service name follows the desktop entry's application id.

namespace tarvik::control {

// The desktop entry's id, which the window's class follows too.
inline constexpr const char* kAppId = "org.example.tarvik";
inline constexpr const char* kService = kAppId;
inline constexpr const char* kPath = "/org/example/tarvik";
inline constexpr const char* kInterface = "org.example.tarvik.Filter";

inline constexpr const char* kErrorNoSuchPreset = "org.example.tarvik.Error.NoSuchPreset";
inline constexpr const char* kErrorAmbiguousName = "org.example.tarvik.Error.AmbiguousName";
inline constexpr const char* kErrorOutOfRange = "org.example.tarvik.Error.OutOfRange";
inline constexpr const char* kErrorNameTooLong = "org.example.tarvik.Error.NameTooLong";
inline constexpr const char* kErrorSheetOpen = "org.example.tarvik.Error.SheetOpen";
inline constexpr const char* kErrorBoxOpen = "org.example.tarvik.Error.BoxOpen";
inline constexpr const char* kErrorNoWindow = "org.example.tarvik.Error.NoWindow";
// The copy is ending: the call was not carried out (a new copy may be started for it).
inline constexpr const char* kErrorEnding = "org.example.tarvik.Error.Ending";

}  // namespace tarvik::control

/*
 * Resolves a message number to its English source text by searching one compile-time table.
 * TARVIK_TR expands to the bare literal, so the entries view static storage and a returned view
 * stays valid for the whole run. Placeholders such as %1 come back unfilled.
 */
#include "res/string_table.h"

#include <array>

#include "res/resource_ids.h"
#include "res/tr_text.h"

namespace tarvik::res {
namespace {

struct StringEntry {
    unsigned id;
    std::string_view text;
};

// The array's size is deduced, so a new string needs only its entry here. Ids may stand in any
// order, but a second entry with the same id would never be found.
constexpr std::array kStrings{
    StringEntry{IDS_PORT_OPEN_FAILED, TARVIK_TR("Strings", "Cannot open the communications port!")},
    StringEntry{IDS_PORT_BUILD_FAILED, TARVIK_TR("Strings", "Cannot build the com-port parameters")},
    StringEntry{IDS_PORT_SET_FAILED, TARVIK_TR("Strings", "Cannot set the current com-port settings")},
    StringEntry{IDS_PORT_GET_FAILED, TARVIK_TR("Strings", "Cannot get current com-port state")},
    StringEntry{IDS_DEVICE_PATH_UNSTORABLE,
                TARVIK_TR("Strings", "The device for %1 cannot be stored: a device path in the profile may not "
                                     "hold a line break, a NUL, \"=\" or \"[\", nor be longer than 4095 bytes.")},
    StringEntry{IDS_SETTINGS_NOT_SAVED,
                TARVIK_TR("Strings", "The settings could not be saved. They are in effect now, but will be lost "
                                     "at the next start.")},
    StringEntry{IDS_POSITION_NOT_SAVED, TARVIK_TR("Strings", "The window's position could not be saved.")},
    StringEntry{IDP_PARSE_INT, TARVIK_TR("Strings", "Please enter an integer.")},
    StringEntry{IDP_PARSE_INT_RANGE, TARVIK_TR("Strings", "Please enter an integer between %1 and %2.")},
    StringEntry{IDP_PARSE_UINT, TARVIK_TR("Strings", "Please enter a positive integer.")},
};

}  // namespace

std::string_view LoadResourceString(unsigned nId)
{
    // The first match wins: 61714 is found at the ninth entry.
    for (const StringEntry& e : kStrings)
        if (e.id == nId)
            return e.text;
    // An unlisted number, such as 39, ends here.
    return {};
}

}  // namespace tarvik::res

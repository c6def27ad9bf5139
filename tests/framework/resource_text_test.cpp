// Filling a translated text's places: in one pass, in the translation's own order.

#include <gtest/gtest.h>

#include "gui/framework/resource_text.h"

namespace tarvik::test {
namespace {

TEST(FillArgsTest, FillsEachPlaceOnceWhateverTheArgumentsHold)
{
    struct Case {
        const char* text;
        std::initializer_list<std::string> args;
        const char* filled;
    };
    const Case cases[] = {
        {"Port closed, %1", {"hung up"}, "Port closed, hung up"},
        // A translation may name the places in another order.
        {"%2 der Gruppe %1", {"dialout", "Zugriff"}, "Zugriff der Gruppe dialout"},
        // What an argument brings is never read as a place.
        {"%1 and %2", {"100%2", "x"}, "100%2 and x"},
        // A place without an argument and a lone "%" stay as they are.
        {"%1 %3 50% %", {"a", "b"}, "a %3 50% %"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::FillArgs(c.text, c.args), c.filled) << c.text;
}

}  // namespace
}  // namespace tarvik::test

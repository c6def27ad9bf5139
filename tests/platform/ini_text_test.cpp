// The INI dialect on text in memory: what reads find, where writes land, what is refused.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ini_text.h"
#include "tests/platform/settings_batch.h"

namespace tarvik::platform::ini {
namespace {

using namespace std::string_literals;

// Opens in binary so that line ends, the BOM and the ^Z byte reach the tests unchanged. A file
// that cannot be opened gives an empty string and no error here. FixtureReadsAsCommented asserts
// on that, while WritesIntoTheFixtureKeepEveryOtherByte would fail by an exception when find()
// gives npos to replace().
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TARVIK_SOURCE_DIR) + "/tests/platform/fixtures/" + name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An expected nullopt means that Find reports no such key, which is not the same as "", a key that
// is found with an empty value.
struct FindCase {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(IniDialect, FixtureReadsAsCommented)
{
    const Document doc(Fixture("dialect.ini"));
    ASSERT_FALSE(doc.Text().empty());
    // Section and key names match without regard to case, and the first of repeated keys wins. The
    // first "=" splits a line, so Expr reads as a=b. One matching pair of outer quotes comes off:
    // Inner keeps its inner quotes, Mismatch keeps both of its unlike ones, and QBlank keeps the
    // blanks its quotes enclose. Several rows come in pairs, one for the right reading and one for
    // the tempting wrong one: "[abc" is a key of Rules, so no section "abc=1" may exist and After
    // still belongs to Rules.
    const FindCase cases[] = {
        {"", "Orphan", std::nullopt},
        {"Basic", "Orphan", std::nullopt},
        {"Basic", "Port", "3"},
        {"BASIC", "port", "3"},
        {"Basic", "Spaced", "42"},
        {"Basic", "MIXED", "7"},
        {"Basic", "mixed", "7"},
        {"Basic", "Dup", "first"},
        {"Basic", "Empty", ""},
        {"Basic", "Expr", "a=b"},
        {"Basic", "DQ", "quoted value"},
        {"Basic", "SQ", "single"},
        {"Basic", "Mismatch", "\"open'"},
        {"Basic", "Inner", "say \"hi\" there"},
        {"Basic", "QBlank", "  padded  "},
        {"Basic", "NotAKey", std::nullopt},
        {"Basic", "Commented", std::nullopt},
        {"Basic", ";Commented", "9"},
        {"Basic", "Caption", "&Wide  band"},
        {"spaced section", "Key", "in spaced section"},
        {"Basic", "Extra", std::nullopt},
        {"Rules", "[abc", "1"},
        {"abc=1", "After", std::nullopt},
        {"Rules", "After", "2"},
        {"Rules", "Trimmed", "edge case"},
        {"odd]name", "Key", "first bracket is no end"},
        {"odd", "Key", std::nullopt},
        {"odd]name] text after the last bracket is ignored", "Key", std::nullopt},
        {"Blank Edged", "key", "edged"},
        {"Last", "Tail", "end"},
        {"Missing", "Port", std::nullopt},
    };
    for (const FindCase& c : cases) {
        // A found value is made into a std::string first, so that both arms of the conditional
        // share one optional type and the comparison is by content.
        const auto found = doc.Find(c.section, c.key);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.expected)
            << "[" << c.section << "] " << c.key;
    }
    // The key line without "=" reads as absent both ways, though its key is there.
    EXPECT_EQ(ReadInt(doc, "Basic", "NotAKey", 77), 77);
    // ReadText must fall back like ReadInt, since Find gives nullopt for this key in the table
    // above.
    EXPECT_EQ(ReadText(doc, "Basic", "NotAKey", "default"), "default");
}

TEST(IniDialect, WritesIntoTheFixtureKeepEveryOtherByte)
{
    // Each expected text below is the fixture with one hand-made edit, so comparing whole strings
    // also proves that no other byte moved. Each write starts again from this same text, and the
    // edits do not add up.
    const std::string text = Fixture("dialect.ini");
    std::string replaced = text;
    // The line feeds on both sides pin the match to a whole line, and 8 is the length of the
    // searched text with both of them. The write names the section and key in other cases, yet the
    // spelling "Port" in the file must survive.
    replaced.replace(replaced.find("\nPort=3\n"), 8, "\nPort=5\n");
    EXPECT_EQ(ApplyWrite(text, "basic", "PORT", "5"), replaced);
    // The last section ends without a line end; a new key keeps it that way.
    EXPECT_EQ(ApplyWrite(text, "Last", "New", "1"), text + "\nNew=1");
    // The ^Z line is blank, so a new key goes before it; the name is written as read.
    std::string inserted = text;
    // The 6 steps over "no end" but not over its line feed. The inserted text brings its own line
    // feed in front, and the old one then ends the new line.
    inserted.insert(inserted.find("no end\n") + 6, "\nNew=1");
    EXPECT_EQ(ApplyWrite(text, "ODD]NAME", "New", "1"), inserted);
    // The key line without "=" is the key written: it gets its "=", and the hidden line
    // below it stays as it is.
    std::string named = text;
    // The 9 covers the seven letters of NotAKey and the line feed on each side. The lower-case
    // name in the write must not replace the spelling in the file.
    named.replace(named.find("\nNotAKey\n"), 9, "\nNotAKey=5\n");
    EXPECT_EQ(ApplyWrite(text, "Basic", "notakey", "5"), named);
}

TEST(IniDialect, LineEndsAndBomAllRead)
{
    // The same two keys under CRLF, LF, lone CR, a leading BOM, and a mix of CRLF and LF. The last
    // two texts also end without a line end, so B must be read up to the end of the text.
    const std::string texts[] = {
        "[S]\r\nA=1\r\nB=2\r\n", "[S]\nA=1\nB=2\n", "[S]\rA=1\rB=2\r",
        "\xEF\xBB\xBF[S]\nA=1\nB=2",  "[S]\r\nA=1\nB=2",
    };
    for (const std::string& t : texts) {
        const Document doc(t);
        // The "?" turns a missing key into a plain mismatch. The exact comparison also catches a
        // carriage return left on the value, which would read as "1\r".
        EXPECT_EQ(doc.Find("S", "A").value_or("?"), "1") << t;
        EXPECT_EQ(doc.Find("S", "B").value_or("?"), "2") << t;
    }
}

TEST(IniDialect, LargeTextsFindEveryFirstSectionAndKey)
{
    // Enough entries for the index to collide and probe; repeats must not shadow firsts.
    std::string text;
    // A value is s * 10 + k with k below 5, so no two are equal: section 12, key 3 holds 123. A
    // lookup that lands on a wrong section or key therefore shows a wrong number.
    for (int s = 0; s < 2000; ++s) {
        text += "[Sec" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 5; ++k)
            text += "key" + std::to_string(k) + "=" + std::to_string(s * 10 + k) + "\r\n";
    }
    // SEC7 is Sec7 again, since case does not count. Its key0 must not replace the 70 of the first
    // one, and its key "new" must not be added to the first one.
    text += "[SEC7]\r\nkey0=repeat\r\nnew=1\r\n";
    // A section of many keys has a table of its own; a few are scanned in a row.
    text += "[Big]\r\n";
    // Blanks around "=" are part of this block so that the lookups below also depend on trimming.
    for (int k = 0; k < 1000; ++k)
        text += "Key" + std::to_string(k) + " = " + std::to_string(k) + "\r\n";
    // KEY7 repeats a key inside the same section, and [big] repeats the section itself. The first
    // must lose to Key7 = 7, and Key1000 must stay out of reach.
    text += "KEY7=repeat\r\n[big]\r\nKey1000=1000\r\n";
    const Document doc(text);
    // The name is given with blanks around it and in capitals, and must still find [Big]. The
    // default of -1 is not among the stored values, so an absent key cannot pass. ASSERT stops at
    // the first miss where EXPECT could print a thousand.
    for (int k = 0; k < 1000; ++k)
        ASSERT_EQ(ReadInt(doc, " BIG ", "key" + std::to_string(k), -1), k);
    // Key1000 stands only in the second [big]. Sections of one name are not merged: a read sees
    // the first one alone.
    EXPECT_EQ(doc.Find("Big", "Key1000"), std::nullopt);
    for (int s = 0; s < 2000; ++s)
        for (int k = 0; k < 5; ++k)
            ASSERT_EQ(ReadInt(doc, "sec" + std::to_string(s), "KEY" + std::to_string(k), -1),
                      s * 10 + k);
    EXPECT_EQ(doc.Find("Sec7", "new"), std::nullopt);
    // One past the last section, and below it one past the last key of a section: near misses in a
    // full index must come back as absent and not as a neighbour.
    EXPECT_EQ(doc.Find("Sec2000", "key0"), std::nullopt);
    EXPECT_EQ(doc.Find("Sec1", "key5"), std::nullopt);
}

// The texts before and after are std::string so that a row can be put together from parts, as the
// BOM row is. The first field only labels a failure.
struct WriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(IniDialect, WritePlacement)
{
    const std::string bom = "\xEF\xBB\xBF";
    // A new line takes the line end the text already uses, and LF when it has none. A replaced
    // value keeps the blanks after "=" but loses those behind the old value: "  a = 1  " becomes "
    // a = 2". A key added behind an unended last line leaves the text unended. A new section does
    // not: "[S]\nA=1" gains a line feed to end A, another for the blank line, then "[T]\nB=2\n".
    // If the text already ends in a blank line, no second one is added.
    const WriteCase cases[] = {
        {"new file uses LF", "", "S", "A", "1", "[S]\nA=1\n"},
        {"BOM alone", bom, "S", "A", "1", bom + "[S]\nA=1\n"},
        {"CRLF stays CRLF", "[S]\r\nA=1\r\n", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        {"CR stays CR", "[S]\rA=1\r", "S", "A", "5", "[S]\rA=5\r"},
        {"no final line end", "[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2"},
        {"value replaced in place, key spelling and spacing kept", "[S]\n  a = 1  \nB=0\n",
         "s", "A", "2", "[S]\n  a = 2\nB=0\n"},
        {"after the section's last non-blank line", "[S]\nA=1\n\n\n[T]\nX=1\n", "S", "B", "2",
         "[S]\nA=1\nB=2\n\n\n[T]\nX=1\n"},
        {"empty section", "[S]\n[T]\n", "S", "A", "1", "[S]\nA=1\n[T]\n"},
        {"first of duplicate sections", "[S]\nA=1\n[S]\nB=1\n", "S", "B", "2",
         "[S]\nA=1\nB=2\n[S]\nB=1\n"},
        {"first of duplicate keys", "[S]\nA=1\nA=9\n", "S", "A", "2", "[S]\nA=2\nA=9\n"},
        {"comments and unknown lines kept", "; c\n[S]\n;A=1\njunk\nA=1\n", "S", "A", "2",
         "; c\n[S]\n;A=1\njunk\nA=2\n"},
        {"new section set apart at the end", "[S]\r\nA=1\r\n", "T", "B", "2",
         "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n"},
        {"new section after a last line without line end", "[S]\nA=1", "T", "B", "2",
         "[S]\nA=1\n\n[T]\nB=2\n"},
        {"new section after a blank last line", "[S]\nA=1\n\n", "T", "B", "2",
         "[S]\nA=1\n\n[T]\nB=2\n"},
        {"key in the preamble is not the section's", "A=1\n[S]\n", "S", "A", "2",
         "A=1\n[S]\nA=2\n"},
        {"empty value", "[S]\nA=1\n", "S", "A", "", "[S]\nA=\n"},
        {"a key line without = takes the value, the line it hides stays", "[S]\n  Port  \nPort=2\n",
         "s", "PORT", "5", "[S]\n  Port=5\nPort=2\n"},
        {"a key line without = that is not the key written stays", "[S]\nPort\n", "S", "Baud", "1",
         "[S]\nPort\nBaud=1\n"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(ApplyWrite(c.before, c.section, c.key, c.value), c.after) << c.what;
}

// Keeps the order of the writes, which matters because a later write of the same key decides its
// value.
std::vector<Write> Views(const std::vector<platform::IniWrite>& writes)
{
    std::vector<Write> views;
    for (const platform::IniWrite& w : writes)
        views.push_back({w.section, w.key, w.value});
    return views;
}

TEST(IniDialect, ABatchWritesAsItsWritesOneAfterAnother)
{
    // Each batch is built in one pass; it must give the bytes of its writes made in turn,
    // whose placement WritePlacement pins down one write at a time.
    struct Case {
        const char* what;
        std::string before;
        std::vector<Write> writes;
    };
    // The argument shows up as the value of each setting and at the end of each caption, as the
    // literal text further down spells out.
    const std::vector<platform::IniWrite> settings = test::SettingsBatch(7);
    // The batches mix steps that affect each other. In the one with two spellings, T is created
    // first, yet B still goes into S above it, " t " adds Y to the same T, and the last write
    // changes X in place. The result is "[S]\nA=1\nB=2\n\n[T]\nX=4\nY=2\n\n[U]\nZ=3\n".
    const Case cases[] = {
        {"a first OK into an empty file", "", Views(settings)},
        {"a first OK beside other sections", "\xEF\xBB\xBF[Devices]\r\nCOM1=/dev/ttyUSB0",
         Views(settings)},
        {"a key written twice keeps its first place and its last value", "[S]\nA=1\n",
         {{"S", "B", "1"}, {"S", "A", "2"}, {"s", " b ", "3"}, {"S", "a", "4"}}},
        // A read skips a value's opening blanks, so the next write of the key keeps them.
        {"blanks opening a value written before", "[S]\nA=1\n",
         {{"S", "A", " \t2 "}, {"S", "A", "  "}, {"S", "A", "3"}, {"S", "B", "\v4"},
          {"S", "B", "5"}, {"T", "C", " 6"}, {"T", "C", "7"}}},
        {"a new section under two spellings, another between", "[S]\nA=1",
         {{"T", "X", "1"}, {"S", "B", "2"}, {" t ", "Y", "2"}, {"U", "Z", "3"}, {"T", "x", "4"}}},
        {"an empty last value replaced and a key after it", "[S]\nA=\n[T]\n",
         {{"S", "B", "1"}, {"S", "A", "v"}, {"T", "C", "2"}, {"S", "C", "3"}}},
        {"new keys of the first of repeated sections", "[S]\nA=1\n[S]\nB=1\n",
         {{"S", "B", "2"}, {"S", "A", "3"}, {"S", "C", "4"}}},
        {"a BOM alone", "\xEF\xBB\xBF", {{"S", "A", "1"}, {"T", "B", "2"}}},
        {"CR line ends", "[S]\rA=1", {{"S", "A", "2"}, {"S", "B", "3"}, {"T", "C", "4"}}},
        {"a key line without = written twice", "[S]\r\nA \r\nA=9\r\n",
         {{"S", "A", " 1"}, {"S", "B", "2"}, {"S", "a", "3"}}},
        {"nothing to write", "[S]\nA=1\n", {}},
    };
    for (const Case& c : cases) {
        std::string expected = c.before;
        // Each write works on the result of the one before. value() throws if a single write is
        // refused, so a refusal cannot slip through as two equal nullopts. An empty batch skips
        // the loop and expects the text back unchanged.
        for (const Write& w : c.writes)
            expected = ApplyWrite(expected, w.section, w.key, w.value).value();
        EXPECT_EQ(ApplyWrites(Document(c.before), c.writes), expected) << c.what;
    }
    // The loop above only compares the two ways of writing with each other. This fixes the actual
    // bytes: sections and keys in the order written, one blank line between sections and none at
    // the end.
    EXPECT_EQ(ApplyWrites(Document(""), Views(settings)),
              "[Filter0]\nHighFreq=7\nLowFreq=7\nCaption=&Preset 0 #7\n\n"
              "[Filter1]\nHighFreq=7\nLowFreq=7\nCaption=&Preset 1 #7\n\n"
              "[Filter2]\nHighFreq=7\nLowFreq=7\nCaption=&Preset 2 #7\n\n"
              "[Serial]\nPort=7\nBaudRate=7\nDataBits=7\nParity=7\nHandshake=7\n\n"
              "[Options]\nRestoreSpace=7\nRestoreMark=7\nTopmost=7\nSavepos=7\n");
    // One unsafe write anywhere refuses the whole batch.
    const Write refused[] = {{"S", "A", "2"}, {"S", "B", "x\ny"}, {"S", "C", "3"}};
    // The line feed in B's value is the only fault. The good write before it must not come back as
    // a partly changed text.
    EXPECT_EQ(ApplyWrites(Document("[S]\nA=1\n"), refused), std::nullopt);
}

TEST(IniDialect, WritesThatWouldInjectLinesAreRefused)
{
    // The names and values are std::string because some hold a NUL. With the s suffix "1\0x" keeps
    // its three characters, where a const char* would end after the first.
    struct Case {
        std::string section, key, value;
        WriteRefusal why;
    };
    // Each row would change how the file reads back. Key "A=B" with value 1 would give the line
    // A=B=1, which reads as key A with value B=1. A key that opens with "[" could turn its line
    // into a header, and blanks in front do not help, as a reader skips them.
    const Case cases[] = {
        {"S", "A", "1\nEvil=1", WriteRefusal::ValueUnsafe},
        {"S", "A", "1\r[Other]", WriteRefusal::ValueUnsafe},
        {"S", "A", "1\0x"s, WriteRefusal::ValueUnsafe},
        {"S", "A\nB", "1", WriteRefusal::KeyUnsafe},
        {"S", "A=B", "1", WriteRefusal::KeyUnsafe},
        {"S", "[T]", "1", WriteRefusal::KeyUnsafe},
        {"S", "  [T", "1", WriteRefusal::KeyUnsafe},
        {"S", "A\0B"s, "1", WriteRefusal::KeyUnsafe},
        {"S]\nA", "A", "1", WriteRefusal::SectionUnsafe},
        {"S\rT", "A", "1", WriteRefusal::SectionUnsafe},
        {"S\0T"s, "A", "1", WriteRefusal::SectionUnsafe},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckWrite(c.section, c.key, c.value), c.why) << c.section << "/" << c.key;
        // The writer must refuse by itself, without the caller having asked CheckWrite first. It
        // returns nullopt and not the unchanged text.
        EXPECT_EQ(ApplyWrite("[S]\nA=0\n", c.section, c.key, c.value), std::nullopt);
    }
    // Quotes, "=" and brackets are harmless inside a value, because the line has been split at its
    // first "=" before they are reached.
    EXPECT_EQ(CheckWrite("S", "A", "say \"x=y\" [z]"), WriteRefusal::None);
    // A header's name runs to its line's last "]", so one inside a name is safe.
    EXPECT_EQ(CheckWrite("a]b", "A", "1"), WriteRefusal::None);
}

TEST(IniDialect, IntegersReadAsThePlatformReadsThem)
{
    // Blanks and tabs are skipped, one sign is taken, and digits count up to the first other
    // character; without digits the result is 0. Larger numbers wrap modulo 2^32 into a signed
    // int: 99999999999 less 23 times 4294967296 is 1215752191. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const std::pair<const char*, int> cases[] = {
        {"1800", 1800},
        {"-1", -1},
        {"  42", 42},
        {"\t-7", -7},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"12abc", 12},
        {"1.5", 1},
        {"1 2", 1},
        {"0x1F", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},
        {"4294967295", -1},
        {"4294967296", 0},
        {"-2147483649", 2147483647},
        {"99999999999", 1215752191},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseInt(text), expected) << text;
}

TEST(IniDialect, IntegerDefaultOnlyWhenAbsentOrEmpty)
{
    const Document doc("[S]\nEmpty=\nBlank=   \nQuoted=\"\"\nQNum=\" 12\"\nWord=x\nPort\nPort=2\n");
    // A key line without "=" gives the default, and hides the line after it.
    EXPECT_EQ(ReadInt(doc, "S", "Port", 77), 77);
    EXPECT_EQ(ReadInt(doc, "S", "Empty", 77), 77);
    EXPECT_EQ(ReadInt(doc, "S", "Blank", 77), 77);
    // The quotes come off before the test for emptiness, so a quoted nothing counts as empty too.
    EXPECT_EQ(ReadInt(doc, "S", "Quoted", 77), 77);
    EXPECT_EQ(ReadInt(doc, "S", "Missing", 77), 77);
    // The blank inside the quotes survives the unquoting and is then skipped by the number parser.
    EXPECT_EQ(ReadInt(doc, "S", "QNum", 77), 12);
    // A value that is there but holds no number gives 0. The default is not a fallback for bad
    // text.
    EXPECT_EQ(ReadInt(doc, "S", "Word", 77), 0);
}

TEST(IniDialect, TextsAreCutToTheBuffer)
{
    // One below, at and one above the limit, then far beyond it. For the shortest, substr returns
    // the whole value, so nothing may be cut there.
    for (const std::size_t length : {kMaxText - 1, kMaxText, kMaxText + 1, std::size_t{10000}}) {
        const std::string value(length, 'c');
        const Document doc("[S]\nCaption=" + value + "\n");
        EXPECT_EQ(ReadText(doc, "S", "Caption", "d"), value.substr(0, kMaxText)) << length;
        // The default goes through the same cut as a stored value.
        EXPECT_EQ(ReadText(doc, "S", "Missing", value), value.substr(0, kMaxText)) << length;
    }
    const Document doc("[S]\nEmpty=\n");
    // An empty value counts as present for ReadText, unlike for ReadInt, which returns its default
    // there.
    EXPECT_EQ(ReadText(doc, "S", "Empty", "&Wide"), "");
    // Even a default loses its closing blanks, so a caller may get back less than it passed in.
    EXPECT_EQ(ReadText(doc, "S", "Missing", "&Wide  "), "&Wide");
}

}  // namespace
}  // namespace tarvik::platform::ini

/*
 * Checks the text rules for paths and for names a user types. SplitPath cuts a path into folder,
 * file name and parent folder. CheckNameChars works on the name in place: it leaves it alone,
 * swaps it for the mark "-~~~999", or shortens or empties it when it is too long. The kind text
 * passed to it goes into the wording of the boxes, and the kind "no response" turns the boxes off.
 * ScriptedPrompt holds the box each test expects, so both the wording and the absence of a box are
 * tested. CountTrailingDigits counts the digits that end a trimmed text.
 */
#include "model/names.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScriptedPrompt;

// ---- SplitPath ---------------------------------------------------------------------------------

TEST(SplitPathTest, FolderFileAndParent) {
    struct Case {
        const char* path;
        const char* folder;
        const char* file;
        const char* parent;
    };
    // The cut is made at the last separator of either sort. A file at the root has an empty
    // folder, while "C:\head1" keeps "C:" as both folder and parent. A trailing separator leaves
    // the file name empty, and a path of blanks gives three empty texts.
    const Case cases[] = {
        {"C:\\data\\KZRDAT\\Smith\\head1", "C:\\data\\KZRDAT\\Smith", "head1", "Smith"},
        {"head1", "", "head1", ""},
        {"\\head1", "", "head1", ""},
        {"C:\\head1", "C:", "head1", "C:"},
        {"/home/u/KZRDAT/Jones/t2.vxq", "/home/u/KZRDAT/Jones", "t2.vxq", "Jones"},
        {"/head1", "", "head1", ""},
        {"KZRDAT/Jones/t2", "KZRDAT/Jones", "t2", "Jones"},
        {"C:\\data/KZRDAT\\Brown/t3", "C:\\data/KZRDAT\\Brown", "t3", "Brown"},  // stored paths mix them
        {"C:\\data\\", "C:\\data", "", "data"},
        {"", "", "", ""},
        {"   ", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("path [") + c.path + "]");
        // Each output starts as "x", so one that should end up empty must really have been
        // written.
        std::string folder = "x", file = "x", parent = "x";
        SplitPath(folder, c.path, file, parent);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(parent, c.parent);
    }
}

// An output may be the same string as the path. SplitPath must therefore take all its parts before
// it writes the first one: if the folder were stored too early here, "head1" would be lost.
TEST(SplitPathTest, OutputMayBeThePathItself) {
    std::string path = "C:\\data\\KZRDAT\\Smith\\head1";
    std::string title, category;
    SplitPath(path, path, title, category);
    EXPECT_EQ(path, "C:\\data\\KZRDAT\\Smith");
    EXPECT_EQ(title, "head1");
    EXPECT_EQ(category, "Smith");

    std::string p2 = "/a/b/c";
    std::string folder, parent;
    SplitPath(folder, p2, p2, parent);  // the file name replaces the path it came from
    EXPECT_EQ(p2, "c");
    EXPECT_EQ(folder, "/a/b");
    EXPECT_EQ(parent, "b");
}

// ---- CheckNameChars ----------------------------------------------------------------------------

std::string CharRefusal(const std::string& name, char c) {
    // The blamed character stands alone below the name, so a test also pins which character was
    // picked.
    return CR("The name you entered:\n\n      " + name + "\n\nCan not be used because it contains this character:\n\n      " +
              std::string(1, c) + "\n\nEnter a different name.");
}

TEST(CheckNameCharsTest, EachForbiddenCharacterIsRefused) {
    for (char c : std::string("\\/:|><*?\"")) {
        SCOPED_TRACE(std::string("character ") + c);
        const std::string name = std::string("ab") + c + "cd";
        ScriptedPrompt prompt;
        prompt.ExpectMessage(CharRefusal(name, c), kAppTitle, Buttons::OK, Answer::OK);
        std::string checked = name;
        CheckNameChars(prompt, "Test File", checked);
        // A refusal is told only by this text in the name itself, so a caller has to compare with
        // it before using the name.
        EXPECT_EQ(checked, "-~~~999");
    }
}

// The forbidden characters are tried in their list order, where the slash comes before the
// question mark. "a?b/c" is therefore blamed on the slash although the question mark stands first
// in the name.
TEST(CheckNameCharsTest, NamesTheFirstCharacterOfTheListNotOfTheName) {
    ScriptedPrompt prompt;
    prompt.ExpectMessage(CharRefusal("a?b/c", '/'), kAppTitle, Buttons::OK, Answer::OK);
    std::string checked = "a?b/c";
    CheckNameChars(prompt, "Engine", checked);
    EXPECT_EQ(checked, "-~~~999");
}

TEST(CheckNameCharsTest, SilentKindRefusesWithoutABox) {
    // One name for each ground: a forbidden character, a path separator, dots only, a device name
    // with an extension, and blanks only.
    for (std::string name : {"a*b", "KZRDAT\\Smith", "..", "con.vxq", "   "}) {
        SCOPED_TRACE(name);
        ScriptedPrompt prompt;  // any box fails the test
        std::string checked = name;
        CheckNameChars(prompt, "no response", checked);
        EXPECT_EQ(checked, "-~~~999");
    }
}

TEST(CheckNameCharsTest, OrdinaryNamesPassUnchanged) {
    // These sit just outside the rules. COM and LPT need exactly one digit from 1 to 9, a device
    // name after the dot is harmless, and 255 characters is the longest name that isn't cut. An
    // empty name passes too.
    for (const std::string& name : std::initializer_list<std::string>{"head1", "Smith 350 ported", "t.vxq", ".hidden", "..a", "CONSOLE", "icon", "COM10",
                             "COM0", "LPT", "a.CON", "", std::string(255, 'x')}) {
        SCOPED_TRACE(name);
        for (const char* kind : {"Test File", "no response"}) {
            ScriptedPrompt prompt;
            std::string checked = name;
            CheckNameChars(prompt, kind, checked);
            EXPECT_EQ(checked, name);
        }
    }
}

TEST(CheckNameCharsTest, LongNameIsCutAndOffered) {
    struct Case {
        Answer answer;
        bool keeps_cut;
    };
    const Case cases[] = {{Answer::Yes, true}, {Answer::No, false}, {Answer::Cancel, false}};
    // 256 is the first length that is too long.
    for (std::size_t length : {256u, 300u}) {
        std::string name;
        // The letters run from a to z and repeat, so the offered "abcdefghijkl" proves that the
        // first twelve characters are kept.
        for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(length) + " characters, answer " + std::to_string(static_cast<int>(c.answer)));
            ScriptedPrompt prompt;
            prompt.ExpectMessage(CR("To possibly be a valid Test File Name, your entry had to be changed to:\n\n"
                                    "        abcdefghijkl\n\nDo you want to use this name?"),
                                 "Test File Name Had To Be Changed", Buttons::YesNoCancel, c.answer);
            std::string checked = name;
            CheckNameChars(prompt, "Test File", checked);
            // Only Yes keeps the cut name. No and Cancel empty it, which differs from the refusal
            // mark.
            EXPECT_EQ(checked, c.keeps_cut ? "abcdefghijkl" : "");
        }
    }
}

// With the boxes off nobody can accept the cut name, so the result is empty and not the refusal
// mark.
TEST(CheckNameCharsTest, LongNameInSilentModeIsEmptied) {
    ScriptedPrompt prompt;
    std::string checked(300, 'q');
    CheckNameChars(prompt, "no response", checked);
    EXPECT_EQ(checked, "");
}

TEST(CheckNameCharsTest, ForbiddenCharacterInALongNameIsRefusedNotCut) {
    // At 300 characters the name breaks both rules. The character check comes first, so the box
    // shows the full name and no cut is offered.
    std::string name = std::string(299, 'a') + "?";
    ScriptedPrompt prompt;
    prompt.ExpectMessage(CharRefusal(name, '?'), kAppTitle, Buttons::OK, Answer::OK);
    std::string checked = name;
    CheckNameChars(prompt, "Data", checked);
    EXPECT_EQ(checked, "-~~~999");
}

std::string Refusal(const std::string& name, const std::string& reason) {
    return CR("The name you entered:\n\n      " + name + "\n\n" + reason + "\n\nEnter a different name.");
}

TEST(CheckNameCharsTest, DotsAndBlanksOnlyAreRefused) {
    // Mixtures count as well: ". ." and " .." hold nothing but dots and blanks.
    for (std::string name : {".", "..", "...", " ", "   ", ". .", " .."}) {
        SCOPED_TRACE("[" + name + "]");
        ScriptedPrompt prompt;
        prompt.ExpectMessage(Refusal(name, "Can not be used because it is made only of dots or blanks."), kAppTitle,
                             Buttons::OK, Answer::OK);
        std::string checked = name;
        CheckNameChars(prompt, "Customer", checked);
        EXPECT_EQ(checked, "-~~~999");
    }
}

TEST(CheckNameCharsTest, DeviceNamesAreRefusedInAnyCaseAndWithExtension) {
    // Only the part before the first dot is compared, without its trailing blanks and in any
    // letter case: "CON .txt" gives CON and "nul.tar.gz" gives nul.
    for (std::string name : {"CON", "con", "Con.vxq", "CON .txt", "PRN", "aux.dat", "NUL", "nul.tar.gz", "COM1",
                             "com9.vxq", "LPT1", "Lpt9", "LPT5.x"}) {
        SCOPED_TRACE(name);
        ScriptedPrompt prompt;
        prompt.ExpectMessage(Refusal(name, "Can not be used because it is the name of a device."), kAppTitle,
                             Buttons::OK, Answer::OK);
        std::string checked = name;
        CheckNameChars(prompt, "Test File", checked);
        EXPECT_EQ(checked, "-~~~999");
    }
}

// The cut text goes through the name rules again. Twelve dots and 288 letters are an allowed text
// as a whole, but the first twelve characters are dots only.
TEST(CheckNameCharsTest, CutNameThatIsNoNameIsRefusedInsteadOfOffered) {
    struct Case {
        std::string name;
        std::string cut;
        std::string reason;
    };
    const Case cases[] = {
        {std::string(12, '.') + std::string(288, 'x'), std::string(12, '.'),
         "Can not be used because it is made only of dots or blanks."},
        {"COM3" + std::string(296, 'x'), "COM3xxxxxxxx", ""},  // not a device name: offered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        ScriptedPrompt prompt;
        std::string checked = c.name;
        // An empty reason marks the row whose cut name is offered instead of refused.
        if (c.reason.empty()) {
            prompt.ExpectMessage(CR("To possibly be a valid File Name, your entry had to be changed to:\n\n        " +
                                    c.cut + "\n\nDo you want to use this name?"),
                                 "File Name Had To Be Changed", Buttons::YesNoCancel, Answer::Yes);
            CheckNameChars(prompt, "File", checked);
            EXPECT_EQ(checked, c.cut);
        } else {
            prompt.ExpectMessage(Refusal(c.cut, c.reason), kAppTitle, Buttons::OK, Answer::OK);
            CheckNameChars(prompt, "File", checked);
            EXPECT_EQ(checked, "-~~~999");
        }
    }
}

TEST(CheckNameCharsTest, ControlCharactersAreRefused) {
    // A line break, a lone CR, a tab, a NUL or DEL in a name would break every line-based file the
    // name is later written into (history, registers, the test file's own path line).
    const std::string reason = "Can not be used because it contains a control character (a line break, a tab or "
                               "the like).";
    struct Case {
        std::string name;
        std::string shown;  // the name in the box: each control character as "?"
    };
    // The NUL row states its length of 5, because a string built from the literal alone would end
    // at the NUL as "nul".
    const Case cases[] = {
        {"new\nline", "new?line"},
        {"lone\rcr", "lone?cr"},
        {"tab\tbed", "tab?bed"},
        {std::string("nul\0x", 5), "nul?x"},
        {"del\x7f", "del?"},
        {"\x01start", "?start"},
        {"end\n", "end?"},
        {std::string(300, 'x') + "\n", std::string(300, 'x') + "?"},  // refused, not cut and offered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ScriptedPrompt prompt;
        prompt.ExpectMessage(Refusal(c.shown, reason), kAppTitle, Buttons::OK, Answer::OK);
        std::string checked = c.name;
        CheckNameChars(prompt, "Test", checked);
        EXPECT_EQ(checked, "-~~~999");
    }
    // No box is scripted for this prompt, and it serves both silent checks below.
    ScriptedPrompt silent;
    std::string checked = "a\nb";
    CheckNameChars(silent, kNoResponse, checked);
    EXPECT_EQ(checked, "-~~~999");
    // Characters of 128 and above are letters of the file's code page, not control characters.
    std::string accented = "T\xe9st \xc9";
    CheckNameChars(silent, kNoResponse, accented);
    EXPECT_EQ(accented, "T\xe9st \xc9");
}

// ---- CountTrailingDigits ------------------------------------------------------------------------

TEST(CountTrailingDigitsTest, CountsDigitsAtTheEndOfTheTrimmedText) {
    struct Case {
        const char* text;
        int count;
    };
    // Counting stops at the first character from the right that isn't a digit, so "1.5" and "9 9"
    // give 1. Outer blanks are dropped first, which gives 2 for " AB12  ".
    const Case cases[] = {
        {"AB123", 3}, {"12A", 0},   {"", 0},   {"   ", 0}, {"123", 3}, {" AB12  ", 2},
        {"A1B2", 1},  {"x0", 1},    {"H-07", 2}, {"1.5", 1}, {"9 9", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CountTrailingDigits(c.text), c.count) << "[" << c.text << "]";
}

}  // namespace
}  // namespace corvanta

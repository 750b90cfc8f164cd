/*
 * Checks the file helpers from text up to disk: splitting and writing lines, joining and resolving
 * stored paths, reading a file up to a size limit, and replacing a file by way of a temporary one.
 * Tests that touch the disk work in their own TempFolder and inspect the folder as well as the
 * target, because a stray temporary file counts as a failure. ScopedWriteFault and ScopedTempNames
 * steer WriteFileAtomic while they are in scope. A lock taken with flock plays another program
 * whose save is still running.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "model/file_util.h"
#include "model/file_test_support.h"
#include "library/library_folders.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

struct SplitCase {
    const char* text;
    std::vector<std::string> lines;
};

// CR LF is one line end but LF CR is two, so "a\n\rb" gives a, an empty line and b. A line end
// closes its line without opening another: "a\r\n" is one line, and an empty text has none.
TEST(FileUtilLines, CrLfLfAndCrAllEndALine) {
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\r\n\r\n", {"x", ""}},
    };
    for (const auto& c : cases) {
        const auto got = SplitLines(c.text);
        // The sizes must agree before the loop below, which indexes the expected lines by the size
        // of the result and could otherwise read past their end.
        ASSERT_EQ(c.lines.size(), got.size()) << "text [" << c.text << "]";
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(c.lines[i], got[i]) << "line " << i;
    }
}

// AtEnd() turns true once the last line is taken, without a failed read first. A Next() that
// returns false leaves both the line and the count of lines as they were.
TEST(FileUtilLines, ReaderTellsTheEndRightAfterTheLastLine) {
    LineReader reader("one\r\ntwo\r\n");
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_FALSE(reader.AtEnd());
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ("two", line);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Next(line));
    EXPECT_EQ("two", line);
    EXPECT_EQ(2u, reader.LinesRead());
}

// Int() puts a blank after the number and, for a positive one, another in front where the minus
// sign would stand: 2 becomes " 2 " and -7 becomes "-7 ".
TEST(FileUtilLines, WriterEndsEveryLineWithCrLfAndPrintsIntegers) {
    LineWriter w;
    w.Line("KZR");
    w.Int(2);
    w.Int(-7);
    w.Line("");
    EXPECT_EQ("KZR\r\n 2 \r\n-7 \r\n\r\n", w.Text());
}

TEST(FileUtilLines, AValueNeverSplitsItsLineAndABlockKeepsItsLines) {
    // One value is one line whatever it holds: a line break or a NUL inside it becomes a blank, so
    // every later value stays on its own line.
    LineWriter w;
    w.Line("C:\\KZRDAT\\shop\\new\nline");
    w.Line("lone\rcr");
    // The length is given because a plain literal would end at the NUL: 3 letters, the NUL and 4
    // letters make 8.
    w.Line(std::string("nul\0byte", 8));
    w.Line("tab\tkept");
    w.Line("next");
    EXPECT_EQ("C:\\KZRDAT\\shop\\new line\r\nlone cr\r\nnul byte\r\ntab\tkept\r\nnext\r\n", w.Text());
    EXPECT_EQ(5u, SplitLines(w.Text()).size());

    // A multi-line text is written one line a line, whatever line ends it holds.
    LineWriter b;
    // An empty text still takes up one line. Unlike SplitLines(), Block() keeps the empty line
    // after a final line end, so the third text gives "nul " and then an empty line.
    b.Block("one\r\ntwo\nthree\rfour");
    b.Block("");
    b.Block(std::string("nul\0\r\n", 6));
    b.Line("-9999");
    EXPECT_EQ("one\r\ntwo\r\nthree\r\nfour\r\n\r\nnul \r\n\r\n-9999\r\n", b.Text());

    // A longest line: a longer line goes on over further lines, each checked for the end mark.
    LineWriter c;
    // At a width of 5 the eleven letters go out as 5, 5 and 1. The last line is cut into two
    // pieces that each equal the end mark, and each gets a leading blank so that a reader does not
    // stop there. The check has to follow the cut, since the whole line is not the mark.
    c.Block("abcdefghijk\r\nxy\r\n-9999-9999", "-9999", 5);
    EXPECT_EQ("abcde\r\nfghij\r\nk\r\nxy\r\n -9999\r\n -9999\r\n", c.Text());
}

// JoinPath() adds a slash when neither side brings a separator and the first part is not empty.
// SamePathText() ignores letter case and the kind of separator, but a longer name such as x1 does
// not match x.
TEST(FileUtilPaths, StoredPathsSplitOnBothSeparators) {
    EXPECT_EQ(fs::path("C:/data/KZRDAT/Smith, J/head1"), ToFsPath("C:\\data\\KZRDAT\\Smith, J\\head1"));
    EXPECT_EQ("a/b", JoinPath("a", "b"));
    EXPECT_EQ("a\\b", JoinPath("a\\", "b"));
    EXPECT_EQ("a/b", JoinPath("a", "\\b"));
    EXPECT_EQ("b", JoinPath("", "b"));
    EXPECT_TRUE(SamePathText("C:\\Data\\KZRDAT\\x", "c:/data/kzrdat/X"));
    EXPECT_FALSE(SamePathText("C:\\Data\\x", "C:\\Data\\y"));
    EXPECT_FALSE(SamePathText("C:\\Data\\x", "C:\\Data\\x1"));
}

// HEAD has to be matched to Head on disk before gm-462 can be looked up inside it.
// ResolveStoredPath() gives the same result for a path with backslashes.
TEST(FileUtilPaths, FindsFoldersAndFilesThatDifferOnlyInLetterCase) {
    TempFolder tmp;
    fs::create_directories(tmp.path() / "Head");
    WriteBytes(tmp.path() / "Head" / "GM-462", "x");
    EXPECT_EQ(tmp.path() / "Head" / "GM-462", FindNoCase(tmp.path() / "HEAD" / "gm-462"));
    EXPECT_EQ(tmp.path() / "Head" / "GM-462", ResolveStoredPath(tmp.path().string() + "\\head\\Gm-462"));
    // A name that does not exist keeps the parts found so far in their spelling on disk.
    EXPECT_EQ(tmp.path() / "Head" / "new-one", FindNoCase(tmp.path() / "HEAD" / "new-one"));
    EXPECT_EQ(tmp.path() / "nothing" / "Here", FindNoCase(tmp.path() / "nothing" / "Here"));
}

TEST(FileUtilRead, ReportsMissingUnreadableAndTooLarge) {
    TempFolder tmp;
    std::string bytes = "left over";
    EXPECT_EQ(ReadStatus::Missing, ReadWholeFile(tmp.path() / "none", bytes, 100));
    EXPECT_EQ(ReadStatus::Unreadable, ReadWholeFile(tmp.path(), bytes, 100));
    WriteBytes(tmp.path() / "big", std::string(5000, 'x'));
    // 5000 bytes exceed the limit of 1000, but the last argument still asks for the first 10. They
    // replace what the string held before.
    EXPECT_EQ(ReadStatus::TooLarge, ReadWholeFile(tmp.path() / "big", bytes, 1000, 10));
    EXPECT_EQ(std::string(10, 'x'), bytes);
    // A file exactly as large as the limit is still read.
    EXPECT_EQ(ReadStatus::Ok, ReadWholeFile(tmp.path() / "big", bytes, 5000));
    EXPECT_EQ(5000u, bytes.size());
}

TEST(FileUtilAtomicWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    const fs::path target = tmp.path() / "KZCURDAT.VXQ";
    WriteBytes(target, "old content");
    ASSERT_TRUE(WriteFileAtomic(target, "new\r\n"));
    EXPECT_EQ("new\r\n", ReadBytes(target));
    // Hidden entries are counted too, so a temporary name that begins with a dot would be noticed.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(1, files);
}

// Stops the save at four different steps. The target must keep its old bytes each time, so the new
// content may take over its name only once it is complete, and the failed save has to remove its
// own temporary file.
TEST(FileUtilAtomicWrite, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const WriteFault faults[] = {WriteFault::Open, WriteFault::Write, WriteFault::Flush, WriteFault::Rename};
    for (WriteFault fault : faults) {
        TempFolder tmp;
        const fs::path target = tmp.path() / "pref";
        WriteBytes(target, "the old preferences\r\n");
        {
            ScopedWriteFault injected(fault);
            const WriteResult result = WriteFileAtomic(target, std::string(10000, 'n'));
            EXPECT_FALSE(result.ok) << static_cast<int>(fault);
            EXPECT_FALSE(result.error.empty());
        }
        EXPECT_EQ("the old preferences\r\n", ReadBytes(target)) << static_cast<int>(fault);
        int files = 0;
        for (const auto& entry : fs::directory_iterator(tmp.path())) {
            (void)entry;
            ++files;
        }
        EXPECT_EQ(1, files) << "a temporary file was left behind, fault " << static_cast<int>(fault);
    }
}

// The first target has a plain file where its folder should be, the second is a folder that is not
// empty. The save must report failure and leave both obstacles as they were.
TEST(FileUtilAtomicWrite, AFolderThatIsAFileOrATargetThatIsAFolderFails) {
    TempFolder tmp;
    WriteBytes(tmp.path() / "ENGINE", "a file where a folder should be");
    EXPECT_FALSE(WriteFileAtomic(tmp.path() / "ENGINE" / "sb400", "x").ok);
    EXPECT_EQ("a file where a folder should be", ReadBytes(tmp.path() / "ENGINE"));
    fs::create_directories(tmp.path() / "dir" / "inside");
    EXPECT_FALSE(WriteFileAtomic(tmp.path() / "dir", "x").ok);
    EXPECT_TRUE(fs::is_directory(tmp.path() / "dir" / "inside"));
}

// WriteFileAtomic() gets no fault argument, so the fault is state outside the call. If the end of
// the scope did not clear it, later saves in the same process would fail as well.
TEST(FileUtilAtomicWrite, TheFaultSeamEndsWithItsScope) {
    TempFolder tmp;
    {
        ScopedWriteFault injected(WriteFault::Write);
        EXPECT_FALSE(WriteFileAtomic(tmp.path() / "a", "x").ok);
    }
    EXPECT_TRUE(WriteFileAtomic(tmp.path() / "a", "x").ok);
}

// Both kinds of separator become the platform's own, and a control character becomes a question
// mark, here the line feed and 0x7f. The byte 0xe9 has to pass, although it is negative where char
// is signed.
TEST(DisplayPath, MessagesShowTheSystemsSeparatorsAndNoControlCharacters) {
    // On Windows preferred_separator is a wchar_t, hence the cast for a narrow string.
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_EQ(sep + "home" + sep + "kzr" + sep + "KZRDAT" + sep + "Smith" + sep + "H-1021",
              DisplayPath("/home/kzr/KZRDAT\\Smith\\H-1021"));
    EXPECT_EQ("C:" + sep + "tests" + sep + "odd?name?", DisplayPath("C:\\tests\\odd\nname\x7f"));
    EXPECT_EQ("caf\xe9 (old)", DisplayPath("caf\xe9 (old)")) << "the program's own characters stay";
    EXPECT_NE(std::string::npos, WriteFailedText("/a\\b", "full").find("     " + sep + "a" + sep + "b\r"));
}

// Sorted because directory_iterator promises no order and the callers compare whole lists. The dot
// sorts before letters, so temporary names come first.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save killed half-way leaves its temporary file: the library never lists it, and the next save
// into that folder removes it. A temporary file still held by a running save stays.
TEST(FileUtilTemporaryFiles, AnInterruptedSaveLeavesNothingListedAndTheNextSaveClearsIt) {
    TempFolder tmp;
    const fs::path target = tmp.path() / "gm-462";
    WriteBytes(target, "old\r\n");
    {
        // Unlike the faults tested above, Abandon leaves the temporary file behind, as a killed
        // program would.
        ScopedWriteFault killed(WriteFault::Abandon);
        EXPECT_FALSE(WriteFileAtomic(target, std::string(4000, 'n')).ok);
    }
    std::vector<std::string> names = FolderNames(tmp.path());
    ASSERT_EQ(2u, names.size());
    // The test does not know the temporary name in advance, so it takes the entry that is not the
    // target.
    const std::string leftover = names[0] == "gm-462" ? names[1] : names[0];
    EXPECT_TRUE(IsWriteTempName(leftover)) << leftover;
    EXPECT_EQ(std::vector<std::string>{"gm-462"}, ListFiles(tmp.path()).names);

    // A save in progress in another program: its temporary file is locked.
    const fs::path live = tmp.path() / ".sb400.~cv00000000000000aa.tmp";
    WriteBytes(live, "half");
    // Read access is enough for flock(). The lock belongs to this opening of the file, so a second
    // open in the same process meets it just as another program would.
    const int live_fd = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(live_fd, 0);
    ASSERT_EQ(0, ::flock(live_fd, LOCK_EX));
    // And a leftover of the older temporary name form.
    WriteBytes(tmp.path() / ".pref.~4242-7.tmp", "half");

    // Saving a different target clears the leftovers of gm-462 and pref, so the cleanup covers the
    // folder and not just the file being saved.
    ASSERT_TRUE(WriteFileAtomic(tmp.path() / "other", "x").ok);
    EXPECT_EQ((std::vector<std::string>{".sb400.~cv00000000000000aa.tmp", "gm-462", "other"}), FolderNames(tmp.path()));
    EXPECT_EQ("old\r\n", ReadBytes(target));
    ::close(live_fd);
    // Closing the descriptor gave up the lock, so this save takes the file for a leftover and
    // removes it.
    ASSERT_TRUE(WriteFileAtomic(tmp.path() / "other", "y").ok);
    EXPECT_EQ((std::vector<std::string>{"gm-462", "other"}), FolderNames(tmp.path()));
}

// A match needs a leading dot and either 16 lowercase hex digits after .~cv or, in the older form,
// two numbers joined by a hyphen. The pattern has to be this narrow because a save deletes
// unlocked files that match it, and a user's notes.tmp must stay.
TEST(FileUtilTemporaryFiles, OnlyTheProgramsOwnTemporaryNamesAreRecognised) {
    for (const char* name : {".KZCURDAT.VXQ.~cv0123456789abcdef.tmp", ".pref.~1-0.tmp", ".a b.~cvffffffffffffffff.tmp"})
        EXPECT_TRUE(IsWriteTempName(name)) << name;
    for (const char* name : {"KZCURDAT.VXQ", "notes.tmp", ".hidden", ".x.~cv0123.tmp", ".x.~cv0123456789ABCDEF.tmp",
                             "x.~cv0123456789abcdef.tmp", ".x.~12.tmp", ".x.~a-1.tmp", ""})
        EXPECT_FALSE(IsWriteTempName(name)) << name;
}

// A temporary name that is taken (by a leftover or a running save) makes the save pick another
// name, never fail.
TEST(FileUtilTemporaryFiles, ATakenTemporaryNameIsSkipped) {
    TempFolder tmp;
    const fs::path target = tmp.path() / "KZCURDAT.VXQ";
    const std::string taken = ".KZCURDAT.VXQ.~cv1111111111111111.tmp";
    WriteBytes(tmp.path() / taken, "another save's half");
    const int fd = ::open((tmp.path() / taken).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Without the lock the save could clear this file as a leftover, and the name would no longer
    // be taken.
    ASSERT_EQ(0, ::flock(fd, LOCK_EX));
    {
        // The names are handed out in order: the first two collide with the file above, and the
        // third is free.
        ScopedTempNames names({"1111111111111111", "1111111111111111", "2222222222222222"});
        ASSERT_TRUE(WriteFileAtomic(target, "new\r\n").ok);
    }
    EXPECT_EQ("new\r\n", ReadBytes(target));
    EXPECT_EQ("another save's half", ReadBytes(tmp.path() / taken));
    EXPECT_EQ((std::vector<std::string>{taken, "KZCURDAT.VXQ"}), FolderNames(tmp.path()));
    ::close(fd);
}

}  // namespace
}  // namespace corvanta

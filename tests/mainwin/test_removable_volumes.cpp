// The removable volumes of the floppy/CD commands, from a mount table and the system's removable
// flag, or from the folders named in CORVANTA_REMOVABLE; and Save to Floppy/CD on them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "mainwin/main_commands.h"
#include "mainwin/removable_volumes.h"
#include "mainwin_fixture.h"
#include "model/config_files.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/save_file.h"
#include "support/scripted_prompt.h"

namespace corvanta {
namespace {

using testing::CR;
using testing::ScratchHome;
using testing::ScriptedPrompt;

// Each line gives device, mount point, type and options, with special characters as octal escapes:
// \040 is a space and \012 a newline. The odd lines each test one rule: a mount listed twice, the
// same folder with a trailing slash, a name containing a newline, a network share under /media,
// and a mount point that is just slashes.
constexpr const char* kMounts =
    "sysfs /sys sysfs rw,nosuid 0 0\n"
    "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
    "/dev/nvme0n1p1 /boot/efi vfat rw 0 0\n"
    "/dev/sdb1 /media/walk/MY\\040STICK vfat rw,nosuid 0 0\n"
    "/dev/sr0 /run/media/walk/PORT_DATA iso9660 ro 0 0\n"
    "/dev/sdc1 /mnt/card exfat rw 0 0\n"
    "/dev/sdd1 /srv/backup ext4 rw 0 0\n"
    "//server/share /media/walk/share cifs rw 0 0\n"
    "/dev/sdb1 /media/walk/MY\\040STICK vfat rw 0 0\n"
    "/dev/sde1 /media/walk/bad\\012name vfat rw 0 0\n"
    "/dev/sdf1 /media/walk/MY\\040STICK/ vfat rw 0 0\n"
    "/dev/sdg1 // ext4 rw 0 0\n"
    "tmpfs /run tmpfs rw 0 0\n";

TEST(RemovableVolumes, FromTheMountTableAndTheSystemsFlag) {
    // The system says /dev/sdc is removable (a card reader); /dev/sdd is a fixed disk.
    const auto flag = [](const std::string& device) { return device == "/dev/sdc1" || device == "/dev/sdg1"; };
    const std::vector<RemovableVolume> v = RemovableVolumesOf(kMounts, flag);
    // The three sdb1 and sdf1 lines for MY STICK collapse into one volume. The card comes before
    // the optical disc although the table lists them the other way round, so callers must not
    // expect table order.
    ASSERT_EQ(3u, v.size());
    EXPECT_EQ("/media/walk/MY STICK/", v[0].root);
    EXPECT_EQ("MY STICK", v[0].name);
    EXPECT_FALSE(v[0].optical);
    EXPECT_EQ("/mnt/card/", v[1].root);
    EXPECT_EQ("card", v[1].name);
    EXPECT_EQ("/run/media/walk/PORT_DATA/", v[2].root);
    EXPECT_TRUE(v[2].optical);
    // Without the flag only the desktop's places count; nothing else of the table is removable.
    EXPECT_EQ(2u, RemovableVolumesOf(kMounts, nullptr).size());
    EXPECT_TRUE(RemovableVolumesOf("", nullptr).empty());
    // Lines with too few fields, and blank ones, are skipped without an error.
    EXPECT_TRUE(RemovableVolumesOf("garbage without fields\n\n   \n", nullptr).empty());
}

TEST(RemovableVolumes, NamedFoldersAndTheDriveLetter) {
    // The list is split at colons. The empty entry, the relative path and the bare "//" are
    // dropped, and the trailing slashes of "/tmp/c//" shrink to one, leaving two volumes whose
    // roots end in a slash.
    const std::vector<RemovableVolume> v = VolumesFromList("/tmp/a::relative/b:/tmp/c//://");
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ("/tmp/a/", v[0].root);
    EXPECT_EQ("/tmp/c/", v[1].root);
    EXPECT_EQ("c", v[1].name);
    EXPECT_EQ("/tmp/a/", DriveVolume(v, 0)->root);
    EXPECT_EQ("/tmp/c/", DriveVolume(v, 1)->root);
    EXPECT_EQ("/tmp/a/", DriveVolume(v, 2)->root) << "a letter beyond them takes the first";
    // Falling back to the first volume needs at least one; with none the result is empty, and
    // callers must check it before dereferencing.
    EXPECT_FALSE(DriveVolume({}, 0).has_value());
}

TEST(RemovableVolumes, TheEnvironmentNamesTheVolumesOfThisSystem) {
    ScratchHome stick;
    // The variable is removed again before the checks below, because a failing ASSERT leaves the
    // test at once and would otherwise pass the setting on to later tests in the process.
    ASSERT_EQ(0, ::setenv(kRemovableEnv, stick.Path().c_str(), 1));
    const std::vector<RemovableVolume> v = SystemRemovableVolumes();
    ::unsetenv(kRemovableEnv);
    ASSERT_EQ(1u, v.size());
    EXPECT_EQ(stick.Path().string() + "/", v[0].root);
}

// A loaded test, and a removable volume of its own.
struct Shop {
    ScratchHome home;
    // A scratch folder apart from home, so a file found here can only have come from the save to
    // the volume.
    ScratchHome stick;
    AppState app;
    ScriptedPrompt prompt;
    CommandHooks hooks;
    Shop() {
        testing::PrepareState(app, home);
        testing::LoadFixture(app, home, "mainwin_4cyl.vxq");
        // The path is set after the fixture is loaded and names a file that does not exist yet. A
        // save that wrote to the test's own path would therefore show up as a new file there.
        app.files.TestPath = (home.Path() / "KZRDAT" / "Smith" / "Inline4").string();
        app.files.TestTitle = "Inline4";
        app.test.TestChanged = 1;
        app.TestLoaded = 1;
    }
    std::vector<RemovableVolume> Volumes(bool optical = false) const {
        std::vector<RemovableVolume> v = VolumesFromList(stick.Path().string());
        // A folder list carries no drive type, so the flag is set by hand to stand for a CD.
        v[0].optical = optical;
        return v;
    }
};

TEST(SaveToRemovable, ACopyOfTheTestGoesToTheVolumeAndTheTestKeepsItsFile) {
    Shop s;
    // Changed in memory only, so finding 88.8 in the reopened copy proves that the current state
    // was written and not a file copied from disk.
    s.app.test.Cell(0, 1, 7) = "88.8";
    EXPECT_TRUE(SaveToRemovableCommand(s.app, s.prompt, s.hooks, s.Volumes()));
    EXPECT_TRUE(s.prompt.Shown().empty());
    ASSERT_TRUE(s.stick.Has("Inline4"));
    EXPECT_EQ((s.home.Path() / "KZRDAT" / "Smith" / "Inline4").string(), s.app.files.TestPath);
    EXPECT_EQ(1, s.app.test.TestChanged) << "the test itself is not saved";
    EXPECT_FALSE(std::filesystem::exists(s.home.Path() / "KZRDAT" / "Smith" / "Inline4"));
    // The copy opens with the change in it (taken back into the library).
    std::filesystem::create_directories(s.home.Path() / "KZRDAT" / "Back");
    std::filesystem::copy_file(s.stick.File("Inline4"), s.home.Path() / "KZRDAT" / "Back" / "Inline4");
    AppState other;
    testing::PrepareState(other, s.home);
    other.fileio.FileKind = kFileTest;
    // The copy is named relative to the KZRDAT library with a Windows separator, and a second
    // AppState opens it so that no values can be left over from the first.
    other.fileio.WorkFile = "Back\\Inline4";
    int mode = kOpenGiven;
    OpenSpecFile(other, s.prompt, mode, {});
    EXPECT_EQ(0, other.fileio.OpenResult);
    EXPECT_EQ("88.8", other.test.Cell(0, 1, 7));
}

TEST(SaveToRemovable, AnExistingCopyIsReplacedOnlyOnYes) {
    for (Answer a : {Answer::No, Answer::Cancel, Answer::Yes}) {
        // A new Shop for each answer keeps a replaced file or a used-up prompt from affecting the
        // next round.
        Shop s;
        s.stick.Write("Inline4", "an older copy");
        s.prompt.ExpectMessage("This file already exists.  Do you want to replace it?", "File Already Exists",
                               Buttons::YesNoCancel, a);
        EXPECT_EQ(a == Answer::Yes, SaveToRemovableCommand(s.app, s.prompt, s.hooks, s.Volumes()));
        EXPECT_TRUE(s.prompt.AllShown());
        // No and Cancel have the same effect: the command returns false and the old bytes stay.
        // Only Yes replaces them, and even then the test keeps its own path.
        EXPECT_EQ(a == Answer::Yes, s.stick.Read("Inline4") != "an older copy");
        EXPECT_EQ((s.home.Path() / "KZRDAT" / "Smith" / "Inline4").string(), s.app.files.TestPath);
    }
}

TEST(SaveToRemovable, ACdGetsItsNoteNoDiskIsSaidAndAFailedWriteGetsTheFloppyMessage) {
    Shop cd;
    cd.prompt.ExpectMessage(kWritableCdText, "", Buttons::OK, Answer::OK);
    // The note about writable CDs is information only: after OK the copy is still written and the
    // command succeeds.
    EXPECT_TRUE(SaveToRemovableCommand(cd.app, cd.prompt, cd.hooks, cd.Volumes(true)));
    EXPECT_TRUE(cd.prompt.AllShown());
    EXPECT_TRUE(cd.stick.Has("Inline4"));

    Shop none;
    none.prompt.ExpectMessage(NoRemovableVolumeText(), "", Buttons::OK, Answer::OK);
    // An empty list stops the command before any write, and the drive preference ends up empty.
    EXPECT_FALSE(SaveToRemovableCommand(none.app, none.prompt, none.hooks, {}));
    EXPECT_TRUE(none.prompt.AllShown());
    EXPECT_EQ("", none.app.prefs.FloppyDrive);

    Shop full;
    full.prompt.ExpectMessageAnyTitle(
        "Problem writing to Floppy Disk.  Be sure a formatted disk with plenty of unused space is installed and the "
        "disk drive door is closed.",
        Buttons::OK, Answer::OK);
    {
        // The inner block limits the simulated write failure to this one save.
        ScopedWriteFault no_space(WriteFault::Write);
        EXPECT_FALSE(SaveToRemovableCommand(full.app, full.prompt, full.hooks, full.Volumes()));
    }
    EXPECT_TRUE(full.prompt.AllShown());
    // A failed write must leave no partial file under the test's name, and the test stays marked
    // as changed so that its edits still count as unsaved.
    EXPECT_FALSE(full.stick.Has("Inline4"));
    EXPECT_EQ(1, full.app.test.TestChanged);
}

}  // namespace
}  // namespace corvanta

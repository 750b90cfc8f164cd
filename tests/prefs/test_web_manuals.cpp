// The web site, the manuals and the feature list reach outside only through the system's opener.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "mainwin/mainwin_fixture.h"
#include "prefs/web_manuals.h"
#include "prefs_test_support.h"
#include "support/build_paths.h"

namespace corvanta {
namespace {

using testing::AnsweringPrompt;
using testing::ScratchHome;

// Stands in for the system's opener, so that no browser or viewer starts while the tests run. It
// notes what it was asked to open and returns whatever result the test has set, which lets the web
// page and manual functions be driven through success and failure. Those functions report to the
// user through the scripted prompt, so the tests compare two records: the boxes shown and the
// things opened. Addresses come from a links file that is filtered before use.
class FakeOpener : public UrlOpener {
public:
    bool web_works = true;
    bool pdf_works = true;
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& address) override {
        opened.push_back(address);
        return web_works;
    }
    bool OpenDocument(const std::filesystem::path& file) override {
        // Just the file name is kept, since the scratch folder in front of it is not a fixed text
        // to compare with.
        opened.push_back(file.filename().string());
        return pdf_works;
    }
};

TEST(WebLinks, OnlyWebAddressesAreTaken) {
    struct Case {
        const char* bytes;
        const char* maker;
        const char* reader;
    };
    const Case cases[] = {
        {"https://maker.example/\r\nhttp://reader.example/get\r\n", "https://maker.example/", "http://reader.example/get"},
        {"\r\nhttps://reader.example/\r\n", "", "https://reader.example/"},
        {"file:///etc/passwd\r\njavascript:alert(1)\r\n", "", ""},
        {"  https://maker.example/x  \r\n", "https://maker.example/x", ""},
        {"https://a b.example/\r\nhttps://\r\n", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const WebLinks links = ReadWebLinksBytes(c.bytes);
        EXPECT_EQ(c.maker, links.maker) << c.bytes;
        EXPECT_EQ(c.reader, links.reader_download) << c.bytes;
    }
    const WebLinks delivered = ReadWebLinks(CORVANTA_DATA_DIR);
    EXPECT_EQ("", delivered.maker) << "no address is known for the maker";
    EXPECT_TRUE(IsWebAddress(delivered.reader_download));
}

TEST(ShowWebPage, TheNoteThenTheAddress) {
    AnsweringPrompt prompt;
    FakeOpener opener;
    // The address is passed twice, and in these tests both are the same text.
    ShowWebPage(prompt, opener, "https://maker.example/", "https://maker.example/");
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ("When you are finished viewing the 'https://maker.example/' web site, click on the [X] box in the upper "
              "right corner to return to the Corvanta.",
              prompt.boxes[0].text);
    EXPECT_EQ((std::vector<std::string>{"https://maker.example/"}), opener.opened);

    AnsweringPrompt failed;
    opener.web_works = false;
    ShowWebPage(failed, opener, "https://maker.example/", "https://maker.example/");
    // The first box is the usual viewing note. The failure adds a second one that spells out the
    // address for the user to visit by hand.
    ASSERT_EQ(2u, failed.boxes.size());
    EXPECT_EQ(WebFailedText("https://maker.example/"), failed.boxes[1].text);
    EXPECT_NE(std::string::npos, failed.boxes[1].text.find("visit:\r\r    https://maker.example/\r\r"));
}

TEST(ShowWebPage, NoAddressOpensNothing) {
    // Besides the empty address, these are a scheme that is not for web pages and a command line
    // that merely contains an address. None of them may reach the opener.
    for (const char* address : {"", "ftp://x.example/", "C:\\Progra~1\\iexplore.exe http://x"}) {
        AnsweringPrompt prompt;
        FakeOpener opener;
        ShowWebPage(prompt, opener, address, address);
        EXPECT_TRUE(opener.opened.empty()) << address;
        ASSERT_EQ(1u, prompt.boxes.size());
        EXPECT_EQ(kNoWebAddressText, prompt.boxes[0].text);
    }
}

TEST(ShowManual, TheDocumentThenTheNote) {
    AnsweringPrompt prompt;
    FakeOpener opener;
    ScratchHome install;
    std::filesystem::create_directories(install.Path() / "TEXT");
    // The file has to exist, because ShowManual looks for it before calling the opener. One header
    // line is enough here, as the fake opener does not read it.
    install.Write("TEXT/KZRManl4.pdf", "%PDF-1.4\n");
    // The manual is named without folder or ending; TEXT and .pdf are added on the way to the
    // file.
    ShowManual(prompt, opener, install.Path(), "KZRManl4", WebLinks{});
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ(kManualNoteText, prompt.boxes[0].text);
    EXPECT_EQ((std::vector<std::string>{"KZRManl4.pdf"}), opener.opened);
}

TEST(ShowManual, AManualThatIsMissingOrNoFileIsSaidToBeSoAndNothingOpens) {
    struct Case {
        const char* what;
        // Puts the case's entry into the TEXT folder it is given, or leaves the folder empty for
        // the missing manual.
        std::function<void(const std::filesystem::path& text)> make;
        std::string said;
    };
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, ManualMissingText("KZRManl4")},
        {"a folder", [](const std::filesystem::path& text) { std::filesystem::create_directories(text / "KZRManl4.pdf"); },
         ManualNotAFileText("KZRManl4")},
        {"a link to a folder",
         [](const std::filesystem::path& text) {
             // The target is a real folder, so the link has to be followed to find out that no
             // document is behind it. A link whose target is gone counts as missing instead.
             std::filesystem::create_directories(text / "elsewhere");
             std::filesystem::create_directory_symlink(text / "elsewhere", text / "KZRManl4.pdf");
         },
         ManualNotAFileText("KZRManl4")},
        {"a link to nothing",
         [](const std::filesystem::path& text) { std::filesystem::create_symlink(text / "gone.pdf", text / "KZRManl4.pdf"); },
         ManualMissingText("KZRManl4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchHome install;
        std::filesystem::create_directories(install.Path() / "TEXT");
        // Runs after TEXT has been made, since a link cannot be created in a folder that does not
        // exist.
        c.make(install.Path() / "TEXT");
        AnsweringPrompt prompt;
        FakeOpener opener;
        ShowManual(prompt, opener, install.Path(), "KZRManl4", WebLinks{});
        ASSERT_EQ(1u, prompt.boxes.size());
        EXPECT_EQ(c.said, prompt.boxes[0].text);
        EXPECT_TRUE(opener.opened.empty());
    }
    EXPECT_EQ("The manual TEXT\\KZRManl4.pdf is not in this installation.", ManualMissingText("KZRManl4"));
}

TEST(ShowManual, AManualGoneMeanwhileIsNotAMissingViewer) {
    ScratchHome install;
    std::filesystem::create_directories(install.Path() / "TEXT");
    install.Write("TEXT/KZRManl4.pdf", "%PDF-1.4\n");
    // The system's opener finds no file (it went meanwhile) and so opens nothing.
    class GoneOpener : public FakeOpener {
    public:
        bool OpenDocument(const std::filesystem::path& file) override {
            // The file is there when ShowManual first looks and gone when the opener returns.
            // After a failed opening it therefore has to look again before it blames the viewer.
            std::filesystem::remove(file);
            return false;
        }
    } opener;
    AnsweringPrompt prompt({Answer::OK});
    // A reader address is supplied, so the missing-viewer wording would have something to offer if
    // it were chosen by mistake.
    ShowManual(prompt, opener, install.Path(), "KZRManl4", WebLinks{"", "https://reader.example/get"});
    ASSERT_EQ(1u, prompt.boxes.size());
    EXPECT_EQ(ManualMissingText("KZRManl4"), prompt.boxes[0].text) << "no word of a missing viewer";
}

// No PDF viewer takes the manual: one box says so, where the manual is and where a reader can be
// had; no viewing note claims it is shown, nothing names a program of another system, no chain of
// further boxes.
TEST(ShowManual, NoPdfViewerIsSaidOnceWithTheManualsPlace) {
    ScratchHome install;
    std::filesystem::create_directories(install.Path() / "TEXT");
    install.Write("TEXT/KZRSupp4.pdf", "%PDF-1.4\n");
    // The box must give the full path, because the user is told to open the file on their own.
    const std::string file = (install.Path() / "TEXT" / "KZRSupp4.pdf").string();
    struct Case {
        WebLinks links;
        std::string said;
    };
    // With a reader address the sentence goes on to offer it on a line of its own. Without one it
    // ends at "install one." and leaves no empty offer behind.
    const Case cases[] = {
        {WebLinks{"", "https://reader.example/get"},
         "No program on this computer could show the manual, a PDF document:\r\r    " + file +
             "\r\rOpen that file with the PDF viewer you use, or install one; a free reader is offered at:\r\r    "
             "https://reader.example/get"},
        {WebLinks{},
         "No program on this computer could show the manual, a PDF document:\r\r    " + file +
             "\r\rOpen that file with the PDF viewer you use, or install one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links.reader_download);
        AnsweringPrompt prompt({Answer::OK});
        FakeOpener opener;
        opener.pdf_works = false;
        ShowManual(prompt, opener, install.Path(), "KZRSupp4", c.links);
        ASSERT_EQ(1u, prompt.boxes.size());
        EXPECT_EQ(c.said, prompt.boxes[0].text);
        // A lone OK button leaves nothing to choose, so the address is there to be read and is not
        // followed from this box.
        EXPECT_EQ(Buttons::OK, prompt.boxes[0].buttons);
        EXPECT_EQ(std::string::npos, prompt.boxes[0].text.find("Acrobat"));
        EXPECT_EQ(std::string::npos, prompt.boxes[0].text.find("Internet Explorer"));
        EXPECT_EQ((std::vector<std::string>{"KZRSupp4.pdf"}), opener.opened) << "no web page opened on its own";
    }
}

TEST(LoadProFeatures, EachLineAfterALineBreak) {
    ScratchHome install;
    AnsweringPrompt missing;
    // A missing file gives one box and no value, which differs from a file that was read and holds
    // an empty text.
    EXPECT_FALSE(LoadProFeatures(missing, install.Path()).has_value());
    ASSERT_EQ(1u, missing.boxes.size());
    EXPECT_EQ("Pro-Feat.txt file not found.", missing.boxes[0].text);

    std::filesystem::create_directories(install.Path() / "text");
    install.Write("text/Pro-Feat.txt", "one\r\ntwo\nthree\r\n");
    AnsweringPrompt prompt;
    // The break goes in front of each line and not behind it, so the text starts with \r\n and
    // ends with "three". The bare \n in the file comes out as \r\n like the others.
    EXPECT_EQ("\r\none\r\ntwo\r\nthree", LoadProFeatures(prompt, install.Path()).value());
    EXPECT_TRUE(prompt.boxes.empty());

    const auto delivered = LoadProFeatures(prompt, CORVANTA_DATA_DIR);
    ASSERT_TRUE(delivered.has_value());
    // Starts behind the leading line break, which is two characters long.
    size_t start = 2;
    while (start < delivered->size()) {
        // No break follows the last line, so the search fails there and the minimum takes the end
        // of the text instead. The next start then lies past the end and the loop stops.
        const size_t end = std::min(delivered->find("\r\n", start), delivered->size());
        EXPECT_LE(end - start, 80u) << delivered->substr(start, end - start);
        start = end + 2;
    }
}

}  // namespace
}  // namespace corvanta

// The comments file of a WinFlow import (HEAD1.TXT beside HEAD1.DAT) on any bytes: read by the
// import's options menu into its comments box, handed over, cleaned as the import cleans them and
// saved with the imported test. Rules: reading it shows no box; the box holds no NUL and each of
// its lines ends with CR LF; what is handed over is what the box holds; the saved test reads back
// whole with the same comments (less their blank lines, which a stored comment block never keeps,
// and with a blank before a line that reads as the block's end mark).
#include <cstdint>
#include <string>
#include <string_view>

#include "calcmenu/calc_dialog.h"
#include "calcmenu/import_menus.h"
#include "import/byte_reader.h"
#include "model/test_file.h"
#include "support/fuzz_support.h"

using namespace corvanta;
using corvanta::fuzz::CountingPrompt;
using corvanta::fuzz::ScratchFolder;

namespace {

// A comment as a stored comment block gives it back: each line that is not blank, ended by CR LF.
std::string StoredComment(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // A line that reads as the block's end mark is kept with a blank before it.
        if (line.find_first_not_of(' ') != std::string::npos) out += (line == kBlockEnd ? " " : "") + line + "\r\n";
        at = end + 2;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    ScratchFolder& scratch = ScratchFolder::Get();
    const std::filesystem::path folder = scratch.path() / "KZRDAT" / "Imports";
    std::filesystem::create_directories(folder);
    scratch.Write("KZRDAT/Imports/HEAD1.TXT", input);

    AppState app;
    fuzz::SetUpApp(app);
    app.calcmenu.CalcMenuType = kWinFlowMenuType;
    app.calcmenu.ImportTestCount = 2;
    app.fileio.WorkFile = (folder / "HEAD1.DAT").string();
    CountingPrompt prompt;
    CalcDialog dlg(app, prompt);
    dlg.Load();
    dlg.UserPickedListEntry(1, 0);  // test 1
    FUZZ_RULE(dlg.Combo1[2].items.size() > 1 && dlg.Combo1[2].items[1] == "HEAD1.TXT");
    dlg.UserPickedListEntry(2, 1);  // its comments file
    FUZZ_RULE(prompt.Boxes() == 0);

    const std::string& box = dlg.Text1.text;
    FUZZ_RULE(box.find('\0') == std::string::npos);
    if (input.size() <= kMaxCommentsFileBytes) {
        std::size_t at = 0;
        while (at < box.size()) {
            const std::size_t end = box.find_first_of("\r\n", at);
            FUZZ_RULE(end != std::string::npos && box.compare(end, 2, "\r\n") == 0);
            at = end + 2;
        }
    } else {
        FUZZ_RULE(box == kCommentsTooLargeText);
    }
    FUZZ_RULE(dlg.UseCalcValue() == CalcOutcome::Close);
    FUZZ_RULE(app.test.PreviewSpecs[1] == box);

    // Saved with the imported test, the comments read back as they were.
    app.test.TestComments = CleanCommentText(app.test.PreviewSpecs[1]);
    const std::string file = BuildTestFile(app.test, app.corr, app.files);
    SpecFileContent back;
    FUZZ_RULE(ParseSpecFile(file, kFileTest, app.test, ReadDepth::Full, back).ok);
    FUZZ_RULE(back.comments[0] == StoredComment(app.test.TestComments));
    return 0;
}

/*
 * Lays out the shared calculation dialog for two import menus, follows the choices as they change,
 * and hands them back as text in PreviewSpecs. Prefill moves and fills the controls from
 * ImportTestCount and WorkFile, Calculate switches rows on and off, and Apply writes the
 * hand-over. WorkFile has two uses in the WinFlow menu: Prefill takes the folder and name stem of
 * the import from it, and later calculations overwrite it with the path of the comments file.
 * CommentsLoaded lives across calculations, so comments already read from a file are replaced by
 * another file only after a yes.
 */
#include "calcmenu/import_menus.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr const char* kDialogTitle = " ";
constexpr int kShift = 700;  // both menus lose the result line: everything moves up by this much

// The file name of path up to and including its first ".".
std::string NameStem(const std::string& path, std::string& folder) {
    std::string name, parent;
    SplitPath(folder, path, name, parent);
    // The first point counts, not the last: "a.b.dat" gives "a.", and a name without a point comes
    // back whole. The folder goes back to the caller through the reference parameter.
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot + 1);
}

// The common start of both menus' layout: no result line, frames, buttons and the dialog moved up.
void ImportMenuLayout(CalcDialog& dlg) {
    for (int k = 1; k <= 6; ++k) dlg.Combo1[k].regular_font = true;
    dlg.CalcOutName[0].visible = false;
    dlg.CalcOutData[0].visible = false;
    // Only the frames and buttons move here. Each menu's Prefill moves the rows it uses by the
    // same kShift, so a row added to a menu needs its own MoveUp.
    for (CalcControl* c : {&dlg.Frame3D1, &dlg.Frame3D2, &dlg.Frame3D3, &dlg.Command1, &dlg.Command2, &dlg.Command3,
                           &dlg.Command4})
        CalcDialog::MoveUp(*c, kShift);
    dlg.Command3.text = "Load File";
    dlg.Text1.visible = true;
    dlg.Text1.height = dlg.Frame3D2.height - 350;
    dlg.form.height -= kShift;
}

}  // namespace

std::string FlowProRowNotSetText(const std::string& caption) {
    return "'" + caption + "' must be set before the Flow Pro file can be imported.";
}

// ---------------------------------------------------------------- WinFlow (type 23)

void WinFlowImportMenu::Prefill(CalcDialog& dlg) {
    AppState& app = dlg.App();
    // Must come before the test list is filled: picking a single test already calculates, and
    // ReadComments would then see the value left from an earlier opening.
    CommentsLoaded = 0;

    ImportMenuLayout(dlg);
    dlg.CalcData[3].regular_font = true;
    dlg.Combo1[1].width -= 1000;
    dlg.Combo1[1].left += 1000;
    dlg.CalcSpec[1].width += 1000;
    // The list grows by 1300 and starts 1300 further left, so its right edge stays in line with
    // row 1 while the caption gives up the same 1300.
    dlg.Combo1[2].width = dlg.Combo1[1].width + 1300;
    dlg.Combo1[2].left = dlg.Combo1[1].left - 1300;
    dlg.CalcSpec[2].width = dlg.CalcSpec[1].width - 1300;
    dlg.Command6.visible = true;
    dlg.Command6.enabled = true;
    dlg.Command6.top = 1050;
    dlg.Command6.width = 810;
    dlg.CalcData[3].left = 1100;
    dlg.CalcData[3].width = 2650;
    for (int k = 1; k <= 3; ++k) {
        CalcDialog::MoveUp(dlg.CalcSpec[k], kShift);
        CalcDialog::MoveUp(dlg.CalcData[k], kShift);
        CalcDialog::MoveUp(dlg.Combo1[k], kShift);
    }
    dlg.CalcSpec[3].visible = false;
    for (int k = 4; k <= 8; ++k) {
        dlg.CalcData[k].visible = false;
        dlg.CalcData[k].enabled = false;
        dlg.CalcSpec[k].visible = false;
        dlg.CalcSpec[k].enabled = false;
    }

    // Kept aside because the pick below can reach ReadComments, which clears WorkFile. The name
    // stem and folder are taken from this copy afterwards.
    const std::string work_file = app.fileio.WorkFile;
    // The test list; a single test is picked at once (which calculates, as a pick does).
    CalcControl& tests = dlg.Combo1[1];
    tests.items.clear();
    tests.ListIndex = -1;
    for (int n = 1; n <= app.calcmenu.ImportTestCount; ++n) tests.items.push_back(std::to_string(n));
    if (app.calcmenu.ImportTestCount == 1) dlg.SetListIndex(1, 0);
    dlg.Text1.text.clear();
    app.fileio.WorkFile = work_file;

    const std::string stem = NameStem(work_file, ImportFolder);
    dlg.CalcData[3].text = LCase(ImportFolder);
    CalcControl& source = dlg.Combo1[2];
    // The stem keeps its point, so "run7.dat" offers "run7.TXT" and "run7.DOC". The order is fixed
    // by Calculate and ReadComments, which test for the positions 0 to 3.
    source.items = {"None", stem + "TXT", stem + "DOC", "Use Path and Name Below"};
    source.ListIndex = -1;
}

// Row 2 opens once a test is picked. The path field and Command6 need source 3, while the comments
// box needs any source but "None". A source not yet picked (-1) also counts as on; ReadComments
// then finds no path and shows an empty box.
void WinFlowImportMenu::Calculate(CalcDialog& dlg) {
    const int test = dlg.Combo1[1].ListIndex;
    const bool comments_part = test >= 0;
    // List positions start at 0 and test numbers at 1, so position 2 gives test 3.
    if (comments_part) dlg.CalcOutData[0].text = Str(test + 1);
    dlg.Combo1[2].enabled = comments_part;
    dlg.CalcSpec[2].enabled = comments_part;
    const int source = dlg.Combo1[2].ListIndex;
    const bool by_path = dlg.CalcSpec[2].enabled && source == 3;
    dlg.Command6.enabled = by_path;
    dlg.CalcData[3].enabled = by_path;
    const bool box_on = dlg.CalcSpec[2].enabled && source != 0;
    dlg.Frame3D2.enabled = box_on;
    dlg.Text1.enabled = box_on;
    // Returning here leaves the box's text and CommentsLoaded alone. Going from a loaded file to
    // "None" and then to another file therefore still asks before overwriting.
    if (!box_on) {
        dlg.Text1.ForeColor = 8;
        return;
    }
    dlg.Text1.ForeColor = 0;
    ReadComments(dlg);
}

// Works out the path for the chosen source and fills the box from that file. The path is built in
// WorkFile itself through the reference, because CheckFileExists is given app.fileio and not a
// path; FileCheck above 0 is then taken as not found.
void WinFlowImportMenu::ReadComments(CalcDialog& dlg) {
    AppState& app = dlg.App();
    Prompt& prompt = dlg.Prompter();
    std::string& work = app.fileio.WorkFile;
    work.clear();
    const int source = dlg.Combo1[2].ListIndex;
    if (source == 1 || source == 2) work = JoinPath(ImportFolder, dlg.ListText(2));
    else if (source == 3) work = dlg.CalcData[3].text;

    // The exit for every case without usable comments: text that was loaded earlier stays and the
    // user is told so, otherwise the box shows the given text.
    auto keep_or = [&](const std::string& shown) {
        if (CommentsLoaded == 1) prompt.Message(kCommentsKeptText, kDialogTitle, Buttons::OK);
        else dlg.Text1.text = shown;
    };
    if (work.empty()) {
        keep_or("");
        return;
    }
    CheckFileExists(app.fileio, prompt);
    if (app.fileio.FileCheck > 0) {
        keep_or(kCommentsNotFoundText);
        return;
    }
    const std::filesystem::path file = ResolveStoredPath(work);
    std::error_code ec;
    // The error_code overload reports a failure in ec instead of throwing. ec has to be tested
    // first, as the size means nothing then. A file of exactly 65536 bytes is still read, one byte
    // more is refused.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxCommentsFileBytes) {
        keep_or(ec ? kCommentsNotFoundText : kCommentsTooLargeText);
        return;
    }
    if (CommentsLoaded == 1) {
        const Answer a =
            prompt.Message(kOverWriteCommentsText, kOverWriteCommentsTitle, Buttons::YesNo, Icon::Question, 2);
        if (a != Answer::Yes) return;
    }
    if (dlg.Hooks().SetBusyPointer) dlg.Hooks().SetBusyPointer(true);
    std::string bytes;
    // The limit is passed again because the file can grow between the size check and the read.
    const ReadStatus status = ReadWholeFile(file, bytes, kMaxCommentsFileBytes);
    std::string text;
    if (status == ReadStatus::Ok) {
        // Every line ends with CR LF, the last one too; NULs are dropped.
        std::string clean;
        for (char c : bytes)
            if (c != '\0') clean.push_back(c);
        for (std::string_view line : SplitLines(clean)) {
            text += line;
            text += "\r\n";
        }
    }
    dlg.Text1.text = text;
    if (dlg.Hooks().SetBusyPointer) dlg.Hooks().SetBusyPointer(false);
    // A blank file does not set the flag, so the next file chosen after it can fill the box
    // without a question.
    if (!Trim(dlg.Text1.text).empty()) CommentsLoaded = 1;
}

// Slot 0 takes the test number from the result line, slot 1 the comments. Position 0 ("None") and
// -1 (nothing picked) both hand over a single space instead of whatever the box still shows.
CalcOutcome WinFlowImportMenu::Apply(CalcDialog& dlg) {
    SpecTable& preview = dlg.App().test.PreviewSpecs;
    preview[0] = dlg.CalcOutData[0].text;
    preview[1] = dlg.Combo1[2].ListIndex <= 0 ? std::string(" ") : dlg.Text1.text;
    return CalcOutcome::Close;
}

void WinFlowImportMenu::Command6Click(CalcDialog& dlg) {
    const auto& dialog = dlg.Hooks().SystemFileDialog;
    if (!dialog) return;
    SystemDialogRequest request;
    request.title = "Open a File";
    request.filter = "All Files (*.*)|*.*";
    request.initial_dir = ImportFolder;
    const std::optional<std::string> picked = dialog(request);
    // A cancelled file dialog changes nothing: the path field and the comments stay as they were.
    if (!picked || picked->empty()) return;
    dlg.CalcData[3].text = LCase(*picked);
    dlg.CalcMenuResults();
}

// ---------------------------------------------------------------- Flow Pro (type 24)

void FlowProImportMenu::Prefill(CalcDialog& dlg) {
    AppState& app = dlg.App();
    ImportMenuLayout(dlg);
    dlg.Combo1[3].width -= 100;
    dlg.Combo1[3].left += 100;
    dlg.CalcSpec[3].width += 100;
    for (int k = 1; k <= 7; ++k) {
        CalcDialog::MoveUp(dlg.CalcSpec[k], kShift);
        CalcDialog::MoveUp(dlg.Combo1[k], kShift);
    }
    CalcDialog::MoveUp(dlg.CalcData[4], kShift);
    dlg.CalcData[4].regular_font = true;

    // Wider name box, narrower test and cylinder lists.
    auto widen = [](CalcControl& field, CalcControl& caption, int d) {
        // The right edge stays put: the field grows to the left by d and the caption shrinks by d.
        // A negative d works the other way, so -700 makes the list 700 narrower and gives the
        // caption 700 more.
        field.width += d;
        field.left -= d;
        caption.width -= d;
    };
    widen(dlg.CalcData[4], dlg.CalcSpec[4], 1200);
    widen(dlg.Combo1[5], dlg.CalcSpec[5], -700);
    widen(dlg.Combo1[6], dlg.CalcSpec[6], -700);
    widen(dlg.Combo1[7], dlg.CalcSpec[7], -1000);

    // The count also selects the layout: -1 turns rows 5 and 6 into a pressure and a side, 1
    // switches them off, and other values fill both with the numbered tests.
    const int count = app.calcmenu.ImportTestCount;
    if (count == -1) {
        // One test of the older layout: its pressure is typed, its side picked.
        dlg.Combo1[5].visible = false;
        dlg.Combo1[5].enabled = false;
        CalcControl& pressure = dlg.CalcData[5];
        pressure.visible = true;
        pressure.enabled = true;
        pressure.left -= 300;
        pressure.width -= 300;
        // The typed field takes the hidden list's place in the tab order, so the Tab key still
        // goes through the rows from top to bottom.
        pressure.tab_index = dlg.Combo1[5].tab_index;
        pressure.text.clear();
        CalcDialog::MoveUp(pressure, kShift);
        dlg.CalcSpec[5].text = "Corr. Test Pres.";
        dlg.RowMax[5] = 100;
        dlg.RowMin[5] = 5;
        dlg.CalcSpec[6].text = "Flow Direction";
        dlg.Combo1[6].items = {"Intake", "Exhaust"};
        dlg.Combo1[6].ListIndex = -1;
    } else if (count == 1) {
        // Apply sees the disabled captions and, with a count of 1, hands over 0 for both rows
        // without asking for a pick.
        for (CalcControl* c : {&dlg.Combo1[5], &dlg.Combo1[6], &dlg.CalcSpec[5], &dlg.CalcSpec[6]}) c->enabled = false;
    } else {
        std::vector<std::string> items;
        // PreviewSpecs is input here and output in Apply, so it has to be read now. Test n has its
        // label in slot n - 1: "abc" in slot 0 is listed as "1 abc". The loop stops at kSpecCount,
        // which keeps the index inside the table.
        for (int n = 1; n <= count && n <= kSpecCount; ++n)
            items.push_back(std::to_string(n) + " " + app.test.PreviewSpecs[static_cast<std::size_t>(n - 1)]);
        for (int k : {5, 6}) {
            dlg.Combo1[k].items = items;
            dlg.Combo1[k].ListIndex = -1;
        }
    }
    dlg.Text1.text.clear();
    // The new test's name is the file's own name; the point before the extension is the file
    // name's, added when the test is saved (a name typed with a point at its end keeps one).
    std::string stem = NameStem(app.fileio.WorkFile, ImportFolder);
    if (!stem.empty() && stem.back() == '.') stem.pop_back();
    dlg.CalcData[4].text = stem;

    // Every list opens on the choice most imports want, so "Load File" imports at once: the first
    // flow as recorded, into a new test file of the file's name, every test of the file from
    // cylinder 1 on; the older layout's single test on the side the file marks.
    auto choose = [](CalcControl& list, int index) {
        // A position outside the list is ignored and the row stays unpicked; Apply then asks for
        // it if the row is enabled.
        if (index >= 0 && index < static_cast<int>(list.items.size())) list.ListIndex = index;
    };
    choose(dlg.Combo1[1], kFlowProFirstFlow);
    choose(dlg.Combo1[2], kFlowProFlowAsRecorded);
    choose(dlg.Combo1[3], kFlowProNewTestFile);
    choose(dlg.Combo1[7], 0);
    if (count >= 2) {
        choose(dlg.Combo1[5], 0);
        // With 4 tests, row 5 opens on position 0 and row 6 on position 3, which covers the whole
        // file.
        choose(dlg.Combo1[6], count - 1);
    } else if (count == -1) {
        choose(dlg.Combo1[6], app.calcmenu.ImportFirstSide);
    }
}

void FlowProImportMenu::Calculate(CalcDialog& dlg) {
    // Position 0 of row 3 needs no name. Switching off the caption matters beyond the display,
    // because Apply demands a value only for rows whose caption is enabled.
    const bool named = dlg.Combo1[3].ListIndex != 0;
    dlg.CalcData[4].enabled = named;
    dlg.CalcSpec[4].enabled = named;
    dlg.CalcOutData[0].text = "Flow Pro";
}

CalcOutcome FlowProImportMenu::Apply(CalcDialog& dlg) {
    SpecTable& preview = dlg.App().test.PreviewSpecs;
    const int count = dlg.App().calcmenu.ImportTestCount;
    preview[0] = "1";
    for (int row = 1; row <= 7; ++row) {
        std::string& out = preview[static_cast<std::size_t>(row)];
        // Row 5 is typed only in the older layout, which is recognised by the list that Prefill
        // hid.
        const bool typed = row == 4 || (row == 5 && !dlg.Combo1[5].visible);
        out = row == 4 ? dlg.CalcData[4].text : Str(dlg.Combo1[row].ListIndex);
        // A disabled row is not required, but its slot is still written with the raw text or list
        // position from the line above.
        if (!dlg.CalcSpec[row].enabled) {
            // The one test of a file: it is the first and the last test.
            if ((row == 5 || row == 6) && count == 1) out = Str(0);
            continue;
        }
        bool set = true;
        if (typed) {
            out = Trim(dlg.CalcData[row].text);
            set = !out.empty();
        } else {
            set = dlg.Combo1[row].ListIndex >= 0;
        }
        if (!set) {
            // The first row without a value ends the loop, with the slots before it already
            // written. That does no harm to a second try, which writes them again from slot 0.
            dlg.Prompter().Message(FlowProRowNotSetText(dlg.CalcSpec[row].text), kDialogTitle, Buttons::OK);
            return CalcOutcome::StayOpen;
        }
    }
    return CalcOutcome::Close;
}

}  // namespace corvanta

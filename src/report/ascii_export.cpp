/*
 * Writes the results grid as a plain text file, with comments and specs added on request.
 * WriteAsciiFile settles the name and any replacement with the user, then BuildAsciiFile puts the
 * whole content together in memory, taking its first part from AsciiGridLines. The same options
 * travel through all three, and the program's state is only read.
 */
#include "report/ascii_export.h"

#include "model/file_util.h"
#include "model/names.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

// The settings fill the members by position, so the array must keep the order in which the struct
// declares them. Only 1 means on; any other number is off.
AsciiExportOptions AsciiOptionsFrom(const std::array<int, 5>& o) {
    return AsciiExportOptions{o[0] == 1, o[1] == 1, o[2] == 1, o[3] == 1, o[4] == 1};
}

namespace {

bool StartsUpper(const std::string& s) { return !s.empty() && s[0] >= 'A' && s[0] <= 'Z'; }

}  // namespace

std::vector<std::string> AsciiGridLines(const ResultsGrid& grid, const AsciiExportOptions& o) {
    std::vector<std::string> out;
    // Stays -1 when no heading matches, and then no column equals it and no blank is filled in.
    int exh_col = -1;
    for (int c = 1; c < grid.Cols(); ++c)
        if (Contains(grid.Cell(0, c), "% Exh/")) {
            exh_col = c;
            break;
        }
    // Without text, row 0 and column 0 are both left out, whichever way the grid is turned.
    const int first = o.text ? 0 : 1;
    // The outer loop makes the lines: with columns on, each grid column becomes one line. A grid
    // of 20 rows and 6 columns then gives at most 6 lines, or 5 without text.
    const int outer_end = o.columns ? grid.Cols() : grid.Rows();
    const int inner_end = o.columns ? grid.Rows() : grid.Cols();
    for (int a = first; a < outer_end; ++a) {
        std::string line;
        for (int b = first; b < inner_end; ++b) {
            const int row = o.columns ? b : a;
            const int col = o.columns ? a : b;
            std::string cell = Trim(grid.Cell(row, col));
            if (col == exh_col && cell.empty()) {
                // An exhaust percentage left blank beside a value (or on a labelled row) is 0.
                const bool filled = o.columns ? !Trim(grid.Cell(row, 0)).empty() : !Trim(grid.Cell(row, col - 1)).empty();
                if (filled) cell = "0";
            }
            if (cell.empty()) continue;
            // Cutting to 12 before padding to 14 leaves at least two blanks between neighbouring
            // cells. Comma output needs no fixed width and keeps the full cell.
            if (!o.comma && cell.size() > 12) cell.resize(12);
            if (StartsUpper(cell)) {
                if (!o.text) {
                    // A word among the numbers becomes 0, so its place in the line is still taken.
                    cell = "0";
                } else if (!o.comma) {
                    // Blanks separate the cells in this layout, so the first two inside a heading
                    // are joined up: "Int Flow CFM" becomes "Int_Flow_CFM".
                    for (int k = 0; k < 2; ++k) {
                        const size_t sp = cell.find(' ');
                        if (sp == std::string::npos) break;
                        cell[sp] = '_';
                    }
                }
            } else if (cell.find('*') != std::string::npos) {
                // The last character goes, so "98.6*" is written as "98.6".
                cell.pop_back();
            }
            if (o.comma) {
                // Empty cells were skipped above, so an empty line can only mean that this is the
                // first cell.
                if (!line.empty()) line += ",";
                line += cell;
            } else {
                line += cell;
                if (cell.size() < 14) line.append(14 - cell.size(), ' ');
            }
        }
        line = Trim(line);
        if (line.empty()) continue;
        if (StartsUpper(line) && !o.text) continue;
        out.push_back(line);
    }
    return out;
}

std::string BuildAsciiFile(const AppState& app, const AsciiExportOptions& o) {
    LineWriter w;
    for (const std::string& line : AsciiGridLines(app.output.DispGrid.GrdOut, o)) w.Line(line);
    const TestTables& t = app.test;
    if (o.comments) {
        w.Line("");
        w.Block("File Comments = " + t.TestComments);
        w.Line("");
        w.Block("Head Comments = " + t.HeadComments);
        w.Line("");
        w.Block("Engine Comments = " + t.EngineComments);
    }
    if (o.specs) {
        static const char* kTitles[] = {"", "Bench Specs:", "Head Specs:", "Test Conditions:", "Engine Specs:",
                                        "Head Details:"};
        for (int s = 1; s <= 5; ++s) {
            w.Line("");
            w.Line(kTitles[s]);
            std::string bytes;
            const fs::path file = FindNoCase(app.paths.install / "TEXT" / ("help" + std::to_string(s) + ".txt"));
            // The section title is already written and stays, with no specs under it.
            if (ReadWholeFile(file, bytes, 1 << 20) != ReadStatus::Ok) continue;
            LineReader reader(bytes);
            // A section runs up to the start of the next one, so SectionStart needs an entry after
            // the last section: starts of 10 and 18 give 8 specs.
            const int count = t.SectionStart[static_cast<size_t>(s + 1)] - t.SectionStart[static_cast<size_t>(s)];
            for (int i = 0; i < count; ++i) {
                std::string name, skip;
                if (!reader.Next(name)) break;
                // Each spec takes four lines of the help file, and only the first, its name, is
                // used. A nameless spec is not written but still counts, which keeps i in step
                // with the file.
                for (int k = 0; k < 3; ++k) reader.Next(skip);
                if (!Trim(name).empty()) w.Line("  " + name + " = " + t.Spec(s, i));
            }
        }
    }
    return w.Take();
}

AsciiWrite WriteAsciiFile(const AppState& app, const std::string& typed_name, const AsciiExportOptions& o,
                          Prompt& prompt) {
    std::string name = typed_name;
    if (Trim(name).empty()) {
        prompt.Message("You must enter a valid file name first.", "", Buttons::OK);
        return AsciiWrite::NoName;
    }
    CheckNameChars(prompt, "Data", name);
    // The name is tested again because CheckNameChars works on this copy and can leave it empty or
    // refused.
    if (name.empty() || name == kRefusedName) return AsciiWrite::Refused;
    const fs::path folder = app.paths.home;
    fs::path target = FindNoCase(folder / name);
    if (IsFile(target)) {
        const Answer a = prompt.Message("This data file already exists.  Do you want to replace it?",
                                        "Data File Already Exists", Buttons::YesNoCancel, Icon::Exclamation);
        // No returns KeepOpen, while any answer other than Yes or No returns Close; neither
        // touches the existing file.
        if (a == Answer::No) return AsciiWrite::KeepOpen;
        if (a != Answer::Yes) return AsciiWrite::Close;
    } else {
        // With no such file yet, the name is used just as typed; a replacement goes to the path
        // that was found.
        target = folder / name;
    }
    const WriteResult written = WriteFileAtomic(target, BuildAsciiFile(app, o));
    if (!written) {
        prompt.Message(WriteFailedText(target.string(), written.error), "", Buttons::OK, Icon::Exclamation);
        return AsciiWrite::Failed;
    }
    prompt.Message("ASCII Data File:\r\r    " + name + "\r\rWritten to disk in directory (folder):\r\r    " +
                       folder.string(),
                   "", Buttons::OK);
    return AsciiWrite::Written;
}

}  // namespace corvanta

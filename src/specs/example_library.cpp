/*
 * Turns the parsed columns and values of a cam example into what the user sees and into engine
 * specs. A picked category gives a list file name, and the parsed list can then be compared with
 * the current engine, loaded into it or printed. Comparison and loading share one map from column
 * numbers to engine specs, so both speak of the same fields. The category slots must be prepared
 * before a list file is asked for, since the file name is built from them.
 */
#include "specs/example_library.h"

#include <algorithm>
#include <cmath>

#include "model/file_util.h"
#include "model/text_conv.h"
#include "report/printer_fonts.h"

namespace corvanta {

namespace {

constexpr std::uintmax_t kMaxNotesBytes = 1024 * 1024;
constexpr int kNotesLines = 100;

// Callers pass a pad one greater than the cut, so the text always ends in at least one blank. With
// 27 and 28, a caption of 30 characters becomes 27 characters and a blank.
void FitTo(std::string& text, size_t cut, size_t pad) {
    if (text.size() > cut) text.resize(cut);
    if (text.size() < pad) text.resize(pad, ' ');
}

// Halves round upward: 2.5 gives 3 and -0.5 gives 0. The result can lie outside a list, so it has
// to be checked before it is used as an index.
int RoundedIndex(const std::string& text) {
    const double v = Val(text);
    return static_cast<int>(std::floor(v + 0.5));
}

// These are the targets of columns 9, 10, 16 and 17. A new length column in CamColumnSpecMap must
// be added here too, or its inches would be stored unconverted in metric specs.
bool IsLengthSpec(int engine_spec) { return engine_spec == 4 || engine_spec == 5 || engine_spec == 26 || engine_spec == 27; }

}  // namespace

// The position in this table is the category's slot number, so reordering the rows changes which
// file a picked number opens.
const std::vector<ExampleCategoryName>& CamCategories() {
    static const std::vector<ExampleCategoryName> categories = {
        {"Typical Cams", "Typl"},
        {"Buick V-6/V-8", "BUIK"},
        {"Small Block Chev", "SBCV"},
        {"Comp Cams(tm) SmllBlock Chev", "CCSB"},
        {"Big Block Chev", "BBCV"},
        {"Comp Cams(tm) BigBlock Chev", "CCBB"},
        {"383-440 Chrysler", "38CR"},
        {"426 Hemi Chrysler", "4HCR"},
        {"273-360 Chrysler", "27CR"},
        {"289-302 Ford", "28FD"},
        {"302HO/351W Ford", "35WF"},
        {"390/427/428 FE Ford", "FE"},
        {"429/460 Ford", "42FD"},
        {"351C/351M/400 Ford", "35CF"},
        {"Other Ford", "OFRD"},
        {"260-455 Olds", "26OL"},
        {"265-455 Pontiac", "26PO"},
        {"Other", "OTHR"},
    };
    return categories;
}

void PrepareCamCategories(ExampleLibraryState& lib) {
    const auto& categories = CamCategories();
    for (size_t i = 0; i < categories.size(); ++i) lib.ExampleCategoryFiles[i] = categories[i].code;
    lib.ExampleCategoryKind = lib.ExampleKind;
    // The user slot follows the last built-in one: 18 categories fill slots 0 to 17, which makes
    // it 18.
    lib.UserCategorySlot = static_cast<int>(categories.size());
}

std::optional<std::string> ExampleListFileFor(const ExampleLibraryState& lib) {
    if (lib.ExampleCategory < 0 || lib.ExampleCategory >= static_cast<int>(lib.ExampleCategoryFiles.size()))
        return std::nullopt;
    const std::string& slot = lib.ExampleCategoryFiles[static_cast<size_t>(lib.ExampleCategory)];
    if (slot.empty()) return std::nullopt;
    // The user slot already holds a complete file name. A built-in slot holds only a code, so SBCV
    // with kind cam gives SBCVcam.NEW.
    if (lib.ExampleCategory == lib.UserCategorySlot) return slot;
    return slot + lib.ExampleKind + ".NEW";
}

// Spec 0 is a real target, so a column without one is told by nullopt and not by zero. Any column
// number not listed goes to spec 11, the Type list.
std::optional<int> CamColumnSpecMap(int column_spec) {
    switch (column_spec) {
        case 1: return 12;
        case 3: return 13;
        case 4: return std::nullopt;
        case 5: return 0;
        case 6: return 1;
        case 9: return 4;
        case 10: return 5;
        case 11: return 6;
        case 12: return 22;
        case 13: return 23;
        case 16: return 26;
        case 17: return 27;
        case 18: return 28;
        default: return 11;
    }
}

std::string ExampleComparisonText(const ExampleList& list, const TestTables& t, const ComparisonSources& sources) {
    std::string text = std::string(kComparisonHeading) + "\n\n";
    for (size_t c = 0; c < list.columns.size(); ++c) {
        const ExampleColumn& col = list.columns[c];
        std::string caption = sources.caption ? sources.caption(col.section, col.spec) : std::string();
        FitTo(caption, 27, 28);

        const std::optional<int> d = CamColumnSpecMap(col.spec);
        std::string current = d ? Trim(t.Spec(kSecEngine, *d)) : std::string("na");
        if (d && IsCamListColumn(col.spec) && sources.engine_list) {
            const std::vector<std::string> entries = sources.engine_list(*d);
            const double v = Val(current);
            const double after_last = static_cast<double>(entries.size());
            // A value equal to the number of entries is one past the last index and stands for the
            // loaded example, whose name is in spec 32. With three entries that is the value 3.
            if (v == after_last && !entries.empty()) {
                current = t.Spec(kSecEngine, 32);
            } else if (v > -1 && v < after_last) {
                const int index = RoundedIndex(current);
                // Rounding can leave the list even though the value was inside the limits: with
                // four entries, 3.6 rounds to 4. The number itself is then shown.
                if (index >= 0 && index < static_cast<int>(entries.size())) current = entries[static_cast<size_t>(index)];
            }
        }
        // No lash is set on a hydraulic valve train: the screen's lash fields are off then.
        if ((col.spec == 10 || col.spec == 17) && Val(t.Spec(kSecEngine, 13)) <= 3) current = "na";
        std::string line = caption + current;
        // The caption takes 28 characters, so 20 remain for the current value before the blank at
        // column 49. Longer values are cut to keep the example's column aligned.
        FitTo(line, 48, 49);

        std::string v = c < list.values.size() ? list.values[c] : std::string();
        if (IsCamListColumn(col.spec) && sources.library_entry) {
            // A text that is no number ("na") takes the first entry.
            const int index = RoundedIndex(v);
            // An index outside the library's list leaves the stored value as it is.
            if (std::optional<std::string> entry = sources.library_entry(col.section, col.spec, index)) v = *entry;
        }
        line += v;
        // The example's value keeps its whole list entry (up to 30 characters after column 49).
        if (line.size() > kComparisonLineChars) line.resize(kComparisonLineChars);
        text += line + "\n";
    }
    return text;
}

void TransferExampleSpecs(TestTables& t, const ExampleList& list, const std::string& name_field, bool metric) {
    for (size_t c = 0; c < list.columns.size() && c < list.values.size(); ++c) {
        const std::string& value = list.values[c];
        // A value of na leaves the engine's present spec untouched, so an example can load only
        // part of the fields.
        if (Trim(value) == "na") continue;
        const std::optional<int> d = CamColumnSpecMap(list.columns[c].spec);
        if (!d) continue;
        // Rounded to three decimals: 0.028 inch is 0.7112 mm and is stored as 0.711.
        if (metric && IsLengthSpec(*d))
            t.Spec(kSecEngine, *d) = PlainNum(std::round(Val(value) * 25.4 * 1000) / 1000);
        else
            t.Spec(kSecEngine, *d) = value;
    }
    t.EngineChanged = 1;
    t.TestChanged = 1;
    // These resets must follow the loop, because column 1 also writes spec 12 and would otherwise
    // win.
    t.Spec(kSecEngine, 8) = "0";
    t.Spec(kSecEngine, 30) = "0";
    t.Spec(kSecEngine, 12) = "0";

    const double intake = Val(t.Spec(kSecEngine, 0));
    // Reads specs 0 and 22 after the loop, so the example's own values count. With 106 and 114 the
    // separation is 110 and the advance 4, stored as 4.0 Advance; a negative difference is a
    // Retard, and its sign is carried by the word alone.
    const double separation = (intake + Val(t.Spec(kSecEngine, 22))) / 2;
    const double advance = separation - intake;
    std::string word = " Straight Up";
    if (advance > 0) word = " Advance";
    if (advance < 0) word = " Retard";
    t.Spec(kSecEngine, 14) = Format(std::fabs(advance), "##.0") + word;
    // Copied after any metric conversion, so specs 5 and 15 are in the same unit.
    t.Spec(kSecEngine, 15) = t.Spec(kSecEngine, 5);

    t.Spec(kSecEngine, 32) = "Ex: " + name_field;
    t.Spec(kSecEngine, 33) = "1";
}

std::optional<std::string> ReadExampleNotes(const std::filesystem::path& library_folder, const std::string& kind) {
    std::string bytes;
    if (ReadWholeFile(FindNoCase(library_folder / ("NOTE" + kind)), bytes, kMaxNotesBytes) != ReadStatus::Ok)
        return std::nullopt;
    std::string text;
    LineReader lines(bytes);
    std::string line;
    // The break goes before each line, so the text begins with one. A file without lines gives an
    // empty text, not nullopt.
    for (int n = 0; n < kNotesLines && lines.Next(line); ++n) text += "\r" + line;
    return text;
}

void PrintExampleList(ReportPrinter& printer, const ExampleList& list, const DateTime& now) {
    // The list's columns are lined up with blanks, which only a fixed-width font keeps straight.
    // If none is found, the printer's current font stays.
    const std::string fixed = PickFixedPrinterFont(printer);
    if (!fixed.empty()) printer.SetFontName(fixed);
    // Taken once, so all pages carry the same time.
    const std::string time = FormatDate(now, "h:mm:ss am/pm");
    int page = 1;
    // Every line starts at the printable area's left edge, the first line of a page at its top.
    const PrintableArea area = printer.Printable();
    auto line_out = [&](const std::string& text) {
        printer.CurrentX = area.left;
        printer.PrintLine(text);
    };
    auto header = [&]() {
        printer.CurrentY = area.top;
        printer.SetFontSize(11);
        line_out("Corvanta v3.0  -  Cam Examples of the Engine Simulation Library        Date: " +
                 FormatDate(now, "mm-dd-yyyy"));
        std::string page_line = "   Page" + Str(page);
        // Pads to 65 characters so that the time starts in the same place on each page; the
        // maximum keeps a longer text from being cut.
        page_line.resize(std::max<size_t>(page_line.size(), 65), ' ');
        line_out(page_line + "Time: " + time);
        line_out(" ");
        line_out(" ");
        line_out("   " + list.second_heading);
        line_out("   " + list.heading);
        line_out(" ");
    };
    header();
    for (const std::string& line : list.lines) {
        // Set again for each line, because the header leaves the size at 11.
        printer.SetFontSize(10);
        line_out("   " + line);
        // Tested after printing, so the line that crosses the limit stays on its page. The page
        // number must go up before the header, which prints it.
        if (printer.CurrentY > 0.93 * printer.Height()) {
            printer.NewPage();
            ++page;
            header();
        }
    }
    printer.EndDoc();
}

std::string ExampleNameField(const std::string& chosen_line, int name_width) {
    // A negative width counts as zero and gives an empty name.
    return Left(chosen_line, name_width > 0 ? name_width : 0);
}

}  // namespace corvanta

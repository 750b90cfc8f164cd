/*
 * Turns a menu and spec number into a list file, reads it into a fixed table of 21 texts and hands
 * the filled part to a spec screen. FillSpecCombos calls ComboEntries, which calls ReadComboList,
 * which gets its path from ComboListFile. The caller's table is shared state and is replaced only
 * after a successful read. FillSpecCombos may also add one text from the test tables and store its
 * index back there.
 */
#include "model/combo_lists.h"

#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxListBytes = 1024 * 1024;
constexpr std::string_view kListEnd = "-9999";

std::string ListName(int menu, int spec) { return "CMB" + Trim(Str(menu)) + "-" + Trim(Str(spec)); }

// Last spec number + 1 of each menu that has a list-choice spec.
constexpr int kSectionSpecs[9] = {0, 30, 30, 30, 40, 70, 26, 24, 0};

}  // namespace

bool HasMetricList(int menu, int spec) {
    return (menu == 3 && (spec == 6 || spec == 8 || spec == 14 || spec == 19)) || (menu == 4 && spec == 12);
}

// The example codes are tested first, so metric has no effect on them. With metric on, menu 3 spec
// 6 gives COMBO-M/CMB3-6, while spec 7 stays with COMBO/CMB3-7.
fs::path ComboListFile(const ComboSource& source, int menu, int spec, int count) {
    if (count == kExampleListS) return ToFsPath(source.ExampleComboFolder + ListName(menu, spec) + ".S");
    if (count == kExampleList) return ToFsPath(source.ExampleComboFolder + ListName(menu, spec));
    const char* folder = source.metric && HasMetricList(menu, spec) ? "COMBO-M" : "COMBO";
    return source.install / folder / ListName(menu, spec);
}

bool ReadComboList(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, int menu, int spec, int& count) {
    std::string bytes;
    const fs::path file = FindNoCase(ComboListFile(source, menu, spec, count));
    const ReadStatus read = ReadWholeFile(file, bytes, kMaxListBytes);
    LineReader lines(bytes);
    if (read != ReadStatus::Ok || lines.AtEnd()) {
        prompt.Message("Combo Data for Menu #" + Str(menu) + ", Spec #" + Str(spec) +
                           " is not readable.  You may need to reinstall this program.",
                       "", Buttons::OK);
        return false;
    }
    ComboTable entries = ComboList;
    int i = 0;
    bool stopped = false;
    for (; i < kComboEntries; ++i) {
        std::string_view line;
        lines.Next(line);
        entries[i].assign(line);
        if (line == kListEnd || lines.AtEnd()) {
            stopped = true;
            break;
        }
    }
    if (source.OemEdition == 1) {
        if (menu == 1 && spec == 6) entries[1] = "Not Used";
        if (menu == 3 && spec == 19) {
            // An absent word gives position 0, which fails the test below and leaves the entry
            // alone.
            const long long at = InStr(entries[1], "FlowCom");
            if (at > 20) entries[1] = Left(entries[1], at - 1) + "available)";
        }
    }
    ComboList = entries;
    // Lines A, B and -9999 stop the loop at i = 2, so count becomes 1; a stop on the first line
    // gives -1.
    count = stopped ? i - 1 : kComboEntries - 1;
    return true;
}

std::vector<std::string> ComboEntries(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, int menu,
                                      int spec) {
    int count = 0;
    if (!ReadComboList(prompt, source, ComboList, menu, spec, count)) return {};
    // count + 1 turns the last index into a length, so -1 gives an empty result and texts left
    // over beyond the list's end stay out.
    return std::vector<std::string>(ComboList.begin(), ComboList.begin() + (count + 1));
}

SpecComboFill FillSpecCombos(Prompt& prompt, const ComboSource& source, ComboTable& ComboList, TestTables& t, int menu,
                             int spec, int ListExtraSpec) {
    SpecComboFill fill;
    if (menu < 1 || menu > 5) return fill;
    fill.entries = ComboEntries(prompt, source, ComboList, menu, spec);
    if (ListExtraSpec == -1 || menu > 4) return fill;
    // The extra spec and the list spec must lie inside the menu's section.
    if (ListExtraSpec < 0 || ListExtraSpec >= kSectionSpecs[menu] || spec < 0 || spec >= kSectionSpecs[menu])
        return fill;
    const std::string& extra = t.Spec(menu, ListExtraSpec);
    if (extra.empty()) return fill;
    fill.entries.push_back(extra);
    fill.selected = static_cast<int>(fill.entries.size()) - 1;
    // After entries 0 to 3 the extra text is entry 4, and the list spec becomes "4".
    t.Spec(menu, spec) = Trim(Str(fill.selected));
    return fill;
}

}  // namespace corvanta

/*
 * Keeps the three filter condition rows in step with the shared criteria in app.filter, and lists
 * the library's tests that pass. Load builds the field list and turns the stored criteria into
 * rows; it has to come before an edit, because UpdateRow drops a chosen field that is not in the
 * list. An edit changes its row and then goes through EnableConditionRows and, except for a tick,
 * UpdateRow, which sets what the row shows and writes its criteria. The listing does not use the
 * rows: it opens one test after another through app.fileio and asks FilePassesFilter.
 */
#include "library/filter_screen.h"

#include "library/library_filter.h"
#include "library/library_folders.h"
#include "model/date_check.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/text_conv.h"
#include "model/spec_definitions.h"

namespace corvanta {

namespace {

constexpr int kWideBox = 3375;
constexpr int kNarrowBox = 1335;
// Positions of "Is Blank" and "Is Not Blank" in the text list of FilterRelations, counted from 0;
// the two places must change together.
constexpr int kOpBlank = 2;
constexpr int kOpNotBlank = 3;

// The spec's place in the whole table is the section start plus j. An index outside SpecKind
// counts as a number instead of being read.
int KindOf(const TestTables& t, int section, int j) {
    const int index = t.SectionStart[section] + j;
    if (index < 0 || index >= static_cast<int>(t.SpecKind.size())) return kFilterNumber;
    switch (t.SpecKind[static_cast<size_t>(index)]) {
        case kKindList: return kFilterListChoice;
        case kKindLongText: return kFilterText;
        default: return kFilterNumber;
    }
}

// Records count from 0: 0 to 9 are intake, 10 to 19 exhaust, 20 keeps its bare caption. A record
// inserted in the head file would shift these ranges.
std::string HeadPrefix(int j) {
    if (j < 10) return "Intake ";
    if (j < 20) return "Exhaust ";
    if (j == 20) return "";
    return "Cyl Numbering ";
}

std::string DetailPrefix(int j) {
    if (j < 25) return "Int Detail ";
    if (j < 55) return "Exh Detail ";
    if (j < 61) return "";
    return "Min Int Cross Section ";
}

// The caption of every complete four-line record, up to max_records records.
void AddRecords(std::vector<FilterField>& out, std::string_view text, int section, int max_records,
                const TestTables& t, std::string (*prefix)(int)) {
    LineReader in(text);
    for (int j = 0; j < max_records; ++j) {
        std::string lines[4];
        for (std::string& line : lines)
            if (!in.Next(line)) return;  // a record cut short ends the file
        const std::string caption = Trim(lines[0]);
        // A blank caption gives no entry, but j still counts the record, so later fields keep the
        // spec's place in the section as their index. With record 4 blank, the next entry has
        // index 5.
        if (caption.empty()) continue;
        out.push_back({prefix(j) + caption, section, j, KindOf(t, section, j)});
    }
}

std::string NumberBoxText(const std::optional<double>& v) { return v ? Trim(Str(*v)) : std::string(); }

}  // namespace

std::vector<FilterField> BuildFilterFields(std::string_view head_text, std::string_view details_text,
                                           const TestTables& t, int HistCorrPres, const std::string& PresUnit) {
    const std::string at = Str(HistCorrPres) + PresUnit;
    // "Test Date" must stay at position 6, since kFilterDateField picks it out by position. The
    // two "Head Number" entries share section and index and differ only in type: one is compared
    // as text, the other as a number.
    std::vector<FilterField> out = {
        {"Test Comments", kFilterTestComments, 1, kFilterText},
        {"Head Comments", kFilterHeadComments, 1, kFilterText},
        {"Head Number Text", kSecHead, 24, kFilterText},
        {"Head Number #", kSecHead, 24, kFilterNumber},
        {"Customer", kSecHead, 25, kFilterText},
        {"Operator", kSecTestOptions, 23, kFilterText},
        {"Test Date", kFilterTestDate, 1, kFilterNumber},
        {"Max Int CFM @" + at, kSecEngine, 35, kFilterNumber},
        {"Max Int CFM Lift", kSecEngine, 36, kFilterNumber},
        {"Max Exh CFM @" + at, kSecEngine, 37, kFilterNumber},
        {"Max Exh CFM Lift", kSecEngine, 38, kFilterNumber},
    };
    AddRecords(out, head_text, kSecHead, kHeadFieldRecords, t, HeadPrefix);
    AddRecords(out, details_text, kSecHeadDetails, SpecRecordCount(kSecHeadDetails), t, DetailPrefix);
    return out;
}

std::vector<FilterField> LoadFilterFields(const AppState& app) {
    std::string head, details;
    // Always the English files: the captions name the specs, not their units.
    ReadWholeFile(SpecHelpFile(app.paths.install, kSecHead, false), head, 1 << 20);
    ReadWholeFile(SpecHelpFile(app.paths.install, kSecHeadDetails, false), details, 1 << 20);
    return BuildFilterFields(head, details, app.test, app.prefs.HistCorrPres, app.test.PresUnit);
}

// The position in the returned list is stored as FilterOp, so reordering a list changes the
// meaning of stored criteria. A position counts only together with the type: 2 is "Is Blank" for
// text, "Is After" for the date and "Is Greater Than" for other numbers.
std::vector<std::string> FilterRelations(int type, bool date) {
    if (type == kFilterListChoice) return {"Matches", "Does Not Match"};
    if (type == kFilterText) return {"Starts With", "Contains", "Is Blank", "Is Not Blank"};
    if (date) return {"Equals", "Does Not Equal", "Is After", "Is Before", "Is Between"};
    return {"Equals", "Does Not Equal", "Is Greater Than", "Is Less Than", "Is Between"};
}

FilterModel::FilterModel(AppState& app, Prompt& prompt, ComboSource lists)
    : app_(app), prompt_(prompt), lists_(std::move(lists)) {}

void FilterModel::Load() {
    fields_ = LoadFilterFields(app_);
    FilterCrit& c = app_.filter;
    // A copy is needed because UpdateRow writes to app.filter while the rows are still being
    // filled, which would replace stored values with those of empty boxes.
    const FilterCrit stored = c;
    rows_ = {};
    for (int r = 0; r < kFilterRows; ++r) {
        FilterRowView& row = rows_[static_cast<size_t>(r)];
        // The type is compared too, or a stored "Head Number #" would be taken for "Head Number
        // Text", which comes first.
        for (size_t k = 0; k < fields_.size(); ++k)
            if (fields_[k].section == stored.FilterSection[r] && fields_[k].index == stored.FilterIndex[r] &&
                fields_[k].type == stored.FilterType[r]) {
                row.field = static_cast<int>(k);
                break;
            }
        if (row.field < 0) continue;
        // With no relation chosen yet, this call builds the relation list, so that the stored
        // relation can be checked against its length. The second call sets up the inputs for that
        // relation.
        UpdateRow(r);
        const int op = stored.FilterOp[r];
        if (op >= 0 && op < static_cast<int>(row.relations.size())) row.relation = op;
        UpdateRow(r);
        const FilterField& f = fields_[static_cast<size_t>(row.field)];
        if (f.type == kFilterListChoice) {
            row.value_pick = static_cast<int>(stored.FilterValue1[r].value_or(-1));
        } else if (f.type == kFilterNumber && row.field != kFilterDateField) {
            row.text1 = NumberBoxText(stored.FilterValue1[r]);
            row.text2 = NumberBoxText(stored.FilterValue2[r]);
        } else if (row.field == kFilterDateField && InStr(stored.FilterText[r], " + ") > 0) {
            // A date range is stored as one text. In "01/02/99 + 03/04/99" the separator is found
            // at 9, so the first 8 characters are one date and the text from 12 on is the other.
            const long long at = InStr(stored.FilterText[r], " + ");
            row.text1 = Trim(Left(stored.FilterText[r], at - 1));
            row.text2 = Trim(Mid(stored.FilterText[r], at + 3));
        } else {
            row.text1 = stored.FilterText[r];
        }
        // Undoes what the second UpdateRow wrote from boxes that were not filled yet.
        c.FilterText[r] = stored.FilterText[r];
        c.FilterValue1[r] = stored.FilterValue1[r];
        c.FilterValue2[r] = stored.FilterValue2[r];
    }
    for (int k = 0; k < 2; ++k) {
        FilterRowView& row = rows_[static_cast<size_t>(k) + 1];
        row.join = stored.FilterJoin[k] == 0 ? 0 : 1;
        row.check = stored.FilterUsed[k] > 0;
    }
    EnableConditionRows();
    // EnableConditionRows has just written its own marks and joins; the stored ones go back, so
    // that opening the screen does not change them.
    c.FilterUsed = stored.FilterUsed;
    c.FilterJoin = stored.FilterJoin;
    for (int r = 0; r < kFilterRows; ++r) UpdateRow(r);
}

// The third condition hangs on the second: when the second is unticked, the third loses its tick
// and cannot be ticked. Places 0 and 1 of FilterUsed and FilterJoin belong to rows 2 and 3.
void FilterModel::EnableConditionRows() {
    FilterCrit& c = app_.filter;
    if (!rows_[1].check) rows_[2].check = false;
    rows_[2].check_enabled = rows_[1].check;
    for (int k = 0; k < 2; ++k) {
        FilterRowView& row = rows_[static_cast<size_t>(k) + 1];
        row.enabled = row.check;
        c.FilterUsed[k] = row.check ? 1 : 0;
        c.FilterJoin[k] = row.join;
    }
}

void FilterModel::SetRelationList() {
    EnableConditionRows();
    for (int r = 0; r < kFilterRows; ++r) UpdateRow(r);
}

// Blank text comes back as it is, without the date check. An invalid date comes back empty, which
// clears the box it was typed in.
std::string FilterModel::ReadDate(const std::string& text) {
    if (Trim(text).empty()) return text;
    std::string date = text;
    int mode = 0;
    int pass = 0;
    CheckTestDate(prompt_, "", "", mode, date, 0, pass);
    return mode == kDateInvalid ? std::string() : date;
}

// Works in three stages: no field, a field without a relation, or both. Only the last writes to
// app.filter, so a half-made condition leaves the criteria stored before it in place.
void FilterModel::UpdateRow(int r) {
    FilterRowView& row = rows_[static_cast<size_t>(r)];
    FilterCrit& c = app_.filter;
    if (row.field < 0 || row.field >= static_cast<int>(fields_.size())) {
        row.field = -1;
        row.relation_enabled = false;
        row.text1_enabled = false;
        row.and_visible = false;
        row.value_list_visible = false;
        row.value_pick = -1;
        return;
    }
    const FilterField& f = fields_[static_cast<size_t>(row.field)];
    const bool date = row.field == kFilterDateField;
    if (row.relation < 0) {
        row.relation_enabled = true;
        row.value_caption_visible = true;
        row.value_list_visible = false;
        row.values.clear();
        row.value_pick = -1;
        row.relations = FilterRelations(f.type, date);
        row.text1_visible = true;
        row.text1_enabled = false;
        row.and_visible = false;
        return;
    }
    row.relation_enabled = true;
    c.FilterType[r] = f.type;
    c.FilterOp[r] = row.relation;
    c.FilterSection[r] = f.section;
    c.FilterIndex[r] = f.index;
    switch (f.type) {
        case kFilterListChoice:
            row.value_caption = "To what I picked here";
            row.value_caption_visible = true;
            row.value_list_visible = true;
            row.text1_visible = false;
            row.and_visible = false;
            // Fetched while the list is empty; PickField empties it to force a new fetch. A pick
            // beyond the fetched list is dropped.
            if (row.values.empty()) {
                row.values = ComboEntries(prompt_, lists_, app_.ComboList, f.section, f.index);
                if (row.value_pick >= static_cast<int>(row.values.size())) row.value_pick = -1;
            }
            c.FilterValue1[r] = row.value_pick;
            break;
        case kFilterText:
            row.value_caption = "To what I entered here";
            row.value_list_visible = false;
            row.text1_width = kWideBox;
            row.and_visible = false;
            if (row.relation == kOpBlank || row.relation == kOpNotBlank) {
                row.text1_visible = false;
                row.value_caption_visible = false;
            } else {
                row.text1_visible = true;
                row.text1_enabled = true;
                row.value_caption_visible = true;
                c.FilterText[r] = row.text1;
            }
            break;
        default:
            row.text1_visible = true;
            row.text1_enabled = true;
            row.value_list_visible = false;
            row.value_caption_visible = true;
            if (date) {
                row.value_caption = "To what I entered here (mm/dd/yy)";
                row.text1 = ReadDate(row.text1);
                c.FilterText[r] = row.text1;
            } else {
                row.value_caption = "To what I entered here";
            }
            c.FilterValue1[r] = Val(row.text1);
            c.FilterValue2[r] = Val(row.text2);
            if (row.relation == kOpBetween) {
                row.text1_width = kNarrowBox;
                row.and_visible = true;
                // Both dates go into FilterText joined by " + ", the form that Load splits again.
                // While the second box is blank, the text holds the first date alone.
                if (date && !Trim(row.text2).empty()) {
                    row.text2 = ReadDate(row.text2);
                    c.FilterText[r] = row.text1 + " + " + row.text2;
                }
            } else {
                row.text1_width = kWideBox;
                row.and_visible = false;
            }
            break;
    }
}

void FilterModel::CheckClick(int k, bool ticked) {
    if (k < 0 || k > 1) return;
    FilterRowView& row = rows_[static_cast<size_t>(k) + 1];
    if (k == 1 && !rows_[1].check) ticked = false;
    row.check = ticked;
    EnableConditionRows();
}

void FilterModel::JoinClick(int k, int join) {
    if (k < 0 || k > 1) return;
    rows_[static_cast<size_t>(k) + 1].join = join == 0 ? 0 : 1;
    SetRelationList();
}

// A new field drops the relation, as the same position can mean something else in its list, and
// empties the values so that UpdateRow fetches new ones. Choosing the same field again keeps them.
void FilterModel::PickField(int r, int field) {
    FilterRowView& row = rows_[static_cast<size_t>(r)];
    if (field != row.field) {
        row.field = field;
        row.relation = -1;
        row.values.clear();
        row.value_pick = -1;
    }
    SetRelationList();
}

void FilterModel::PickRelation(int r, int relation) {
    rows_[static_cast<size_t>(r)].relation = relation;
    SetRelationList();
}

void FilterModel::PickValue(int r, int index) {
    rows_[static_cast<size_t>(r)].value_pick = index;
    SetRelationList();
}

void FilterModel::ValueText(int r, int box, const std::string& text) {
    FilterRowView& row = rows_[static_cast<size_t>(r)];
    (box == 0 ? row.text1 : row.text2) = text;
    SetRelationList();
}

// The edits have already put the criteria in app.filter, so only the two flags are set here.
void FilterModel::ShowOnlyPassing() {
    app_.library.FilterOn = 1;
    app_.library.FilterDlgDone = 1;
}

void FilterModel::TurnOffFiltering() {
    app_.library.FilterOn = 0;
    app_.library.FilterDlgDone = 1;
}

// The qualified name reaches the free function; without it the member itself would be found first.
std::string FilterModel::ListFilteredFiles() { return corvanta::ListFilteredFiles(app_, prompt_); }

std::string FilteredFileLine(const std::string& name, const std::string& category, const std::string& head) {
    std::string line = name;
    line += name.size() < 16 ? std::string(16 - name.size(), ' ') : std::string(" ");
    line += category;
    line += line.size() < 30 ? std::string(30 - line.size(), ' ') : std::string(" ");
    return line + head;
}

std::string ListFilteredFiles(AppState& app, Prompt& prompt) {
    std::string heading = "Test            " + app.prefs.CategoryWord;
    if (heading.size() < 30) heading.append(30 - heading.size(), ' ');
    std::string list = heading + "Head #\r\n\r\n";
    FileRequest& io = app.fileio;
    const std::filesystem::path base = CategoryBase(app.prefs.DataPath);
    // Kept and put back after the loop, which uses the same request for its own opens.
    const int kind = io.FileKind;
    const std::string work_file = io.WorkFile;
    // The files directly in the library folder are no tests of a category: only the folders count.
    for (const std::string& category : ListSubfolders(base).names) {
        for (const std::string& name : ListFiles(base / category).names) {
            io.FileKind = kFileTest;
            io.UseWinDialog = 0;
            io.OpenFailed = 0;
            io.WorkFile = category + "\\" + name;
            int mode = kOpenFiltered;
            OpenSpecFile(app, prompt, mode);
            if (io.OpenFailed == 1 || io.OpenResult != kOpenRead) continue;
            // Section start plus 24 is the spec that the "Head Number" filter fields name.
            const std::string head = app.test.PreviewSpecs[static_cast<size_t>(app.test.SectionStart[kSecHead] + 24)];
            FilePassesFilter(app, prompt);
            if (app.library.FilterPass != 1) continue;
            list += "\r\n" + FilteredFileLine(name, category, head);
        }
    }
    io.FileKind = kind;
    io.WorkFile = work_file;
    return list;
}

}  // namespace corvanta

#include "calc/compare_tests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr char kCR = '\r';
constexpr int kLabelWidth = 9;
constexpr int kValueWidth = 7;
// Output columns written to a compare file, in order.
constexpr std::array<int, 9> kWrittenColumns = {1, 2, 3, 4, 6, 7, 8, 9, 10};
constexpr int kTemplateItemColumn1 = 18;  // test 1's item starts after this column
constexpr int kTemplateItemColumn2 = 40;  // test 2's item starts after this column
constexpr const char* kDash1 = "-       -       -";
constexpr const char* kDash2 = "-        -";

std::string PadRight(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Pads line with blanks so that text appended next ends at column end; a line already too long
// for that gets one blank before the text.
void AppendEndingAt(std::string& line, const std::string& text, size_t end) {
    const size_t start = end > text.size() ? end - text.size() : 0;
    if (line.size() < start)
        line.append(start - line.size(), ' ');
    else
        line.push_back(' ');
    line += text;
}

// Appends a header item after column: a line already past it gets one blank before the item, so
// that a long caption or name never hides the other test's item.
void AppendItemAfter(std::string& line, const std::string& item, size_t column) {
    if (line.size() < column)
        line = PadRight(line, column);
    else
        line.push_back(' ');
    line += item;
}

// The index into the values of a data row (columns 1, 2, 3, 4, 6, 7, 8, 9, 10) of a kind's value.
int ValueIndex(int kind) {
    switch (std::abs(kind)) {
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        case 6: return 5;
        case 7: return 6;
        case 8: return 7;
        default: return 2;
    }
}

// The values of a trimmed data line, starting after its label: each value left-aligned in a
// column of 7 characters, a longer one running on to its blank.
std::array<std::string, 9> DataValues(const std::string& line, size_t start) {
    std::array<std::string, 9> values;
    size_t pos = start;
    for (std::string& value : values) {
        if (pos >= line.size()) break;
        if (line[pos] == ' ') {
            pos += kValueWidth;
            continue;
        }
        size_t end = pos;
        while (end < line.size() && line[end] != ' ') ++end;
        value = line.substr(pos, end - pos);
        pos = std::max(pos + kValueWidth, end + 1);
    }
    return values;
}

// A value as the merge lines it up: the window of the column with the blanks that lead into it.
std::string Window(const std::string& value, std::string_view lead, size_t width) {
    return std::string(lead) + PadRight(value, width);
}

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    std::string bytes;
    if (ReadWholeFile(file, bytes, 16u << 20) != ReadStatus::Ok) return std::nullopt;
    return bytes;
}

CompareFileReader OpenReader(const std::filesystem::path& file) {
    auto bytes = ReadBytes(file);
    CompareFileReader reader(bytes ? *bytes : std::string());
    reader.SetOpened(bytes.has_value());
    return reader;
}

// The axis of a separator line or of a test's end: above every real lift or L/D.
constexpr double kCompareEndAxis = 99;

// The merge of the two compare files.
class CompareMerge {
public:
    CompareMerge(CompareEnv& env, const std::string& specLine, OutputState& out)
        : env_(env), line_(specLine), out_(out) {}
    void Run();

private:
    bool Pass();  // false: the labels of a one-cylinder comparison are not known yet
    bool WriteLine(int which);  // 1 test 1 alone, 2 test 2 alone, 3 both; false past the last line
    void Finish();
    // True when the next point of a test (read ahead from its file and state) lies nearer to
    // partner, the other test's point, than its present point x.
    bool NearerNext(const CompareFileReader& file, std::string marker, std::string paren, std::string axis,
                    std::string value, int count, double partner, double x) const;
    std::string Part(const std::string& paren, const std::string& axis, const std::string& value,
                     size_t paren_end, std::string line) const;

    CompareEnv& env_;
    const std::string& line_;
    OutputState& out_;
    bool one_cyl_ = false;
    int kind_ = 3;
    std::string label1_, label2_;
    int i_ = 0;
    CompareFileReader c1_, c2_;
    std::string marker1_, paren1_, axis1_, value1_;
    std::string marker2_, paren2_, axis2_, value2_;
    int count1_ = 0, count2_ = 0;
};

void CompareMerge::Run() {
    one_cyl_ = env_.rpt.RptCylSel > 1;
    kind_ = CompareKind(line_);
    int empty_labels = 0;
    while (true) {
        if (Pass()) return;
        // The labels are learnt from the first data lines; the merge starts again to show them.
        ++empty_labels;
        if (label1_.empty() || label2_.empty()) {
            if (empty_labels > kCompareLabelPasses) {
                env_.prompt.Message(kNoCompareDataText, "", Buttons::OK);
                env_.rpt.RptCylSel = env_.CompareCyl;
                return;
            }
        }
        label1_ = paren1_;
        label2_ = paren2_;
    }
}

bool CompareMerge::Pass() {
    // Fresh lines and files.
    for (auto& l : out_.OutLines) l.clear();
    c1_ = OpenReader(env_.home / CompareFileName(1));
    c2_ = OpenReader(env_.home / CompareFileName(2));
    CompareFileReader tmpl =
        OpenReader(FindNoCase(env_.install / "TEXT" / CompareTemplateName(line_, env_.prefs.PrefValues[18] > 0)));

    // The header: the template's captions with each test's items.
    for (int i = 0; i < kCompareTemplateEntries; ++i) {
        std::string text = tmpl.NextLine();
        const int flag = tmpl.Opened() ? CInt(Val(tmpl.NextLine())) : 1;
        if (i == 1) text = " " + env_.prefs.CategoryWord + " Name:";
        if (!tmpl.Opened()) text.clear();
        if (flag == 0) {
            const std::string a1 = c1_.NextLine();
            const std::string a2 = c2_.NextLine();
            AppendItemAfter(text, a1, kTemplateItemColumn1);
            AppendItemAfter(text, a2, kTemplateItemColumn2);
        }
        out_.OutLines[static_cast<size_t>(i)] = text;
    }
    // Without a template the header items are passed over all the same.
    if (!tmpl.Opened()) {
        for (int i = 0; i < kCompareHeaderItems; ++i) {
            c1_.NextLine();
            c2_.NextLine();
        }
    }

    // The column headings, naming the cylinders of a one-cylinder comparison.
    std::string headings = tmpl.NextLine();
    if (one_cyl_ && !label1_.empty() && !label2_.empty()) {
        for (const std::string* label : {&label1_, &label2_}) {
            const long long at = InStr(headings, "Avg");
            if (at > 0) headings.replace(static_cast<size_t>(at - 1), 7, PadRight("Cyl " + PadRight(*label, 3), 7));
        }
    }
    out_.OutLines[kCompareTemplateEntries] = headings;
    // The quantity's heading.
    for (int s = 0; s < std::abs(kind_) - 3; ++s) tmpl.NextLine();
    out_.OutLines[kCompareTemplateEntries + 1] = tmpl.NextLine();
    // The pressure both tests are corrected to.
    const int k = std::abs(kind_);
    if (k == 3 || k == 7 || k == 8) {
        const std::string p = Format(out_.CorrPresInt, "###.0");
        const size_t gap = p.size() < 21 ? 21 - p.size() : 1;
        out_.OutLines[kCompareTemplateEntries + 2] =
            std::string(31, ' ') + p + env_.test.PresUnit + std::string(gap, ' ') + p + env_.test.PresUnit;
        i_ = kCompareTemplateEntries + 4;
    } else {
        out_.OutLines[kCompareTemplateEntries + 2].clear();
        i_ = kCompareTemplateEntries + 3;
    }

    // Each test's next line: its count, then its marker, label, axis value and value.
    count1_ = CInt(Val(c1_.NextLine()));
    count2_ = CInt(Val(c2_.NextLine()));
    marker1_.clear();
    paren1_.clear();
    axis1_.clear();
    value1_.clear();
    marker2_.clear();
    paren2_.clear();
    axis2_.clear();
    value2_.clear();
    ParseCompareLine(c1_, marker1_, paren1_, axis1_, value1_, kind_, count1_);
    ParseCompareLine(c2_, marker2_, paren2_, axis2_, value2_, kind_, count2_);

    // A one-cylinder comparison needs both cylinder labels before it can pair lines.
    if (one_cyl_ && (label1_.empty() || label2_.empty())) return false;

    // Pairing.
    while (true) {
        const double x1 = Val(axis1_);
        const double x2 = Val(axis2_);
        if (x1 * 0.95 > x2 && x1 - 0.05 > x2) {
            if (!WriteLine(2)) break;
            if (count2_ >= 0) ParseCompareLine(c2_, marker2_, paren2_, axis2_, value2_, kind_, count2_);
        } else if (x1 * 1.03 < x2 && x1 + 0.05 < x2) {
            if (!WriteLine(1)) break;
            if (count1_ >= 0) ParseCompareLine(c1_, marker1_, paren1_, axis1_, value1_, kind_, count1_);
        } else if (count2_ >= 0 && NearerNext(c2_, marker2_, paren2_, axis2_, value2_, count2_, x1, x2)) {
            // Test 2's next point lies nearer to test 1's: this one of test 2 has no partner.
            if (!WriteLine(2)) break;
            ParseCompareLine(c2_, marker2_, paren2_, axis2_, value2_, kind_, count2_);
        } else if (count1_ >= 0 && NearerNext(c1_, marker1_, paren1_, axis1_, value1_, count1_, x2, x1)) {
            if (!WriteLine(1)) break;
            ParseCompareLine(c1_, marker1_, paren1_, axis1_, value1_, kind_, count1_);
        } else {
            if (!WriteLine(3)) break;
            if (count1_ <= 0 && count2_ <= 0) break;
            ParseCompareLine(c1_, marker1_, paren1_, axis1_, value1_, kind_, count1_);
            ParseCompareLine(c2_, marker2_, paren2_, axis2_, value2_, kind_, count2_);
        }
    }
    Finish();
    return true;
}

bool CompareMerge::NearerNext(const CompareFileReader& file, std::string marker, std::string paren, std::string axis,
                              std::string value, int count, double partner, double x) const {
    // Two tests measured at other lift steps (a metric test beside an English one: .157 and .197
    // against .200) pair each point with the nearest of the other test, not the first one within
    // the tolerance.
    if (x == kCompareEndAxis || partner == kCompareEndAxis) return false;
    CompareFileReader ahead = file;
    ParseCompareLine(ahead, marker, paren, axis, value, kind_, count);
    const double next = Val(axis);
    return next != kCompareEndAxis && std::fabs(next - partner) < std::fabs(x - partner);
}

void CompareMerge::Finish() {
    out_.OutCnt = i_;
    if (one_cyl_) env_.rpt.RptCylSel = env_.CompareCyl;
}

std::string CompareMerge::Part(const std::string& paren, const std::string& axis, const std::string& value,
                               size_t paren_end, std::string line) const {
    AppendEndingAt(line, paren, paren_end);
    return line + "   " + axis + value;
}

bool CompareMerge::WriteLine(int which) {
    if (i_ > kCompareMaxLine) return false;
    if (one_cyl_) {
        paren1_ = "1";
        paren2_ = "1";
    }
    std::string label;
    if (marker1_ != "I" && marker2_ != "I")
        label = one_cyl_ ? "One Cyl Exh" : "Avg Exhaust";
    else
        label = one_cyl_ ? "One Cyl Int" : "Avg Intake ";

    std::string line;
    if (which == 2) {
        line = Part(paren2_, axis2_, value2_, 42, label + std::string(8, ' ') + kDash1) + std::string(7, ' ') + kDash2;
    } else if (which == 1) {
        line = Part(paren1_, axis1_, value1_, 20, label) + std::string(4, ' ') + kDash1 + std::string(8, ' ') + kDash2;
    } else if (axis1_ != "99" || axis2_ != "99") {
        line = Part(paren2_, axis2_, value2_, 42, Part(paren1_, axis1_, value1_, 20, label));
        const double v1 = Val(value1_);
        const double diff = Val(value2_) - v1;
        const int k = std::abs(kind_);
        AppendEndingAt(line, Format(diff, (k == 3 || k == 7 || k == 8) ? "###0.0" : "#.000"), 67);
        if (v1 != 0) AppendEndingAt(line, Format(diff / v1 * 100, "###0.0"), 76);
    } else {
        line = " ";
    }
    out_.OutLines[static_cast<size_t>(i_)] = line;
    ++i_;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the compare file

CompareFileReader::CompareFileReader(std::string bytes) : bytes_(std::move(bytes)) {}

bool CompareFileReader::AtEnd() const { return pos_ >= bytes_.size(); }

std::string CompareFileReader::NextLine() {
    if (AtEnd()) return "";
    const size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
    std::string line = bytes_.substr(start, pos_ - start);
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    return line;
}

std::string CompareFileName(int CompareCnt) { return "COMP" + std::to_string(CompareCnt); }

int CompareKind(const std::string& spec_line) {
    int kind = 7;
    if (Contains(spec_line, "CFM") || Contains(spec_line, "LPS"))
        kind = 3;
    else if (Contains(spec_line, "VAr"))
        kind = 4;
    else if (Contains(spec_line, "FAr"))
        kind = 5;
    else if (Contains(spec_line, "FlC"))
        kind = 6;
    else if (Contains(spec_line, "PVe"))
        kind = 8;
    return Contains(spec_line, "L/D") ? -kind : kind;
}

std::string CompareTemplateName(const std::string& spec_line, bool metric) {
    return std::string("COMPARE") + (Contains(spec_line, "L/D") ? "N" : "Y") + (metric ? ".m" : "");
}

bool IsCompareDataRow(const std::string& label, bool average_report) {
    if (!average_report) return Contains(label, "#");
    const long long comma = InStr(label, ",");
    if (comma == 0) return false;
    const long long point = InStr(label, "point", comma + 1);
    if (point == 0) return false;
    return Val(Mid(label, comma + 1, point - comma - 1)) > 0;
}

std::string CompareDataRow(const OutputTable& table, int row, bool average_report) {
    const std::string& label = table.Cell(0, row);
    double n = 0;
    if (average_report) {
        const long long point = InStr(label, "point");
        if (point > 3) n = Val(Mid(label, point - 3, 3));
    } else {
        const long long hash = InStr(label, "#");
        if (hash > 0) n = Val(Mid(label, hash + 1, 2));
    }
    std::string line = std::string(" ") + (Contains(label, "Int") ? "I " : "E ") + "(" + Format(n, "##0") + ")";
    line = PadRight(line, kLabelWidth);
    for (int c : kWrittenColumns) {
        const std::string& v = table.Cell(c, row);
        // A value too long for its column is kept whole; the blank after it still ends it.
        line += v.size() < static_cast<size_t>(kValueWidth) ? PadRight(v, kValueWidth) : v + " ";
    }
    return line + " ";
}

void ParseCompareLine(CompareFileReader& file, std::string& marker, std::string& paren, std::string& axisText,
                      std::string& valueText, int kind, int& count) {
    // Whole lines: a comma in a line must not end the value early.
    const std::string field = Trim(file.NextLine());
    if (!field.empty()) {
        marker = field.substr(0, 1);
        const long long open = InStr(field, "(");
        const long long close = InStr(field, ")");
        if (open > 0 && close > open) {
            paren = Mid(field, open + 1, close - open - 1);
            const auto values = DataValues(field, std::max<size_t>(kLabelWidth - 1, static_cast<size_t>(close)));
            axisText = Window(values[kind < 0 ? 1 : 0], " ", 6);
            valueText = Window(values[static_cast<size_t>(ValueIndex(kind))], "  ", 5);
        } else {
            valueText.clear();
        }
    } else {
        marker.clear();
        axisText = "99";
    }
    --count;
}

// ---------------------------------------------------------------- the comparison step

void CompareTests(CompareEnv& env, const std::string& specLine, OutputState& out) {
    TestTables& t = env.test;
    CurrentFiles& f = env.files;
    {
        std::string folder;
        SplitPath(folder, f.TestPath, f.TestTitle, f.TestCategory);
    }

    LineWriter w;
    w.Line(f.TestCategory);
    w.Line(f.TestTitle);
    w.Line(t.PortTestDate[0]);
    w.Line(t.PortTestTime[0]);
    for (int s = 0; s < 2; ++s) {
        const int o = 10 * s;
        w.Line(t.Spec(kSecTestOptions, s) + t.PresUnit);
        w.Line(t.SpecNum(kSecHead, o) > 0 ? " 2" : " 1");
        w.Line(t.Spec(kSecHead, 1 + o));
        w.Line(t.Spec(kSecHead, 2 + o));
        const double length = t.SpecNum(kSecHead, 9 + o);
        w.Line(Format(length > 0 ? t.SpecNum(kSecHead, 6 + o) / 16.387 / length : 0, "###.00"));
        w.Line(t.Spec(kSecHead, 3 + o));
        w.Line(t.Spec(kSecHead, 4 + o));
    }
    const bool average = env.rpt.RptCylSel == 1;
    const int last_row = std::min(out.OutCnt, out.OutTable.RowBound());
    int rows = 0;
    for (int r = 1; r <= last_row; ++r)
        if (IsCompareDataRow(out.OutTable.Cell(0, r), average)) ++rows;
    out.OutCnt = rows + 1;
    w.Int(out.OutCnt);
    bool separator = false;
    for (int r = 1; r <= last_row; ++r) {
        const std::string& label = out.OutTable.Cell(0, r);
        if (!IsCompareDataRow(label, average)) continue;
        if (!separator && Contains(label, "Exh")) {
            w.Line(" ");
            separator = true;
        }
        w.Line(CompareDataRow(out.OutTable, r, average));
    }
    w.Line(" ");
    std::string bytes = w.Take();
    bytes += t.TestComments;
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) bytes += "\r\n";

    const std::filesystem::path file = env.home / CompareFileName(out.CompareCnt);
    const WriteResult written = WriteFileAtomic(file, bytes);
    if (!written) {
        env.prompt.Message(WriteFailedText(file.string(), written.error), "", Buttons::OK, Icon::Exclamation);
        out.CompareCnt = 0;
        out.OutCnt = -1;
        return;
    }
    if (out.CompareCnt == 1) return;

    CompareMerge merge(env, specLine, out);
    merge.Run();
}

CompareTestsFn MakeCompareTests(AppState& app, Prompt& prompt) {
    return [&app, &prompt](const std::string& spec_line, OutputState& out) {
        CompareEnv env{app.test, app.prefs, app.files, app.rpt, app.CompareCyl, app.paths.home, app.paths.install, prompt};
        CompareTests(env, spec_line, out);
    };
}

std::string CompareCylinderQuestion(const TestTables& test) {
    const int n = CInt(test.SpecNum(kSecHead, 20) + 1);
    const double first = test.SpecNum(kSecHead, 21) + 1;
    const double step = test.SpecNum(kSecHead, 22) + 1;
    std::string q = "Pick which cylinder for comparison (1 -" + Str(n) + ")" + kCR;
    for (int k = 1; k <= n; ++k) q += "  -" + Str(k) + "  Cyl" + Str(first + (k - 1) * step) + kCR;
    return q;
}

bool CompareWithOpenedTest(AppState& app, Prompt& prompt, const std::string& previous_test_path,
                           const CompareStepHooks& hooks) {
    auto reload_current = [&]() {
        app.fileio.FileKind = kFileTest;
        app.fileio.OpenFailed = 0;
        int mode = kOpenCurrentWork;
        OpenSpecFile(app, prompt, mode, hooks.file);
    };
    if (app.rpt.RptCylSel > 1) {
        if (SamePathText(app.files.TestPath, previous_test_path)) prompt.Message(kSameTestNote, "", Buttons::OK);
        const int n = CInt(app.test.SpecNum(kSecHead, 20) + 1);
        double picked = 0;
        while (true) {
            const auto answer = prompt.Input(CompareCylinderQuestion(app.test), "", "");
            if (!answer) {
                // Cancel ends the comparison: nothing is compared, the current test comes back.
                app.output.CompareCnt = 0;
                reload_current();
                app.test.TestChanged = app.TestChangedSaved;
                return false;
            }
            picked = Val(*answer);
            if (picked >= 1 && picked <= n) break;
            prompt.Message("Enter a number between 1 and" + Str(n) + ".", "", Buttons::OK);
        }
        app.CompareCyl = app.rpt.RptCylSel;
        app.rpt.RptCylSel = CInt(picked + 1);
    }
    OutputEnv env{app.test, app.prefs, app.flow, app.rpt, app.graph, app.config.SeparateExhPres, prompt,
                  MakeCompareTests(app, prompt)};
    int work_number = 0;
    int curves = 0;
    MakeOutput(env, app.output, work_number, 3, app.output.OutSpecLine, curves);
    if (app.output.OutCnt != -1 && hooks.FillResults)
        hooks.FillResults();
    else if (app.output.OutCnt == -1)
        reload_current();
    app.test.TestChanged = app.TestChangedSaved;
    return true;
}

}  // namespace corvanta

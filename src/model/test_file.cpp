#include "model/test_file.h"

#include <algorithm>
#include <cmath>

#include "model/bench_ranges.h"
#include "model/data_columns.h"
#include "model/file_util.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr std::array<int, 9> kStandardStarts = {0, 0, 30, 60, 90, 130, 200, 226, 250};
constexpr int kLastFileSpec = 250;
constexpr int kListingLastSpec = 61;  // bench specs, head specs and test options 0 and 1

// The section starts to use: the tables' own, or the standard layout when they were never set up.
std::array<int, 9> Starts(const TestTables& layout) {
    std::array<int, 9> s{};
    bool sane = layout.SectionStart[8] == kLastFileSpec;
    for (int m = 1; m <= 8 && sane; ++m) {
        s[m] = layout.SectionStart[m];
        if (m > 1 && s[m] <= s[m - 1]) sane = false;
    }
    return sane ? s : kStandardStarts;
}

// A short value of a port block (leakage, time, date): leading blanks skipped; the value ends at
// the first comma or the end of the line; a value that begins with a double quote runs to the next.
std::string ReadField(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    line.remove_prefix(i);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        const std::size_t q = line.find('"');
        return std::string(q == std::string_view::npos ? line : line.substr(0, q));
    }
    const std::size_t comma = line.find(',');
    std::string_view v = comma == std::string_view::npos ? line : line.substr(0, comma);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return std::string(v);
}

// A count line: optional blanks, an optional sign and digits. Anything else is not a count.
bool ReadCount(std::string_view line, long long& value) {
    std::string t = Trim(line);
    if (t.empty()) return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i >= t.size() || t.size() - i > 6) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return false;
    value = std::stoll(t);
    return true;
}

// A comment block: blank lines dropped, every kept line followed by CR LF; a line "-9999" closes
// it; at the end of the file the block ends, its last line kept without a line break.
std::string ReadCommentBlock(LineReader& reader) {
    std::string block;
    std::string_view line;
    while (reader.Next(line)) {
        if (line == kBlockEnd) break;
        const bool last = reader.AtEnd();
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;
        block.append(line);
        if (last) break;
        block.append("\r\n");
    }
    return block;
}

std::string PortText(int port) { return std::to_string(port + 1); }

ParseResult Refuse(std::string problem) { return ParseResult{false, std::move(problem)}; }

void ColumnCounts(const SpecTable& specs, int test_options_start, int& probe_count, int& tumble_count) {
    int tumble_flag = 0;
    int picture_mode = 0;
    probe_count = 0;
    tumble_count = 0;
    DecodeProbeSettings(specs[test_options_start + 18], probe_count, specs[test_options_start + 11], tumble_count,
                        tumble_flag, picture_mode);
}

bool ColumnStored(int col, int probe_count, int tumble_count) {
    if (col >= 13 && col <= 20) return tumble_count > 0;
    if (col >= 21) return probe_count > 0;
    return true;
}

}  // namespace

HeaderCheck CheckHeader(std::string_view line1, int file_kind) {
    if (!line1.starts_with(kTestHeader)) return HeaderCheck::Foreign;
    switch (file_kind) {
        case kFileTest:
            return line1.size() > kTestHeader.size() ? HeaderCheck::WrongKind : HeaderCheck::Accepted;
        case kFileHead:
            return line1.starts_with(kHeadHeader) ? HeaderCheck::Accepted : HeaderCheck::WrongKind;
        case kFileEngine:
            return line1.starts_with(kEngineHeader) ? HeaderCheck::Accepted : HeaderCheck::WrongKind;
        default:
            return HeaderCheck::WrongKind;
    }
}

std::array<SpecRange, 2> FileSpecRanges(const TestTables& layout, int file_kind) {
    const auto s = Starts(layout);
    switch (file_kind) {
        case kFileHead:
            return {SpecRange{s[2], s[3] - 1}, SpecRange{s[5], s[6] - 1}};
        case kFileEngine:
            return {SpecRange{s[4], s[5] - 1}, SpecRange{0, -1}};
        default:
            return {SpecRange{0, s[8]}, SpecRange{0, -1}};
    }
}

ParseResult ParseSpecFile(std::string_view bytes, int file_kind, const TestTables& layout, ReadDepth depth,
                          SpecFileContent& out) {
    out.kind = file_kind;
    // A NUL is written back as a blank: the file is read as it will be written, so that a value
    // means the same before and after a save (a NUL would end a number that its blank would not).
    std::string without_nuls;
    if (bytes.find('\0') != std::string_view::npos) {
        without_nuls.assign(bytes);
        std::replace(without_nuls.begin(), without_nuls.end(), '\0', ' ');
        bytes = without_nuls;
    }
    {
        LineReader lines(bytes);
        std::string_view line;
        while (lines.Next(line))
            if (line.size() > kMaxSpecLineBytes)
                return Refuse("Line " + std::to_string(lines.LinesRead()) +
                              " is far longer than any line of a Corvanta file.");
    }
    LineReader reader(bytes);
    std::string_view line;
    if (!reader.Next(line)) return Refuse("The file is empty.");

    const auto starts = Starts(layout);
    const bool is_test = file_kind == kFileTest;

    // Counts of a test.
    if (is_test) {
        long long ports = 0;
        long long points = 0;
        if (!reader.Next(line)) return Refuse("The file ends after its first line.");
        if (!ReadCount(line, ports)) return Refuse("Line 2 should hold the number of ports but holds \"" +
                                                   std::string(line.substr(0, 40)) + "\".");
        if (ports < 0 || ports > kMaxFilePorts)
            return Refuse("The number of ports on line 2 (" + std::to_string(ports) + ") is not between 0 and " +
                          std::to_string(kMaxFilePorts) + ".");
        if (!reader.Next(line)) return Refuse("The file ends after its second line.");
        if (!ReadCount(line, points)) return Refuse("Line 3 should hold the number of lift points but holds \"" +
                                                    std::string(line.substr(0, 40)) + "\".");
        if (points < 0 || points > kPointCount)
            return Refuse("The number of lift points on line 3 (" + std::to_string(points) +
                          ") is not between 0 and " + std::to_string(kPointCount) + ".");
        out.PortCnt = static_cast<int>(ports);
        out.NumPoints = static_cast<int>(points);
    }

    // Specs.
    for (const SpecRange& range : FileSpecRanges(layout, file_kind)) {
        for (int i = range.first; i <= range.last; ++i) {
            if (depth == ReadDepth::ListingSpecs && i > kListingLastSpec) return ParseResult{};
            if (!reader.Next(line))
                return Refuse("The file ends before its specs are complete (line " +
                              std::to_string(reader.LinesRead() + 1) + ").");
            out.specs[i].assign(line);
        }
    }
    if (depth == ReadDepth::ListingSpecs) return ParseResult{};

    // The cylinder count indexes the port tables wherever the test is used.
    if (file_kind == kFileTest || file_kind == kFileHead) {
        const std::string& cyl = out.specs[starts[2] + 20];
        if (!Trim(cyl).empty()) {
            const double n = Val(cyl);
            if (!(n >= -1.5 && n < kMaxHeadCylIndex + 0.5))
                return Refuse("The number of cylinders (head spec 20 = \"" + cyl.substr(0, 20) +
                              "\") is not one of the list's choices.");
        }
    }

    if (is_test) {
        int probe_count = 0;
        int tumble_count = 0;
        ColumnCounts(out.specs, starts[3], probe_count, tumble_count);
        // Port 0's leakage, time and date are what a preview shows; every other line of the port
        // blocks only passes through (a preview keeps the last one).
        auto pass_through = [&out](const std::string& value, int port) {
            if (port == 0) return;
            out.last_port_line = value;
            out.has_last_port_line = true;
        };
        // Each port's rows are made as its block is reached (a file cut short makes no more); a
        // refused file's record is not used. The filter's and the preview's reads pass over the
        // rows without keeping them: they need what stands behind them.
        const bool keep_rows = depth == ReadDepth::Full;
        out.data.clear();
        if (keep_rows) out.data.reserve(static_cast<std::size_t>(out.PortCnt));
        PortData* port = nullptr;
        for (int p = 0; p < out.PortCnt; ++p) {
            const std::string where = "The file ends in the data of port " + PortText(p) + ".";
            if (keep_rows) port = &out.data.emplace_back();
            if (!reader.Next(line)) return Refuse(where);
            out.PortLeak[p] = ReadField(line);
            pass_through(out.PortLeak[p], p);
            if (!reader.Next(line)) return Refuse(where);
            out.PortTestTime[p] = ReadField(line);
            pass_through(out.PortTestTime[p], p);
            if (!reader.Next(line)) return Refuse(where);
            out.PortTestDate[p] = ReadField(line);
            pass_through(out.PortTestDate[p], p);
            for (int k = 0; k < out.NumPoints; ++k) {
                for (int c = 0; c <= 37; ++c) {
                    if (!ColumnStored(c, probe_count, tumble_count)) continue;
                    if (!reader.Next(line)) return Refuse(where);
                    if (port != nullptr) (*port)[static_cast<std::size_t>(k)][c].assign(line);
                    out.last_port_line.assign(line);
                    out.has_last_port_line = true;
                }
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (!reader.Next(line)) return Refuse("The file ends before its test correction lines.");
            out.corr[i].assign(line);
        }
    }

    // Comment blocks: a test holds three (test, head, engine), a head file the head comments, an
    // engine file the engine comments.
    const int first_block = file_kind == kFileHead ? 1 : file_kind == kFileEngine ? 2 : 0;
    const int last_block = is_test ? (depth == ReadDepth::FilterComments ? 1 : 2) : first_block;
    for (int b = first_block; b <= last_block; ++b) {
        if (reader.AtEnd()) break;
        out.comments[b] = ReadCommentBlock(reader);
        ++out.comment_blocks;
    }
    if (depth == ReadDepth::FilterComments) return ParseResult{};

    // The path lines are taken whole: a comma belongs to a folder name ("Smith, J").
    out.paths_read = 0;
    for (int i = 0; i < 3 && reader.Next(line); ++i) {
        out.paths[i] = Trim(line);
        ++out.paths_read;
    }
    return ParseResult{};
}

void ApplyOrificeHoles(SpecFileContent& content, const TestTables& layout, bool metric) {
    const double bench_type = Val(content.specs[Starts(layout)[1] + 0]);
    if (bench_type != 1) return;
    for (int p = 0; p < content.PortCnt; ++p) {
        for (int k = 0; k < content.NumPoints; ++k) {
            std::string& range_cell = content.data[p][k][2];
            if (range_cell.size() <= 1) continue;
            std::string holes = range_cell;
            int range = 0;
            OrificeCombination(0, holes, content.data[p][k][4], range, bench_type, metric);
            range_cell = range == 0 ? std::string() : Trim(Str(range));
        }
    }
}

void ApplySpecRanges(const SpecFileContent& content, const TestTables& layout, SpecTable& target, int last_index) {
    for (const SpecRange& range : FileSpecRanges(layout, content.kind))
        for (int i = range.first; i <= range.last && i <= last_index; ++i) target[i] = content.specs[i];
}

void ApplyTestContent(const SpecFileContent& content, TestTables& t, TestCorr& corr) {
    ApplySpecRanges(content, t, t.SpecValue);
    t.PortCnt = content.PortCnt;
    t.NumPoints = content.NumPoints;
    t.EraseTestData();
    for (int p = 0; p < kPortCount; ++p) {
        t.PortLeak[p] = content.PortLeak[p];
        t.PortTestTime[p] = content.PortTestTime[p];
        t.PortTestDate[p] = content.PortTestDate[p];
    }
    for (int p = 0; p < content.PortCnt; ++p)
        for (int k = 0; k < content.NumPoints; ++k) t.TestData[p][k] = content.data[p][k];
    corr.CorrFactor = content.corr[0];
    corr.CorrMethod = content.corr[1];
    corr.CorrMeasCFM = content.corr[2];
    corr.CorrStdFlow = content.corr[3];
    t.TestComments = content.comments[0];
    t.HeadComments = content.comments[1];
    t.EngineComments = content.comments[2];
    const int options = Starts(t)[3];
    t.SpecValue[options + 2] = Format(t.NumPoints, "##0");
    t.CurPort = 0;
    int probe_count = 0;
    int tumble_count = 0;
    int tumble_flag = 0;
    DecodeProbeSettings(t.SpecValue[options + 18], probe_count, t.SpecValue[options + 11], tumble_count, tumble_flag,
                        t.PictureMode);
}

namespace {

void WriteComment(LineWriter& w, const std::string& comment) {
    // Each line break in the text starts a new line of the file; a line longer than the reader takes
    // (a paste without line breaks from elsewhere) goes on over further lines, so the file always
    // opens again.
    w.Block(comment, kBlockEnd, kMaxSpecLineBytes);
    w.Line(kBlockEnd);
}

void WritePaths(LineWriter& w, const CurrentFiles& files) {
    w.Line(files.TestPath);
    w.Line(files.HeadPath);
    w.Line(files.EnginePath);
}

}  // namespace

std::string BuildTestFile(const TestTables& t, const TestCorr& corr, const CurrentFiles& files) {
    const auto starts = Starts(t);
    const int ports = std::clamp(t.PortCnt, 0, kMaxFilePorts);
    const int points = std::clamp(t.NumPoints, 0, kPointCount);
    LineWriter w;
    w.Reserve(8192 + static_cast<std::size_t>(ports) * static_cast<std::size_t>(points) * 38 * 8);
    w.Line(kTestHeader);
    w.Int(ports);
    w.Int(points);
    for (int i = 0; i <= starts[8]; ++i) w.Line(t.SpecValue[i]);
    int probe_count = 0;
    int tumble_count = 0;
    ColumnCounts(t.SpecValue, starts[3], probe_count, tumble_count);
    for (int p = 0; p < ports; ++p) {
        w.Line(t.PortLeak[p]);
        w.Line(t.PortTestTime[p]);
        w.Line(t.PortTestDate[p]);
        for (int k = 0; k < points; ++k)
            for (int c = 0; c <= 37; ++c)
                if (ColumnStored(c, probe_count, tumble_count)) w.Line(t.TestData[p][k][c]);
    }
    w.Line(corr.CorrFactor);
    w.Line(corr.CorrMethod);
    w.Line(corr.CorrMeasCFM);
    w.Line(corr.CorrStdFlow);
    WriteComment(w, t.TestComments);
    WriteComment(w, t.HeadComments);
    WriteComment(w, t.EngineComments);
    WritePaths(w, files);
    return w.Take();
}

std::string BuildHeadFile(const TestTables& t, const CurrentFiles& files) {
    LineWriter w;
    w.Line(kHeadHeader);
    for (const SpecRange& range : FileSpecRanges(t, kFileHead))
        for (int i = range.first; i <= range.last; ++i) w.Line(t.SpecValue[i]);
    WriteComment(w, t.HeadComments);
    WritePaths(w, files);
    return w.Take();
}

std::string BuildEngineFile(const TestTables& t, const CurrentFiles& files) {
    LineWriter w;
    w.Line(kEngineHeader);
    for (const SpecRange& range : FileSpecRanges(t, kFileEngine))
        for (int i = range.first; i <= range.last; ++i) w.Line(t.SpecValue[i]);
    WriteComment(w, t.EngineComments);
    WritePaths(w, files);
    return w.Take();
}

}  // namespace corvanta

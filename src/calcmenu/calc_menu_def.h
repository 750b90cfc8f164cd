// The definition file of a calculation menu (".CLC" in the CALC folder): the dialog's caption, the
// main result's name and normal limits, the result captions, the input rows in one or two frames
// and an optional note.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

inline constexpr int kCalcMaxOutputs = 4;  // result lines CalcOutData(0..3)
inline constexpr int kCalcMaxRows = 10;    // input rows 1..10

struct CalcMenuRowDef {
    std::string RowName;             // as read
    std::string caption;             // RowName, without "cmb" for a list row
    bool is_list = false;            // RowName begins with "cmb"
    std::vector<std::string> items;  // entries of a list row
    double RowMax = 0;               // limits of a typed row
    double RowMin = 0;
};

struct CalcMenuFrameDef {
    std::string FrameCaption;
    std::vector<CalcMenuRowDef> rows;
};

struct CalcMenuDef {
    std::string MenuCaption;
    std::string ResultName;
    double ResultMax = 0;
    double ResultMin = 0;
    int SpareNumber = 0;
    bool has_note = false;  // the NoteMarker line does not begin with "n" or "N"
    std::string NoteCaption;
    int NoteLines = 0;
    std::string NoteContent;
    int OutputCount = 0;                   // result lines in use, 0..4
    std::vector<std::string> OutputNames;  // their captions
    int BottomRow = 0;
    int FrameCount = 0;
    int Frame1Rows = 0;
    int Frame2Rows = 0;
    std::vector<CalcMenuFrameDef> frames;  // the frames read (at most FrameCount, 1 or 2)

    // False when the file ended before its last row, or held more than the dialog can show: the
    // items after the end keep their starting values, rows and results beyond the dialog's ten
    // rows and four result lines are dropped.
    bool complete = false;
};

// Parses the text of a definition file (CR LF, LF or CR line ends). Line items take a whole line;
// field items skip leading blanks and end at a comma or at the end of their line.
CalcMenuDef ParseCalcMenuDef(std::string_view text);

// The definition file of a menu file name ("report", "graphm", ...): name + ".CLC" in the CALC
// folder of the install folder, found regardless of letter case.
std::filesystem::path CalcMenuDefPath(const std::filesystem::path& install, const std::string& file_name);

// Reads and parses a definition file; false (def untouched) when it cannot be read.
bool ReadCalcMenuDef(const std::filesystem::path& file, CalcMenuDef& def);

}  // namespace corvanta

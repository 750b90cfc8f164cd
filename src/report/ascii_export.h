// The ASCII export of the report window's results grid: a plain text file in the program home,
// comma separated or in left-aligned fields of 14 characters, row by row or column by column,
// optionally followed by the comments and every spec of sections 1 to 5.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "model/results_cells.h"
#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

// The five option boxes of "Save as ASCII File".
struct AsciiExportOptions {
    bool comma = false;     // 0 "Comma Separated"
    bool text = false;      // 1 "Include Text in Data"
    bool columns = false;   // 2 "Convert to Columns"
    bool comments = false;  // 3 "Include Comments"
    bool specs = false;     // 4: the values of every spec as well
};

AsciiExportOptions AsciiOptionsFrom(const std::array<int, 5>& AsciiOptions);

// The lines of the grid part of the file.
std::vector<std::string> AsciiGridLines(const ResultsGrid& grid, const AsciiExportOptions& options);

// The whole file text (CR LF line ends): the grid, then the comments and the specs the options ask
// for. Spec names come from the delivered TEXT\helpN.txt files of install.
std::string BuildAsciiFile(const AppState& app, const AsciiExportOptions& options);

enum class AsciiWrite {
    NoName,    // nothing typed (told)
    Refused,   // the name check refused it (told by the check)
    KeepOpen,  // No to the replace question: the dialog stays open, the old file untouched
    Close,     // Cancel to the replace question: the dialog closes
    Written,   // written and told where
    Failed,    // the write failed (told); an old file keeps its content
};

// WriteAsciiFile: checks the typed name, asks before replacing a file, writes the file into the
// program home through a temporary file and tells where it went.
AsciiWrite WriteAsciiFile(const AppState& app, const std::string& typed_name, const AsciiExportOptions& options,
                          Prompt& prompt);

}  // namespace corvanta

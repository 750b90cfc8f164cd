// Helpers of the calculation dialog tests: definition files written by the tests into an install
// folder of their own, and the text of a definition built from its parts.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvanta::testing {

// An install folder with a CALC folder, removed at the end of the test.
class ScratchInstall {
public:
    ScratchInstall() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("corvanta_calcmenu_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_ / "CALC");
    }
    ~ScratchInstall() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    // Writes CALC/<name>.CLC from lines joined by CR LF.
    void WriteMenu(const std::string& name, const std::vector<std::string>& lines) const {
        std::ofstream out(path_ / "CALC" / (name + ".CLC"), std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }

private:
    std::filesystem::path path_;
};

// Lines of a definition: caption, result name and limits, no note, outputs, the frame counts and
// then the given row lines (each row's name and its limits or list entries).
inline std::vector<std::string> MenuLines(int outputs, int bottom_row, int frames, int rows1, int rows2,
                                          const std::vector<std::string>& body, bool note = false,
                                          int note_lines = 3) {
    std::vector<std::string> lines = {"Test Menu", "Result", "100, 0, 0"};
    if (note) {
        lines.push_back("With a note");
        lines.push_back(" About ");
        lines.push_back(std::to_string(note_lines));
        lines.push_back("The note.");
    } else {
        lines.push_back("No note");
    }
    lines.push_back(std::to_string(outputs));
    for (int i = 0; i < outputs; ++i) lines.push_back("Output " + std::to_string(i));
    lines.push_back(std::to_string(bottom_row) + ", " + std::to_string(frames) + ", " + std::to_string(rows1) + ", " +
                    std::to_string(rows2));
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

// n typed rows named "Row k" with limits 0..10, under one frame caption.
inline std::vector<std::string> TypedRows(int n, int first = 1) {
    std::vector<std::string> rows;
    for (int k = first; k < first + n; ++k) {
        rows.push_back("Row " + std::to_string(k));
        rows.push_back("10, 0");
    }
    return rows;
}

}  // namespace corvanta::testing

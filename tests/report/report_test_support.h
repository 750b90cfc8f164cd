// A small current test and a report window content for the printout tests, printed on the
// recording printer with a scripted prompt and a pinned clock.
#pragma once

#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/spec_tables.h"
#include "report/report_job.h"
#include "support/fixed_clock.h"
#include "support/recording_printer.h"
#include "support/scripted_prompt.h"
#include "support/build_paths.h"

namespace corvanta::testing {

struct ReportFixture {
    AppState app;
    RecordingPrinter printer;
    ScriptedPrompt prompt;
    FixedClock clock;
    ReportJobInput in;

    explicit ReportFixture(double width = 12240, double height = 15840) : printer(width, height) {
        app.paths.install = CORVANTA_DATA_DIR;
        InitSpecMenuTables(app.test);
        app.files.TestPath = "/lib/KZRDAT/Smith/Inline4";
        for (int c = 0; c <= 21; ++c) in.GridColWidth[static_cast<size_t>(c)] = 900;
        auto& t = app.test;
        t.Spec(kSecHead, 1) = "1.9";
        t.Spec(kSecHead, 11) = "1.5";
        t.Spec(kSecHead, 20) = "0";
        t.Spec(kSecHead, 21) = "0";
        t.Spec(kSecHead, 22) = "0";
        t.Spec(kSecTestOptions, 15) = ".05";
        t.Spec(kSecTestOptions, 16) = ".1";
        t.Spec(kSecTestOptions, 17) = "1";
        t.Spec(kSecTestOptions, 18) = "0";
        for (int c = 0; c < kGridColumnCount; ++c) t.ColTitle[static_cast<size_t>(c)] = "Col" + std::to_string(c);
        t.ColTitle[1] = "Lift";
        t.ColTitle[2] = "L/D";
        t.ColTitle[4] = "Test Pres";
        t.LiftFmt = "##.000";
    }

    // A report grid of the given rows (row 0 the headings; a row whose first cell is blank
    // separates blocks) under the title label text.
    void SetGrid(const std::vector<std::vector<std::string>>& rows, const std::string& title = "Report of:\rFlow") {
        ResultsGrid& g = app.output.DispGrid.GrdOut;
        g.SetSize(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) g.SetCell(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
        app.output.DispGrid.Label1[8] = title;
        app.output.SpecialCalcs = 0;
    }

    ReportJobEnd Run(std::initializer_list<int> ticked = {}, int worksheet = 0) {
        in.Check3D1.fill(false);
        for (int i : ticked) in.Check3D1[static_cast<size_t>(i)] = true;
        in.WorksheetMode = worksheet;
        return PrintTestReport(app, in, printer, prompt, clock);
    }

    double W() const { return printer.Width(); }
    double H() const { return printer.Height(); }
};

}  // namespace corvanta::testing

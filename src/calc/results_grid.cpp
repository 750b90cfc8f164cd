/*
 * Carries a finished report to the report window and handles what follows while that window is
 * open and when it closes. FillResultsGrid picks a display from the report line, lets the matching
 * filler write into app.output.DispGrid and then adds the title block; FinishResultsGrid follows
 * once the window is visible. Text displays and the Back command both reload the current test from
 * the current-work file through one helper. The history flags in AppState are shared by the load,
 * touch and finish steps.
 */
#include "calc/results_grid.h"

#include "calc/title_block.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kTipResults = 5;
constexpr int kTipResultsMore = 7;
constexpr int kTipColumns = 10;

void ReloadCurrentWork(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    app.fileio.FileKind = kFileTest;
    // Cleared first, so that a failure left over from an earlier open is not reported as one of
    // this reload.
    app.fileio.OpenFailed = 0;
    int mode = kOpenCurrentWork;
    OpenSpecFile(app, prompt, mode, hooks);
    if (app.fileio.OpenFailed == 1) prompt.Message(kRetrieveErrorText, "", Buttons::OK);
}

}  // namespace

ResultsFill FillResultsGrid(AppState& app, Prompt& prompt, const ResultsHooks& hooks, bool window_loaded) {
    OutputState& out = app.output;
    const std::string& line = out.OutSpecLine;

    // The first step of a comparison only opens the Open dialog.
    const ResultsDisplay display = ChooseResultsDisplay(line, out.CompareCnt);
    // Tested before anything is written, so a hand-off leaves SpecialCalcs and the content of the
    // report window as they were.
    if (display == ResultsDisplay::CompareHandOff) {
        if (hooks.ShowCompareOpen) hooks.ShowCompareOpen();
        return ResultsFill::HandedOff;
    }

    // The special calculations the report line asks for.
    out.SpecialCalcs = ResultsSpecialCalcs(line);
    if (!window_loaded) {
        out.DispGrid = ReportWindowContent{};
        ReportWindowLoaded(app);
    }
    ReportWindowContent& win = out.DispGrid;

    // The display.
    switch (display) {
        case ResultsDisplay::CylinderTable:
            FillCylinderTable(out, app.test, app.prefs, line, win.GrdOut);
            break;
        case ResultsDisplay::VelocityTable:
            FillPortVelocityTable(out, app.test, win.GrdOut);
            break;
        case ResultsDisplay::Text: {
            out.OutTitle = out.SpecialCalcs == 1 ? "Engine Performance" : "Compare Heads";
            int end_line = 0;
            win.txtResults = JoinResultLines(out, end_line);
            // This has to follow JoinResultLines, which uses the old OutCnt to decide how many
            // lines to join. If no average line is found, end_line is 29 and OutCnt becomes 28.
            if (out.SpecialCalcs == 2) out.OutCnt = end_line - 1;
            // A comparison loaded the other test into the tables: the current test comes back.
            ReloadCurrentWork(app, prompt, hooks.file);
            break;
        }
        default:
            win.Caption.clear();
            FillPlainTable(out, win.GrdOut);
            break;
    }

    // Common finish, 1.
    BuildTitleBlock(0, app.test, app.prefs, out);
    win.Label1 = out.TitleBlock;
    return ResultsFill::Shown;
}

void FinishResultsGrid(AppState& app, Prompt& prompt, const ResultsHooks& hooks) {
    const OutputState& out = app.output;
    ConfigSettings& cfg = app.config;
    if (hooks.ShowTip && cfg.BeginnerLevel == 1) {
        // Tip 5, with an example from the report's first row.
        if (cfg.TipShown[kTipResults] == 0) {
            int c = 0;
            // Keeps the last column whose first row is not zero: with values in columns 1 to 6, c
            // ends at 6, and the message pairs that value with the RPM in row 0 of the same
            // column.
            for (int col = 1; col <= kTipColumns; ++col)
                if (Val(out.OutTable.Cell(col, 1)) != 0) c = col;
            app.ChildFormUp = 1;
            if (hooks.ProcessEvents) hooks.ProcessEvents();
            // Set before the hook is called, since the tip window reads TipNumber. ChildFormUp
            // stays 1 only while the tip is up and is back to 0 before the message appears.
            app.TipNumber = kTipResults;
            hooks.ShowTip(kTipResults);
            app.ChildFormUp = 0;
            const std::string value = out.OutTable.Cell(c, 1);
            const std::string cr = "\r";
            prompt.Message("For example, if you click on the " + value +
                               " currently displayed in the last column in the the Brake Tq row (top of output), "
                               "you would obtain a definition like:" +
                               cr + cr + "    Brake Tq  =  " + value + "  at  " + out.OutTable.Cell(c, 0) +
                               "  RPM" + cr + cr +
                               "Brake Tq in foot pounds at the flywheel as measured by an engine dynamometer.  p 34",
                           "Beginner Level Help", Buttons::OK);
        }
        // Tip 7, once a run.
        if (cfg.TipShown[kTipResultsMore] == 0 && app.output.Tip7Shown == 0) {
            app.ChildFormUp = 1;
            if (hooks.ProcessEvents) hooks.ProcessEvents();
            app.TipNumber = kTipResultsMore;
            hooks.ShowTip(kTipResultsMore);
            app.ChildFormUp = 0;
            app.output.Tip7Shown = 1;
        }
    }
    // An open history log is no longer picking tests for a graph.
    if (app.ShowHistory != 0) app.HistForGraph = 0;
}

void ReportWindowLoaded(AppState& app) { app.ShowHistory = 0; }

void ReportWindowTouched(AppState& app) {
    if (app.ShowHistory != 0) app.HistForGraph = 0;
}

void ReportWindowBack(AppState& app, Prompt& prompt, const FileHooks& hooks) {
    // The reload comes first because it brings in the comments of the file; putting the kept ones
    // back earlier would let it overwrite them.
    ReloadCurrentWork(app, prompt, hooks);
    // Comments edited in the comments editor since the report was started survive the reload.
    if (app.CommentsKept == 1) {
        app.test.HeadComments = app.KeptHeadCmnts;
        app.test.EngineComments = app.KeptEngineCmnts;
        app.test.TestComments = app.KeptTestCmnts;
        if (hooks.ShowTestComments) hooks.ShowTestComments(app.test.TestComments);
    }
}

}  // namespace corvanta

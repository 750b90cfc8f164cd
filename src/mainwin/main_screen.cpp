#include "mainwin/main_screen.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>

#include "mainwin/column_texts.h"
#include "mainwin/comments_leak.h"
#include "mainwin/main_graph.h"
#include "model/data_columns.h"
#include "model/lift_points.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kGridTitleRowHeight = 450;
constexpr int kStripTop = 60;
constexpr int kStripBase = 360;

// Runs the steps of the refresh so that a failing step is reported once and the refresh goes on.
class StepTrap {
public:
    explicit StepTrap(Prompt& prompt) : prompt_(prompt) {}

    template <class F>
    void Run(F&& step) {
        try {
            step();
        } catch (const std::bad_alloc&) {
            Report(7, "Out of memory");
        } catch (const std::out_of_range&) {
            Report(9, "Subscript out of range");
        } catch (const std::exception& e) {
            Report(5, e.what());
        }
    }

private:
    void Report(int number, const std::string& text) {
        if (reported_) return;
        reported_ = true;
        prompt_.Message("DrawTabsEr Err = " + Str(number) + "  " + text, "", Buttons::OK);
    }

    Prompt& prompt_;
    bool reported_ = false;
};

bool Above(const TestTables& t, int section, int n, double v) { return t.SpecNum(section, n) > v; }

}  // namespace

ScreenArrangement ArrangeFrames(double W3, double window_height, double picture3_height, double picture2_height) {
    ScreenArrangement a;
    // The comments box stands at 3600, 360 in the summary frame; the help line beside or below it.
    a.text2 = {3600, 360, 5415, 675};
    a.picture1.top = 240;
    if (W3 > 18500) {
        a.picture2_height = window_height - picture3_height - 1000;
        a.frame_width = 18650;
        a.frame3d3_height = a.picture2_height - 2100;
        a.text2.height = 1350;
        // The help line reaches the frame's right edge: at 2100 twips a long help text wrapped past
        // its last line.
        a.label3 = {9300, a.text2.top, a.frame_width - 9300 - 200, 1350};
        a.picture1.left = 10500;
        a.picture1.width = 8000;
        a.picture1.height = a.frame3d3_height - 360;
        a.grid_width = 10200;
    } else if (W3 > 15000) {
        a.picture2_height = window_height - picture3_height - 1000;
        a.frame_width = 14900;
        a.frame3d3_height = 7500;
        a.text2.width = 5815;
        a.text2.height = 1350;
        a.label3.height = 1350;
        a.label3.top = a.text2.top;
        a.label3.left = a.text2.left + a.text2.width + 100;
        a.label3.width = a.frame_width - a.label3.left - 200;
        a.picture1.left = 8180;
        a.picture1.width = a.frame_width - 8180 - 100;
        a.picture1.height = a.frame3d3_height - a.picture1.top - 100;
        a.grid_width = 7955;
    } else if (W3 > 11900) {
        a.picture2_height = window_height - picture3_height - 700;
        a.frame_width = 11550;
        a.frame3d3_height = 5400;
        a.text2.height = 1350;
        a.label3 = {9300, a.text2.top, 2100, 1350};
        a.picture1.left = 7680;
        a.picture1.width = 3800;
        a.picture1.height = 5000;
        a.grid_width = 7455;
    } else {
        a.picture2_height = picture2_height;
        a.frame_width = 9135;
        a.frame3d3_height = 4000;
        a.text2.height = 675;
        a.label3 = {3600, 1080, 5415, 615};
        a.picture1.left = 5280;
        a.picture1.width = 3800;
        a.picture1.height = 3650;
        a.grid_width = 5055;
    }
    return a;
}

std::vector<std::string> TabCaptions(const TestTables& t) {
    std::vector<std::string> out;
    const int ports = std::clamp(t.PortCnt, 0, kMaxTabs);
    std::string int_word = "Int ";
    std::string exh_word = "Exh ";
    if (ports > 12) {
        int_word = "I ";
        exh_word = "E ";
    } else if (ports > 8) {
        int_word = "In ";
        exh_word = "Ex ";
    }
    const std::string prefix = ports <= 8 ? "#" : "";
    double cylinder = t.SpecNum(kSecHead, 21) + 1;
    const double cylinder_step = t.SpecNum(kSecHead, 22) + 1;
    bool exhaust = false;
    for (int i = 0; i < ports; ++i) {
        out.push_back((exhaust ? exh_word : int_word) + prefix + Format(cylinder, "#0"));
        if (exhaust) cylinder += cylinder_step;
        exhaust = !exhaust;
    }
    return out;
}

int BuildTabStrip(const TestTables& t, double W3, double H3, MainScreenView& v) {
    v.tab_lines.clear();
    v.tabs = {};
    const int ports = std::clamp(t.PortCnt, 0, kMaxTabs);
    if (ports == 0) return t.IntExh;
    const int cur = std::clamp(t.CurPort, 0, ports - 1);
    const double W = (W3 - 200 - 100.0 * (ports + 1)) / ports;
    const std::vector<std::string> captions = TabCaptions(t);
    int marked_side = 0;
    double x = 100;
    bool exhaust = false;
    for (int i = 1; i <= ports; ++i) {
        v.tab_lines.push_back({x, kStripBase, x + 100, kStripBase, kWhite});
        v.tab_lines.push_back({x + 100, kStripBase, x + 100, 100, kWhite});
        v.tab_lines.push_back({x + 100, 100, x + 140, kStripTop, kWhite});
        v.tab_lines.push_back({x + 140, kStripTop, x + 60 + W, kStripTop, kWhite});
        v.tab_lines.push_back({x + 60 + W, kStripTop, x + 100 + W, 100, kBlack});
        v.tab_lines.push_back({x + 100 + W, 100, x + 100 + W, kStripBase, kBlack});
        TabCaption& tab = v.tabs[i - 1];
        tab.marked = i == cur + 1;
        if (tab.marked) {
            marked_side = exhaust ? 1 : 0;
            tab.color = exhaust ? kLightRed : kLightBlue;
        } else {
            tab.color = exhaust ? kRed : kBlue;
        }
        tab.visible = true;
        tab.width = W - 80;
        tab.left = x + 140;
        tab.top = 110;
        tab.caption = captions[i - 1];
        x += 100 + W;
        exhaust = !exhaust;
    }
    // The base line, open under the marked tab.
    const double open_left = 100 + (W + 100) * cur;
    const double open_right = 100 + (W + 100) * (cur + 1);
    v.tab_lines.push_back({open_left, kStripBase, 100, kStripBase, kWhite});
    v.tab_lines.push_back({100, kStripBase, 100, H3, kWhite});
    v.tab_lines.push_back({W3 - 100, H3, W3 - 100, kStripBase, kBlack});
    v.tab_lines.push_back({W3 - 100, kStripBase, open_right, kStripBase, kWhite});
    return marked_side;
}

void BuildPageEdges(double W3, double P2, MainScreenView& v) {
    v.page_edges[0] = {100, 0, 100, P2 - 100, kWhite};
    v.page_edges[1] = {100, P2 - 100, W3 - 100, P2 - 100, kBlack};
    v.page_edges[2] = {W3 - 100, 0, W3 - 100, P2 - 100, kBlack};
}

ColumnWidthResult ComputeColumnWidths(AppState& app, MainWinState& mw, int probe, int tumble) {
    TestTables& t = app.test;
    auto& w = mw.GridColWidth;
    ColumnWidthResult r;
    const double bench = t.SpecNum(kSecBench, 0);

    for (int c = 0; c <= 37; ++c) w[c] = 500;
    for (int c : {1, 3, 4, 5}) w[c] = 550;

    // The L/D column is hidden when the rows are counted in L/D, or hold set test pressures.
    const double pattern = t.SpecNum(kSecTestOptions, 14);
    w[2] = (pattern == 1 || (pattern == 3 && app.prefs.PrefValues[21] == 1)) ? 1 : 500;

    if (app.flow.OrificeBench == 0) {
        w[6] = 1;
        w[7] = 1;
        if (Above(t, kSecTestOptions, 7, 0)) w[6] = 500;
        r.corr_label_visible = false;
    } else {
        w[6] = 500;
        w[7] = 500;
        r.corr_label_visible = bench != 0;
    }

    w[12] = Above(t, kSecTestOptions, 8, 0) ? 500 : 1;
    w[13] = Above(t, kSecTestOptions, 9, 0) ? 500 : 1;
    w[9] = t.SpecNum(kSecTestOptions, 6) == 2 ? 500 : 1;

    if (t.SpecNum(kSecTestOptions, 6) == 1) {
        // Flows typed directly: no range, pressures, temperatures or leakage.
        for (int c = 3; c <= 7; ++c) w[c] = 1;
        r.leakage_visible = false;
        // The leakages are taken off as a change of the test, so that a save made before this
        // refresh is not left holding other leakages than the tables with nothing to save.
        if (ClearLeakagesOfTypedFlows(t)) app.AutoSavePending = 1;
    } else {
        r.leakage_visible = true;
    }

    if (bench == 8 || bench == 9) {
        w[3] = 1;
        w[6] = 500;
        w[12] = 500;
        // These benches record the test temperature and the barometer: a choice set here is a
        // change of the test, as the leakages taken off above.
        for (int n : {7, 8}) {
            if (t.Spec(kSecTestOptions, n) == "1") continue;
            t.Spec(kSecTestOptions, n) = "1";
            t.TestChanged = 1;
            app.AutoSavePending = 1;
        }
    }

    // Swirl is never shown on exhaust ports.
    const double swirl = t.SpecNum(kSecTestOptions, 10);
    if (swirl > 0 && t.IntExh == 0) {
        w[10] = 500;
        w[11] = (swirl == 2 || swirl == 4) ? 500 : 1;
    } else {
        w[10] = 1;
        w[11] = 1;
    }

    for (int c = 14; c <= 21; ++c) w[c] = 1;
    for (int c = 14; c <= 13 + tumble && c <= 21; ++c) w[c] = 600;

    for (int c = 22; c <= 37; ++c) w[c] = 1;
    for (int c = 22; c <= 21 + probe && c <= 37; ++c) w[c] = 500;

    mw.LastShownColumn = 0;
    for (int c = 0; c <= 37; ++c)
        if (w[c] > 10) mw.LastShownColumn = c;
    return r;
}

std::string TestPresCaption(const TestTables& t) {
    // A pressure converted from the other unit system is stored as "28.": the caption shows the
    // number without its dangling point, so the unit mark stands after a digit.
    std::string pressure = Trim(t.Spec(kSecTestOptions, t.IntExh == 1 ? 1 : 0));
    if (pressure.size() > 1 && pressure.back() == '.') pressure.pop_back();
    return pressure + t.PresUnit + " Test Pres.";
}

std::array<std::string, 6> SummaryCaptions(const AppState& app) {
    const TestTables& t = app.test;
    const int side = t.IntExh == 1 ? 1 : 0;
    std::array<std::string, 6> s;

    const double layout = t.SpecNum(kSecHead, 10 * side);
    const std::string count = layout > 2 ? "3" : layout > 0 ? "2" : "1";
    s[0] = count + "  " + t.Spec(kSecHead, 1 + 10 * side) + t.LenUnit + " Valve" +
           (count == "2" || count == "3" ? "s" : "");

    const int port = std::clamp(t.CurPort, 0, kPortCount - 1);
    s[1] = t.PortTestTime[port] + "  " + t.PortTestDate[port];
    s[2] = t.Spec(kSecTestOptions, 3) + t.LenUnit + " Bore Adapter";
    s[3] = app.corr.CorrFactor + " Test Corr.";
    s[4] = TestPresCaption(t);
    s[5] = t.Spec(kSecTestOptions, 23);
    return s;
}

bool LeakageStoredSinceView(const TestTables& t, const MainScreenView& view) {
    if (!view.test_shown || t.CurPort < 0 || t.CurPort >= static_cast<int>(t.PortLeak.size())) return false;
    return t.PortLeak[static_cast<size_t>(t.CurPort)] != view.leakage;
}

MainScreenView DrawTabs(AppState& app, MainWinState& mw, const RefreshGeometry& geo,
                        const std::string& test_pres_caption, Prompt& prompt, DelayTimer& delay,
                        const RefreshHooks& hooks) {
    MainScreenView v;
    TestTables& t = app.test;
    StepTrap trap(prompt);
    auto process_events = [&]() {
        if (hooks.ProcessEvents) hooks.ProcessEvents();
    };

    // 1-4: count, port step, floppy return, flow format.
    ++mw.RefreshCount;
    // While the readings screen is still closing (its loop has not returned), a refresh of the
    // activation it hands back leaves the port step to the refresh after it has closed.
    const bool readings_open = app.link.ReadingsOpen == 1;
    if (mw.PortStep != 0 && !readings_open) t.CurPort += mw.PortStep > 0 ? 1 : -1;
    if (app.fileio.FloppyMode == 1) app.fileio.FloppyMode = 0;
    t.FlowFmt = t.SpecNum(kSecBench, 0) == 0 ? "#####.00" : "#####.0";

    // 5-6: autosave once per batch of changes. The pending flag is cleared before any event is
    // processed, so that a refresh started meanwhile does not save again.
    const bool autosave = t.TestChanged == 1 && app.AutoSavePending == 1;
    app.AutoSavePending = 0;
    if (autosave) {
        // The work file is written as a test; a file dialog open meanwhile (a head's Open, whose wait
        // lets this refresh run) keeps its own request: it reads the kind of file it is for as it goes.
        const int kept_kind = app.fileio.FileKind;
        const int kept_blank = app.fileio.BlankAfterSave;
        const int kept_mode = app.fileio.SaveMode;
        trap.Run([&]() {
            app.fileio.FileKind = 0;
            app.fileio.BlankAfterSave = 0;
            process_events();
            if (hooks.ShowSavingNotice) hooks.ShowSavingNotice();
            // Give an open readings screen the time to close before the file is written.
            app.link.StopReadings = 1;
            if (hooks.CloseReadings) hooks.CloseReadings();
            delay.Delay(kAutoSaveWait);
            if (hooks.CloseReadings) hooks.CloseReadings();
            process_events();
            app.fileio.SaveMode = 1;
            if (hooks.SaveCurrentWork) hooks.SaveCurrentWork();
        });
        if (hooks.HideSavingNotice) hooks.HideSavingNotice();
        app.fileio.FileKind = kept_kind;
        app.fileio.BlankAfterSave = kept_blank;
        app.fileio.SaveMode = kept_mode;
    }

    // 7: the test's shape.
    trap.Run([&]() {
        if (t.NumPoints < 5) {
            t.NumPoints = 5;
            t.Spec(kSecTestOptions, 2) = "5";
        }
        // Never more rows than the tables hold.
        t.NumPoints = std::min(t.NumPoints, kPointCount);
        t.PortCnt = CInt((t.SpecNum(kSecHead, 20) + 1) * 2);
        if (t.PortCnt <= 0) {
            t.Spec(kSecHead, 20) = "0";
            t.PortCnt = CInt((t.SpecNum(kSecHead, 20) + 1) * 2);
        }
        // At most 16 ports: the tab strip and the port tables end there.
        t.PortCnt = std::min(t.PortCnt, kMaxTabs);
        if (!Above(t, kSecHead, 21, 0)) t.Spec(kSecHead, 21) = "0";
        if (!Above(t, kSecHead, 22, 0)) t.Spec(kSecHead, 22) = "0";
    });

    // 8: no test.
    if (t.PortCnt == 0 || app.TestLoaded == 0) {
        // The port step is kept for the test to come, but each refresh took it again: the port shown
        // stays one of the ports (the readings screen, opened without a test, stores into it).
        t.CurPort = std::clamp(t.CurPort, 0, std::max(t.PortCnt - 1, 0));
        v.frames_visible = false;
        if (app.TestLoaded == 0) {
            v.no_test_texts_visible = true;
            v.label8 =
                "Click on 'File' in the upper left corner, then select 'New' to start a new test, or one of the 'Open' "
                "options to open a previous test.";
            v.label9 = "Note:  If" + SharedTexts().NewTestAdvice;
        }
        v.page_edges_visible = false;
        return v;
    }

    // 9: frames and the port shown.
    v.test_shown = true;
    v.frames_visible = true;
    v.no_test_texts_visible = false;
    t.CurPort = std::clamp(t.CurPort, 0, t.PortCnt - 1);

    // 10: arrangement by the window's width.
    const double W3 = geo.picture3_width;
    const double H3 = geo.picture3_height;
    v.arrangement = ArrangeFrames(W3, geo.window_height, H3, geo.picture2_height);

    // 11: the tab strip; the marked tab's side becomes the current side.
    trap.Run([&]() { t.IntExh = BuildTabStrip(t, W3, H3, v); });

    // 12: the edges of the tab page.
    const double P2 = v.arrangement.picture2_height;
    BuildPageEdges(W3, P2, v);
    v.page_edges_visible = true;
    trap.Run(process_events);

    // 13: column titles and help.
    trap.Run([&]() {
        SetColumnTexts(t, app.prefs, app.flow, app.RangeCount, mw.ColHelp, test_pres_caption);
        if (t.SpecNum(kSecBench, 0) != 6) {
            t.ColMax[3] = app.RangeCount[t.IntExh == 1 ? 1 : 0] + 0.001;
            t.ColMin[3] = 1;
        }
    });

    // 14: probe and tumble columns.
    int probe = 0;
    int tumble = 0;
    trap.Run([&]() {
        int tumble_flag = 0;
        DecodeProbeSettings(t.Spec(kSecTestOptions, 18), probe, t.Spec(kSecTestOptions, 11), tumble, tumble_flag,
                            t.PictureMode);
    });
    v.probe_columns = probe;

    // 15: column widths.
    trap.Run([&]() {
        const ColumnWidthResult r = ComputeColumnWidths(app, mw, probe, tumble);
        v.corr_label_visible = r.corr_label_visible;
        v.leakage_visible = r.leakage_visible;
    });

    // 16: the side panel shows the graph.
    mw.VelMapShown = 0;
    v.command3_caption = "Graph";

    // 17: the grid's shape and titles.
    trap.Run([&]() {
        v.grid_cols = probe != 0 ? 38 : tumble != 0 ? 22 : 14;
        if (t.PictureMode == 1) {
            mw.GridColWidth[22] = 2500;
            v.command3_caption = "Browse";
            v.label6_16 = "Picture File ";
        }
        v.command3_visible = false;
        v.titles.assign(v.grid_cols, std::string());
        v.widths.assign(v.grid_cols, 0);
        for (int c = 0; c < v.grid_cols; ++c) {
            v.titles[c] = (c == 22 && t.PictureMode == 1) ? "Picture File" : t.ColTitle[c];
            v.widths[c] = mw.GridColWidth[c];
        }
        v.title_row_height = kGridTitleRowHeight;
    });

    // 18: the data of the shown port, with lifts generated for a port without any.
    trap.Run([&]() {
        mw.GridText.assign(std::min(t.NumPoints, kPointCount) + 1, std::vector<std::string>(v.grid_cols));
        mw.GridText[0] = v.titles;
        FillGridFromTestData(app, mw, prompt);
        v.grid_rows = t.NumPoints + 1;
        v.cells = mw.GridText;
    });
    v.grid_arrangement =
        ArrangeTestScreen(t, 0, static_cast<int>(W3), static_cast<int>(v.arrangement.picture1.height), app.prefs.Metric());
    mw.GridRowsShown = v.grid_arrangement.GridRowsShown;

    // 19: the summary frame. A port without a test time of its own shows the time of port 0.
    trap.Run([&]() {
        v.comments = t.TestComments;
        v.leakage = t.PortLeak[t.CurPort];
        if (Trim(t.PortTestTime[t.CurPort]).empty() && Trim(t.PortTestDate[t.CurPort]).empty()) {
            t.PortTestTime[t.CurPort] = t.PortTestTime[0];
            t.PortTestDate[t.CurPort] = t.PortTestDate[0];
        }
        v.summary = SummaryCaptions(app);
    });
    trap.Run(process_events);

    // 20: the small graph, and the grid starts at its first data cell.
    trap.Run([&]() { DrawMainGraph(app, mw, 1); });
    v.current_row = 1;
    v.current_col = 1;

    // 21: the grid hint, once enough refreshes have shown the grid.
    v.show_tip23 = app.config.TipShown[23] == 0 && mw.RefreshCount > 7 && geo.picture3_visible;

    // 22: a port change asked for by the readings screen reopens it.
    if (readings_open) return v;
    v.reopen_readings = mw.PortStep == 1 || mw.PortStep == -1;
    mw.PortStep = 0;
    return v;
}

}  // namespace corvanta

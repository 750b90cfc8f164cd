/*
 * Lays out the printed graph: PrintPageText prints the header, comments, summaries and data tables
 * of one page per call, and PlaceGraphPictures works out where the plot and its legend go. The job
 * carries the progress from call to call: PageNo counts pages, NextTest is the first test still to
 * print, and AllPrinted becomes 1 when nothing is left. Before a test is printed its rows are
 * counted, so that a block is moved whole to the next page. Positions are fractions of the page
 * width W and height H, with the text frame running from 0.05 to 0.93 of W.
 */
#include "graph/graph_print.h"

#include <algorithm>
#include <cmath>

#include "model/file_util.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"
#include "report/printer_fonts.h"

namespace corvanta {

namespace {

// A double rule across the page text, at y + 0.005 H and y + 0.0075 H.
void DoubleRule(ReportPrinter& p, double W, double H, double y) {
    p.Line(0.05 * W, y + 0.005 * H, 0.93 * W, y + 0.005 * H);
    p.Line(0.05 * W, y + 0.0075 * H, 0.93 * W, y + 0.0075 * H);
}

// Tests count from 0 here, while LineName counts lines from 1. In both, the alternative name is
// used only when it is not empty and alternative titles are chosen, and a number out of range
// gives an empty name.
std::string TestName(const GraphState& g, int t) {
    const size_t k = static_cast<size_t>(t);
    if (k < g.NewTestName.size() && !g.NewTestName[k].empty() && g.UseNewTitles != 0) return g.NewTestName[k];
    return k < g.StdTestName.size() ? g.StdTestName[k] : std::string();
}

std::string LineName(const GraphState& g, int line) {
    const size_t k = static_cast<size_t>(line - 1);
    if (k >= g.StdLineName.size()) return "";
    if (!g.NewLineName[k].empty() && g.UseNewTitles != 0) return g.NewLineName[k];
    return g.StdLineName[k];
}

}  // namespace

// An uneven division goes to the nearest whole number and a half to the even one: 5 lines over 2
// tests give 2, 7 over 2 give 4. No tests give 0, which also avoids the division by zero.
int GraphLinesPerTest(const GraphState& g) {
    if (g.NumGrTests <= 0) return 0;
    return static_cast<int>(RoundHalfEven(static_cast<double>(g.NumGrLines) / g.NumGrTests));
}

// Collects what the data table of test g (from 0) needs: its distinct lifts in rising order, the
// lines that have data, and the rows it takes. It also stores LinesPerTest in the graph state,
// which PrintDataTable reads after calling it.
GraphTable CountTableRows(AppState& app, const GraphPageSource& src, int g) {
    GraphState& gs = app.graphscreen;
    gs.LinesPerTest = GraphLinesPerTest(gs);
    const int lpt = std::max(gs.LinesPerTest, 0);
    GraphTable t;
    t.LineUsed.assign(static_cast<size_t>(lpt) + 1, 0);
    std::vector<float> lifts;  // the sorted list, duplicates included
    int used = 0;
    for (int j = 1; j <= lpt; ++j) {
        const int line = g * lpt + j;
        if (line < 1 || line > src.plot.NumSets()) continue;
        if (static_cast<size_t>(line) < src.LineHidden.size() && src.LineHidden[static_cast<size_t>(line)] != 0)
            continue;
        bool line_used = false;
        for (int pt = 1; pt <= src.plot.NumPoints(); ++pt) {
            const ChartPoint& c = src.plot.Point(line, pt);
            // A zero lift or a zero value stands for no data, so a line made up of such points
            // gets no row.
            if (c.x != 0 && c.y != 0) {
                line_used = true;
                // Each lift as its plain text reads back, so that lifts that print alike are one.
                lifts.push_back(static_cast<float>(Val(PlainNumSingle(c.x))));
            }
        }
        if (line_used) {
            t.LineUsed[static_cast<size_t>(j)] = 1;
            ++used;
        }
    }
    // The two extra rows leave room for the lift heading and the spacing: 3 used lines count as 5
    // rows. Without a used line the table counts as 0.
    t.UsedLines = used + (used != 0 ? 2 : 0);
    // By value: 2 comes before 10 (as text it would not).
    std::sort(lifts.begin(), lifts.end());
    // Removes neighbours only, so it relies on the sort before it: 10, 2, 2 becomes 2, 10.
    lifts.erase(std::unique(lifts.begin(), lifts.end()), lifts.end());
    t.TableLifts = lifts;
    t.TableColumns = static_cast<int>(t.TableLifts.size());
    return t;
}

void PrintTestSummary(ReportPrinter& p, AppState& app, int g, double W, double line_height) {
    static constexpr struct {
        int k;
        double f;
    } kColumns[9] = {{8, 0.07}, {0, 0.22}, {1, 0.38}, {2, 0.44}, {3, 0.52}, {4, 0.61}, {5, 0.68}, {6, 0.75}, {7, 0.84}};
    const double kept_left = p.ScaleLeft;
    const double kept_size = p.FontSize();
    // One line up, because each column below starts by printing a blank line; the blocks thus
    // begin about where the cursor stood on entry.
    const double yS = p.CurrentY - line_height;
    const auto& blocks = app.graphscreen.TestTitleBlocks;
    const size_t gi = std::min(static_cast<size_t>(std::max(g, 0)), blocks.size() - 1);
    // Each column at its place, or after the one before when that one is wider than its room
    // (metric lengths), inside the frame.
    std::vector<double> places;
    std::vector<std::vector<std::string>> lines;
    for (const auto& c : kColumns) {
        places.push_back(c.f * W);
        std::vector<std::string> block;
        for (std::string_view line : SplitLines(blocks[gi][static_cast<size_t>(c.k)])) block.emplace_back(line);
        lines.push_back(block);
    }
    const std::vector<double> x = PlaceSideBySide(p, places, lines, 0.93 * W - 0.005 * W);
    for (size_t k = 0; k < x.size(); ++k) {
        p.CurrentY = yS;
        // Shifting the scale instead of setting CurrentX makes every line of a block start at the
        // column, not just its first. The old scale is put back after the loop, since the rest of
        // the page relies on it.
        p.ScaleLeft = -x[k];
        p.PrintLine(" ");
        p.PrintLine(blocks[gi][static_cast<size_t>(kColumns[k].k)]);
    }
    p.ScaleLeft = kept_left;
    p.SetFontSize(kept_size);
}

void PrintDataTable(ReportPrinter& p, AppState& app, const GraphPageSource& src, int g, double W, double H) {
    // Has to come before LinesPerTest is read below, as this call brings that figure up to date.
    const GraphTable t = CountTableRows(app, src, g);
    const GraphState& gs = app.graphscreen;
    const int n = t.TableColumns;
    const double kept_size = p.FontSize();
    // More columns mean a smaller pitch and font, to stay left of the frame at 0.93 W. With 9
    // lifts the last column starts at 0.3 + 8 x 0.065 = 0.82 of W; 14 lifts at that pitch would
    // reach 1.145, so they use 0.22 + 13 x 0.051 = 0.883.
    double first = 0.3, step = 0.065;
    if (n > 24) {
        first = 0.1, step = 0.025;
        p.SetFontSize(7);
    } else if (n >= 20) {
        first = 0.135, step = 0.032;
        p.SetFontSize(8);
    } else if (n >= 15) {
        first = 0.17, step = 0.04;
        p.SetFontSize(9);
    } else if (n >= 10) {
        first = 0.22, step = 0.051;
        p.SetFontSize(10);
    }
    auto column_x = [&](int c) { return W * (first + c * step); };

    p.CurrentX = 0.06 * W;
    p.Print("Lift");
    for (int c = 0; c < n; ++c) {
        p.CurrentX = column_x(c);
        p.Print(Format(t.TableLifts[static_cast<size_t>(c)], app.test.LiftFmt));
    }
    p.PrintLine();
    p.CurrentY += 0.005 * H;

    const int lpt = gs.LinesPerTest;
    const std::string& spec = app.output.OutSpecLine;
    // Prints line j of the test, or nothing when it has no data. Each value goes to the place of
    // its lift, so a lift without a point in this line leaves a gap, and of several points at one
    // lift the first is printed.
    auto row = [&](int j) {
        if (j < 1 || j >= static_cast<int>(t.LineUsed.size()) || t.LineUsed[static_cast<size_t>(j)] != 1) return;
        const int line = g * lpt + j;
        p.CurrentX = 0.06 * W;
        p.Print(LineName(gs, line));
        for (int c = 0; c < n; ++c) {
            for (int pt = 1; pt <= src.plot.NumPoints(); ++pt) {
                const ChartPoint& cp = src.plot.Point(line, pt);
                if (cp.x == t.TableLifts[static_cast<size_t>(c)]) {
                    p.CurrentX = column_x(c);
                    p.Print(Format(cp.y, "#####.0"));
                    break;
                }
            }
        }
        p.PrintLine();
    };
    // With both sides in the specification the odd lines come first and the even ones after them:
    // 4 lines print as 1, 3, 2, 4.
    const bool both_sides = Contains(spec, "Int & Exh");
    if (both_sides) {
        for (int j = 1; j <= lpt - 1; j += 2) row(j);
    } else {
        for (int j = 1; j <= lpt; ++j) row(j);
    }
    if (Contains(spec, "Int &"))
        for (int j = 2; j <= lpt; j += 2) row(j);
    p.SetFontSize(kept_size);
}

// Prints the text of one page and closes it with the frame. PageNo is raised partway through, so
// the tests on it in the upper half mean this page and those in the lower half mean the next one.
void PrintPageText(ReportPrinter& p, GraphPrintJob& job, AppState& app, const GraphPageSource& src) {
    GraphState& gs = app.graphscreen;
    const ConfigSettings& cfg = app.config;
    const Preferences& prefs = app.prefs;

    // Opening the page.
    p.PrintLine(" ");

    std::string folder;
    SplitPath(folder, app.files.TestPath, app.files.TestTitle, app.files.TestCategory);

    p.SetFontSize(11);
    PickPrinterFont(p, prefs.PrefValues[6]);
    // Set again after the font is picked, so the header fit below starts from 11 in the chosen
    // font.
    p.SetFontSize(11);
    p.SetFontBold(false);

    // Header fit: a long test or category name moves the middle column right while both title
    // comments still fit, else the font gets smaller (not below 10) and the right column moves.
    double W = p.Width();
    double middle = 0.35, right = 0.72;
    const std::string test_text = "Test: " + app.files.TestTitle;
    // An untitled test lies in the library's own folder: the page names the customer of its specs.
    const std::string category = UCase(app.files.TestCategory) == UCase(kTestFolder) ? app.test.Spec(kSecHead, 25)
                                                                                     : app.files.TestCategory;
    const std::string category_text = prefs.CategoryWord + ": " + category;
    // The room starts at 0.35 - 0.07 = 0.28 of W and grows by 0.01 with each move of the middle
    // column. From size 11 one step down to 10 is possible, which puts the right column at 0.74
    // and may let the middle one move again.
    for (int guard = 0; guard < 200; ++guard) {
        const double room = W * (middle - 0.07);
        if (!(p.TextWidth(test_text) > room || p.TextWidth(category_text) > room)) break;
        const double comment_room = W * (right - middle - 0.01);
        if (p.TextWidth(prefs.TitleComment[0]) < comment_room && p.TextWidth(prefs.TitleComment[1]) < comment_room) {
            middle += 0.01;
        } else if (p.FontSize() > 10) {
            p.SetFontSize(p.FontSize() - 1);
            right += 0.02;
        } else {
            break;
        }
    }
    const int width_pref = prefs.PrefValues[8];
    // 0 keeps the full width; a setting of 4 gives 0.65 + 0.2 = 0.85 of it.
    if (width_pref != 0) W *= 0.65 + 0.05 * width_pref;

    const double H = p.Height();
    const double frame_top = 0.035 * H;
    p.CurrentY = 0.04 * H;

    auto header_row = [&](const std::string& a, const std::string& b, const std::string& c) {
        p.CurrentX = 0.06 * W;
        p.Print(a);
        p.CurrentX = middle * W;
        p.Print(b);
        p.CurrentX = right * W;
        p.PrintLine(c);
    };
    header_row("Corvanta v3.0", prefs.TitleComment[0], "This Graph Printed:");
    header_row(test_text, prefs.TitleComment[1], job.PrintTime + " " + job.PrintDate);
    header_row(category_text, "", "Page: " + std::to_string(job.PageNo));
    DoubleRule(p, W, H, p.CurrentY);

    const bool portrait = job.Portrait == 1;
    double text_top = 0;
    if (job.PageNo == 1) {
        // On page 1 the text starts below the graph: near the bottom in landscape, at about two
        // thirds of the height in portrait. Later pages go on right under the header.
        text_top = !portrait ? 0.92 : prefs.PrefValues[11] == 1 ? 0.66 : 0.63;
    } else {
        text_top = p.CurrentY / H;
    }
    const double line_height = p.TextHeight("X");

    const bool any_block = cfg.PrtSummaries != 0 || cfg.PrtTestCmnts != 0 || cfg.PrtDataTable != 0;
    // The frame closes the page under what was printed last: a quarter line clear of a line of
    // text, right under the graph.
    bool text_last = false;
    if (!cfg.GrComment.empty() && cfg.PrtGrComment == 1 &&
        ((job.PageNo == 1 && portrait) || (job.PageNo == 2 && !portrait))) {
        if (job.PageNo == 1) {
            p.Line(0.05 * W, text_top * H, 0.93 * W, text_top * H);
            p.Line(0.05 * W, text_top * H + 0.0025 * H, 0.93 * W, text_top * H + 0.0025 * H);
        }
        p.CurrentX = 0.06 * W;
        p.CurrentY = (text_top + 0.0075) * H;
        int line = 1, mode = 0;
        PrintWrapped(p, cfg.GrComment, W, line, mode, width_pref);
        text_last = true;
    } else if (job.PageNo == 1) {
        // Without a comment the cursor still has to pass the graph, or the frame would close just
        // under the header.
        p.CurrentX = 0.06 * W;
        p.CurrentY = (text_top + 0.0075) * H;
    }

    auto frame = [&]() {
        const double y = p.CurrentY + (text_last ? 0.25 * line_height : 0);
        p.Box(0.05 * W, frame_top, 0.93 * W, y);
        p.Box(0.0475 * W, frame_top - 0.0025 * H, 0.9325 * W, y + 0.0025 * H);
    };

    // A landscape first page holds the header and the graph alone; the graph comment and the test
    // blocks start on page 2.
    if (!portrait && job.PageNo == 1) {
        job.PageNo = 2;
        if (cfg.PrtGrComment == 0 && !any_block) job.AllPrinted = 1;
        frame();
        return;
    }
    ++job.PageNo;
    if (!any_block) {
        job.AllPrinted = 1;
        frame();
        return;
    }

    // The first text page of a portrait print shares its page with the graph; every later page
    // is the whole page for its blocks.
    const bool graph_page = portrait && job.PageNo == 2;
    int g = job.NextTest;
    for (; g < gs.NumGrTests; ++g) {
        const size_t gi = static_cast<size_t>(g);
        int comment_rows = 0;
        if (cfg.PrtTestCmnts == 1) {
            // Mode 1 counts instead of printing, and the number of rows comes back in the same
            // variable. The printing call further down has to pass the same text and widths, or
            // the count would not match.
            int line = 1, mode = 1;
            PrintWrapped(p, gi < gs.GrTestCmnt.size() ? gs.GrTestCmnt[gi] : std::string(), W, line, mode,
                         width_pref);
            comment_rows = mode;
        }
        const int summary_rows = cfg.PrtSummaries == 1 ? 3 : 0;
        const bool table = cfg.PrtDataTable == 1 && cfg.CrankGraph == 0;
        const int table_rows = table ? CountTableRows(app, src, g).UsedLines : 0;
        // The 1 is the heading line. A comment of 4 rows, a summary and a table of 3 used lines
        // need 4 + 1 + 3 + 5 = 13 rows.
        const int needed = comment_rows + 1 + summary_rows + table_rows;
        if (p.CurrentY + needed * line_height > 0.92 * H) {
            // A block that does not fit goes to the next page, unless it is the first block of a
            // page that has nothing else to share with: no page would ever hold it, so it is
            // printed here and the printout goes on.
            if (g != job.NextTest || graph_page) break;
        }
        // Parts the block from what stands above it: the graph, the block before, or, on landscape
        // page 2 (PageNo is 3 by now), the graph comment. Otherwise the rule under the header
        // does.
        if (job.PageNo == 2 || g != job.NextTest || (job.PageNo == 3 && cfg.PrtGrComment == 1))
            DoubleRule(p, W, H, p.CurrentY);
        p.CurrentY += 0.0025 * H;
        const char* label = "Summary and Comments";
        if (cfg.PrtSummaries == 1 && cfg.PrtTestCmnts == 0) label = "Summary";
        if (cfg.PrtTestCmnts == 1 && cfg.PrtSummaries == 0) label = "Comments";
        p.CurrentX = 0.06 * W;
        p.PrintLine(std::string("Test ") + label + " for:   " + TestName(gs, g));
        p.CurrentY += 0.0025 * H;
        if (cfg.PrtSummaries == 1) {
            PrintTestSummary(p, app, g, W, line_height);
            if (cfg.PrtTestCmnts == 1) {
                const double y = p.CurrentY + 0.005 * H;
                p.Line(0.05 * W, y, 0.93 * W, y);
                p.CurrentY = y + 0.005 * H;
            }
        }
        if (cfg.PrtTestCmnts == 1) {
            int line = 1, mode = 0;
            PrintWrapped(p, gi < gs.GrTestCmnt.size() ? gs.GrTestCmnt[gi] : std::string(), W, line, mode,
                         width_pref);
        }
        if (table) {
            if (cfg.PrtTestCmnts == 1 || cfg.PrtSummaries == 1) {
                const double y = p.CurrentY + 0.005 * H;
                p.Line(0.05 * W, y, 0.93 * W, y);
                p.CurrentY = y + 0.005 * H;
            }
            PrintDataTable(p, app, src, g, W, H);
        }
        text_last = true;
    }
    if (g >= gs.NumGrTests) job.AllPrinted = 1;
    // The test that did not fit opens the next page. A page without the graph prints at least its
    // first block, so each such page moves the printout forward.
    job.NextTest = g;
    frame();
}

// Gives the boxes of plot and legend within the printable area SL, ST, SW, SH. A frame_right of 0
// or less leaves out the final fitting to the frame line.
GraphPictureBoxes PlaceGraphPictures(double SL, double ST, double SW, double SH, bool portrait, int width_pref,
                                     int printer_pref, double frame_right) {
    const double f8 = width_pref == 0 ? 1 : 0.65 + 0.05 * width_pref;
    const bool dot_matrix = printer_pref == 1;
    const bool acrobat = printer_pref == 2;
    double pw = SW * (dot_matrix ? 0.97 : 1) * f8;
    double ph = SH;
    double top = ST;
    if (!portrait) {
        pw *= 0.98;
        ph *= 0.88;
        // Uses the height after the 0.88 cut but before the further dot-matrix cut: a height of 8
        // becomes 7.04 and moves the top down by 0.352.
        top += ph * 0.05;
        if (dot_matrix) {
            ph *= 0.98;
            pw *= 0.98;
        }
    }
    const double P = portrait ? 1 : 0;
    GraphPictureBoxes b;
    b.plot.x = SL + (acrobat ? 0.026 : 0.03) * pw;
    b.plot.y = top + 0.115 * ph;
    b.plot.w = 0.8 * pw;
    // Portrait gives up 0.4 of the height to the text below: 0.935 becomes 0.535.
    b.plot.h = ((acrobat ? 0.91 : 0.935) - 0.4 * P) * ph;
    b.legend.x = SL + 0.79 * pw;
    b.legend.y = top + 0.115 * ph;
    b.legend.w = (acrobat ? 0.13 : 0.19) * pw;
    b.legend.h = ((acrobat ? 0.9 : 0.92) - 0.4 * P) * ph;
    if (frame_right > 0) {
        // Clear of the frame line by a twentieth of an inch.
        const double right = frame_right - 0.05;
        // The order matters: the legend is widened to the shape of its view, then moved left of
        // the frame, and the plot is cut last to end where the legend now begins. With SL 0 and pw
        // 8 the plot would run from 0.24 to 6.64; a legend left at 6.32 cuts its width from 6.4 to
        // 6.08.
        b.legend.w = std::max(b.legend.w, kLegendViewWidth / 1000 * b.legend.h);
        if (b.legend.x + b.legend.w > right) b.legend.x = right - b.legend.w;
        if (b.plot.x + b.plot.w > b.legend.x) b.plot.w = std::max(0.0, b.legend.x - b.plot.x);
    }
    return b;
}

}  // namespace corvanta

/*
 * Prints a test report, a blank worksheet or the specs pages as one document on the given printer.
 * Run measures the page, sets the fonts, asks for the page comment and then picks one body; each
 * body starts pages through PrintPageHeader and PageBreak and can pass on to the specs pages
 * through HandOver. The printer's print position is the shared cursor: nearly every step starts
 * where the step before left it, and the page-full tests read it. A page's frame is drawn last,
 * because its height is taken from that position. Printer failures are told once, after the
 * document is closed.
 */
#include "report/report_job.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/combo_lists.h"
#include "model/data_columns.h"
#include "model/file_util.h"
#include "model/lift_points.h"
#include "model/names.h"
#include "model/open_file.h"
#include "model/text_conv.h"
#include "report/printer_fonts.h"

namespace corvanta {

namespace {

// The column heading of a comparison table in a text panel ("Port   Avg   Lift  Test 1 ...").
bool IsPanelTableHeading(const std::string& line) {
    const std::string t = Trim(line);
    return t.rfind("Port", 0) == 0 && Contains(t, "Test 1") && Contains(t, "Test 2");
}

constexpr const char* kCR = "\r";
// The lowest a spec section's heading block and table are laid out to, a fraction of the page.
constexpr double kSpecFoot = 0.93;

// Splits a caption at its carriage returns (a line feed after one is dropped).
std::vector<std::string> CaptionLines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // The last piece is stored even when empty, so an empty caption gives one empty line and a
    // caption ending in a return gives an empty last line.
    out.push_back(cur);
    return out;
}

// Holds the state of one print job and is used for a single Run. It keeps references, so the
// application state, input, printer, prompt and clock must outlive it. Printing also writes to the
// application state: the file titles, the test comments and the shared list buffer.
class Job {
public:
    Job(AppState& app, const ReportJobInput& in, ReportPrinter& p, Prompt& prompt, Clock& clock)
        : app_(app), t_(app.test), in_(in), p_(p), prompt_(prompt), clock_(clock) {}

    ReportJobEnd Run();

private:
    // What the boxes do here: 0, 4, 5 and 7 ask for the head, head details, bench and engine
    // specs, 1 for the test comments, 2 for narrower margins and the extra header rows, 3 and 10
    // for a page comment, 6 for larger print, 8 for the standard lifts, 9 for wider worksheet
    // rows, 11 for specs after a worksheet and 12 for the specs pages alone.
    bool Tick(int i) const { return in_.Check3D1[static_cast<size_t>(i)]; }
    bool Worksheet() const { return in_.WorksheetMode == 1; }
    double X(double fraction) const { return fraction * W_; }
    void At(double fraction) { p_.CurrentX = X(fraction); }

    void PrintPageHeader();
    void DrawSectionRule(int kind);
    void DrawPageFrame();
    void BreakPageIfFull(double fill, int rule_after);
    bool PageIsFull(double fill) const;
    void PageBreak();

    void WorksheetBody();
    void PrintWorksheetRow(int port_side_row, const std::vector<int>& columns, double pitch,
                           const std::function<std::string(int col)>& cell);
    void ResultsBody();
    void PrintCommentBlock(const std::string& text, int kind);
    void PrintTitleBlock();
    void PrintTextPanel();
    void PrintGrid();
    void PrintGridHeading();
    void PrintGridRow(int r);
    void HandOver();
    void SpecPages();
    void SpecSection(int section);
    double SpecHeadingHeight(int section);
    double SpecTableLeadHeight(int section);

    std::string ListEntry(int section, int spec, int index, bool& beyond);

    AppState& app_;
    TestTables& t_;
    const ReportJobInput& in_;
    ReportPrinter& p_;
    Prompt& prompt_;
    Clock& clock_;

    // Page width and height as the printer reports them. Run sets them first, since X() and every
    // page-full test multiply by them.
    double W_ = 0, H_ = 0;
    // Left margin and the text panel's further indent, both as fractions of the page width.
    double m_ = 0.06, indent_ = 0.02;
    double body_size_ = 10;
    std::string header_font_;
    // h_ is the line height used for gaps and rules, d_ the distance between the two lines of a
    // double rule or frame, and y0_ the top of the page header.
    double h_ = 0, d_ = 0, y0_ = 0;
    // Left edges of the header's middle and right columns, as fractions of the width.
    // PrintPageHeader resets them on each page because fitting a long title moves them.
    double c2_ = 0.35, c3_ = 0.72;
    int page_ = 0;
    std::string time_;
    std::string comment_;
    std::string category_;
    int rule_kind_ = 2;

    // Grid geometry of the results body.
    const ResultsGrid* grid_ = nullptr;
    double label_w_ = 0, pitch_ = 0;
    double shift_ = 0;  // how far column 1 moves right to clear the widest row label
    // Column 0 sits at the margin and the others follow from column 1 in steps of pitch_. With W_
    // = 10000, m_ = 0.06, label_w_ = 1200, pitch_ = 750 and no shift, column 1 is at 600 + 1200 -
    // 400 = 1400 and column 2 at 2150. A column number one past the last is allowed and gives the
    // place after it.
    double ColX(int c) const { return c == 0 ? X(m_) : X(m_) + label_w_ - X(0.04) + shift_ + (c - 1) * pitch_; }
};

// The order of the steps counts: page size before any position, font and size before h_ is
// measured, and all questions before the first line is printed, so that a stopped job has put
// nothing on paper.
ReportJobEnd Job::Run() {
    W_ = p_.Width();
    H_ = p_.Height();
    // Wider than high means landscape. Only the answer No goes on; Yes and Cancel both stop.
    if (W_ > H_) {
        const Answer a = prompt_.Message(
            std::string("This version provides best printed test results when Page Orientation is in 'Portrait' mode.  "
                        "Select 'Windows Printer Setup' in the 'Print' menu to change to Portrait Orientation.") +
                kCR + kCR + "Stop printing now?",
            "Stop Printing ?", Buttons::YesNoCancel);
        if (a != Answer::No) return ReportJobEnd::Stopped;
    }
    std::string folder, name;
    // The title and category of the path are stored in the application state before category_ may
    // be replaced below, so the customer's name affects the printed header and not the stored
    // category.
    SplitPath(folder, app_.files.TestPath, name, category_);
    app_.files.TestTitle = name;
    app_.files.TestCategory = category_;
    // An untitled test lies in the library's own folder, not in a customer's: the header names the
    // customer of its specs, as the conditions block does, not the library.
    if (UCase(category_) == UCase(kTestFolder)) category_ = t_.Spec(kSecHead, 25);

    body_size_ = Tick(6) ? 11 : 10;
    m_ = Tick(2) ? 0.03 : 0.06;
    indent_ = Tick(2) ? 0 : 0.02;
    PickPrinterFont(p_, app_.prefs.PrefValues[6]);
    header_font_ = p_.FontName();
    d_ = 0.002 * W_;
    y0_ = 0.02 * H_;
    page_ = 0;
    p_.SetFontSize(body_size_);
    // Measured after the body font and size are set; PrintPageHeader measures it again in the
    // header font for the pages that follow.
    h_ = p_.TextHeight("X");
    time_ = FormatDate(clock_.Now(), "h:mm am/pm");

    // Box 3 asks for a report's comment and box 10 for a worksheet's; with neither ticked comment_
    // stays empty and the header leaves its line out.
    if ((Tick(3) && !Worksheet()) || (Tick(10) && Worksheet())) {
        const std::string w = Worksheet() ? "Worksheet" : "Report";
        std::optional<std::string> answer = prompt_.Input(
            "Enter a comment which will be printed at the top of each page of the " + w + "." + kCR + kCR +
                "Click on Cancel to abort printing.  Just click on OK or press <Enter> to print no comment.",
            w + " Comment", " ");
        // Only Cancel stops: OK on an emptied box prints no comment, as the box says.
        if (!answer) return ReportJobEnd::Stopped;
        comment_ = Trim(*answer);
    }

    // Box 12 comes first and skips both bodies. Worksheet() still holds what the mode says, so the
    // specs pages then come out filled in or blank accordingly.
    if (Tick(12)) {
        HandOver();
    } else if (Worksheet()) {
        WorksheetBody();
    } else {
        ResultsBody();
    }
    // The failure test comes after EndDoc so that an error raised while closing the document is
    // reported as well.
    if (p_.DocumentOpen()) p_.EndDoc();
    return ReportPrinterFailure(p_, prompt_) ? ReportJobEnd::Failed : ReportJobEnd::Printed;
}

// ---------------------------------------------------------------- the page frame

void Job::PrintPageHeader() {
    c2_ = 0.35;
    c3_ = 0.72;
    const double kept_size = p_.FontSize();
    const std::string kept_font = p_.FontName();
    p_.SetFontName(header_font_);
    p_.CurrentY = y0_;
    // h_ is taken in the header font at the caller's size, before the header's own 12 points are
    // set, so the gaps between body rows do not grow with the header.
    h_ = p_.TextHeight("X");
    p_.SetFontSize(12);
    const Preferences& prefs = app_.prefs;
    const std::string title_text = "Test: " + app_.files.TestTitle;
    const std::string category_text = prefs.CategoryWord + ": " + category_;
    if (!Worksheet()) {
        // Fit the title and category before the middle column: move it right while the title
        // comments still fit before the right column, then take a smaller font.
        for (int guard = 0; guard < 200; ++guard) {
            const double a = p_.TextWidth(title_text);
            const double b = p_.TextWidth(category_text);
            // Room for title and category from the margin to the middle column, less a gap of
            // 0.01. With m_ = 0.06 and c2_ = 0.35 this is 0.28 of the width; each step to the
            // right adds 0.01.
            const double s = (c2_ - m_ - 0.01) * W_;
            if (!(a > s || b > s)) break;
            // The middle column may move right only while both title comments still fit before
            // c3_. After that the print drops from 12 to 11 and 10 points, each step also moving
            // c3_ right by 0.02; at 10 points the loop gives up and the text is printed as it is.
            const double room = (c3_ - c2_ - 0.01) * W_;
            if (p_.TextWidth(prefs.TitleComment[0]) < room && p_.TextWidth(prefs.TitleComment[1]) < room) {
                c2_ += 0.01;
            } else if (p_.FontSize() > 10) {
                p_.SetFontSize(p_.FontSize() - 1);
                c3_ += 0.02;
            } else {
                break;
            }
        }
    }
    ++page_;
    At(c2_);
    p_.Print(prefs.TitleComment[0]);
    At(c3_);
    p_.PrintLine("This Report Printed:");
    At(m_);
    p_.Print(Worksheet() ? std::string("Blank Worksheet") : title_text);
    At(c2_);
    p_.Print(prefs.TitleComment[1]);
    At(c3_);
    p_.PrintLine(time_ + " " + FormatDate(clock_.Now(), "mm-dd-yy"));
    if (!Worksheet()) {
        At(m_);
        p_.Print(category_text);
    }
    At(c3_);
    p_.Print("Page:");
    p_.PrintLine(ReportPrinter::NumberText(page_));
    if (Worksheet() && !comment_.empty()) {
        DrawSectionRule(2);
        At(m_);
        p_.PrintLine("Worksheet Comment:  " + comment_);
    }
    // Head, customer, operator and adapters appear on the first page alone: as empty labels on a
    // worksheet, and with their values on a report when box 2 is ticked.
    if (page_ == 1) {
        auto pair = [&](const std::string& left, const std::string& right) {
            At(m_);
            p_.Print(left);
            At(m_ + 0.4);
            p_.PrintLine(right);
        };
        if (Worksheet()) {
            DrawSectionRule(2);
            pair("Head #: ", "Bore Adapter Diameter: ");
            DrawSectionRule(1);
            pair("Customer: ", "Int Port Adapter: ");
            DrawSectionRule(1);
            pair("Operator: ", "Exh Port Adapter: ");
            DrawSectionRule(2);
            At(m_);
            p_.PrintLine("Test Comments: ");
            for (int i = 0; i < 3; ++i) {
                DrawSectionRule(1);
                p_.PrintLine();
            }
        } else if (Tick(2)) {
            DrawSectionRule(2);
            pair("Head #: " + t_.Spec(kSecHead, 24),
                 "Bore Adapter Diameter: " + t_.Spec(kSecTestOptions, 3) + " " + t_.LenUnit);
            pair("Customer: " + t_.Spec(kSecHead, 25), "Int Port Adapter: " + t_.Spec(kSecTestOptions, 4));
            pair("Operator: " + t_.Spec(kSecTestOptions, 23), "Exh Port Adapter: " + t_.Spec(kSecTestOptions, 5));
        }
    }
    // The size goes back before the report comment and the font name after it, so the comment is
    // printed in the header font at the body's size.
    p_.SetFontSize(kept_size);
    if (!Worksheet() && Tick(3) && !comment_.empty()) {
        DrawSectionRule(2);
        At(m_);
        p_.PrintLine("Report Comment:  " + comment_);
    }
    p_.SetFontName(kept_font);
}

// Draws a rule a quarter line below the print position and moves the position down: kind 0 does
// nothing, 1 draws one line, 2 draws two lines d_ apart. The second line and the final step both
// start from the position the Line call before them leaves.
void Job::DrawSectionRule(int kind) {
    if (kind == 0) return;
    const double g = 0.25 * h_;
    const double y = p_.CurrentY;
    p_.Line(X(m_ - 0.01), y + g, X(0.93), y + g);
    if (kind == 2) p_.Line(X(m_ - 0.01), p_.CurrentY + d_, X(0.93), p_.CurrentY + d_);
    p_.CurrentY += g;
}

// Draws the double frame from just above the header to a quarter line below the print position. It
// must be called after a page's last line and before NewPage, or the frame would cut through the
// text or land on the wrong sheet.
void Job::DrawPageFrame() {
    const double y = p_.CurrentY;
    p_.Box(X(m_ - 0.01), y0_ - 3 * d_, X(0.93), y + 0.25 * h_);
    p_.Box(X(m_ - 0.01) - d_, y0_ - 4 * d_, X(0.93) + d_, p_.CurrentY + d_);
}

void Job::PageBreak() {
    DrawPageFrame();
    p_.NewPage();
    PrintPageHeader();
}

// With box 9 a worksheet's rows are higher, so the part of the page kept free at the foot grows by
// 1.4: a fill of 0.75 becomes 1 - 1.4 * 0.25 = 0.65.
bool Job::PageIsFull(double fill) const {
    double threshold = fill;
    if (Worksheet() && Tick(9)) threshold = 1 - 1.4 * (1 - fill);
    return p_.CurrentY > threshold * H_;
}

void Job::BreakPageIfFull(double fill, int rule_after) {
    if (PageIsFull(fill)) {
        PageBreak();
        if (rule_after == 1) DrawSectionRule(2);
    }
}

// ---------------------------------------------------------------- the blank worksheet

void Job::WorksheetBody() {
    PrintPageHeader();
    const std::string measure = Val(t_.Spec(kSecTestOptions, 14)) == 2 ? "L/D" : "Lift";
    const std::string vel_unit =
        Val(t_.Spec(kSecTestOptions, 19)) == 2 ? " Pitot Tube Pressure in Inches of Water" : " Feet/Sec";
    const LiftPatternResult pattern = LiftPattern(LiftRuleFromSpecs(t_, app_.prefs));
    const bool standard = Tick(8);
    // DecodeProbeSettings gets a copy of PictureMode here, so printing a worksheet does not change
    // the test's own setting.
    int probe = 0, tumble = 0, tumble_flag = 0, picture = t_.PictureMode;
    DecodeProbeSettings(t_.Spec(kSecTestOptions, 18), probe, t_.Spec(kSecTestOptions, 11), tumble, tumble_flag,
                        picture);
    const int n = CInt(Val(t_.Spec(kSecHead, 20)) + 1);
    const int c0 = CInt(Val(t_.Spec(kSecHead, 21)) + 1);
    const int s = CInt(Val(t_.Spec(kSecHead, 22)) + 1);

    std::vector<int> columns;
    int pitch_count = 0;
    for (int c = 0; c <= 21; ++c) {
        // A grid column 10 or less wide counts as hidden. Column 0 adds to the count that divides
        // the width but is not printed: with columns 0 to 3 showing, the pitch is 0.95 / 4 of the
        // width and columns 1 to 3 are printed.
        if (in_.GridColWidth[static_cast<size_t>(c)] <= 10) continue;
        ++pitch_count;
        if (c >= 1) columns.push_back(c);
    }
    // With every grid column hidden there is nothing to divide the width among.
    const double pitch = 0.95 * W_ / std::max(pitch_count, 1);
    const int rows = standard ? pattern.count : std::min(t_.NumPoints, kPointCount);
    auto heading_part = [&](int c, int part) {
        const std::string& title = t_.ColTitle[static_cast<size_t>(c)];
        // The title is split at its first blank from the fifth character on, so a short first word
        // stays with the second. "Intake CFM" gives "Intake" over "CFM"; a title without such a
        // blank prints on the upper line alone.
        const long long q = InStr(title, " ", 5);
        if (q > 0) return part == 0 ? Trim(Left(title, q)) : Trim(Mid(title, q + 1));
        return part == 0 ? title : std::string();
    };

    int k = 0;
    bool intake = true;
    // Two ports a cylinder, limited to the ports a test can hold. k moves on after the exhaust
    // port, so both ports of a cylinder carry the same number.
    for (int port = 0; port < 2 * n && port < kPortCount; ++port) {
        if (p_.CurrentY > 0.8 * H_) PageBreak();
        const int cyl = c0 + s * k;
        double dia = Val(t_.Spec(kSecHead, intake ? 1 : 11));
        // The diameter is divided by and multiplied with below. An empty or zero spec is taken as
        // 1, which makes L/D equal to the lift instead of dividing by zero.
        if (dia <= 0) dia = 1;
        DrawSectionRule(2);
        At(m_);
        p_.PrintLine(std::string(intake ? "Intake" : "Exhaust") + ", Cyl #" + Str(cyl) + "    Valve Diameter:" + Str(dia));
        DrawSectionRule(1);
        // Row 0 is the heading: its upper words go through PrintWorksheetRow and its lower words
        // are printed right after it. The lifts start at row 1.
        for (int r = 0; r <= rows; ++r) {
            std::string lift, ld;
            if (r >= 1) {
                if (standard) {
                    // leak shifts the row number: with a step of 0.1 and leak = 1, rows 1, 2 and 3
                    // are 0, 0.1 and 0.2. For a diameter of 2, a lift of 0.3 gives an L/D of 0.15,
                    // and an L/D of 0.15 gives back 0.3.
                    const double v = pattern.step * (r - pattern.leak);
                    if (measure == "L/D") {
                        ld = Format(v, "##.000");
                        lift = Format(dia * v, t_.LiftFmt);
                    } else {
                        lift = Format(v, t_.LiftFmt);
                        ld = Format(v / dia, "##.000");
                    }
                } else {
                    const std::string& own_lift = t_.Cell(port, r, 0);
                    // A point without a lift in the test gets no row, so the worksheet has no gaps
                    // where the test has.
                    if (own_lift.empty()) continue;
                    if (measure == "L/D") {
                        ld = Format(Val(t_.Cell(port, r, 1)), "##.000");
                        lift = Format(Val(ld) * dia, t_.LiftFmt);
                    } else {
                        lift = Format(Val(own_lift), t_.LiftFmt);
                        // The second value is worked out from the first as printed, after
                        // rounding, so the two figures on the sheet agree with each other.
                        ld = Format(Val(lift) / dia, "##.000");
                    }
                }
            }
            PrintWorksheetRow(r, columns, pitch, [&](int c) -> std::string {
                if (r == 0) return heading_part(c, 0);
                if (c == 1) return lift;
                if (c == 2) return ld;
                return "______";
            });
            if (r >= 1 && Tick(9)) p_.CurrentY += 0.5 * h_;
            if (r == 0) {
                At(m_);
                int j = 1;
                for (int c : columns) {
                    p_.Print(heading_part(c, 1));
                    p_.CurrentX = X(m_) + j * pitch;
                    ++j;
                }
                p_.PrintLine();
            }
        }
        if (probe > 0) {
            if (p_.CurrentY > 0.82 * H_) PageBreak();
            DrawSectionRule(1);
            At(m_);
            p_.PrintLine("Port Velocity: " + vel_unit);
            At(m_);
            p_.Print("Lift ");
            At(0.1);
            p_.Print("Position: ");
            for (int i = 1; i <= 9; ++i) {
                p_.CurrentX = X(0.1) + X(0.085) * i;
                p_.Print(Str(i));
            }
            p_.PrintLine(" ");
            // Test options 20 onward hold the lifts of the velocity readings, up to the section's end.
            const int readings = std::min(static_cast<int>(Fix(Val(t_.Spec(kSecTestOptions, 18)))), 9);
            for (int v = 1; v <= readings; ++v) {
                At(m_);
                p_.Print(t_.Spec(kSecTestOptions, 19 + v));
                for (int i = 1; i <= 9; ++i) {
                    p_.CurrentX = X(0.1) + X(0.085) * i;
                    p_.Print("______");
                }
                p_.PrintLine(" ");
                if (Tick(9)) p_.CurrentY += 0.5 * h_;
            }
        }
        if (intake) {
            intake = false;
        } else {
            intake = true;
            ++k;
        }
    }
    DrawPageFrame();
    // HandOver recognises a fresh page by a print position above a tenth of its height and prints
    // the header there, so the page must be changed before it is called.
    p_.NewPage();
    // The specs pages go on in the same document, their pages numbered on from the worksheet's.
    if (Tick(11)) HandOver();
}

void Job::PrintWorksheetRow(int, const std::vector<int>& columns, double pitch,
                            const std::function<std::string(int col)>& cell) {
    At(m_);
    int j = 1;
    for (int c : columns) {
        p_.Print(cell(c));
        p_.CurrentX = X(m_) + j * pitch;
        ++j;
        // Tested after each cell, but a break leaves the position near the top of the new page, so
        // the remaining cells of the row stay together there.
        if (p_.CurrentY > 0.9 * H_) {
            // The frame closes the page under the line just printed: the row goes on on the next
            // page.
            p_.CurrentY += h_;
            PageBreak();
            DrawSectionRule(2);
            // j already counts the next cell: after the first cell j is 2 and printing goes on one
            // pitch from the margin, where that cell would have stood on the old page.
            p_.CurrentX = X(m_) + (j - 1) * pitch;
        }
    }
    p_.PrintLine();
}

// ---------------------------------------------------------------- the results report

void Job::ResultsBody() {
    PrintPageHeader();
    if (Tick(1)) {
        DrawSectionRule(2);
        At(m_);
        p_.PrintLine("Test Comments:");
        // The callback, when there is one, brings in the comments as they stand in the main
        // window; they replace the stored ones before the print. Without it the stored comments
        // are printed.
        if (in_.MainComments) t_.TestComments = in_.MainComments();
        PrintCommentBlock(t_.TestComments, 0);
    }
    DrawSectionRule(2);
    // SpecialCalcs picks the layout: 0 prints the title block and the grid, 1 the title block and
    // the text panel, and 2 a comparison heading in place of the title block, then the panel.
    const int special = app_.output.SpecialCalcs;
    if (special == 2) {
        At(m_);
        p_.PrintLine("Report Comparing 2 Heads");
        DrawSectionRule(2);
    } else {
        PrintTitleBlock();
    }
    if (special > 0) {
        PrintTextPanel();
    } else {
        PrintGrid();
    }
    // With no specs asked for, the page is framed and closed here. Otherwise the specs go on under
    // the results, and SpecPages draws the last frame.
    if (!(Tick(0) || Tick(4) || Tick(5) || Tick(7))) {
        DrawPageFrame();
        p_.NewPage();
        return;
    }
    HandOver();
}

void Job::PrintCommentBlock(const std::string& text, int kind) {
    const std::string trimmed = Trim(text);
    DrawSectionRule(kind);
    int line = 1;
    int mode = 0;
    PrintWrapped(p_, trimmed, W_, line, mode, app_.prefs.PrefValues[8]);
}

// The nine labels print side by side as blocks of several lines. kOrder puts label 8 first, and
// kAt gives each block its preferred left edge, with -1 standing for the margin.
void Job::PrintTitleBlock() {
    static constexpr int kOrder[9] = {8, 0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr double kAt[9] = {-1, 0.20, 0.37, 0.43, 0.53, 0.62, 0.68, 0.75, 0.84};
    const double t = p_.CurrentY - h_;
    const auto& labels = app_.output.DispGrid.Label1;
    // Each label at its place, or after the label before when that one is wider than the room it
    // has (metric lengths, the larger fonts), inside the frame.
    const double kept_size = p_.FontSize();
    std::vector<double> places;
    std::vector<std::vector<std::string>> blocks;
    for (int i = 0; i < 9; ++i) {
        places.push_back(kAt[i] < 0 ? X(m_) : X(kAt[i]));
        blocks.push_back(CaptionLines(labels[static_cast<size_t>(kOrder[i])]));
    }
    const std::vector<double> x = PlaceSideBySide(p_, places, blocks, X(0.93) - X(0.005));
    for (size_t i = 0; i < blocks.size(); ++i) {
        // PrintLine moves down the page, so the position is set back for each block; without it
        // every label would start under the one before.
        p_.CurrentY = t + h_;  // one printed line below t
        for (const std::string& line : blocks[i]) {
            p_.CurrentX = x[i];
            p_.PrintLine(line);
        }
    }
    // PlaceSideBySide may have left a smaller size so that the labels fit; the rest of the report
    // goes on in the size it had.
    p_.SetFontSize(kept_size);
}

void Job::PrintTextPanel() {
    if (app_.output.SpecialCalcs == 1) DrawSectionRule(2);
    p_.SetFontSize(body_size_);
    PickFixedPrinterFont(p_);
    const std::string& text = app_.output.DispGrid.txtResults;
    {
        // The panel's columns line up in the fixed-pitch font; a panel wider than the frame takes a
        // smaller size of it (not below 6 points), so no line runs off the page.
        double widest = 0;
        for (std::string_view line : SplitLines(text)) widest = std::max(widest, p_.TextWidth(RTrim(std::string(line))));
        const double room = X(0.93) - X(m_ + indent_) - X(0.005);
        double size = p_.FontSize();
        while (size > 6 && widest > room) {
            size = std::max(6.0, size - 0.5);
            p_.SetFontSize(size);
            widest = 0;
            for (std::string_view line : SplitLines(text)) widest = std::max(widest, p_.TextWidth(RTrim(std::string(line))));
        }
    }
    // A panel longer than the page goes on on the next page, under the page header. Only a line
    // with something on it starts a page: a blank line at a page's foot is left out.
    const double panel_size = p_.FontSize();
    const std::string panel_font = p_.FontName();
    // A table of the panel (the comparison's rows) that goes on on the next page takes its column
    // heading along: the heading line and the lines under it up to the first blank one.
    std::vector<std::string> heading;
    bool heading_open = false;
    // Prints one panel line and changes pages where needed. A blank line ends the collecting of a
    // table heading and cannot start a page.
    auto print_line = [&](const std::string& line) {
        const bool fits = p_.CurrentY + p_.TextHeight("X") <= 0.95 * H_;
        if (line.find_first_not_of(" \r\n") == std::string::npos) {
            heading_open = false;
            if (fits) p_.PrintLine(" ");
            return;
        }
        if (!fits) {
            PageBreak();
            DrawSectionRule(2);
            p_.SetFontName(panel_font);
            p_.SetFontSize(panel_size);
            // While heading_open is set the break falls inside the heading itself, whose next line
            // follows anyway. The collected lines are repeated only once the heading is complete.
            if (!heading_open) {
                for (const std::string& h : heading) {
                    At(m_ + indent_);
                    p_.PrintLine(h);
                }
            }
        }
        if (IsPanelTableHeading(line)) {
            heading.clear();
            heading_open = true;
        }
        if (heading_open) heading.push_back(line);
        At(m_ + indent_);
        p_.PrintLine(line);
    };
    const long long len = static_cast<long long>(text.size());
    // p is the 1-based place of the last line break and q that of the next. Starting at -1 makes p
    // + 2 the first character. For "ab", CR LF, "cd", q is 3 and the length q - p - 2 is 2, which
    // gives "ab"; then p is 3 and the next line starts at 5.
    long long p = -1;
    long long q = InStr(text, "\r\n");
    // The text after the last line break is a line too.
    bool last = false;
    if (q == 0) {
        q = len + 1;
        last = true;
    }
    // Saves a row when the panel starts low on the page. Below 0.56 of the height the first blank
    // line is left out, and setting the value to 1 makes that happen just once; higher up all
    // blank lines stay and one more is added at the end.
    int allowance = p_.CurrentY > 0.56 * H_ ? 0 : 2;
    for (int i = 1; i <= app_.output.OutCnt + 1; ++i) {
        std::string line = Mid(text, p + 2, std::max<long long>(q - p - 2, 0));
        if (i == 1 && Trim(line).empty()) print_line(" ");
        // The search for the next break starts three characters into the line, so an empty line or
        // one of a single blank arrives at the front of the piece after it. It is printed as a
        // blank line here and taken off.
        if (line.rfind(" \r\n", 0) == 0) {
            print_line(" ");
            line = line.substr(3);
        } else if (line.rfind("\r\n", 0) == 0) {
            print_line(" ");
            line = line.substr(2);
        }
        if (Trim(line).empty() && allowance == 0) {
            allowance = 1;
        } else {
            print_line(line);
        }
        if (last) break;
        p = q;
        q = InStr(text, "\r\n", p + 5);
        if (q == 0) {
            if (p + 2 > len) break;
            q = len + 1;
            last = true;
        }
    }
    if (allowance == 2) print_line(" ");
}

void Job::PrintGrid() {
    grid_ = &app_.output.DispGrid.GrdOut;
    // A report without a row of results (no velocity readings in the test) prints its title block
    // alone: no rules and headings over nothing.
    bool rows = false;
    for (int r = 1; r < grid_->Rows() && !rows; ++r) rows = !Trim(grid_->Cell(r, 0)).empty();
    if (!rows) return;
    DrawSectionRule(2);
    rule_kind_ = 1;
    const int cols = grid_->Cols();
    // The widths follow the kind of report, read from the title label: a velocity report has long
    // row labels and narrow columns, an average report a medium label, and the others a short
    // label with slightly wider columns.
    pitch_ = cols <= 11 ? X(0.075) : X(0.07);
    const std::string& title = app_.output.DispGrid.Label1[8];
    if (Contains(title, "Port Vel")) {
        label_w_ = X(0.2);
        pitch_ = X(0.05);
    } else if (Contains(title, "Aver")) {
        label_w_ = X(0.12);
    } else {
        label_w_ = X(0.08);
        pitch_ += X(0.005);
    }
    // Column 1 starts after the widest row label in the printer's font, a blank further on, where
    // the labels are wider than the room the layout leaves them; every other column moves with it.
    double widest = 0;
    for (int r = 0; r < grid_->Rows(); ++r) {
        const std::string label = RTrim(grid_->Cell(r, 0));
        if (r == 0) {
            // The heading of the label column prints as two words one above the other.
            const long long s = InStr(label, " ");
            widest = std::max(widest, p_.TextWidth(s > 0 ? Left(label, s) : label));
            if (s > 0) widest = std::max(widest, p_.TextWidth(Trim(Mid(label, s + 1))));
        } else {
            widest = std::max(widest, p_.TextWidth(label));
        }
    }
    // ColX adds shift_, so it must be 0 while the unshifted place of column 1 is read. If that
    // place is 1000, the margin 600, the widest label 500 and a blank 50, column 1 needs 600 + 500
    // + 150 = 1250 and shift_ becomes 250.
    shift_ = 0;
    shift_ = std::max(0.0, X(m_) + widest + 3 * p_.TextWidth(" ") - ColX(1));
    PrintGridHeading();
    for (int r = 1; r < grid_->Rows(); ++r) PrintGridRow(r);
}

void Job::PrintGridHeading() {
    const int cols = grid_->Cols();
    // The heading takes two printed lines, so each pass goes through all columns and prints one
    // half of their titles.
    for (int pass = 0; pass < 2; ++pass) {
        At(m_);
        for (int c = 0; c < cols; ++c) {
            const std::string text = RTrim(grid_->Cell(0, c));
            long long s = InStr(text, " ");
            // The second blank is used where the first would leave too little on top: "Cyl 1
            // Intake" splits into "Cyl 1" and "Intake", and "Avg Intake CFM", with 14 characters
            // and its first blank at 4, into "Avg Intake" and "CFM".
            if ((text.size() > 10 && s < 5) || text.rfind("Cyl ", 0) == 0) s = InStr(text, " ", s + 1);
            std::string part;
            if (pass == 0)
                part = s > 0 ? Left(text, s) : text;
            else if (s > 0)
                part = Trim(Mid(text, s + 1));
            // A heading wider than its column takes a smaller print (not below 7 points) rather
            // than run into the next column's; what still does not fit is cut.
            const double room = (c + 1 < cols ? ColX(c + 1) : X(0.93) - X(0.005)) - p_.CurrentX - p_.TextWidth(" ");
            const double size = p_.FontSize();
            while (p_.FontSize() > 7 && p_.TextWidth(RTrim(part)) > room) p_.SetFontSize(std::max(7.0, p_.FontSize() - 0.5));
            while (!part.empty() && p_.TextWidth(RTrim(part)) > room) part.pop_back();
            p_.Print(part);
            // The size is restored after each title, so one wide heading does not shrink those
            // after it.
            p_.SetFontSize(size);
            p_.CurrentX = ColX(c + 1);
        }
        p_.PrintLine();
    }
    DrawSectionRule(rule_kind_);
}

// A row with an empty first cell is a separator and prints no text of its own. Pages change only
// at separators, which keeps the rows of a group together.
void Job::PrintGridRow(int r) {
    const int last = grid_->Rows() - 1;
    if (!Trim(grid_->Cell(r, 0)).empty()) {
        At(m_);
        for (int c = 0; c < grid_->Cols(); ++c) {
            p_.Print(RTrim(grid_->Cell(r, c)));
            p_.CurrentX = ColX(c + 1);
        }
        p_.PrintLine();
        return;
    }
    if (r == last) return;
    int q = r + 1;
    while (q < last && !Trim(grid_->Cell(q, 0)).empty()) ++q;
    const int n = q - r - 1;
    // A rule opens the next group of rows; an empty group gets none (a rule closing nothing).
    if (n == 0) return;
    // If the whole group would pass 0.95 of the page, it starts a new one with the column heading
    // repeated; the rule under that heading then takes the place of the group's own.
    if (p_.CurrentY + n * h_ > 0.95 * H_) {
        PageBreak();
        DrawSectionRule(2);
        PrintGridHeading();
    } else {
        DrawSectionRule(1);
    }
}

// ---------------------------------------------------------------- the specs pages

void Job::HandOver() {
    // Ends a page that is more than 0.77 full before the specs begin. The body font is set again
    // after it because the text panel leaves the printer in a fixed-pitch font.
    BreakPageIfFull(0.77, 0);
    p_.SetFontSize(body_size_);
    PickPrinterFont(p_, app_.prefs.PrefValues[6]);
    // True where nothing has been printed on the page yet: when the specs pages are the whole job,
    // or after the page change that ends a worksheet.
    if (p_.CurrentY < 0.1 * H_) PrintPageHeader();
    SpecPages();
}

void Job::SpecPages() {
    // A worksheet gets head, head details and engine pages whatever boxes 0, 4 and 7 say; the flow
    // bench depends on its box in both modes.
    if (Tick(0) || Worksheet()) SpecSection(kSecHead);
    if (Tick(4) || Worksheet()) SpecSection(kSecHeadDetails);
    if (Tick(5)) SpecSection(kSecBench);
    if (Tick(7) || Worksheet()) SpecSection(kSecEngine);
    DrawPageFrame();
}

// Gives the text of a list choice, read into the application's shared list, whose former content
// is lost. beyond reports a choice past the last entry, for which the caller shows a text of its
// own: with count = 5, index 5 is still looked up and 6 is beyond. A list that cannot be read
// gives an empty text.
std::string Job::ListEntry(int section, int spec, int index, bool& beyond) {
    beyond = false;
    ComboSource source{app_.paths.install, app_.prefs.Metric(), app_.OemEdition, ""};
    int count = 0;
    if (!ReadComboList(prompt_, source, app_.ComboList, section, spec, count)) return "";
    if (index > count) {
        beyond = true;
        return "";
    }
    // No choice ("-1") has no entry: an empty cell.
    if (index < 0 || index >= kComboEntries) return "";
    return app_.ComboList[static_cast<size_t>(index)];
}

// The height of a spec section's heading block, from its double rule to the rule above its table's
// column titles, as SpecSection prints it.
double Job::SpecHeadingHeight(int section) {
    const double line = p_.TextHeight("X");
    const double g = 0.25 * h_;
    auto comment_rows = [&](const std::string& text) {
        // A blank comment has to be caught here: PrintWrapped returns early for it and would leave
        // mode at 1, which would count as one row.
        if (Trim(text).empty()) return 0;
        int first = 1, mode = 1;
        PrintWrapped(p_, Trim(text), W_, first, mode, app_.prefs.PrefValues[8]);
        return mode;
    };
    double height = line;  // the title
    if (section == kSecHead && Tick(0)) {
        height += line + (Worksheet() ? g + line : comment_rows(t_.HeadComments) * line) + g + line;
    }
    if (section == kSecEngine && Tick(7)) {
        height += line + (Worksheet() ? g + line : comment_rows(t_.EngineComments) * line);
    }
    return height + g;
}

// The height of a spec section's table from its column titles to its first page-break point (the
// head details' first sub-block; the whole table of the others).
double Job::SpecTableLeadHeight(int section) {
    // The half line is the extra spacing box 9 adds to worksheet rows. The column titles are one
    // line more: the head section's 10 rows make 11 lines.
    const double line = p_.TextHeight("X") + (Worksheet() && Tick(9) ? 0.5 * h_ : 0);
    int lines = 0;
    switch (section) {
        case kSecHead: lines = 10; break;
        case kSecHeadDetails: lines = 8; break;
        case kSecBench: lines = 12; break;
        default: lines = 12; break;
    }
    return p_.TextHeight("X") + lines * line;
}

// Prints a section as two columns of specs that advance independently: r is the next spec on the
// left and j the next on the right. The switch sets where each column starts and ends, the heading
// block follows, then the names are read and the loop prints line by line.
void Job::SpecSection(int section) {
    const bool ws = Worksheet();
    auto spec = [&](int n) -> const std::string& { return t_.Spec(section, n); };
    const double bench_type = Val(t_.Spec(kSecBench, 0));
    const double electronics = Val(t_.Spec(kSecBench, 6));

    double fill = 0.75;
    BreakPageIfFull(fill, 0);
    // A heading stays with what it heads: the section's heading block and its table (to the table's
    // first break) go on one page, unless they would not fit on any.
    {
        const double lead = SpecHeadingHeight(section) + SpecTableLeadHeight(section);
        // A lead of 0.78 of the page or more would hardly fit on a fresh page under the header, so
        // a page change would gain nothing and the section starts where it is.
        if (p_.CurrentY + lead > kSpecFoot * H_ && lead < (kSpecFoot - 0.15) * H_) PageBreak();
    }
    DrawSectionRule(2);
    // Takes back the quarter line DrawSectionRule moved down, so the title stands close under the
    // double rule.
    p_.CurrentY -= 0.25 * h_;
    std::string title, left_title, right_title;
    int left_end = 0, right_start = 0, rows = 0, right_end = 1000;
    std::string folder, file_name, parent;
    switch (section) {
        case kSecHead:
            SplitPath(folder, app_.files.HeadPath, file_name, parent);
            app_.files.HeadTitle = file_name;
            title = ws ? "Head Specs: " : "Head File: " + file_name;
            left_title = "Intake";
            right_title = "Exhaust";
            left_end = 9;
            right_start = 10;
            rows = 10;
            break;
        case kSecHeadDetails:
            title = "Detailed Head Specs";
            left_title = "Intake Valve";
            right_title = "Exhaust Valve";
            left_end = 24;
            right_start = 30;
            rows = 30;
            break;
        case kSecBench:
            title = "Flow Bench Specs";
            left_title = "General Specs";
            right_title = "Flow Ranges";
            left_end = 8;
            right_start = 8;
            rows = 10;
            // right_end stops the right column before this spec. For bench types 8 and 9 it ends
            // after spec 11; the 1000 of the other sections sets no limit, and the number of names
            // read does.
            right_end = (bench_type == 8 || bench_type == 9) ? 12 : 18;
            break;
        default:
            SplitPath(folder, app_.files.EnginePath, file_name, parent);
            app_.files.EngineTitle = file_name;
            title = ws ? "Engine Specs: " : "Engine File: " + file_name;
            left_title = "Detailed Cam Specs";
            right_title = "General Cam Specs";
            left_end = 7;
            right_start = 11;
            rows = 12;
            break;
    }
    At(m_);
    p_.PrintLine(title);
    // Where a long comment leaves no room for the table under it, the table goes on on the next
    // page under its title again.
    auto keep_table_with_title = [&]() {
        if (p_.CurrentY + 0.25 * h_ + SpecTableLeadHeight(section) <= kSpecFoot * H_) return;
        PageBreak();
        DrawSectionRule(2);
        p_.CurrentY -= 0.25 * h_;
        At(m_);
        p_.PrintLine(title + ", cont");
    };
    if (section == kSecHead && Tick(0)) {
        At(m_);
        p_.PrintLine("Head Comments:");
        if (ws) {
            DrawSectionRule(1);
            p_.PrintLine(" ");
        } else {
            PrintCommentBlock(t_.HeadComments, 0);
        }
        DrawSectionRule(1);
        At(m_);
        p_.Print("Head Number");
        // A value ending at m_ + 0.39 leaves the line open for the right half, while one ending at
        // m_ + 0.84 lies past 0.8 of the page and finishes the line. The pairs of calls here rely
        // on that.
        PrintValueRightAligned(p_, spec(24), X(m_ + 0.39));
        At(m_ + 0.45);
        p_.Print("Customer");
        PrintValueRightAligned(p_, spec(25), X(m_ + 0.84));
        keep_table_with_title();
    }
    if (section == kSecEngine && Tick(7)) {
        At(m_);
        p_.PrintLine("Engine Comments:");
        if (ws) {
            DrawSectionRule(1);
            p_.PrintLine(" ");
        } else {
            PrintCommentBlock(t_.EngineComments, 0);
        }
        keep_table_with_title();
    }
    // The rule under the heading block keeps a quarter line clear of the letters above and below.
    DrawSectionRule(1);
    At(m_);
    p_.Print(left_title);
    if (section == kSecEngine) {
        PrintValueRightAligned(p_, "Intake", X(m_ + 0.3));
        PrintValueRightAligned(p_, "Exhaust", X(m_ + 0.39));
    }
    At(m_ + 0.45);
    p_.PrintLine(right_title);

    // The names of the specs: the first line of each four-line record of the section's definition file.
    const int spec_count = t_.SectionStart[static_cast<size_t>(section + 1)] - t_.SectionStart[static_cast<size_t>(section)];
    std::vector<std::string> names(71);
    int name_count = 0;
    {
        std::string bytes;
        const auto file = FindNoCase(app_.paths.install / "TEXT" / ("help" + std::to_string(section) + ".txt"));
        // If the file cannot be read name_count stays 0: the left column then prints without names
        // and the right one stays empty.
        if (ReadWholeFile(file, bytes, 1 << 20) == ReadStatus::Ok) {
            LineReader reader(bytes);
            for (int i = 0; i < spec_count && i < 71; ++i) {
                std::string first, skip;
                if (!reader.Next(first)) break;
                names[static_cast<size_t>(i)] = first;
                name_count = i + 1;
                bool whole = true;
                // The read stands before && so that all three lines are consumed even after one
                // fails. A record cut short keeps its name and ends the list.
                for (int k = 0; k < 3; ++k) whole = reader.Next(skip) && whole;
                if (!whole) break;
            }
        }
    }
    // This row carries the titles "Intake" and "Exhaust" over the two range columns, so its own
    // name must not print.
    if (section == kSecBench) names[10].clear();
    auto name = [&](int i) -> std::string { return i >= 0 && i < 71 ? names[static_cast<size_t>(i)] : std::string(); };

    // A worksheet's fill-in lines of a column start together, two blanks clear of the column's
    // widest name, so that no name reads as written into its line.
    const double two_blanks = 2 * p_.TextWidth(" ");
    double left_fill = 0, right_fill = 0;
    if (ws) {
        double widest = 0;
        for (int i = 0; i <= left_end; ++i) widest = std::max(widest, p_.TextWidth(name(i)));
        left_fill = X(m_ + 0.02) + widest + two_blanks;
        widest = 0;
        // Specs 55 to 59 are skipped in the table, so their names must not push the fill-in lines
        // to the right.
        for (int i = right_start; i < std::min(name_count, right_end); ++i)
            if (!(section == kSecHeadDetails && i >= 55 && i < 60)) widest = std::max(widest, p_.TextWidth(name(i)));
        right_fill = X(m_ + 0.47) + widest + two_blanks;
    }
    auto fill_in = [&](const std::string& blank_line, double from, double end) {
        std::string line = blank_line;
        while (!line.empty() && end - p_.TextWidth(line) < from) line.pop_back();
        p_.CurrentX = end - p_.TextWidth(line);
        if (end > 0.8 * W_)
            p_.PrintLine(line);
        else
            p_.Print(line);
    };

    // Label rows: a list spec printed as a label and its list text.
    bool left_label = section == kSecHead || section == kSecBench;  // row 0
    bool right_label = section == kSecHead || section == kSecBench || section == kSecEngine;
    auto left_label_text = [&](int r) -> std::string {
        if (section == kSecHead) return r == 0 ? "Layout:" : "Port Shape:";
        switch (r) {
            case 0: return "Type";
            case 1: return "Use Temperature Corr: ";
            case 5: return "Linear Scale (like a ruler): ";
            case 6: return "Type: ";
            case 7: return "Com Port: ";
        }
        return "";
    };
    auto right_label_text = [&](int j) -> std::string {
        if (section == kSecHead) return j == 10 ? "Layout:" : "Port Shape:";
        if (section == kSecBench) return j == 8 ? "Type: " : " ";
        switch (j) {
            case 11: return "Type: ";
            case 12: return "Rated Valve Lift: ";
            case 13: return "Profile Type: ";
        }
        return "";
    };
    const std::string underscores = "_________________";
    int r = 0;
    int j = right_start;
    std::string left_sub, right_sub;
    // A table that goes on on the next page goes on under its title again.
    auto go_on_if_full = [&](double at) {
        if (!PageIsFull(at)) return;
        PageBreak();
        DrawSectionRule(2);
        p_.CurrentY -= 0.25 * h_;
        At(m_);
        p_.PrintLine(title + ", cont");
        DrawSectionRule(1);
    };
    // Each turn prints one line. A sub-heading holds its own side back while the other goes on, so
    // r and j drift apart; r keeps counting past left_end so that the right column can finish. The
    // limit of 40 ends the loop whatever the counters do.
    for (int line = 0; line < 40 && r < rows; ++line) {
        // Section adjustments at the start of the line.
        if (section == kSecHead) {
            if (r == 5) left_label = true;
            if (j == 15) right_label = true;
        } else if (section == kSecHeadDetails) {
            if (j == 55) j = 60;
            // A sub-heading takes a line of its own, and r does not move on it. The next turn
            // finds left_sub set, clears it and prints spec r; without the clearing the heading
            // would repeat at the same r.
            if (left_sub.empty()) {
                const char* sub = r == 8 ? "Intake Springs" : r == 17 ? "Intake Valve Seats" : r == 21 ? "Other Intake Notes" : nullptr;
                if (sub) {
                    p_.PrintLine(" ");
                    left_sub = sub;
                    fill = r == 8 ? 0.74 : 0.81;
                    go_on_if_full(fill);
                }
            } else {
                left_sub.clear();
            }
            if (right_sub.empty()) {
                if (j == 38) right_sub = "Exhaust Springs";
                if (j == 47) right_sub = "Exhaust Valve Seats";
                if (j == 51) right_sub = "Other Exhaust Notes";
                if (j == 60) {
                    // An empty line above it, as the other sub-headings have: it is no longer than
                    // the line above and would otherwise stand right under its value or blank.
                    p_.PrintLine(" ");
                    right_sub = "Chamber and Min Intake Port Cross Section";
                    fill = 0.82;
                    go_on_if_full(fill);
                }
            } else {
                right_sub.clear();
            }
        } else if (section == kSecBench) {
            // These bench types have no manometer rows, so the left column jumps from spec 0 to
            // the electronics at 6.
            if ((bench_type == 8 || bench_type == 9) && r >= 1 && r <= 5) r = 6;
            if (left_sub.empty()) {
                if (r == 3) left_sub = "Inclined Flow Manometer";
                if (r == 6) left_sub = "Electronics";
            } else {
                left_sub.clear();
            }
            if (r == 1 || r == 5 || r == 6 || r == 7) left_label = true;
            if (j == 8 || j == 9) right_label = true;
        } else {
            left_sub.clear();
            if (right_sub.empty()) {
                // Takes one of the engine table's 12 lines, so the right column prints specs 11 to
                // 21. Specs 22 to 29 appear on the left as the exhaust values.
                if (j == 17) right_sub = "General Engine Specs";
            } else {
                right_sub.clear();
            }
            if (j >= 11 && j <= 13) right_label = true;
        }

        // Left cell.
        const bool bench_na = section == kSecBench && ((bench_type < 6 && r > 0 && r < 6) || (electronics == 0 && r > 5));
        if (!left_sub.empty()) {
            At(m_);
            p_.Print(left_sub);
        } else if (r > left_end) {
            ++r;
        } else if (left_label && !ws) {
            std::string label = left_label_text(r);
            std::string value;
            // Row 6 is the electronics choice itself, so as a list row it shows its entry even
            // when it is 0; the rows after it then read "na".
            if (section == kSecBench && ((bench_type < 6 && r > 0 && r < 6) || (electronics == 0 && r > 6))) {
                value = "na";
            } else {
                bool beyond = false;
                value = ListEntry(section, r, CInt(Val(spec(r))), beyond);
                if (beyond) {
                    label = "Example:";
                    // A choice beyond the list is described by a text spec of the section, shown
                    // from its fourth character on.
                    if (section == kSecHead) value = Mid(spec(17), 4);
                    if (section == kSecBench) value = Mid(spec(10), 4);
                }
            }
            if (!label.empty()) {
                At(m_ + 0.02);
                p_.Print(label);
            }
            PrintValueRightAligned(p_, value, X(m_ + 0.39));
            left_label = false;
            ++r;
        } else {
            left_label = false;
            At(m_ + 0.02);
            p_.Print(name(r));
            std::string value;
            if (ws)
                value = section == kSecEngine ? "_______" : underscores;
            else if (bench_na)
                value = "na";
            else
                value = spec(r);
            if (ws && section == kSecEngine) {
                fill_in(value, left_fill, X(m_ + 0.3));
                fill_in(value, X(m_ + 0.3) + two_blanks, X(m_ + 0.39));
            } else if (ws) {
                fill_in(value, left_fill, X(m_ + 0.39));
            } else if (section == kSecEngine) {
                PrintValueRightAligned(p_, value, X(m_ + 0.3));
                // The exhaust cam value lies 22 specs after the intake value of the same row: row
                // 0 pairs specs 0 and 22, row 7 pairs 7 and 29.
                PrintValueRightAligned(p_, spec(r + 22), X(m_ + 0.39));
            } else {
                PrintValueRightAligned(p_, value, X(m_ + 0.39));
            }
            ++r;
        }

        // Right cell.
        if (j >= name_count || j >= right_end) {
            p_.PrintLine(" ");
        } else if (!right_sub.empty()) {
            At(m_ + 0.45);
            p_.PrintLine(right_sub);
        } else if (right_label && !ws) {
            std::string label = right_label_text(j);
            std::string value;
            if (section == kSecBench && j == 9) {
                value.clear();
            } else if (section == kSecBench && j == 8) {
                bool beyond = false;
                // The choice of ranges is stored in spec 25, not in the row's own spec 8. A choice
                // beyond the list counts first, then the bench type, and the entry text is used
                // last.
                const std::string entry = ListEntry(kSecBench, 25, CInt(Val(t_.Spec(kSecBench, 25))), beyond);
                if (beyond)
                    label = "Example:";
                else if (bench_type < 3)
                    value = "Use Std Ranges for this Bench Type";
                else if (bench_type == 6)
                    value = "Use CFM Range read from FlowCom";
                else
                    value = entry;
            } else {
                bool beyond = false;
                value = ListEntry(section, j, CInt(Val(spec(j))), beyond);
                if (beyond) label = "Example:";
            }
            if (!label.empty()) {
                At(m_ + 0.47);
                p_.Print(label);
            }
            PrintValueRightAligned(p_, value, X(m_ + 0.84));
            right_label = false;
            ++j;
        } else {
            right_label = false;
            At(m_ + 0.47);
            p_.Print(name(j));
            if (ws) {
                // A row without a name (the range table's title row) gets no line to fill in.
                if (Trim(name(j)).empty())
                    p_.PrintLine(" ");
                else
                    fill_in(underscores, right_fill, X(m_ + 0.84));
            } else if (section == kSecBench && j == 10) {
                PrintValueRightAligned(p_, "Intake", X(m_ + 0.74));
                PrintValueRightAligned(p_, "Exhaust", X(m_ + 0.84));
            } else if (section == kSecBench && j >= 11 && j <= 17) {
                // Types below 3 and type 6 do not use typed ranges. For the others the exhaust
                // range lies 7 specs after the intake one: row 11 pairs specs 11 and 18, row 17
                // pairs 17 and 24.
                const bool na = bench_type < 3 || bench_type == 6;
                PrintValueRightAligned(p_, na ? "na" : spec(j), X(m_ + 0.74));
                PrintValueRightAligned(p_, na ? "na" : spec(j + 7), X(m_ + 0.84));
            } else {
                PrintValueRightAligned(p_, spec(j), X(m_ + 0.84));
            }
            ++j;
        }
        if (ws && Tick(9)) p_.CurrentY += 0.5 * h_;
    }
}

}  // namespace

// Prints a value so that it ends at end, cutting characters off its tail when it would touch what
// stands before it. A value that ends beyond 0.8 of the page width also ends the line.
void PrintValueRightAligned(ReportPrinter& printer, const std::string& value, double end) {
    std::string text = Trim(value);
    // Shortened until it starts clear of what is printed before it on the line (a label, the value
    // of the column before), and never left of 0.005 of the page width.
    const double before = printer.CurrentX > 0 ? printer.CurrentX + printer.TextWidth(" ") : 0;
    // With end = 4500, characters 100 wide and a label ending at 3900, the limit is 4000. Six
    // characters would start at 3900 and five at 4000, which is not past the limit, so four remain
    // and start at 4100.
    const double limit = std::max(0.005 * printer.Width(), before);
    while (!text.empty() && !(end - printer.TextWidth(text) > limit)) text.pop_back();
    printer.CurrentX = end - printer.TextWidth(text);
    if (end > 0.8 * printer.Width())
        printer.PrintLine(text);
    else
        printer.Print(text);
}

std::string PrintFailedText(const std::string& cause) {
    return "The printout could not be finished, so it may be missing or incomplete." + std::string(kCR) + kCR +
           cause;
}

// Tells a printer failure and returns true, or returns false without a message. The failure is
// cleared after its text has been shown, so the same one is not told twice.
bool ReportPrinterFailure(ReportPrinter& printer, Prompt& prompt) {
    if (!printer.Failed()) return false;
    prompt.Message(PrintFailedText(printer.FailureText()), "Printing Failed", Buttons::OK, Icon::Exclamation);
    printer.ClearFailure();
    return true;
}

ReportJobEnd PrintTestReport(AppState& app, const ReportJobInput& in, ReportPrinter& printer, Prompt& prompt,
                             Clock& clock) {
    Job job(app, in, printer, prompt, clock);
    return job.Run();
}

}  // namespace corvanta

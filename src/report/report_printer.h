// The printer every printout draws on: a page measured in twips, fonts, text extents, a print
// position, text, lines and boxes, new page and end of document. The program draws on a QPrinter
// (src/platform/); tests record what was drawn. Printouts position everything themselves from the
// page size, so the same layout code serves every printer and page size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/display_list.h"

namespace corvanta {

// The units positions are given in: twips (the default), inches, or a user scale that makes the
// printable area a given number of units wide and high.
enum class PrintScale { Twips, Inches, User };

// The part of the page the printer can print on, in twips from the page's top left corner.
struct PrintableArea {
    double left = 0, top = 0, width = 0, height = 0;
};

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // The print position in the current scale (twips from the page's top left corner unless a
    // scale was set).
    double CurrentX = 0;
    double CurrentY = 0;

    // Page size in twips (the printer's page width W and height H; the orientation is in them).
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // The printable area; the whole page unless the device says otherwise.
    virtual PrintableArea Printable() const { return {0, 0, Width(), Height()}; }

    // Scale. Twips and inches count from the page's top left corner, less the scale's left edge
    // (ScaleLeft): a left edge of -f x W puts x = 0 at f x W. A user scale makes the printable area
    // width x height units, x = ScaleLeft at its left edge and y = 0 at its top.
    void SetScaleTwips();
    void SetScaleInches();
    void SetUserScale(double width, double height);
    PrintScale Scale() const { return scale_; }
    double ScaleLeft = 0;
    // The printable area in the current scale.
    double PrintableLeft() const;
    double PrintableTop() const;
    double PrintableWidth() const;
    double PrintableHeight() const;
    // Twips a unit of the current scale across and down.
    double TwipsPerUnitX() const;
    double TwipsPerUnitY() const;
    // A position of the current scale in twips from the page's top left corner.
    double ToTwipsX(double x) const;
    double ToTwipsY(double y) const;
    // Text extents in the current scale.
    double ScaleTextWidth(std::string_view text) { return TextWidth(text) / TwipsPerUnitX(); }
    double ScaleTextHeight(std::string_view text) { return TextHeight(text) / TwipsPerUnitY(); }

    // Pen: line width (1 thin .. 3), colour number of texts (0 black .. 15 white).
    void SetDrawWidth(int width) { draw_width_ = width < 1 ? 1 : width; }
    int DrawWidth() const { return draw_width_; }
    void SetForeColor(int colour) { fore_color_ = colour; }
    int ForeColor() const { return fore_color_; }

    // The fonts the printer offers, in a stable order.
    virtual std::vector<std::string> Fonts() const = 0;
    const std::string& FontName() const { return font_name_; }
    double FontSize() const { return font_size_; }
    bool FontBold() const { return font_bold_; }
    void SetFontName(const std::string& name);
    void SetFontSize(double points);
    void SetFontBold(bool bold);

    // Extents of a text in the current font, in twips. TextHeight is the height of one printed line.
    virtual double TextWidth(std::string_view text) = 0;
    virtual double TextHeight(std::string_view text) = 0;

    // Prints text at the print position and leaves the position after its end on the same line. A
    // line break inside the text (CR LF, CR or LF) ends the line there.
    void Print(std::string_view text);
    // Prints text, then ends the line: x goes to 0 and y one line of the current font down.
    void PrintLine(std::string_view text = {});
    // A number printed by itself: a blank in the place of the sign, the number, a blank.
    static std::string NumberText(double value);

    // A line in black; the print position is left at its end point.
    void Line(double x1, double y1, double x2, double y2);
    // An unfilled rectangle in black; the print position is left at its lower right corner.
    void Box(double x1, double y1, double x2, double y2);

    // A box filled with a colour number, between two corners.
    void FillBox(double x1, double y1, double x2, double y2, int colour);
    // An arc of a circle around (cx, cy), radius r (in x units), from angle a to angle e in radians,
    // counter-clockwise from 3 o'clock, in a colour number, with the pen's width.
    void Arc(double cx, double cy, double r, double a, double e, int colour);
    // Plays a picture (a chart's display list, view units 0..1000 over its height) into the box with
    // its top left corner at (x, y), w wide and h high. The picture keeps its shape: its width in
    // view units is expected to be 1000 x w / h.
    void PlayPicture(const DisplayList& picture, double x, double y, double w, double h);

    // Ends the page. Nothing is sent until the next page is drawn on, so ending a document right
    // after a new page adds no blank page. The print position goes back to the top left.
    void NewPage();
    // Ends the document: every page drawn on is printed. A document nothing was drawn on prints
    // nothing.
    void EndDoc();

    // Pages drawn on since the document began (the page being drawn counts).
    int PagesDrawn() const { return pages_; }
    bool DocumentOpen() const { return pages_ > 0; }

    // A printer operation failed (the printer could not start, a page could not be added, the
    // document could not be finished). The job goes on; its caller reports the failure once.
    bool Failed() const { return failed_; }
    const std::string& FailureText() const { return failure_; }
    void ClearFailure() {
        failed_ = false;
        failure_.clear();
    }

protected:
    // Device operations, in twips from the page's top left corner. A page has been started
    // (StartPage) before any drawing on it. Lines and boxes use DrawWidth, texts ForeColor.
    virtual void DrawText(double x, double y, std::string_view text) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawBox(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawFilledBox(double x1, double y1, double x2, double y2, int colour) = 0;
    // Radius in twips; angles as for Arc.
    virtual void DrawArc(double cx, double cy, double r, double a, double e, int colour) = 0;
    virtual void DrawPicture(const DisplayList& picture, double x, double y, double w, double h) = 0;
    // page 1 starts the document; later pages follow a finished one.
    virtual void StartPage(int page) = 0;
    virtual void FinishDocument() = 0;
    virtual void FontChanged() {}
    void Fail(const std::string& why);

private:
    void BeforeDrawing();

    PrintScale scale_ = PrintScale::Twips;
    double user_width_ = 1000, user_height_ = 700;
    int draw_width_ = 1;
    int fore_color_ = 0;
    std::string font_name_;
    double font_size_ = 10;
    bool font_bold_ = false;
    int pages_ = 0;
    bool page_drawn_ = false;  // the page being drawn holds something
    bool failed_ = false;
    std::string failure_;
};

}  // namespace corvanta

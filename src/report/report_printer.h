// The printer every printout draws on: a page measured in twips, fonts, text extents, a print
// position, text, lines and boxes, new page and end of document. The program draws on a QPrinter
// (src/platform/); tests record what was drawn. Printouts position everything themselves from the
// page size, so the same layout code serves every printer and page size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // The print position in twips from the page's top left corner.
    double CurrentX = 0;
    double CurrentY = 0;

    // Page size in twips (the printer's page width W and height H; the orientation is in them).
    virtual double Width() const = 0;
    virtual double Height() const = 0;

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
    // Device operations. A page has been started (StartPage) before any drawing on it.
    virtual void DrawText(double x, double y, std::string_view text) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawBox(double x1, double y1, double x2, double y2) = 0;
    // page 1 starts the document; later pages follow a finished one.
    virtual void StartPage(int page) = 0;
    virtual void FinishDocument() = 0;
    virtual void FontChanged() {}
    void Fail(const std::string& why);

private:
    void BeforeDrawing();

    std::string font_name_;
    double font_size_ = 10;
    bool font_bold_ = false;
    int pages_ = 0;
    bool page_drawn_ = false;  // the page being drawn holds something
    bool failed_ = false;
    std::string failure_;
};

}  // namespace corvanta

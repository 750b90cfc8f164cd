// A ReportPrinter that records what is drawn, with simple fixed metrics: every character is
// size x 10 twips wide and a line is size x 24 twips high (at 10 pt: 100 and 240 twips), on a
// Letter page of 12240 x 15840 twips unless told otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_printer.h"

namespace corvanta::testing {

struct PrintedOp {
    enum Kind { Text, Line, Box, Page, End, Fill, Arc, Picture } kind = Text;
    double x = 0, y = 0, x2 = 0, y2 = 0;  // twips; an arc: centre, radius in x2; a picture: corner, size
    std::string text;
    std::string font;
    double size = 0;
    int page = 0;
    bool bold = false;
    int width = 1;   // the pen's width
    int colour = 0;  // texts: fore colour; fills and arcs: their colour
    double a = 0, e = 0;  // arc angles
    DisplayList picture;  // a played picture
};

class RecordingPrinter : public ReportPrinter {
public:
    RecordingPrinter(double width = 12240, double height = 15840,
                     std::vector<std::string> fonts = {"Courier New", "Arial", "Times New Roman"})
        : width_(width), height_(height), fonts_(std::move(fonts)) {
        // A quarter-inch edge the printer cannot print on.
        area_ = {360, 360, width - 720, height - 720};
    }

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    PrintableArea Printable() const override { return area_; }
    void SetPrintable(PrintableArea area) { area_ = area; }
    std::vector<std::string> Fonts() const override { return fonts_; }
    double TextWidth(std::string_view text) override { return static_cast<double>(text.size()) * FontSize() * 10; }
    double TextHeight(std::string_view) override { return FontSize() * 24; }

    std::vector<PrintedOp> ops;
    int documents = 0;

    // The texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const PrintedOp& op : ops)
            if (op.kind == PrintedOp::Text) out.push_back(op.text);
        return out;
    }
    // The first text op whose text equals t (nullptr when none).
    const PrintedOp* FindText(std::string_view t, int nth = 0) const {
        for (const PrintedOp& op : ops)
            if (op.kind == PrintedOp::Text && op.text == t && nth-- == 0) return &op;
        return nullptr;
    }
    // The first text op that contains t.
    const PrintedOp* FindTextContaining(std::string_view t, int nth = 0) const {
        for (const PrintedOp& op : ops)
            if (op.kind == PrintedOp::Text && op.text.find(t) != std::string::npos && nth-- == 0) return &op;
        return nullptr;
    }
    int Count(PrintedOp::Kind kind) const {
        int n = 0;
        for (const PrintedOp& op : ops) n += op.kind == kind;
        return n;
    }
    int CountTextContaining(std::string_view t) const {
        int n = 0;
        for (const PrintedOp& op : ops) n += op.kind == PrintedOp::Text && op.text.find(t) != std::string::npos;
        return n;
    }
    // Makes every later device operation fail once.
    void FailWith(std::string why) { fail_ = std::move(why); }

protected:
    PrintedOp MakeOp(PrintedOp::Kind kind, double x, double y, double x2, double y2, std::string text,
                     std::string font, double size) const {
        PrintedOp op;
        op.kind = kind;
        op.x = x;
        op.y = y;
        op.x2 = x2;
        op.y2 = y2;
        op.text = std::move(text);
        op.font = std::move(font);
        op.size = size;
        op.page = page_;
        return op;
    }

    void DrawText(double x, double y, std::string_view text) override {
        PrintedOp op = MakeOp(PrintedOp::Text, x, y, 0, 0, std::string(text), FontName(), FontSize());
        op.bold = FontBold();
        op.colour = ForeColor();
        ops.push_back(std::move(op));
    }
    void DrawLine(double x1, double y1, double x2, double y2) override {
        PrintedOp op = MakeOp(PrintedOp::Line, x1, y1, x2, y2, "", FontName(), FontSize());
        op.width = DrawWidth();
        ops.push_back(std::move(op));
    }
    void DrawBox(double x1, double y1, double x2, double y2) override {
        PrintedOp op = MakeOp(PrintedOp::Box, x1, y1, x2, y2, "", FontName(), FontSize());
        op.width = DrawWidth();
        ops.push_back(std::move(op));
    }
    void DrawFilledBox(double x1, double y1, double x2, double y2, int colour) override {
        PrintedOp op = MakeOp(PrintedOp::Fill, x1, y1, x2, y2, "", FontName(), FontSize());
        op.colour = colour;
        ops.push_back(std::move(op));
    }
    void DrawArc(double cx, double cy, double r, double a, double e, int colour) override {
        PrintedOp op = MakeOp(PrintedOp::Arc, cx, cy, r, 0, "", FontName(), FontSize());
        op.width = DrawWidth();
        op.colour = colour;
        op.a = a;
        op.e = e;
        ops.push_back(std::move(op));
    }
    void DrawPicture(const DisplayList& picture, double x, double y, double w, double h) override {
        PrintedOp op = MakeOp(PrintedOp::Picture, x, y, w, h, "", FontName(), FontSize());
        op.picture = picture;
        ops.push_back(std::move(op));
    }
    void StartPage(int page) override {
        page_ = page;
        ops.push_back(MakeOp(PrintedOp::Page, 0, 0, 0, 0, "", "", 0));
        if (!fail_.empty()) Fail(fail_);
    }
    void FinishDocument() override {
        ++documents;
        ops.push_back(MakeOp(PrintedOp::End, 0, 0, 0, 0, "", "", 0));
    }

private:
    double width_;
    double height_;
    PrintableArea area_;
    std::vector<std::string> fonts_;
    int page_ = 0;
    std::string fail_;
};

}  // namespace corvanta::testing

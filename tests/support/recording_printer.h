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
    enum Kind { Text, Line, Box, Page, End } kind = Text;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text;
    std::string font;
    double size = 0;
    int page = 0;
};

class RecordingPrinter : public ReportPrinter {
public:
    RecordingPrinter(double width = 12240, double height = 15840,
                     std::vector<std::string> fonts = {"Courier New", "Arial", "Times New Roman"})
        : width_(width), height_(height), fonts_(std::move(fonts)) {}

    double Width() const override { return width_; }
    double Height() const override { return height_; }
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
    void DrawText(double x, double y, std::string_view text) override {
        ops.push_back({PrintedOp::Text, x, y, 0, 0, std::string(text), FontName(), FontSize(), page_});
    }
    void DrawLine(double x1, double y1, double x2, double y2) override {
        ops.push_back({PrintedOp::Line, x1, y1, x2, y2, "", FontName(), FontSize(), page_});
    }
    void DrawBox(double x1, double y1, double x2, double y2) override {
        ops.push_back({PrintedOp::Box, x1, y1, x2, y2, "", FontName(), FontSize(), page_});
    }
    void StartPage(int page) override {
        page_ = page;
        ops.push_back({PrintedOp::Page, 0, 0, 0, 0, "", "", 0, page});
        if (!fail_.empty()) Fail(fail_);
    }
    void FinishDocument() override {
        ++documents;
        ops.push_back({PrintedOp::End, 0, 0, 0, 0, "", "", 0, page_});
    }

private:
    double width_;
    double height_;
    std::vector<std::string> fonts_;
    int page_ = 0;
    std::string fail_;
};

}  // namespace corvanta::testing

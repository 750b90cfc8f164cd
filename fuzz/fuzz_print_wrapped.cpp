// Fuzzes the word wrap of free texts (test, head and engine comments come from test files): any
// bytes, at any line length and width preference, must wrap and print on a measuring printer
// without a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/printer_fonts.h"
#include "report/report_printer.h"

namespace {

class CountingPrinter : public corvanta::ReportPrinter {
public:
    double Width() const override { return 12240; }
    double Height() const override { return 15840; }
    std::vector<std::string> Fonts() const override { return {"Courier New", "Arial"}; }
    double TextWidth(std::string_view text) override { return static_cast<double>(text.size()) * 100; }
    double TextHeight(std::string_view) override { return 240; }
    size_t drawn = 0;

protected:
    void DrawText(double, double, std::string_view text) override { drawn += text.size(); }
    void DrawLine(double, double, double, double) override {}
    void DrawBox(double, double, double, double) override {}
    void DrawFilledBox(double, double, double, double, int) override {}
    void DrawArc(double, double, double, double, double, int) override {}
    void DrawPicture(const corvanta::DisplayList&, double, double, double, double) override {}
    void StartPage(int) override {}
    void FinishDocument() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int width_pref = data[0] % 14;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The line length from the printer, and a few short ones that make many cuts.
    for (int p : {1, 2, 7, 113}) (void)corvanta::WrapLines(text, p);
    CountingPrinter printer;
    int line = 1;
    int mode = 1;
    corvanta::PrintWrapped(printer, text, printer.Width(), line, mode, width_pref);
    line = 1;
    mode = 0;
    corvanta::PrintWrapped(printer, text, printer.Width(), line, mode, width_pref);
    printer.EndDoc();
    return 0;
}

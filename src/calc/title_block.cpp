/*
 * Turns the test's specification tables and the finished output state into the nine title texts.
 * BuildTitleBlock settles the valve counts first, because PortAreaText multiplies by them, and it
 * reads the corrected pressures and OutTitle as they stand, so both must be set before the call.
 * Exhaust head specs lie ten above the matching intake ones.
 */
#include "calc/title_block.h"

#include <string>

#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr char kCR = '\r';

std::string Lines(const std::string& a, const std::string& b, const std::string& c) { return a + kCR + b + kCR + c; }

// Area of all ports of one side (head fields + off), formatted for the title block.
std::string PortAreaText(const TestTables& test, int off, int valves, bool metric) {
    const double width = test.SpecNum(kSecHead, 7 + off);
    double area;
    // Nonzero means a rectangular port, width times height. Zero means a round one, where 0.7854
    // is pi/4: two ports 1.5 wide give 2 * 2.25 * 0.7854, shown as 3.53.
    if (test.SpecNum(kSecHead, 5 + off) != 0)
        area = valves * width * test.SpecNum(kSecHead, 8 + off);
    else
        area = valves * width * width * 0.7854;
    std::string text = Format(area, "####.00");
    // Metric heads are measured in millimetres: show square centimetres.
    if (metric) text = Format(Val(text) * 0.01, "####.0");
    return text;
}

}  // namespace

int TitleValveCount(double layout) {
    // Layout 0 gives 1, layout 2 gives 3 and is cut to 2, layout 4 gives 5 and is cut to 3.
    int n = CInt(layout + 1);
    if (n > 3)
        n = 3;
    else if (n > 1)
        n = 2;
    // Other layouts, such as 1 or 3, count as one valve whatever the steps above made of them.
    if (layout != 0 && layout != 2 && layout != 4) n = 1;
    return n;
}

void BuildTitleBlock(int kind, const TestTables& test, const Preferences& prefs, OutputState& out) {
    const bool metric = prefs.PrefValues[18] > 0;
    const std::string& pres = test.PresUnit;
    const std::string& len = test.LenUnit;
    const int valves_int = TitleValveCount(test.SpecNum(kSecHead, 0));
    const int valves_exh = TitleValveCount(test.SpecNum(kSecHead, 10));
    const std::string area_unit = metric ? " sq cm" : " sq in";

    auto& tb = out.TitleBlock;
    tb[0] = Lines("Test Time", test.PortTestTime[0], test.PortTestDate[0]);
    // The empty first line keeps Int: and Exh: level with the values of the neighbouring blocks.
    tb[1] = Lines("", "Int:", "Exh:");
    tb[2] = Lines("Tested at", test.Spec(kSecTestOptions, 0) + pres, test.Spec(kSecTestOptions, 1) + pres);
    tb[3] = Lines("Corr to", Format(out.CorrPresInt, "###.0") + pres, Format(out.CorrPresExh, "###.0") + pres);
    tb[4] = Lines("# Vlvs", std::to_string(valves_int), std::to_string(valves_exh));
    tb[5] = Lines("Vlv Dia", test.Spec(kSecHead, 1) + len, test.Spec(kSecHead, 11) + len);
    tb[6] = Lines("Stem Dia", test.Spec(kSecHead, 2) + len, test.Spec(kSecHead, 12) + len);
    tb[7] = Lines("Port Area", PortAreaText(test, 0, valves_int, metric) + area_unit,
                  PortAreaText(test, 10, valves_exh, metric) + area_unit);
    tb[8] = std::string(kind == 1 ? "Graph of:" : "Report of:") + kCR + out.OutTitle;
}

std::string CylinderOrdinal(int k) {
    switch (k) {
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return std::to_string(k) + "th";
    }
}

}  // namespace corvanta

/*
 * Chooses printer fonts by name and fits text to the page by measuring it in the font that is then
 * set. PrintWrapped turns a width into a character count, has the text cut into lines by that
 * count and then measures the real lines to decide between one column and two. Font and size must
 * therefore be set before any of the measuring functions is called, and a later font change makes
 * their results stale.
 */
#include "report/printer_fonts.h"

#include <algorithm>

#include "model/text_conv.h"

namespace corvanta {

namespace {

// The cast matters where char is signed: without it accented Windows-1252 letters would be
// negative and count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) <= 28; }

std::string TrimBlanks(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

bool StorableLine(const std::string& line) {
    const std::string t = TrimBlanks(line);
    return !t.empty() && t != "\r";
}

}  // namespace

std::string PickFixedPrinterFont(ReportPrinter& printer) {
    const std::vector<std::string> fonts = printer.Fonts();
    // Each pass goes through the whole font list for one name, so the order of the passes decides,
    // not the order in which the printer lists its fonts.
    auto pass = [&](auto matches) -> std::string {
        for (const std::string& name : fonts)
            if (matches(name)) return name;
        return "";
    };
    std::string found = pass([](const std::string& n) { return n.compare(0, 7, "Courier") == 0; });
    if (found.empty()) found = pass([](const std::string& n) { return n.find("Fixedsys") != std::string::npos; });
    if (found.empty()) found = pass([](const std::string& n) { return n.find("Terminal") != std::string::npos; });
    if (found.empty()) found = pass([](const std::string& n) { return n.find("System") != std::string::npos; });
    if (!found.empty()) printer.SetFontName(found);
    return found;
}

void PickPrinterFont(ReportPrinter& printer, int font_pref) {
    enum Family { Arial, MsSans, Univers, Times };
    auto matches = [](Family f, const std::string& name) {
        const std::string u = UCase(name);
        switch (f) {
            case Arial: return u.rfind("ARIAL", 0) == 0;
            case MsSans: return u.rfind("MS SANS", 0) == 0 || u.rfind("MSSANS", 0) == 0;
            case Univers: return u.rfind("UNIVE", 0) == 0;
            case Times: return u.find("TIMES NEW ROMAN") != std::string::npos;
        }
        return false;
    };
    std::vector<Family> order;
    switch (font_pref) {
        case 0: order = {Arial, MsSans, Univers, Times}; break;
        case 2: order = {Univers, Arial, MsSans, Times}; break;
        case 3: order = {Times, Arial, MsSans, Univers}; break;
        default: order = {MsSans, Arial, Univers, Times}; break;
    }
    const std::vector<std::string> fonts = printer.Fonts();
    // The family is the outer loop: a preferred family listed last by the printer still beats a
    // less preferred one listed first.
    for (Family f : order)
        for (const std::string& name : fonts)
            if (matches(f, name)) {
                printer.SetFontName(name);
                return;
            }
}

int WrapCharsPerLine(ReportPrinter& printer, double width, int width_pref) {
    // "Xx" is two characters wide, hence the factor 2. With width 10000 and "Xx" 200 wide, p is 2
    // * 9200 / 200 = 92; a preference of 1 then scales it by 0.70 to 64, and 7 leaves it at 92.
    const double xx = printer.TextWidth("Xx");
    // A printer that measures nothing would divide by zero: take a usual line length instead.
    long long p = xx > 0 ? RoundHalfEven(2 * (width * 0.92) / xx) : 80;
    if (width_pref != 0) p = RoundHalfEven((width_pref * 0.05 + 0.65) * static_cast<double>(p));
    return static_cast<int>(std::clamp<long long>(p, 1, 100000));
}

std::vector<std::string> WrapLines(std::string text, int p) {
    std::vector<std::string> lines;
    if (p < 1) p = 1;
    const size_t P = static_cast<size_t>(p);
    bool last_piece = false;
    for (int pass = 0; pass < 50; ++pass) {
        if (text.empty()) break;
        while (!text.empty() && IsControl(text[0])) text.erase(0, text.size() >= 2 ? 2 : 1);
        text = TrimBlanks(text);
        if (text.empty()) break;
        if (text.size() <= P) {
            last_piece = true;
            break;
        }
        // Break at a carriage return within the line, else at its last blank, else inside the word.
        size_t b = std::string::npos;  // 0-based break position
        const size_t cr = text.find('\r');
        bool at_cr = false;
        if (cr != std::string::npos && cr < P) {
            b = cr;
            at_cr = true;
        } else {
            // The search runs back from the last place in the line. With P = 10, "abc def ghi jkl"
            // has its last usable blank at index 7, which gives the line "abc def" and leaves "ghi
            // jkl" for the next pass.
            for (size_t i = P; i >= 1; --i)
                if (text[i - 1] == ' ') {
                    b = i - 1;
                    break;
                }
        }
        std::string line;
        std::string rest;
        if (b != std::string::npos) {
            line = TrimBlanks(text.substr(0, b));
            rest = TrimBlanks(text.substr(b + 1));
        } else {
            // A word longer than the line: cut after P - 1 characters, nothing lost.
            line = TrimBlanks(text.substr(0, P - 1));
            rest = TrimBlanks(text.substr(P - 1));
        }
        if (at_cr && !rest.empty()) {
            rest = TrimBlanks(rest.substr(1));
            while (rest.size() > 1 && IsControl(rest[0])) rest = TrimBlanks(rest.substr(1));
        }
        if (StorableLine(line)) lines.push_back(line);
        text = rest;
    }
    if (last_piece) {
        // The last piece is split at its carriage returns only.
        while (true) {
            while (!text.empty() && IsControl(text[0])) text.erase(0, 1);
            if (text.empty()) break;
            const size_t cr = text.find('\r');
            if (cr == std::string::npos) {
                if (StorableLine(text)) lines.push_back(text);
                break;
            }
            // Control characters were stripped from the front just before, so several line breaks
            // in a row count as one and leave no empty line: "a", two CR LF pairs and "b" give two
            // lines.
            lines.push_back(text.substr(0, cr));
            text.erase(0, cr + 1);
        }
    }
    return lines;
}

void PrintWrapped(ReportPrinter& printer, std::string text, double width, int& line_index, int& mode,
                  int width_pref) {
    if (TrimBlanks(text).empty()) return;
    const int p = WrapCharsPerLine(printer, width, width_pref);
    const std::vector<std::string> lines = WrapLines(std::move(text), p);
    // Slot k (1-based from line_index) holds lines[k - first].
    const int first = std::max(line_index, 0);
    std::vector<std::string> slot(static_cast<size_t>(first), "");
    slot.insert(slot.end(), lines.begin(), lines.end());
    const int n = lines.empty() ? 0 : static_cast<int>(slot.size()) - 1;
    line_index = n;
    // Half the lines, rounded up, so the left column takes the odd one: n = 5 gives 3.4, cut to 3,
    // and n = 4 gives 2.9, cut to 2. The missing right-hand partner prints as an empty string.
    const int k = static_cast<int>(n / 2.0 + 0.9);
    auto widest = [&](int from, int to) {
        double w = 0;
        for (int i = std::max(from, 0); i <= to && i < static_cast<int>(slot.size()); ++i)
            w = std::max(w, printer.TextWidth(slot[static_cast<size_t>(i)]));
        return w;
    };
    const bool two = widest(0, k) < 0.45 * width && widest(k + 1, n) < 0.45 * width;
    if (mode == 1) {
        mode = two ? k : n;
        return;
    }
    auto line = [&](int i) -> std::string {
        return i >= 0 && i < static_cast<int>(slot.size()) ? slot[static_cast<size_t>(i)] : std::string();
    };
    if (two) {
        for (int i = 1; i <= k; ++i) {
            printer.CurrentX = 0.07 * width;
            printer.Print(line(i));
            printer.CurrentX = 0.52 * width;
            printer.PrintLine(line(i + k));
        }
    } else {
        for (int i = 1; i <= n; ++i) {
            printer.CurrentX = 0.07 * width;
            printer.PrintLine(line(i));
        }
    }
}

std::vector<double> PlaceSideBySide(ReportPrinter& printer, const std::vector<double>& places,
                                    const std::vector<std::vector<std::string>>& blocks, double right) {
    const size_t n = std::min(places.size(), blocks.size());
    std::vector<double> x(n), widest(n);
    for (double size = printer.FontSize();; size = std::max(7.0, size - 0.5)) {
        printer.SetFontSize(size);
        const double blank = printer.TextWidth(" ");
        for (size_t k = 0; k < n; ++k) {
            widest[k] = 0;
            for (const std::string& line : blocks[k]) widest[k] = std::max(widest[k], printer.TextWidth(RTrim(line)));
        }
        double taken = 0;
        // First pass, left to right: a block is pushed right by a wide one before it. Take places
        // 0, 300, 600, widths 200, 350, 200, a blank of 20 and right = 850: the blocks start at 0,
        // 300 and 670, and the last would end at 870.
        for (size_t k = 0; k < n; ++k) {
            x[k] = std::max(places[k], taken);
            if (widest[k] > 0) taken = x[k] + widest[k] + blank;
        }
        double limit = right;
        // Second pass, right to left: in that example the last block moves back to 650 and the
        // middle one to 280. The loop stops after block 1, so the first block is not moved.
        for (size_t k = n; k-- > 1;) {
            if (widest[k] <= 0) continue;
            x[k] = std::min(x[k], limit - widest[k]);
            limit = x[k] - blank;
        }
        bool fits = true;
        taken = 0;
        // The second pass may have pushed blocks into each other, so the gaps are checked again.
        // Here 280 clears 220 and 650 clears 650, so the size is kept.
        for (size_t k = 0; k < n; ++k) {
            if (x[k] < taken - 1e-6) fits = false;
            if (widest[k] > 0) taken = x[k] + widest[k] + blank;
        }
        if (fits || size <= 7) break;
    }
    return x;
}

}  // namespace corvanta

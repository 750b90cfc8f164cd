/*
 * Records what a print job paints and reads the result as a person would, returning each layout
 * fault as a line of text. While it lives, a PageRecorder is the active print watch and files
 * items under the latest page of the latest document; Take hands the documents over. ReadPages
 * then runs one PageReader over each page, all adding to one list of faults, and compares the
 * pages with each other for those that hold a header alone. Recorded coordinates are in device
 * units, so tolerances given in points are scaled by the document's resolution. ReadPdfWords is a
 * separate check on the finished PDF, using the words an outside tool finds in it.
 */
#include "report/ui/page_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineF>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>
#include <sstream>

namespace corvanta::testing {

// ---------------------------------------------------------------- recording

PageRecorder::PageRecorder() { SetPrintWatchForTests(this); }

// Unhooks itself only while it is still the active watch; a recorder set up later has taken its
// place and must stay hooked.
PageRecorder::~PageRecorder() {
    if (ActivePrintWatch() == this) SetPrintWatchForTests(nullptr);
}

// Each start opens a new entry, and the pages, items and end mark that follow go to the last
// entry. Two jobs in a row therefore stay apart.
void PageRecorder::DocumentStarted(double resolution, const QRectF& paper, const QRectF& printable) {
    PrintedDocument doc;
    doc.resolution = resolution;
    doc.paper = paper;
    doc.printable = printable;
    documents.push_back(std::move(doc));
}

void PageRecorder::PageStarted(int page) {
    // A page that comes without a document start gets a document with default geometry, so back()
    // is valid on the next lines.
    if (documents.empty()) documents.emplace_back();
    PrintedPage p;
    p.number = page;
    documents.back().pages.push_back(std::move(p));
}

void PageRecorder::Painted(const PaintedItem& item) {
    if (documents.empty()) documents.emplace_back();
    PrintedDocument& doc = documents.back();
    // Something painted before any page was announced counts as painted on page 1. PageStarted
    // adds to the same document, so the reference doc stays good.
    if (doc.pages.empty()) PageStarted(1);
    doc.pages.back().items.push_back(item);
}

// Sets the mark that ReadPages looks for; a job that stops halfway leaves it unset and is
// reported. An end without a document is ignored.
void PageRecorder::DocumentEnded() {
    if (!documents.empty()) documents.back().ended = true;
}

std::vector<PrintedDocument> PageRecorder::Take() {
    std::vector<PrintedDocument> out;
    // The swap leaves the recorder empty but still hooked, so the next job is recorded from a
    // clean start and nothing is handed out twice.
    out.swap(documents);
    return out;
}

// ---------------------------------------------------------------- reading

namespace {

std::string Shown(const PaintedItem& it) {
    switch (it.kind) {
        case PaintedItem::Text: {
            QString t = it.text.trimmed();
            // Keeps a fault on one readable line: 41 characters or more become the first 37 and
            // three dots, 40 in all.
            if (t.size() > 40) t = t.left(37) + "...";
            return "\"" + t.toStdString() + "\"";
        }
        case PaintedItem::Stroke: return it.points.size() == 5 && it.points.front() == it.points.back() ? "a frame" : "a line";
        case PaintedItem::Fill: return it.background ? "a picture's back colour" : "a fill";
        case PaintedItem::Image: return "a screen picture";
    }
    return "something";
}

// Text that leaves no mark on the paper: only white space, or an ink rectangle without width or
// height. Items of other kinds are never blank, so the checks can ask this of anything.
bool Blank(const PaintedItem& it) {
    return it.kind == PaintedItem::Text && (it.text.trimmed().isEmpty() || it.ink.width() <= 0 || it.ink.height() <= 0);
}

// A closed axis-aligned outline: the rectangle of a frame or box.
bool IsBox(const PaintedItem& it) {
    if (it.kind != PaintedItem::Stroke || it.points.size() != 5 || it.points.front() != it.points.back()) return false;
    for (int i = 0; i + 1 < it.points.size(); ++i) {
        const QPointF a = it.points[i], b = it.points[i + 1];
        // An edge slants when both its x and its y change; one such edge and the outline is no
        // box.
        if (std::fabs(a.x() - b.x()) > 1e-6 && std::fabs(a.y() - b.y()) > 1e-6) return false;
    }
    return true;
}

// Takes the outline open with four points or closed with five. The modulo joins the last point to
// the first; in a closed outline that extra edge has no length and passes.
bool IsAxisRect(const PaintedItem& it) {
    if (it.points.size() < 4 || it.points.size() > 5) return false;
    for (int i = 0; i < it.points.size(); ++i) {
        const QPointF a = it.points[i], b = it.points[(i + 1) % it.points.size()];
        if (std::fabs(a.x() - b.x()) > 1e-6 && std::fabs(a.y() - b.y()) > 1e-6) return false;
    }
    return true;
}

// The part of segment a-b inside r (Liang-Barsky); false when none of positive length is.
bool SegmentInside(QPointF a, QPointF b, const QRectF& r, QPointF* from = nullptr, QPointF* to = nullptr) {
    if (r.isEmpty()) return false;
    // t0 and t1 bound the part of the segment still left, as fractions of the way from a to b;
    // each side of r can only narrow them.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // For one side, p below zero means the segment is coming in and raises t0, above zero that it
    // is leaving and lowers t1. A segment from x 0 to 10 against a rectangle from 2 to 6 gives
    // -2/-10 = 0.2 and 6/10 = 0.6, so x 2 to 6 is left. With p near zero the segment runs parallel
    // to the side, and the sign of q alone decides.
    auto clip = [&](double p, double q) {
        if (std::fabs(p) < 1e-12) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!clip(-dx, a.x() - r.left()) || !clip(dx, r.right() - a.x()) || !clip(-dy, a.y() - r.top()) ||
        !clip(dy, r.bottom() - a.y()))
        return false;
    // Equal ends mean that the segment only touches r, at a corner for instance, which does not
    // count as being inside.
    if (t1 <= t0) return false;
    const QPointF p0(a.x() + t0 * dx, a.y() + t0 * dy), p1(a.x() + t1 * dx, a.y() + t1 * dy);
    // A sliver left of a real segment is dropped, while a segment whose two ends coincide has no
    // length to begin with and is let through.
    if (QLineF(p0, p1).length() < 1e-6 && !(dx == 0 && dy == 0)) return false;
    if (from) *from = p0;
    if (to) *to = p1;
    return true;
}

// A single point has no segment to clip and is tested by itself; a stroke without points enters
// nothing.
bool StrokeEnters(const PaintedItem& s, const QRectF& r) {
    if (s.points.size() == 1) return r.contains(s.points.front());
    for (int i = 0; i + 1 < s.points.size(); ++i)
        if (SegmentInside(s.points[i], s.points[i + 1], r)) return true;
    return false;
}

// By the coordinates: QRectF::contains takes a line's zero-width bounds for no rectangle at all.
bool Within(const QRectF& inner, const QRectF& outer, double tol) {
    // Normalizing puts left before right and top before bottom, so the four comparisons hold for a
    // rectangle with a negative width or height too. The tolerance widens outer on all sides.
    const QRectF a = inner.normalized(), b = outer.normalized();
    return a.left() >= b.left() - tol && a.right() <= b.right() + tol && a.top() >= b.top() - tol &&
           a.bottom() <= b.bottom() + tol;
}

// The test for empty matters when both sides are negative, as their product would pass for a real
// area.
double Area(const QRectF& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

// The dashes of a stroke in tenths of a point, the way a reader tells lines apart.
std::vector<long> DashKey(const PrintedDocument& doc, const PaintedItem& s) {
    std::vector<long> key;
    // Rounding to tenths makes dashes equal that differ by less than the eye sees: 2.98 and 3.04
    // points both give 30. A solid line has no dashes and gives an empty key.
    for (qreal d : s.dashes) key.push_back(std::lround(Points(doc, d) * 10));
    return key;
}

std::string DashText(const std::vector<long>& key) {
    if (key.empty()) return "solid";
    std::ostringstream o;
    // Turns the tenths back into points for the fault's text, so the key 30, 15 reads "3-1.5".
    for (size_t i = 0; i < key.size(); ++i) o << (i ? "-" : "") << key[i] / 10.0;
    return o.str();
}

// Checks one page and is used once. It keeps references to the document, the page, the options and
// the caller's list of faults, all of which must outlive it.
class PageReader {
public:
    PageReader(const PrintedDocument& doc, const PrintedPage& page, const PageReading& how,
               std::vector<std::string>& faults)
        : doc_(doc), page_(page), how_(how), faults_(faults) {}

    void Read() {
        // Has to run first: the checks below use the boxes and the page frame it finds. The others
        // only read the page and add faults, so their order decides no more than the order of the
        // report.
        FindFrames();
        TextsOnTexts();
        LinesThroughTexts();
        UnderWritingLines();
        InsidePrintable();
        CutOff();
        Frames();
        PaintedOver();
        Hairlines();
        TouchingRules();
        TouchingWritingLines();
        HeadingAtPageEnd();
        // Without colour the dashes alone must tell curves apart and the legend is matched curve
        // by curve; with colour, either colour or dashes may make the difference.
        if (how_.black_and_white) {
            DashPatterns();
            OnlyBlackAndGreys();
        } else {
            ColourCurvesToldApart();
        }
    }

private:
    // Points to device units: at 600 units to the inch, 0.3 points is 0.3 * 600 / 72 = 2.5 units.
    double Tol(double points) const { return points * doc_.resolution / 72.0; }
    // Where an item lies on the paper, in points from its top left corner, for a fault's text.
    std::string Where(const PaintedItem& it) const {
        const QRectF r = (it.kind == PaintedItem::Text ? it.ink : it.rect).translated(-doc_.paper.topLeft());
        std::ostringstream o;
        o.precision(0);
        o << std::fixed << " (" << Points(doc_, r.left()) << "," << Points(doc_, r.top()) << " to "
          << Points(doc_, r.right()) << "," << Points(doc_, r.bottom()) << " pt)";
        return o.str();
    }
    void Fault(const std::string& what) {
        const std::string line = "page " + std::to_string(page_.number) + ": " + what;
        // One cause can be met several times, as when a text crosses two edges of the same box.
        // The same sentence for the same page is kept once.
        if (std::find(faults_.begin(), faults_.end(), line) == faults_.end()) faults_.push_back(line);
    }
    const std::vector<PaintedItem>& Items() const { return page_.items; }

    // Notes each box for Frames and takes the largest as the page frame. When no box is large
    // enough frame_ stays empty, and its users fall back on the printable width or the bottom of
    // the paper.
    void FindFrames() {
        double best = 0;
        for (size_t i = 0; i < Items().size(); ++i) {
            const PaintedItem& it = Items()[i];
            if (!IsBox(it)) continue;
            boxes_.push_back(i);
            const double a = Area(it.points.boundingRect());
            if (a > best) {
                best = a;
                frame_ = it.points.boundingRect();
            }
        }
        // Only a box around most of the page is its frame.
        if (best < 0.25 * Area(doc_.printable)) frame_ = QRectF();
    }

    void TextsOnTexts() {
        std::vector<const PaintedItem*> texts;
        for (const PaintedItem& it : Items())
            if (it.kind == PaintedItem::Text && !Blank(it)) texts.push_back(&it);
        // Ink may overlap by this much in one direction before it counts; both the width and the
        // height of the overlap must exceed it.
        const double t = Tol(0.3);
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const PaintedItem& a = *texts[i];
                const PaintedItem& b = *texts[j];
                const QRectF both = a.ink.intersected(b.ink);
                if (both.width() > t && both.height() > t) {
                    Fault(Shown(a) + " and " + Shown(b) + " are printed on top of each other");
                    continue;
                }
                // Two texts on one line need a visible gap, unless the second goes on where the first
                // ended (one text printed in pieces).
                const double h = std::min(a.rect.height(), b.rect.height());
                // Texts are on one line when they share at least half the lower one's height.
                // Heights from 0 to 12 and 5 to 17 share 7 of 12 and are; 0 to 12 and 7 to 19
                // share 5 and are not.
                const double shared = std::min(a.rect.bottom(), b.rect.bottom()) - std::max(a.rect.top(), b.rect.top());
                if (shared < 0.5 * h) continue;
                const PaintedItem& left = a.ink.left() <= b.ink.left() ? a : b;
                const PaintedItem& right = &left == &a ? b : a;
                const double gap = right.ink.left() - left.ink.right();
                // A text's height is taken as 1.15 times its font size: a height of 11.5 points
                // gives an em of 10, and the gap asked for on the next line is 1.5 points.
                const double em = h / 1.15;
                if (gap >= 0.15 * em || gap < -t) continue;
                // Compares the layout rectangles, not the ink: a piece that carries on a text
                // starts exactly where the advance of the piece before it ended, however close the
                // letters look.
                if (std::fabs(right.rect.left() - left.rect.right()) < Tol(0.05)) continue;
                Fault(Shown(left) + " runs into " + Shown(right));
            }
        }
    }

    // A rule or line drawn through the letters of a text.
    void LinesThroughTexts() {
        for (const PaintedItem& line : Items()) {
            // The edges of boxes are left to Frames, which knows when an edge has been covered
            // again. White strokes leave nothing to see on the paper.
            if (line.kind != PaintedItem::Stroke || IsBox(line) || line.colour == QColor(Qt::white)) continue;
            if (line.picture != 0 && line.clip != line.box) continue;  // a chart's curves are its own business
            for (const PaintedItem& text : Items()) {
                if (text.kind != PaintedItem::Text || Blank(text)) continue;
                // The ink is drawn in a little on each side, so a rule that merely grazes the
                // letters is not called a strike. Ink too small for that becomes empty, and no
                // stroke enters it.
                const QRectF inner = text.ink.adjusted(Tol(0.3), Tol(0.3), -Tol(0.3), -Tol(0.3));
                if (StrokeEnters(line, inner)) Fault(Shown(text) + " is struck through by " + Shown(line));
            }
        }
    }

    // A run of underscores is a line to write on: a text right under it reads as written into it.
    void UnderWritingLines() {
        // The whole text must be underscores; a label printed together with its line in one text
        // is not taken for a writing line.
        auto writing_line = [](const PaintedItem& it) {
            return it.kind == PaintedItem::Text && !it.text.trimmed().isEmpty() &&
                   it.text.trimmed().count(QLatin1Char('_')) == it.text.trimmed().size();
        };
        for (const PaintedItem& w : Items()) {
            if (!writing_line(w)) continue;
            const double em = w.rect.height() / 1.15;
            for (const PaintedItem& t : Items()) {
                if (t.kind != PaintedItem::Text || Blank(t) || writing_line(t)) continue;
                const double across = std::min(w.ink.right(), t.ink.right()) - std::max(w.ink.left(), t.ink.left());
                const double below = t.ink.top() - w.ink.bottom();
                // The text must lie under more than a point of the line and start less than 0.6 em
                // below it, within 6 points for an em of 10. Text on the same line or higher up
                // gives a clearly negative distance and is passed over.
                if (across > Tol(1) && below > -Tol(0.3) && below < 0.6 * em)
                    Fault(Shown(t) + " sits right under the writing line of the line above");
            }
        }
    }

    // A straight rule or a frame's edge right against a text: no white between them. Only what is
    // laid on the page itself (a chart keeps its own labels by its own axes).
    void TouchingRules() {
        struct Edge {
            QPointF a, b;
            double half;  // half the pen
            const PaintedItem* item;
        };
        std::vector<Edge> edges;
        for (const PaintedItem& it : Items()) {
            if (it.kind != PaintedItem::Stroke || it.picture != 0 || it.colour == QColor(Qt::white)) continue;
            for (int i = 0; i + 1 < it.points.size(); ++i) {
                const QPointF a = it.points[i], b = it.points[i + 1];
                // Only level and upright segments have a side that text can stand along. The four
                // edges of a box are taken too, unlike in LinesThroughTexts.
                if (std::fabs(a.x() - b.x()) > 1e-6 && std::fabs(a.y() - b.y()) > 1e-6) continue;
                edges.push_back({a, b, it.pen_width / 2, &it});
            }
        }
        for (const PaintedItem& text : Items()) {
            if (text.kind != PaintedItem::Text || Blank(text) || text.picture != 0) continue;
            // The white asked for grows with the font: 0.8 points for an em of 10, while below an
            // em of 6.25 the floor of 0.5 points holds.
            const double em = text.rect.height() / 1.15;
            const QRectF ink = text.ink;
            // A reader needs a little white between the letters and a line beside them.
            const double clear = std::max(Tol(0.5), 0.08 * em);
            for (const Edge& e : edges) {
                double gap = 0;
                if (std::fabs(e.a.y() - e.b.y()) <= 1e-6) {
                    // The length over which the edge and the ink run side by side. Zero or less
                    // means that the edge ends before the text or starts after it, so the two
                    // cannot touch.
                    const double along = std::min(std::max(e.a.x(), e.b.x()), ink.right()) -
                                         std::max(std::min(e.a.x(), e.b.x()), ink.left());
                    if (along <= 0) continue;
                    const double y = e.a.y();
                    // The middle of the ink decides which side the edge is on, and the gap runs
                    // from the outer side of the pen. With the ink's bottom at 100 and a pen of
                    // width 1 at y 102, it is 102 - 0.5 - 100 = 1.5.
                    gap = y >= ink.center().y() ? y - e.half - ink.bottom() : ink.top() - (y + e.half);
                } else {
                    const double along = std::min(std::max(e.a.y(), e.b.y()), ink.bottom()) -
                                         std::max(std::min(e.a.y(), e.b.y()), ink.top());
                    if (along <= 0) continue;
                    const double x = e.a.x();
                    gap = x >= ink.center().x() ? x - e.half - ink.right() : ink.left() - (x + e.half);
                }
                // Through the text is told as struck through; beside it within the white needed:
                if (gap < -Tol(0.3) || gap >= clear) continue;
                std::ostringstream o;
                o.precision(1);
                o << std::fixed << Shown(text) << Where(text) << " touches " << Shown(*e.item) << " ("
                  << Points(doc_, std::max(gap, 0.0)) << " pt apart)";
                Fault(o.str());
            }
        }
    }

    // A fill-in line (a run of underscores) on the line of its label: white between them, or the
    // label reads as written into the line.
    void TouchingWritingLines() {
        auto writing_line = [](const PaintedItem& it) {
            return it.kind == PaintedItem::Text && !it.text.trimmed().isEmpty() &&
                   it.text.trimmed().count(QLatin1Char('_')) == it.text.trimmed().size();
        };
        for (const PaintedItem& w : Items()) {
            if (!writing_line(w)) continue;
            for (const PaintedItem& t : Items()) {
                if (&t == &w || t.kind != PaintedItem::Text || Blank(t) || writing_line(t)) continue;
                const double h = std::min(w.rect.height(), t.rect.height());
                const double shared = std::min(w.rect.bottom(), t.rect.bottom()) - std::max(w.rect.top(), t.rect.top());
                if (shared < 0.5 * h) continue;
                const double em = t.rect.height() / 1.15;
                // Works for a label on either side of the line by taking the one that starts
                // further left first. For an em of 10 points the gap must be at least 4.5 points.
                const double gap = t.ink.left() >= w.ink.left() ? t.ink.left() - w.ink.right() : w.ink.left() - t.ink.right();
                // Two blanks' white at least.
                if (gap < -Tol(0.3) || gap >= 0.45 * em) continue;
                std::ostringstream o;
                o.precision(1);
                o << std::fixed << Shown(t) << " touches the fill-in line beside it (" << Points(doc_, std::max(gap, 0.0))
                  << " pt apart)";
                Fault(o.str());
            }
        }
    }

    // The rules laid across the page (not a chart's lines): y, sorted, each single or the first of
    // a double rule.
    struct Rule {
        double y;
        bool twice;
    };
    std::vector<Rule> PageRules() const {
        std::vector<double> ys;
        // A rule has to span at least half the frame, or half the printable width when there is no
        // frame; shorter strokes are underlines or table parts.
        const double across = 0.5 * (frame_.isEmpty() ? doc_.printable.width() : frame_.width());
        for (const PaintedItem& it : Items()) {
            if (it.kind != PaintedItem::Stroke || it.picture != 0 || IsBox(it) || it.points.size() != 2) continue;
            const QPointF a = it.points[0], b = it.points[1];
            if (std::fabs(a.y() - b.y()) > 1e-6 || std::fabs(a.x() - b.x()) < across) continue;
            ys.push_back(a.y());
        }
        // Sorting puts the two lines of a double rule next to each other whatever order they were
        // painted in; the loop below depends on that.
        std::sort(ys.begin(), ys.end());
        std::vector<Rule> rules;
        for (size_t i = 0; i < ys.size(); ++i) {
            // Two rules less than 3 points apart with no text between them make one double rule,
            // and the extra step skips its second line. At 72 units to the inch, 100, 102 and 200
            // give a double rule at 100 and a single one at 200.
            if (i + 1 < ys.size() && ys[i + 1] - ys[i] < Tol(3) && !TextBetween(ys[i], ys[i + 1])) {
                rules.push_back({ys[i], true});
                ++i;
            } else {
                rules.push_back({ys[i], false});
            }
        }
        return rules;
    }
    bool TextBetween(double y0, double y1) const {
        for (const PaintedItem& it : Items())
            if (it.kind == PaintedItem::Text && !Blank(it) && it.ink.center().y() > y0 && it.ink.center().y() < y1)
                return true;
        return false;
    }
    // The lines of text (by their middles, one line a font's height) of the page's own texts
    // between y0 and y1, and the first of them.
    int LinesBetween(double y0, double y1, const PaintedItem** first = nullptr) const {
        std::vector<const PaintedItem*> texts;
        for (const PaintedItem& it : Items())
            if (it.kind == PaintedItem::Text && !Blank(it) && it.picture == 0 && it.ink.center().y() > y0 &&
                it.ink.center().y() < y1)
                texts.push_back(&it);
        // The count below goes down the page once and compares each text with the line begun last,
        // so the texts must come from top to bottom.
        std::sort(texts.begin(), texts.end(),
                  [](const PaintedItem* a, const PaintedItem* b) { return a->rect.center().y() < b->rect.center().y(); });
        int lines = 0;
        double last = -1e18;
        for (const PaintedItem* t : texts) {
            // A new line begins when the middle has moved by more than half the text's height.
            // Middles at 100, 103 and 114 with a height of 12 make two lines: 103 belongs to 100,
            // and 114 is 14 further on. The start value lies far enough off for the first text to
            // always begin a line.
            if (t->rect.center().y() - last > 0.5 * t->rect.height()) {
                ++lines;
                last = t->rect.center().y();
            }
        }
        // The caller gets a null pointer when there is no text in the range, so it must test
        // before using it.
        if (first) *first = texts.empty() ? nullptr : texts.front();
        return lines;
    }

    // A heading stays with what it heads. A page does not end with a rule that has nothing under
    // it (what it opens is on the next page), nor with the last section's heading block: a section
    // (from the page's last double rule) whose heading block closes with a single rule needs two
    // lines under that rule on the page.
    void HeadingAtPageEnd() {
        const std::vector<Rule> rules = PageRules();
        if (rules.empty()) return;
        // Without a frame the paper's own bottom is the limit, so a footer below the last rule
        // counts as a line under it.
        const double bottom = frame_.isEmpty() ? doc_.paper.bottom() : frame_.bottom();
        const PaintedItem* above = nullptr;
        // Under the last rule: a line of text, a picture, or the column rules of a ruled table.
        bool anything_under = LinesBetween(rules.back().y, bottom) > 0;
        // The 3 points keep the second line of a closing double rule from counting as something
        // under the first. Boxes and a picture's back colour do not count either.
        for (const PaintedItem& it : Items())
            if (it.kind != PaintedItem::Text && !IsBox(it) && !it.background && it.rect.bottom() > rules.back().y + Tol(3))
                anything_under = true;
        if (!anything_under) {
            // Looks for the lowest text wholly above the rule, only to name it in the fault. With
            // no such text nothing is reported.
            for (const PaintedItem& it : Items())
                if (it.kind == PaintedItem::Text && !Blank(it) && it.picture == 0 && it.ink.bottom() < rules.back().y &&
                    (!above || it.ink.top() > above->ink.top()))
                    above = &it;
            if (above)
                Fault("the page ends with a rule under " + Shown(*above) + ": what it opens is on the next page");
            // Leaves here in either case, so one bare rule at the end of a page is not reported a
            // second time as a cut heading.
            return;
        }
        const Rule* last_double = nullptr;
        for (const Rule& r : rules)
            if (r.twice) last_double = &r;
        if (!last_double) return;
        const PaintedItem* title = nullptr;
        // The first text under the double rule serves as the section's title in the fault; a
        // double rule with no text under it heads nothing on this page.
        if (LinesBetween(last_double->y, bottom, &title) == 0 || !title) return;
        // Only the first single rule below the last double one closes the heading block, hence the
        // break. With a double rule at 600, a title, a single rule at 630 and one line at 645, the
        // count is 1 and the heading is reported.
        for (const Rule& r : rules) {
            if (r.twice || r.y <= last_double->y) continue;
            if (LinesBetween(r.y, bottom) < 2)
                Fault("the page ends with the heading of " + Shown(*title) + " and no more than a line of what it heads");
            break;
        }
    }

    // What shows of an item: its clip cuts it (a curve kept inside its plot area).
    static QRectF Visible(const PaintedItem& it) {
        const QRectF r = it.kind == PaintedItem::Text ? it.ink : it.rect;
        // An empty clip stands for no clipping at all, so the item shows whole and not as nothing.
        return it.clip.isEmpty() ? r : r.intersected(it.clip);
    }

    void InsidePrintable() {
        const QRectF area = doc_.printable;
        for (const PaintedItem& it : Items()) {
            // Skips what leaves no mark of its own: blank texts and the back colour of a picture,
            // which may reach further than its content.
            if (Blank(it) || it.background) continue;
            const QRectF r = Visible(it);
            if (r.isEmpty()) continue;
            if (!Within(r, area, Tol(0.5))) Fault(Shown(it) + Where(it) + " lies beyond the printable area");
        }
    }

    void CutOff() {
        for (const PaintedItem& it : Items()) {
            if (Blank(it) || it.clip.isEmpty() || it.background) continue;
            // A text must fit its clip whichever clip that is, even the narrower one of a plot
            // area, since half a letter is never meant.
            if (it.kind == PaintedItem::Text) {
                if (!Within(it.ink, it.clip, Tol(0.3))) Fault(Shown(it) + " is cut off by the edge of its picture");
                continue;
            }
            // A curve kept inside the plot area is cut there on purpose; anything else of a picture
            // must fit its box.
            if (it.clip != it.box) continue;
            const QRectF r = it.kind == PaintedItem::Stroke ? it.points.boundingRect() : it.rect;
            if (!Within(r, it.clip, Tol(0.3))) {
                PaintedItem edge;
                edge.kind = PaintedItem::Fill;
                edge.rect = it.clip;
                Fault(Shown(it) + Where(it) + " of a picture is cut off by the picture's edge" + Where(edge));
            }
        }
    }

    // Whether a part of box edge a-b inside r is hidden by a later stroke of the paper's colour.
    bool EdgeHidden(size_t box_index, QPointF a, QPointF b, const QRectF& r) const {
        QPointF p0, p1;
        // With no part of the edge inside r there is nothing left to hide.
        if (!SegmentInside(a, b, r, &p0, &p1)) return true;
        // Items are kept in the order of painting, so only those after the box can lie on top of
        // it.
        for (size_t k = box_index + 1; k < Items().size(); ++k) {
            const PaintedItem& w = Items()[k];
            if (w.kind != PaintedItem::Stroke || w.colour != QColor(Qt::white) || w.points.size() != 2) continue;
            const QRectF cover = w.rect;
            // One white stroke must cover both ends of the part, and so all of it; two strokes
            // that each cover a half do not add up.
            if (cover.contains(p0) && cover.contains(p1)) return true;
        }
        return false;
    }

    void Frames() {
        for (size_t i = 0; i < Items().size(); ++i) {
            const PaintedItem& it = Items()[i];
            if (Blank(it) || it.background) continue;
            const QRectF r = Visible(it);
            if (r.isEmpty()) continue;
            // Only texts and the contents of pictures must keep inside the frame; rules and fills
            // laid on the page itself are not held to it.
            if (!frame_.isEmpty() && (it.kind == PaintedItem::Text || it.picture != 0) && !IsBox(it) &&
                !Within(r, frame_, Tol(0.5)))
                Fault(Shown(it) + Where(it) + " lies outside the page frame");
            if (it.kind != PaintedItem::Text) continue;
            const QRectF inner = it.ink.adjusted(Tol(0.3), Tol(0.3), -Tol(0.3), -Tol(0.3));
            for (size_t b : boxes_) {
                const PaintedItem& box = Items()[b];
                for (int e = 0; e + 1 < box.points.size(); ++e) {
                    // Every box on the page is tried, those in pictures included, edge by edge
                    // against the slightly shrunken ink. An edge that was painted white again
                    // under the text is let pass by the next line.
                    if (!SegmentInside(box.points[e], box.points[e + 1], inner)) continue;
                    if (EdgeHidden(b, box.points[e], box.points[e + 1], inner)) continue;
                    Fault(Shown(it) + " runs across the edge of " + Shown(box));
                }
            }
        }
    }

    void PaintedOver() {
        const double t = Tol(0.3);
        for (size_t i = 0; i < Items().size(); ++i) {
            const PaintedItem& f = Items()[i];
            QRectF region;
            if (f.kind == PaintedItem::Image) {
                region = f.rect;
            } else if (f.kind == PaintedItem::Fill && (f.background || (IsAxisRect(f) && f.clip == f.box))) {
                // A chart's own data over its own grid is the chart's drawing; a rectangle laid on
                // the page, or a picture's ground, covers what lies under it.
                region = f.rect;
                // A fill covers no more than its clip lets through, so what lies outside the clip
                // is not counted as hidden.
                if (!f.clip.isEmpty()) region = region.intersected(f.clip);
            } else {
                continue;
            }
            if (region.isEmpty()) continue;
            // Only what was painted before the fill or image can vanish under it; text laid on a
            // fill afterwards stays readable and is not looked at.
            for (size_t j = 0; j < i; ++j) {
                const PaintedItem& e = Items()[j];
                if (Blank(e) || e.background) continue;
                bool hit = false;
                if (e.kind == PaintedItem::Text) {
                    const QRectF both = e.ink.intersected(region);
                    hit = both.width() > t && both.height() > t;
                } else if (e.kind == PaintedItem::Stroke) {
                    // A stroke under a fill of its own colour loses nothing that could be seen, as
                    // with a block that has an outline to match.
                    if (e.colour == f.colour) continue;
                    // The region is drawn in on each side so that a border running along the edge
                    // of the fill does not count as covered.
                    hit = StrokeEnters(e, region.adjusted(t, t, -t, -t));
                }
                if (hit) Fault(Shown(e) + " is painted over by " + Shown(f));
            }
        }
    }

    // The limit of a quarter point is about 2 units at 600 to the inch. A pen of width zero falls
    // under it as well.
    void Hairlines() {
        for (const PaintedItem& it : Items())
            if (it.kind == PaintedItem::Stroke && it.pen_width < Tol(0.25)) {
                std::ostringstream o;
                o << Shown(it) << " prints as a hairline (" << Points(doc_, it.pen_width) << " pt)";
                Fault(o.str());
            }
    }

    // Each picture with curves kept inside its plot area is a plot; the next picture is its legend.
    void DashPatterns() {
        std::map<int, std::vector<const PaintedItem*>> curves, samples;
        for (const PaintedItem& it : Items()) {
            if (it.picture == 0 || it.kind != PaintedItem::Stroke || IsBox(it) || it.colour == QColor(Qt::white))
                continue;
            // A clip narrower than the picture's box marks a curve. Of the rest, only level
            // strokes of two points are taken as possible legend samples, and they are kept under
            // their own picture's number.
            if (it.clip != it.box) {
                curves[it.picture].push_back(&it);
            } else if (it.points.size() == 2 && std::fabs(it.points[0].y() - it.points[1].y()) < 1e-6) {
                samples[it.picture].push_back(&it);
            }
        }
        for (const auto& [plot, lines] : curves) {
            // Compares every pair once. The numbers in the fault follow the order of painting,
            // counted from 1.
            for (size_t a = 0; a < lines.size(); ++a)
                for (size_t b = a + 1; b < lines.size(); ++b)
                    if (DashKey(doc_, *lines[a]) == DashKey(doc_, *lines[b]))
                        Fault("curves " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                              " of a black-and-white graph have the same line (" +
                              DashText(DashKey(doc_, *lines[a])) + ")");
            const auto legend = samples.find(plot + 1);
            const size_t shown = legend == samples.end() ? 0 : legend->second.size();
            if (shown != lines.size()) {
                Fault("a black-and-white graph has " + std::to_string(lines.size()) + " curves and " +
                      std::to_string(shown) + " legend samples");
                // The pairing below goes by position, so with unequal counts it would match the
                // wrong lines or run past the end of the samples.
                continue;
            }
            for (size_t k = 0; k < lines.size(); ++k) {
                // The first sample belongs to the curve painted first, and so on; the plot and its
                // legend must be painted in the same order.
                const PaintedItem& sample = *legend->second[k];
                SampleBesideItsLabel(sample, plot + 1, k + 1);
                // Widths are compared in tenths of a point as the dashes are, so 0.76 and 0.84
                // both give 8 and pass as one width.
                if (DashKey(doc_, sample) != DashKey(doc_, *lines[k]) ||
                    std::lround(Points(doc_, sample.pen_width) * 10) != std::lround(Points(doc_, lines[k]->pen_width) * 10))
                    Fault("the legend sample of curve " + std::to_string(k + 1) + " (" + DashText(DashKey(doc_, sample)) +
                          ") is not its curve's line (" + DashText(DashKey(doc_, *lines[k])) + ")");
            }
        }
    }

    // On a colour page no two curves of a graph print alike (colour and dashes), and a legend
    // sample of a curve's dashes stands beside its label.
    void ColourCurvesToldApart() {
        std::map<int, std::vector<const PaintedItem*>> curves;
        for (const PaintedItem& it : Items()) {
            if (it.picture == 0 || it.kind != PaintedItem::Stroke || IsBox(it) || it.colour == QColor(Qt::white))
                continue;
            if (it.clip != it.box) {
                curves[it.picture].push_back(&it);
            } else if (it.points.size() == 2 && std::fabs(it.points[0].y() - it.points[1].y()) < 1e-6 &&
                       !it.dashes.isEmpty()) {
                // The label is looked for in the stroke's own picture. The curve is given as 0
                // because samples are not matched to curves here; solid level strokes are passed
                // over, as they could be any line.
                SampleBesideItsLabel(it, it.picture, 0);
            }
        }
        for (const auto& [plot, lines] : curves)
            for (size_t a = 0; a < lines.size(); ++a)
                for (size_t b = a + 1; b < lines.size(); ++b)
                    if (lines[a]->colour == lines[b]->colour && DashKey(doc_, *lines[a]) == DashKey(doc_, *lines[b]))
                        Fault("curves " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                              " of a colour graph print alike (" + lines[a]->colour.name().toStdString() + ", " +
                              DashText(DashKey(doc_, *lines[a])) + ")");
    }

    // A black-and-white page prints nothing in colour (the curves, their legend and the cursor alike).
    void OnlyBlackAndGreys() {
        for (const PaintedItem& it : Items()) {
            if (it.kind == PaintedItem::Image || it.background || !it.colour.isValid()) continue;
            const QColor c = it.colour.toRgb();
            // A grey has three equal channels, so the spread between the highest and the lowest
            // measures colour. 120, 128, 130 gives 10 and passes; 0, 0, 128 gives 128 and is
            // reported.
            const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (spread > 16) Fault(Shown(it) + Where(it) + " prints in colour on a black-and-white page");
        }
    }

    // A legend sample stands on the row of its label, beside it: it crosses no text of the legend.
    void SampleBesideItsLabel(const PaintedItem& sample, int legend, size_t curve) {
        const double y = sample.points[0].y();
        const double x0 = std::min(sample.points[0].x(), sample.points[1].x());
        const double x1 = std::max(sample.points[0].x(), sample.points[1].x());
        const PaintedItem* label = nullptr;
        for (const PaintedItem& t : Items()) {
            if (t.picture != legend || t.kind != PaintedItem::Text || Blank(t)) continue;
            // The sample must lie within the height of the text's layout rectangle to be on its
            // row; texts of other rows are neither crossed nor labels.
            if (y < t.rect.top() || y > t.rect.bottom()) continue;
            if (x0 < t.ink.right() && x1 > t.ink.left()) {
                Fault("the legend sample of curve " + std::to_string(curve) + " runs through " + Shown(t));
                return;
            }
            // Only a text that ends at or before the left end of the sample can be its label; one
            // that stands to the right of it does not count.
            if (t.ink.right() <= x0 && (!label || t.ink.right() > label->ink.right())) label = &t;
        }
        if (!label) Fault("the legend sample of curve " + std::to_string(curve) + " has no label beside it");
    }

    const PrintedDocument& doc_;
    const PrintedPage& page_;
    const PageReading& how_;
    std::vector<std::string>& faults_;
    // Positions in the page's items, not copies: EdgeHidden needs to know where in the painting
    // order a box stands.
    std::vector<size_t> boxes_;
    QRectF frame_;
};

}  // namespace

std::vector<std::string> ReadPages(const PrintedDocument& doc, const PageReading& how) {
    std::vector<std::string> faults;
    if (qEnvironmentVariableIsSet("CORVANTA_PAGE_DUMP")) {
        // What was painted, in points on the paper, for a person tuning the reading.
        const double k = 72.0 / doc.resolution;
        for (const PrintedPage& page : doc.pages)
            for (const PaintedItem& it : page.items) {
                const QRectF r = it.kind == PaintedItem::Text ? it.ink : it.rect;
                fprintf(stderr, "p%d %s pic%d [%.1f %.1f %.1f %.1f] w%.2f %s\n", page.number, Shown(it).c_str(), it.picture,
                        r.left() * k, r.top() * k, r.right() * k, r.bottom() * k, it.pen_width * k,
                        it.kind == PaintedItem::Text ? it.font.family().toStdString().c_str() : "");
            }
    }
    // Reported first, while the pages that were recorded are still read, so an unfinished job also
    // shows its other faults.
    if (!doc.ended) faults.push_back("the document was never finished");
    // A new reader for each page, since the boxes and the frame found on one must not carry over
    // to the next.
    for (const PrintedPage& page : doc.pages) PageReader(doc, page, how, faults).Read();
    for (const std::string& f : HeaderOnlyPages(doc)) faults.push_back(f);
    return faults;
}

std::vector<std::string> HeaderOnlyPages(const PrintedDocument& doc) {
    std::vector<std::string> faults;
    // A header is known only by its repetition, so a document of one page, or of none, has nothing
    // to compare and gives no fault.
    if (doc.pages.size() < 2) return faults;
    // What a page shares with the document's other pages is its header: the same text at the same
    // place (a continued title with ", cont"; a page number is a number).
    const double tol = 1.0 * doc.resolution / 72.0;
    // Makes a continued title equal to its first appearance: "Results, cont" loses its last six
    // characters and becomes "Results".
    auto key_text = [](const PaintedItem& it) {
        QString t = it.text.trimmed();
        if (t.endsWith(", cont")) t.chop(6);
        return t;
    };
    // Tells whether an item is the page's own matter. Images and parts of pictures are, except a
    // back colour; rules and fills laid on the page are not, as they come with the header.
    auto own = [&](const PrintedPage& page, const PaintedItem& it) {
        if (it.kind == PaintedItem::Image || it.picture != 0) return it.kind != PaintedItem::Fill || !it.background;
        if (it.kind != PaintedItem::Text || Blank(it)) return false;
        bool number = false;
        // A page number differs on every page and would otherwise pass for the page's own text.
        // The price is that a page with nothing but numbers besides its header counts as header
        // only.
        it.text.trimmed().toDouble(&number);
        if (number) return false;
        // One other page with the same text within a point of the same place is enough to make it
        // header; it need not be on all of them.
        for (const PrintedPage& other : doc.pages) {
            if (&other == &page) continue;
            for (const PaintedItem& o : other.items)
                if (o.kind == PaintedItem::Text && std::fabs(o.rect.top() - it.rect.top()) < tol &&
                    std::fabs(o.rect.left() - it.rect.left()) < tol && key_text(o) == key_text(it))
                    return false;
        }
        return true;
    };
    for (const PrintedPage& page : doc.pages) {
        bool any = false;
        for (const PaintedItem& it : page.items)
            if (own(page, it)) {
                any = true;
                break;
            }
        // A page on which nothing at all was painted ends up here too.
        if (!any) faults.push_back("page " + std::to_string(page.number) + ": holds only the page header, nothing else");
    }
    return faults;
}

// ---------------------------------------------------------------- the PDF file

std::vector<std::string> ReadPdfWords(const QString& pdf, const PrintedDocument& doc, const QString& name) {
    std::vector<std::string> faults;
    const QString images = qEnvironmentVariable("CORVANTA_PAGE_IMAGES");
    // Pictures are made only on request, for a person to look at. Their outcome is not checked and
    // adds no fault.
    if (!images.isEmpty()) {
        QDir().mkpath(images);
        QProcess::execute("pdftoppm", {"-r", "60", "-png", pdf, QDir(images).filePath(name)});
        // QFile::copy does not overwrite, so the copy left by an earlier run has to go first or it
        // would stay in place.
        QFile::remove(QDir(images).filePath(name + ".pdf"));
        QFile::copy(pdf, QDir(images).filePath(name + ".pdf"));
    }
    QProcess words;
    words.start("pdftotext", {"-bbox-layout", pdf, "-"});
    // Waits up to a minute. A tool that cannot be started fails here as well, and the one fault
    // returned says that nothing was read, so a missing tool does not pass for a good PDF.
    if (!words.waitForFinished(60000) || words.exitCode() != 0) return {"pdftotext could not read " + pdf.toStdString()};
    const QString html = QString::fromUtf8(words.readAllStandardOutput());
    // The printable area on the paper, in points.
    const double k = 72.0 / doc.resolution;
    // The words come in points from the corner of the page, so the printable area is moved by the
    // paper's own corner and scaled the same way before the two are compared.
    const QRectF area((doc.printable.left() - doc.paper.left()) * k, (doc.printable.top() - doc.paper.top()) * k,
                      doc.printable.width() * k, doc.printable.height() * k);
    // A page's words stand on many lines, so the dot must match line ends too; the lazy match
    // stops at the first closing tag and does not swallow the pages after it.
    static const QRegularExpression page_re("<page [^>]*>(.*?)</page>", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word_re(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    int page_no = 0;
    for (auto pages = page_re.globalMatch(html); pages.hasNext();) {
        const QString page = pages.next().captured(1);
        ++page_no;
        struct Word {
            QRectF box;
            QString text;
        };
        std::vector<Word> list;
        for (auto it = word_re.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            list.push_back({box, m.captured(5)});
        }
        const std::string where = "page " + std::to_string(page_no) + " of the PDF: ";
        for (size_t i = 0; i < list.size(); ++i) {
            // One point of slack, more than for recorded items, because a word's box follows the
            // font's height and not the ink.
            if (!Within(list[i].box, area, 1.0))
                faults.push_back(where + "\"" + list[i].text.toStdString() + "\" lies beyond the printable area");
            for (size_t j = i + 1; j < list.size(); ++j) {
                const QRectF both = list[i].box.intersected(list[j].box);
                // Boxes of neighbouring lines may overlap a little, so the shared area is weighed
                // against the smaller word. For a box of 20 by 10 the limit is 60: an overlap of
                // 20 by 2 passes, and one of 20 by 4 is reported.
                const double smaller = std::min(Area(list[i].box), Area(list[j].box));
                if (Area(both) > 0.3 * smaller)
                    faults.push_back(where + "\"" + list[i].text.toStdString() + "\" and \"" + list[j].text.toStdString() +
                                     "\" are printed on top of each other");
            }
        }
    }
    return faults;
}

}  // namespace corvanta::testing

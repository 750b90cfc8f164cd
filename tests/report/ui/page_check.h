// Printed pages read as a reader reads them. A PageRecorder hears everything the program printer
// paints while it lives (texts measured with the printer's real fonts, lines with their pens, fills,
// the contents of the pictures laid on the page, screen images); ReadPages then lists what a reader
// would stumble over: texts on top of each other or jammed together, texts beyond the printable area,
// outside the page frame, across a frame's edge or cut off by their picture's edge, lines and texts
// painted over by a later fill, hairlines, and in a black-and-white graph curves that cannot be told
// apart, legend samples unlike their curves, not one sample a curve, or a sample without its label
// beside it or running through a text. ReadPdfWords reads the PDF file itself back with
// poppler (pdftotext -bbox-layout) for words on top of each other or beyond the printable area.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/print_watch.h"

namespace corvanta::testing {

struct PrintedPage {
    int number = 0;
    std::vector<PaintedItem> items;  // in the order they were painted
};

struct PrintedDocument {
    double resolution = 1200;  // device pixels an inch
    QRectF paper;              // in device pixels, the printable area's top left corner at 0, 0
    QRectF printable;
    std::vector<PrintedPage> pages;
    bool ended = false;
};

class PageRecorder : public PrintWatch {
public:
    PageRecorder();
    ~PageRecorder() override;
    PageRecorder(const PageRecorder&) = delete;
    PageRecorder& operator=(const PageRecorder&) = delete;

    void DocumentStarted(double resolution, const QRectF& paper, const QRectF& printable) override;
    void PageStarted(int page) override;
    void Painted(const PaintedItem& item) override;
    void DocumentEnded() override;

    std::vector<PrintedDocument> documents;
    // The documents printed since the last call, handed over.
    std::vector<PrintedDocument> Take();
};

struct PageReading {
    // Every graph on the pages is printed in black and white: each curve needs a dash pattern of its
    // own, and the legend the pattern of its curve.
    bool black_and_white = false;
};

// What a reader finds wrong on the pages, one line a fault, naming the page and the texts.
std::vector<std::string> ReadPages(const PrintedDocument& doc, const PageReading& how = {});

// The pages of a document that hold nothing but what every page repeats (its header, a continued
// title, the page number): one line a page (ReadPages lists them too).
std::vector<std::string> HeaderOnlyPages(const PrintedDocument& doc);

// The PDF file's words as poppler finds them: words on top of each other, words beyond the
// printable area of the recorded document. Also saves the pages as images under the folder named by
// CORVANTA_PAGE_IMAGES (when set), as name-N.png, for a person to look at.
std::vector<std::string> ReadPdfWords(const QString& pdf, const PrintedDocument& doc, const QString& name);

// Points on paper of a length in device pixels.
inline double Points(const PrintedDocument& doc, double px) { return px * 72.0 / doc.resolution; }

}  // namespace corvanta::testing

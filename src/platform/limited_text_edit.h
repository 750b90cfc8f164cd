// A multi-line entry box that takes at most a number of characters. Whatever such a box takes is
// written into the program's files, whose lines must read back, so its limit holds on every road
// in: a paste or a drop is cut to the room left before it goes in (a megabyte pasted is never laid
// out, which would hold the program for minutes), and typing beyond the limit is not taken. The
// first time text is not taken in a visit of the box (again after the text stood below the limit,
// or after the user came back into the box) the box says so, once the change is over; every later
// key not taken in the same visit beeps. A text the program shows (Fill, or any change made while the box's signals
// are blocked) is shown whole: a longer one read from a file loses nothing, it only takes no more.
#pragma once

#include <QPlainTextEdit>
#include <functional>

class QMimeData;

namespace corvanta {

class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    // max: the most the box takes; a line break counts two when line_break_two (the stored CR LF).
    // say: how the box tells that text was not taken (may be empty).
    void SetLimit(int max, bool line_break_two, std::function<void()> say);
    int Limit() const { return max_; }
    // Shows a text as it is (the program's own, not typed).
    void Fill(const QString& text);
    // How long a text counts for the limit (as it is stored: the joiners that keep a number whole
    // on screen do not count).
    int Counted(const QString& text) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int Weight(QChar c) const;
    void Changed();
    void NotTaken();

    int max_ = -1;
    bool line_break_two_ = false;
    std::function<void()> say_;
    bool said_ = false;
    bool cutting_ = false;
    bool filling_ = false;
    int shown_ = 0;  // how long the text counted after the last change
};

}  // namespace corvanta

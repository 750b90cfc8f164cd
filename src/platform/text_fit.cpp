/*
 * Watches every window of the application through one event filter and sets a smaller font on
 * controls whose text is too wide or too high. A show or activation queues a pass for the next
 * turn of the event loop; the pass walks the window's controls and measures each one, stepping its
 * font down until the text fits or the smallest size is reached. Sizes only go down: each pass
 * starts from the font the control has now, so a shorter text set later does not bring the larger
 * type back.
 */
#include "platform/text_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace corvanta {

namespace {

constexpr double kSmallestPoints = 6.5;

int Widest(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// How much wider than its room the text of w is in font f (0 or less: it fits; none: not a text
// control this looks after).
std::optional<int> Overflow(QWidget* w, const QFont& f) {
    const QFontMetrics fm(f);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString text = label->text();
        if (text.trimmed().isEmpty() || !label->pixmap().isNull()) return std::nullopt;
        if (label->wordWrap()) {
            // Lines as wide as the label, as many as its height holds.
            QLabel probe;
            probe.setWordWrap(true);
            probe.setTextFormat(label->textFormat());
            probe.setMargin(label->margin());
            probe.setIndent(label->indent());
            // Its frame too: a boxed label's lines are that much narrower.
            probe.setFrameShape(label->frameShape());
            probe.setFrameShadow(label->frameShadow());
            probe.setLineWidth(label->lineWidth());
            probe.setMidLineWidth(label->midLineWidth());
            probe.setFont(f);
            probe.setText(text);
            // Up to three pixels too many are let pass: a needed height of 43 in a room of 40
            // gives 0, which counts as fitting.
            return probe.heightForWidth(label->width()) - label->contentsRect().height() - 3;
        }
        // Measured as plain text, the tags would count as part of the width.
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return std::nullopt;
        const int room = label->contentsRect().width() - 2 * label->margin();
        return Widest(fm, text) - room;
    }
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        if (check->text().isEmpty()) return std::nullopt;
        // What the box and its spacing take, found with the control's own font so that it stays
        // the same for each font tried. With a hint of 120 and a text of 95 it is 25; a text of 80
        // in a smaller font then needs 105.
        const int around = check->sizeHint().width() - QFontMetrics(check->font()).horizontalAdvance(check->text());
        return fm.horizontalAdvance(check->text()) + around - check->width();
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        if (radio->text().isEmpty()) return std::nullopt;
        const int around = radio->sizeHint().width() - QFontMetrics(radio->font()).horizontalAdvance(radio->text());
        return fm.horizontalAdvance(radio->text()) + around - radio->width();
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        const QString text = QString(button->text()).remove('&');
        if (text.isEmpty() || button->width() < 12) return std::nullopt;
        return Widest(fm, text) + 8 - button->width();
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->count() == 0) return std::nullopt;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        // Only the style knows how much the arrow and frame take. The widest entry is measured,
        // not the current one, so another choice needs no new fit.
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        return widest + 3 - room;
    }
    return std::nullopt;
}

void FitOne(QWidget* w) {
    QFont f = w->font();
    std::optional<int> over = Overflow(w, f);
    if (!over || *over <= 0) return;
    const bool points = f.pointSizeF() > 0;
    double size = points ? f.pointSizeF() : f.pixelSize();
    // A font set in pixels reports a point size of -1. Its limit is 6.5 * 4 / 3, about 8.67, so
    // the last whole size used is 9.
    const double smallest = points ? kSmallestPoints : kSmallestPoints * 4 / 3;
    // From 8 points the sizes tried are 7.5, 7 and 6.5. A text still too wide then keeps the
    // smallest font.
    while (over && *over > 0 && size - 0.5 >= smallest) {
        size -= 0.5;
        if (points)
            f.setPointSizeF(size);
        else
            f.setPixelSize(static_cast<int>(size));
        over = Overflow(w, f);
    }
    w->setFont(f);
}

void QueueFit(QWidget* window) {
    QPointer<QWidget> guard(window);
    // The delay lets the window's own show or activation handling set captions and sizes first. By
    // then the window may be hidden again, hence the second look.
    QTimer::singleShot(0, window, [guard]() {
        if (guard && guard->isVisible()) ShrinkTextsToFit(guard);
    });
}

class TextFitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowActivate) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) QueueFit(w);
        }
        // The event is only observed; returning true would keep it from the window.
        return false;
    }
};

}  // namespace

void ShrinkTextToFit(QWidget* control) {
    if (control && control->width() > 1) FitOne(control);
}

void ShrinkTextsToFit(QWidget* window) {
    if (!window) return;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The search also finds controls inside child windows; those are fitted when their own
        // window is shown.
        if (w->window() != window || !w->isVisibleTo(window) || w->width() <= 1) continue;
        FitOne(w);
    }
}

void KeepTextsWhole() {
    static TextFitFilter* filter = nullptr;
    // Without an application nothing is remembered, so a later call can still install the filter.
    if (filter || !qApp) return;
    filter = new TextFitFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta

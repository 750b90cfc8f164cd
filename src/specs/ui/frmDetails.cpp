/*
 * Shows and edits the valve, spring, seat and port details of a head, with intake and exhaust
 * boxes side by side, and works out values that depend on others. The boxes are the working copy:
 * FormFromBoxes gathers them into a DetailsForm, the derivation functions change it, and
 * ShowDerived writes back only what they report as written. This happens on activation and
 * whenever a field is left with a new numeric value; StoreDetailsForm then moves the boxes into
 * the test's specs. Long texts are edited in a box that grows over its lower neighbour, driven by
 * focus events. Printing dresses the live screen for a while, but a blank worksheet is drawn from
 * a throwaway copy.
 */
#include "specs/ui/frmDetails.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QVBoxLayout>

#include "model/combo_lists.h"
#include "model/open_file.h"
#include "model/spec_tables.h"
#include "model/text_conv.h"
#include "platform/print_capture.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"
#include "specs/details_screen.h"
#include "specs/head_screen.h"
#include "specs/screen_print.h"

namespace corvanta {

namespace {

constexpr int kBoxWidth = 78;

// The screen's own captions of rows 0..24 and 60..64, shown until the definition file names them.
const char* RowCaption(int spec) {
    // The position in the table is the spec number, so the order must not change: 0..16 belong to
    // the valve and spring frame, 17..20 to the seats and 21..24 to the other descriptions.
    static const char* rows[25] = {"Valve Description",   "Valve Length, in",     "Installed Height, in",
                                   "Lock Groove, in",     "Valve Weight, gms",    "Stem to Guide, in",
                                   "Face Width, in",      "Margin Width, in",     "Spring Description",
                                   "Seated Pressure, lbs", "Installed Height, in", "Coil Bind Height, in",
                                   "Free Height, in",     "Spring Rate, lb/in",   "Weight, gms",
                                   "Max Valve Lift, in",  "Pres at Mx V Lft, lbs", "Seat Width, in",
                                   "Top Cutter #",        "Seat Cutter #",        "Bottom Cutter #",
                                   "Locks",               "Retainers",            "SpringCups/Locaters",
                                   "Valve Seals"};
    if (spec >= 0 && spec <= 24) return rows[spec];
    switch (spec) {
        case 60: return "Chamber CCs";
        case 61: return "Ht";
        case 62: return "Wd";
        case 63: return "Area";
        case 64: return "Mtrl";
        // Exhaust specs 30..54 end here too: they share the caption of their intake row.
        default: return "";
    }
}

// A long text box: one line in its row; while it is edited it grows over the box below it and shows
// its text on two lines (more scroll with the cursor).
class LongTextBox : public QLineEdit {
public:
    bool Grown() const { return grown_; }
    // Taken out of its grid cell while grown, so that the rows keep their places; back in it after.
    void Grow(int height) {
        // Only a box that sits directly in its parent's grid can grow. One inside a nested or
        // horizontal layout has no cell to come back to and is left as it is.
        auto* grid = qobject_cast<QGridLayout*>(parentWidget() ? parentWidget()->layout() : nullptr);
        if (grown_ || !grid) return;
        const int index = grid->indexOf(this);
        if (index < 0) return;
        int span_r = 0;
        int span_c = 0;
        // The cell is remembered for Shrink. The spans are not, as a box fills a single cell.
        grid->getItemPosition(index, &row_, &column_, &span_r, &span_c);
        grid_ = grid;
        grown_ = true;
        // Copied before the box leaves the grid, since from then on no layout decides its place
        // and it must be set by hand.
        const QRect place = geometry();
        grid->removeWidget(this);
        setGeometry(place.x(), place.y(), place.width(), height);
        // Puts the box on top of its siblings, so that nothing in the rows below is painted over
        // it.
        raise();
        update();
    }
    void Shrink() {
        if (!grown_) return;
        grown_ = false;
        // Back in its cell, the box gets its one-line size from the grid again. The guarded
        // pointer is null if the grid is gone by then.
        if (grid_) grid_->addWidget(this, row_, column_);
        update();
    }

protected:
    // QLineEdit can paint only one line, so the grown box draws its own frame, text, selection and
    // cursor. Text, cursor position and selection still live in QLineEdit, and so the keyboard
    // editing works unchanged.
    void paintEvent(QPaintEvent* event) override {
        if (!grown_) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter p(this);
        QStyleOptionFrame frame;
        initStyleOption(&frame);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
        QTextLayout layout;
        const QRect r = TextRect();
        const qreal top = LayOut(layout, r);
        QList<QTextLayout::FormatRange> selection;
        if (hasSelectedText()) {
            QTextLayout::FormatRange f;
            f.start = selectionStart();
            f.length = static_cast<int>(selectedText().size());
            f.format.setBackground(palette().highlight());
            f.format.setForeground(palette().highlightedText());
            selection << f;
        }
        p.setClipRect(r);
        p.setPen(palette().text().color());
        // Shifting the origin up by the scroll distance brings the cursor's line into view; the
        // clip rectangle cuts off the lines above.
        const QPointF origin(r.left(), r.top() - top);
        layout.draw(&p, origin, selection);
        // The cursor is drawn steadily, without blinking, and is left out while text is selected.
        if (hasFocus() && !hasSelectedText()) layout.drawCursor(&p, origin, cursorPosition(), 1);
    }
    // QLineEdit would take the click for a place on a single line. While grown, the point goes
    // through the same layout as the painting, so the cursor lands on the character that was
    // clicked.
    void mousePressEvent(QMouseEvent* event) override {
        if (!grown_ || event->button() != Qt::LeftButton) {
            QLineEdit::mousePressEvent(event);
            return;
        }
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        anchor_ = PositionAt(event->position().toPoint());
        setCursorPosition(anchor_);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!grown_ || !(event->buttons() & Qt::LeftButton)) {
            QLineEdit::mouseMoveEvent(event);
            return;
        }
        const int at = PositionAt(event->position().toPoint());
        // The length may be negative, which QLineEdit accepts: dragging from position 10 back to 4
        // selects with length -6 and leaves the cursor at 4.
        setSelection(anchor_, at - anchor_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!grown_) QLineEdit::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!grown_) {
            QLineEdit::mouseDoubleClickEvent(event);
            return;
        }
        // While grown, a double click takes the whole text, not the one word QLineEdit would
        // select.
        selectAll();
    }

private:
    // Painting and hit testing both use this rectangle; if they differed, clicks would land beside
    // the characters.
    QRect TextRect() const {
        QStyleOptionFrame frame;
        initStyleOption(&frame);
        return style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).adjusted(2, 1, -2, -1);
    }
    // Lays the text out in lines as wide as R; returns how far the lines are scrolled up so that the
    // cursor's line shows.
    qreal LayOut(QTextLayout& layout, const QRect& r) const {
        layout.setText(displayText());
        layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        // createLine hands out text until none is left and then returns an invalid line, which
        // ends the loop. Each line is placed below the sum of the heights before it.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(r.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        const QTextLine current = layout.lineForTextPosition(cursorPosition());
        if (!current.isValid()) return 0;
        const qreal bottom = current.y() + current.height();
        return bottom > r.height() ? bottom - r.height() : 0;
    }
    int PositionAt(const QPoint& at) const {
        QTextLayout layout;
        const QRect r = TextRect();
        const qreal top = LayOut(layout, r);
        // Undoes the shift used in painting: the scroll distance is added, so the point is in the
        // coordinates of the layout.
        const QPointF p(at.x() - r.left(), at.y() - r.top() + top);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // A point above the text counts as being on the first line, and one below it as being
            // on the last.
            if (p.y() < line.y() + line.height() || i == layout.lineCount() - 1) return line.xToCursor(p.x());
        }
        return static_cast<int>(text().size());
    }

    bool grown_ = false;
    int anchor_ = 0;
    QPointer<QGridLayout> grid_;
    int row_ = 0;
    int column_ = 0;
};

// A hidden widget normally gives up its space in the layout. Keeping it stops the rows from moving
// when a covered box or the print strip is hidden.
void RetainSizeWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace

frmDetails::frmDetails(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : SpecScreen(kSecHeadDetails, state, prompt, stack, parent) {
    setWindowTitle("Head Details");
    BuildLayout();
    BuildMenus();
    // Comes after BuildLayout, which creates the list it fills.
    FillMaterialList();
}

// Uses the clock that was given, or else makes one on first use and keeps it for later calls.
Clock& frmDetails::TheClock() {
    if (clock_) return *clock_;
    if (!own_clock_) own_clock_ = std::make_unique<QtClock>();
    return *own_clock_;
}

// ---------------------------------------------------------------- building

void frmDetails::BuildLayout() {
    auto* central = new QWidget;
    central->setObjectName("frmDetailsClient");
    // The test holds the kinds of all sections in one array, so a spec number of this screen has
    // to be offset by the start of its section.
    const int start = state_.test.SectionStart[kSecHeadDetails];
    auto kind = [this, start](int spec) { return state_.test.SpecKind[static_cast<size_t>(start + spec)]; };
    auto box = [this, &kind](int spec) {
        // The kind decides at building time which boxes can grow; the others are left to
        // MakeTextField.
        QLineEdit* e = MakeTextField(spec, kind(spec) == kKindLongText ? new LongTextBox : nullptr);
        e->setFixedWidth(kBoxWidth);
        e->setMaxLength(30);
        // GrowLongText relies on this: it hides the box below and then reads that box's geometry.
        RetainSizeWhenHidden(e);
        if (kind(spec) == kKindLongText) {
            QFont regular = e->font();
            regular.setBold(false);
            e->setFont(regular);
        }
        return e;
    };
    // A group of rows: caption, intake box, exhaust box (spec + 30).
    auto rows = [this, &box](QGroupBox* frame, int first, int last) {
        auto* g = new QGridLayout(frame);
        g->setVerticalSpacing(2);
        auto* intake = new QLabel("Intake");
        auto* exhaust = new QLabel("Exhaust");
        g->addWidget(intake, 0, 1);
        g->addWidget(exhaust, 0, 2);
        for (int spec = first; spec <= last; ++spec) {
            // Grid row 0 holds the headings, so the first spec goes in row 1. In the seat frame
            // spec 17 is in row 1, with its exhaust box, spec 47, beside it.
            const int row = spec - first + 1;
            QLabel* caption = MakeCaption(spec, RowCaption(spec));
            g->addWidget(caption, row, 0);
            g->addWidget(box(spec), row, 1);
            g->addWidget(box(spec + 30), row, 2);
        }
        g->setColumnStretch(0, 1);
        return g;
    };

    QGroupBox* valves = MakeFrame("Frame3D1", "Valve and Spring Specs");
    rows(valves, 0, 16);
    QGroupBox* seats = MakeFrame("Frame3D2", "Valve Seat Specs");
    rows(seats, 17, 20);
    QGroupBox* other = MakeFrame("Frame3D3", "Other Descriptions");
    QGridLayout* g3 = rows(other, 21, 24);

    // Chamber volume and material, then the minimum intake cross section.
    auto* singles = new QHBoxLayout;
    singles->addWidget(MakeCaption(kDetailsChamber, RowCaption(kDetailsChamber)));
    singles->addWidget(box(kDetailsChamber));
    singles->addSpacing(12);
    singles->addWidget(MakeCaption(kDetailsMaterialList, RowCaption(kDetailsMaterialList)));
    QComboBox* material = MakeList(kDetailsMaterialList, false);
    material->setMinimumWidth(150);
    singles->addWidget(material, 1);
    // Specs 21..24 take grid rows 1..4, so the chamber line and the cross-section frame go below
    // them, across all three columns.
    g3->addLayout(singles, 6, 0, 1, 3);
    cross_frame_ = MakeFrame("Frame1", "Minimum Intake Cross Section");
    auto* cross = new QHBoxLayout(cross_frame_);
    for (int spec : {kCrossHeight, kCrossWidth, kCrossArea}) {
        cross->addWidget(MakeCaption(spec, RowCaption(spec)));
        cross->addWidget(box(spec));
    }
    g3->addWidget(cross_frame_, 7, 0, 1, 3);

    help_frame_ = MakeHelpFrame();
    // Room for four lines whatever the help says, so a change of help text does not resize the
    // form.
    Label2()->setFixedHeight(Label2()->fontMetrics().lineSpacing() * 4 + 8);

    strip_ = new QLabel;
    strip_->setObjectName("Label3");
    strip_->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint the grey set as its window colour.
    strip_->setAutoFillBackground(true);
    QPalette grey = strip_->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    strip_->setPalette(grey);
    strip_->setFixedHeight(strip_->fontMetrics().lineSpacing() * 2 + 6);
    // The strip keeps its place while hidden, so showing it for a printout does not shift the
    // page.
    RetainSizeWhenHidden(strip_);
    strip_->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(seats);
    right->addWidget(other);
    right->addWidget(help_frame_, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(valves, 1);
    columns->addLayout(right, 1);
    auto* page = new QVBoxLayout(central);
    page->addLayout(columns);
    page->addWidget(strip_);

    // Goes across each row before going down: 0, 30, 1, 31 and so on to 24, 54, then the single
    // fields from 60.
    std::vector<int> order;
    for (int spec = 0; spec <= 24; ++spec) {
        order.push_back(spec);
        order.push_back(spec + 30);
    }
    for (int spec = 60; spec <= kDetailsLastSpec; ++spec) order.push_back(spec);
    FinishBuilding(central, order);
}

void frmDetails::BuildMenus() {
    QMenu* file = FileMenu();
    // The entries already in the menu are looked up by object name and serve as the places where
    // the new ones go in.
    QAction* print = findChild<QAction*>("mnuPrint");
    QAction* setup = findChild<QAction*>("mnuPrintSetup");
    AddMenuCommand(file, "mnuNew", "New", print, [this]() { mnuNew_Click(); });
    AddMenuCommand(file, "mnuSave", "Save", print, [this]() { mnuSave_Click(); });
    AddMenuCommand(file, "mnuOpen", "Open", print, [this]() { mnuOpen_Click(); });
    file->insertSeparator(print);
    AddMenuCommand(file, "mnuPrintWorksheet", "Print Blank Worksheet", setup, [this]() { mnuPrintWorksheet_Click(); });
}

void frmDetails::FillMaterialList() {
    ComboSource source;
    source.install = state_.paths.install;
    source.metric = state_.prefs.Metric();
    source.OemEdition = state_.OemEdition;
    QComboBox* list = cmbSpecData(kDetailsMaterialList);
    list->clear();
    const SpecComboFill fill =
        FillSpecCombos(prompt_, source, state_.ComboList, state_.test, kSecHeadDetails, kDetailsMaterialList, -1);
    for (const std::string& entry : fill.entries) list->addItem(ToQt(entry));
    // Adding the first entry to an empty list selects it by itself. This takes that selection
    // away, so the list starts with no choice.
    list->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- activation and storing

void frmDetails::Form_Activate() {
    StepA();
    StepB();
    StepC();
    // A long text may still be grown from before; every box is brought back before the values are
    // read and derived.
    ShowAllBoxes();
    DetailsForm form = FormFromBoxes();
    // The flag from the preferences is formed just as in AfterTextLeave, so activation and editing
    // derive by the same rule.
    ShowDerived(form, DeriveAtDetailsActivation(form, state_.prefs.PrefValues[17] != 1));
    StepD();
    StepE();
    if (state_.config.TipShown[7] == 0 && hooks_.show_tip) {
        // Set before events are processed and cleared after the last of them, so whatever is
        // handled around the tip sees that a child window is up.
        state_.ChildFormUp = 1;
        QApplication::processEvents();
        state_.TipNumber = 7;
        hooks_.show_tip(7);
        QApplication::processEvents();
        state_.ChildFormUp = 0;
    }
}

void frmDetails::StoreDetailsForm() { StoreSpecFields(state_.test, traits_, FieldValues()); }

void frmDetails::Form_Unload() {
    // Stored first, so that the New Test screen comes up with the boxes already in the specs.
    StoreDetailsForm();
    if (state_.StartingNewTest == 1 && hooks_.show_new_test) hooks_.show_new_test();
}

// The details have no change flag of their own: an edit here marks the head as changed.
int& frmDetails::ScreenChangeFlag() { return state_.test.HeadChanged; }

// Spec 39, for example, gives row 9 and so "Seated Pressure, lbs". The single fields from 60 on
// have captions of their own and pass through unchanged.
QString frmDetails::WarningCaption(int spec) const {
    // The exhaust box shares the caption of its intake row.
    const int row = spec >= 30 && spec <= 54 ? spec - 30 : spec;
    QLabel* caption = SpecName(row);
    return caption ? caption->text() : QString();
}

// ---------------------------------------------------------------- derivations

DetailsForm frmDetails::FormFromBoxes() const {
    DetailsForm form;
    // A spec that has no text box keeps the form's initial value.
    for (int spec = 0; spec < kDetailsFieldCount; ++spec)
        if (QLineEdit* e = SpecData(spec)) form.field[spec] = FromQt(e->text());
    form.metric = state_.prefs.Metric();
    // The head's intake port shape: 0 is round or oval, anything else (no choice too) rectangular.
    form.rectangular_port = Trim(state_.test.Spec(kSecHead, 5)) != "0";
    // The caption travels with the form because a derivation may reword it; ShowDerived puts it
    // back on the frame.
    form.cross_section_caption = FromQt(cross_frame_->title());
    return form;
}

// The form may hold more than was derived, so only the specs listed as written reach the boxes. A
// text that is already right is skipped, and merely opening the screen on settled values does not
// mark it changed. The frame title is set even when nothing was written.
void frmDetails::ShowDerived(const DetailsForm& form, const DerivationResult& result) {
    for (int spec : result.written) {
        QLineEdit* e = SpecData(spec);
        if (!e) continue;
        const QString text = ToQt(form.field[spec]);
        if (e->text() == text) continue;
        e->setText(text);
        MarkChanged();
    }
    cross_frame_->setTitle(ToQt(form.cross_section_caption));
}

// Prefers the tip that stands aside and leaves the focus to the typing. Only without that hook
// does it fall back on the ordinary tip, with ChildFormUp set around it as in Form_Activate.
void frmDetails::SpringTip() {
    if (state_.config.TipShown[27] != 0) return;
    // It comes while the user types: the keys typed next belong to the next field, not to it.
    if (hooks_.show_tip_aside) {
        state_.TipNumber = 27;
        hooks_.show_tip_aside(27);
        return;
    }
    if (!hooks_.show_tip) return;
    state_.ChildFormUp = 1;
    QApplication::processEvents();
    state_.TipNumber = 27;
    hooks_.show_tip(27);
    QApplication::processEvents();
    state_.ChildFormUp = 0;
}

// Holds for the intake and the exhaust column, and only for an exact match: the mark in another
// field is checked like any text.
bool frmDetails::PassesUnchecked(int spec, const QString& text) const {
    // The coil-bind mark in a load at maximum lift.
    return (spec == kLoadAtMaxLift || spec == kExhaustSpringColumn + kLoadAtMaxLift) && text == kCoilBindMark;
}

void frmDetails::AfterTextLeave(int spec, const QString& old_text) {
    QLineEdit* e = SpecData(spec);
    // Emptying a box derives nothing, so values worked out from it earlier stay on show.
    if (!e || e->text().isEmpty() || state_.RangeWarned == -1) return;
    // Compared as numbers, not as text: changing 1.50 to 1.5 derives nothing and cannot overwrite
    // a dependent value.
    if (Val(FromQt(old_text)) == Val(FromQt(e->text()))) return;
    DetailsForm form = FormFromBoxes();
    DerivationResult result;
    if (DeriveAfterDetailsChange(form, spec, state_.prefs.PrefValues[17] != 1, result)) ShowDerived(form, result);
    // The note on the spring derivation follows a spring value worked out, not any change.
    if (result.spring_tip) SpringTip();
}

void frmDetails::ListChoice(int spec, int index) {
    (void)spec;
    // A repeated report of the same entry is not a change. The spec can be ignored because the
    // screen has only this one list.
    if (index == last_list_index_) return;
    state_.test.TestChanged = 1;
    state_.test.HeadChanged = 1;
    state_.AutoSavePending = 1;
    last_list_index_ = index;
}

// ---------------------------------------------------------------- long texts

void frmDetails::ShowAllBoxes() {
    for (int spec = 0; spec <= kDetailsLastSpec; ++spec) {
        QLineEdit* e = SpecData(spec);
        if (!e) continue;
        // Shrinking comes before showing, so the long box is back in its cell by the time its
        // neighbour reappears.
        if (auto* long_text = dynamic_cast<LongTextBox*>(e)) long_text->Shrink();
        e->show();
    }
}

void frmDetails::GrowLongText(int spec, bool editing) {
    auto* e = dynamic_cast<LongTextBox*>(SpecData(spec));
    if (!e) return;
    const int kind = state_.test.SpecKind[static_cast<size_t>(state_.test.SectionStart[kSecHeadDetails] + spec)];
    // Not every long text has a box it may cover. Where none is named, the box stays at one line.
    const std::optional<int> below = BoxCoveredWhileEditing(spec, kind);
    QLineEdit* covered = below ? SpecData(*below) : nullptr;
    if (!covered) return;
    if (editing) {
        // Down to the bottom of the box below (which keeps its place while hidden): two lines.
        covered->hide();
        // QRect::bottom is the last row inside the rectangle, hence the 1. With this box at 40 and
        // the one below at 64, 22 high, the bottom is 85 and the height 46.
        const int height = covered->geometry().bottom() - e->geometry().top() + 1;
        // If the distance is no more than one box, the geometry is of no use, for instance before
        // the rows are laid out; twice the preferred height serves then.
        e->Grow(height > e->sizeHint().height() ? height : 2 * e->sizeHint().height() + 2);
    } else {
        e->Shrink();
        covered->show();
    }
}

bool frmDetails::eventFilter(QObject* watched, QEvent* event) {
    // A long text being edited grows over the box below it; both come back when it is left.
    const QVariant v = watched->property("spec");
    if (v.isValid() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const int spec = v.toInt();
        // Captions may carry the same property, so the widget itself is compared before anything
        // grows or shrinks.
        if (SpecData(spec) == watched) GrowLongText(spec, event->type() == QEvent::FocusIn);
    }
    if (v.isValid() && event->type() == QEvent::MouseButtonPress && SpecName(v.toInt()) == watched) {
        // Clicking the caption of a covered box shows it again.
        const int spec = v.toInt();
        // isHidden is true only for a box hidden on purpose, not for one whose window is not on
        // screen.
        if (QLineEdit* e = SpecData(spec); e && e->isHidden()) ShowAllBoxes();
    }
    return SpecScreen::eventFilter(watched, event);
}

// ---------------------------------------------------------------- menus

void frmDetails::mnuNew_Click() {
    if (!AskNewDetails(prompt_, state_.test.HeadChanged)) return;
    // BlankSpecFile goes by the file kind in the state, so it is switched to the head details for
    // this one call and then put back to the test.
    state_.fileio.FileKind = kFileHeadDetails;
    BlankSpecFile(state_, {});
    state_.fileio.FileKind = kFileTest;
    // The boxes follow the blanked specs; the material choice stays.
    for (int spec = 0; spec <= 63; ++spec)
        if (QLineEdit* e = SpecData(spec); e && !e->text().isEmpty()) {
            // Boxes that are already empty are passed over, so a form without entries is not
            // marked changed.
            e->clear();
            MarkChanged();
        }
}

// Only shows a note; neither this command nor Open reads or writes a file here.
void frmDetails::mnuSave_Click() { ShowDetailsSaveNote(prompt_); }

void frmDetails::mnuOpen_Click() { ShowDetailsOpenNote(prompt_); }

// ---------------------------------------------------------------- printing

void frmDetails::DressForPrint(const std::string& comment, bool printing, bool worksheet) {
    if (printing) {
        kept_help_title_ = help_frame_->title();
        kept_help_palette_ = Label2()->palette();
        help_frame_->setTitle(worksheet ? "Worksheet Comments" : "Notes");
        QPalette white = kept_help_palette_;
        white.setColor(QPalette::Window, QColor(255, 255, 255));
        Label2()->setAutoFillBackground(true);
        Label2()->setPalette(white);
        // The help text is not saved for restoring, because the worksheet look is only ever given
        // to the throwaway copy.
        if (worksheet) Label2()->setText(QString());
        strip_->setText(ToQt(DetailsPrintStrip(comment)));
        strip_->show();
    } else {
        help_frame_->setTitle(kept_help_title_);
        Label2()->setPalette(kept_help_palette_);
        Label2()->setAutoFillBackground(false);
        strip_->hide();
    }
}

void frmDetails::mnuPrint_Click() {
    // The notes leave the user's comment out, as DressForPrint puts it on the strip. Their line
    // ends are reduced to the single newline that Qt labels use.
    PrintScreenPicture(
        [this](const std::string&) {
            return ToQt(HeadPrintNotes(state_.files.TestTitle, state_.files.HeadTitle, TheClock().Now()))
                .replace("\r\n", "\n");
        },
        [this](const std::string& comment, bool printing) { DressForPrint(comment, printing, false); });
}

void frmDetails::BlankControls() {
    for (int spec = 0; spec <= kDetailsLastSpec; ++spec) {
        // The list is tried first; for it, blank means no entry chosen, while a text box is
        // cleared.
        if (QComboBox* list = cmbSpecData(spec))
            list->setCurrentIndex(-1);
        else if (QLineEdit* e = SpecData(spec))
            e->clear();
    }
}

void frmDetails::mnuPrintWorksheet_Click() {
    // Comes before the question, so the boxes are in the specs even if the user then cancels.
    StoreDetailsForm();
    const std::optional<std::string> comment = AskPrintComment(prompt_, "Worksheet Comment");
    if (!comment) return;
    // From here to EndPrintHold there must be no early return, or the hold would stay on.
    BeginPrintHold();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QImage picture;
    {
        // The picture is taken of a blank copy of this screen over a copy of the program state, so
        // that the boxes on show (and the specs behind them) stay as they are whatever happens
        // while the printout waits.
        AppState scratch = state_;
        ScreenStack scratch_stack;
        frmDetails copy(scratch, prompt_, scratch_stack);
        copy.resize(size());
        // The copy is never shown, so it gets no activation, and the step it needs is called
        // directly. Blanking follows, so that anything filled in by then is cleared.
        copy.StepB();
        copy.BlankControls();
        copy.DressForPrint(*comment, true, true);
        // A window that was never shown has neither its style nor its sizes settled. Styles, inner
        // layouts, the window's own layout and its waiting events are worked off here, before the
        // picture is taken.
        copy.ensurePolished();
        for (QLayout* l : copy.findChildren<QLayout*>()) l->activate();
        if (copy.layout()) copy.layout()->activate();
        QApplication::sendPostedEvents(&copy);
        picture = GrabFormImage(&copy);
    }
    QApplication::restoreOverrideCursor();
    // By now the copy is gone and the wait cursor is off; printing needs only the picture.
    PrintPicture(picture);
    // As after any worksheet of the screen, the test and the head count as changed.
    state_.test.TestChanged = 1;
    state_.test.HeadChanged = 1;
    state_.AutoSavePending = 1;
    EndPrintHold();
}

// ---------------------------------------------------------------- opening

frmDetails* OpenHeadDetails(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks) {
    // A visible screen is reused with the new hooks, so there are not two sets of boxes over the
    // same specs. One that is hidden does not count, and a new one is made.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<frmDetails*>(w); open && open->isVisible()) {
            open->SetHooks(hooks);
            open->ShowScreen();
            return open;
        }
    }
    auto* screen = new frmDetails(state, prompt, stack);
    screen->SetHooks(hooks);
    screen->ShowScreen();
    return screen;
}

}  // namespace corvanta

/*
 * Puts the graph comments on screen while core_ holds their content and rules. User actions go to
 * core_ as calls, and Show then copies the view core_ reports back into the widgets. Those writes
 * can fire the same change signals as the user does, so showing_ is set during Show and the
 * handlers do nothing meanwhile. Typed text goes to core_ at once without a redraw, while the
 * choices of what to print are stored on closing.
 */
#include "graph/ui/frmGrCom.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "model/entry_limits.h"
#include "platform/box_text.h"
#include "platform/colour_table.h"
#include "platform/limited_text_edit.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

int Px(int twips) { return twips / 15; }

// The comment boxes show line feeds; the program keeps CR LF between lines.
QString FromStored(const std::string& text) {
    // CR LF pairs go first. Were lone CRs replaced before them, "a\r\nb" would become "a\n\nb",
    // with an empty line added.
    QString q = ToQt(text);
    q.replace("\r\n", "\n");
    q.replace('\r', '\n');
    return q;
}

// Expects bare line feeds, as FromStored leaves them: "a\nb" becomes "a\r\nb". Text stored with CR
// LF thus comes back unchanged, which the comparisons in Show depend on.
std::string ToStored(const QString& text) {
    QString q = text;
    q.replace('\n', "\r\n");
    return FromQt(q);
}

// Labels draw with WindowText and edit boxes with Text; setting both lets one helper serve the two
// kinds.
void SetTextColour(QWidget* w, int colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QBColor(colour));
    pal.setColor(QPalette::Text, QBColor(colour));
    w->setPalette(pal);
}

}  // namespace

frmGrCom::frmGrCom(AppState& state, Prompt& prompt, ScreenStack& stack, GraphCommentsHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      prompt_(prompt),
      stack_(stack),
      core_(state, prompt, std::move(hooks)) {
    setObjectName("frmGrCom");
    setWindowTitle("Printed Graph Comments");
    setFixedSize(Px(7335), Px(4545) - Px(400));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont bold("Liberation Sans");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    QFont regular = bold;
    regular.setBold(false);

    auto label = [](QWidget* parent, const char* name, const char* text, int l, int t, int w, int h) {
        auto* lab = new QLabel(text, parent);
        lab->setObjectName(name);
        lab->setGeometry(Px(l), Px(t), Px(w), Px(h));
        return lab;
    };

    frame_ = new QGroupBox(this);
    frame_->setObjectName("Frame3D1");
    frame_->setGeometry(Px(120), Px(60), Px(7095), Px(2300));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 15; ++i) {
        auto* o = new QRadioButton(QString::number(i + 1), frame_);
        o->setObjectName(QString("Option3D1(%1)").arg(i));
        o->setGeometry(Px(120 + 420 * i), Px(260), Px(420), Px(255));
        // Exclusivity is switched off here and in the group, and kept by hand instead. Qt does not
        // let the checked button of an exclusive set be unchecked, yet Show may need to leave none
        // marked.
        o->setAutoExclusive(false);
        group->addButton(o, i);
        options_[static_cast<size_t>(i)] = o;
        connect(o, &QRadioButton::clicked, this, [this, i]() {
            if (showing_) return;
            // A click on a button that is already marked would turn it off, since nothing is
            // exclusive; this marks it again and clears the others.
            for (QRadioButton* other : options_) other->setChecked(other == options_[static_cast<size_t>(i)]);
            core_.OptionClicked(i);
            Show();
        });
    }
    group->setExclusive(false);
    auto* note = label(frame_, "Label4", "  (comments available for each Data Set)", 120, 520, 4000, 240);
    note->setFont(regular);
    label(frame_, "Label5", "Graph Title", 120, 800, 1200, 255);
    title_label_ = label(frame_, "Label2", "", 1320, 780, 5600, 285);
    title_label_->setFrameShape(QFrame::Box);
    // A label has no click signal, so eventFilter watches for the mouse release.
    title_label_->installEventFilter(this);
    title_box_ = new QLineEdit(frame_);
    title_box_->setObjectName("Text2");
    title_box_->setMaxLength(25);
    // The title box lies exactly over the label. Show makes one of them visible, depending on
    // whether the alternative titles are in use.
    title_box_->setGeometry(title_label_->geometry());
    // textChanged also fires when the program sets the text, so without the check Show would
    // report its own writes to core_ as typing.
    connect(title_box_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) core_.TitleBoxChanged(FromQt(t));
    });
    labels_[0] = label(frame_, "Label1(0)", "Test Summary", 120, 1140, 2000, 255);
    summary_ = label(frame_, "Label3",
                     "Test Summaries are created by the program and include valve and port sizes, test times and "
                     "dates, etc.  They can not be changed by the user.",
                     120, 1400, 2500, 800);
    summary_->setWordWrap(true);
    summary_->setFrameShape(QFrame::Box);
    // The explanation is read like the comment beside it, in its regular face (in bold it does not
    // fit its box).
    summary_->setFont(regular);
    labels_[1] = label(frame_, "Label1(1)", "Test Comment", 2760, 1140, 2000, 255);
    test_comment_ = new LimitedTextEdit(frame_);
    // The test comment is the current test's (data set 1), written into its file: the main
    // window's comments box has the same limit.
    test_comment_->SetLimit(kTestCommentsMaxChars, false, [this]() {
        prompt_.Message(TextCutText(kTestCommentsMaxChars), kAppTitle, Buttons::OK, Icon::Exclamation);
    });
    test_comment_->setObjectName("Text1(1)");
    test_comment_->setFont(regular);
    test_comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    test_comment_->setGeometry(Px(2760), Px(1400), Px(4215), Px(800));
    connect(test_comment_, &QPlainTextEdit::textChanged, this, [this]() {
        if (showing_) return;
        // core_ gets the text in its stored form, with CR LF, so that Show later finds box and
        // view equal and leaves the box alone.
        core_.TestCommentChanged(ToStored(BoxText(test_comment_)));
    });

    label(this, "Label6", "Include on Graph", 120, 2440, 2000, 255);
    const char* check_captions[4] = {"Test Summaries", "Test Comments", "Graph Comment", "Data Table"};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(check_captions[i], this);
        c->setObjectName(QString("Check1(%1)").arg(i));
        c->setGeometry(Px(120), Px(2700 + 270 * i), Px(1900), Px(255));
        checks_[static_cast<size_t>(i)] = c;
        // clicked comes from the user and not from setChecked. Show follows because a choice here
        // may change other parts of the view, such as colours or which boxes are enabled.
        connect(c, &QCheckBox::clicked, this, [this, i](bool on) {
            if (showing_) return;
            core_.CheckClicked(i, on);
            Show();
        });
    }
    label(this, "Label7", "Titles to Use", 2160, 2440, 1600, 255);
    auto* titles_group = new QButtonGroup(this);
    const char* title_captions[2] = {"Std Titles", "Alt. Titles"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(title_captions[i], this);
        o->setObjectName(QString("Option3D2(%1)").arg(i));
        o->setGeometry(Px(2160), Px(2700 + 270 * i), Px(1500), Px(255));
        // Unlike the data set buttons, these two keep the group's default exclusivity, so one of
        // them stays marked after a choice.
        titles_group->addButton(o, i);
        titles_[static_cast<size_t>(i)] = o;
        connect(o, &QRadioButton::clicked, this, [this, i]() {
            if (showing_) return;
            core_.TitlesChosen(i == 1);
            Show();
        });
    }
    labels_[2] = label(this, "Label1(2)", "Graph Comment", 3840, 2440, 1400, 255);
    auto* one = label(this, "Label8", "(1 comment on graph)", 5240, 2440, 1900, 255);
    one->setFont(regular);
    graph_comment_ = new LimitedTextEdit(this);
    graph_comment_->SetLimit(kGraphCommentMaxChars, false, [this]() {
        prompt_.Message(TextCutText(kGraphCommentMaxChars), kAppTitle, Buttons::OK, Icon::Exclamation);
    });
    graph_comment_->setObjectName("Text1(2)");
    graph_comment_->setFont(regular);
    graph_comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    graph_comment_->setGeometry(Px(3840), Px(2700), Px(3375), Px(800));
    connect(graph_comment_, &QPlainTextEdit::textChanged, this, [this]() {
        if (showing_) return;
        core_.GraphCommentChanged(ToStored(BoxText(graph_comment_)));
    });

    const char* button_captions[4] = {"OK", "Help", "", "See Titles"};
    const int button_places[4][2] = {{3840, 3600}, {5580, 3600}, {0, 0}, {2160, 3300}};
    // Number 2 has no button. Skipping it keeps the captions, places and buttons_ indexed by the
    // same numbers, so button 3 is See Titles throughout.
    for (int i : {0, 1, 3}) {
        auto* b = new QPushButton(button_captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(Px(button_places[i][0]), Px(button_places[i][1]), Px(i == 3 ? 1500 : 1500), Px(375));
        buttons_[static_cast<size_t>(i)] = b;
    }
    // OK does the same as closing the window: there is no way out that discards the changes.
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { CloseDialog(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { core_.Help(); });
    connect(buttons_[3], &QPushButton::clicked, this, [this]() { core_.SeeTitles(); });

    // The second callback closes the dialog from the event loop, not inside the stack's own call,
    // since CloseDialog reports back to the stack. A ChildFormUp of 1 holds it open.
    stack_.Register(this, [this]() { OnActivate(); }, [this]() {
        if (state_.ChildFormUp != 1) QTimer::singleShot(0, this, [this]() { CloseDialog(); });
    });
}

// Removes the callbacks that hold this pointer before the widget is gone.
frmGrCom::~frmGrCom() { stack_.Unregister(this); }

void frmGrCom::LoadAndShow() {
    // core_ must be loaded before Show reads its view, and Show runs before the window appears so
    // that it opens already filled.
    core_.Load();
    Show();
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

void frmGrCom::OnActivate() {
    // After CloseDialog the object lives on until the event loop deletes it; an activation in that
    // time must not touch core_ again.
    if (closed_) return;
    core_.Activate();
    Show();
}

// Safe to repeat after each action: it rewrites the widgets from the view and changes nothing in
// core_.
void frmGrCom::Show() {
    showing_ = true;
    const GraphComments::View& v = core_.Shown();
    frame_->setTitle(ToQt(v.frame_caption));
    for (size_t i = 0; i < options_.size(); ++i) {
        options_[i]->setVisible(v.option_visible[i]);
        options_[i]->setText(ToQt(v.option_caption[i]));
        // A marked number outside the options leaves them all unchecked.
        options_[i]->setChecked(static_cast<int>(i) == v.option_marked);
    }
    for (size_t i = 0; i < checks_.size(); ++i) checks_[i]->setChecked(v.check[i]);
    // Unchecking the marked button of an exclusive group has no effect, so the switch is made by
    // whichever of these two calls passes true.
    titles_[1]->setChecked(v.alt_titles);
    titles_[0]->setChecked(!v.alt_titles);
    title_box_->setVisible(v.alt_titles);
    title_label_->setVisible(!v.alt_titles);
    // Setting a text moves the cursor to its end, so the box is left alone when it already holds
    // the right title. The comment boxes below are compared first in the same way, in stored form.
    if (title_box_->text() != ToQt(v.title_box)) title_box_->setText(ToQt(v.title_box));
    title_label_->setText(ToQt(v.title_label));
    if (ToStored(BoxText(test_comment_)) != v.test_comment) test_comment_->Fill(FromStored(v.test_comment));
    if (ToStored(BoxText(graph_comment_)) != v.graph_comment)
        graph_comment_->Fill(FromStored(v.graph_comment));
    for (size_t i = 0; i < labels_.size(); ++i) SetTextColour(labels_[i], v.label_colour[i]);
    SetTextColour(summary_, v.summary_colour);
    test_comment_->setEnabled(v.test_comment_enabled);
    SetTextColour(test_comment_, v.test_comment_colour);
    graph_comment_->setEnabled(v.graph_comment_enabled);
    SetTextColour(graph_comment_, v.graph_comment_colour);
    // Must come last; with the flag left set, the handlers would ignore the user from then on.
    showing_ = false;
}

bool frmGrCom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == title_label_ && event->type() == QEvent::MouseButtonRelease) {
        // The release is used up here and does not reach the label.
        core_.TitleLabelClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// closed_ is set first, so a second request, from the close box or a timer still pending, does not
// store the print choices again. The object is deleted later because a handler of one of its own
// buttons may be on the call stack.
void frmGrCom::CloseDialog() {
    if (closed_) return;
    closed_ = true;
    core_.StorePrintChoices();
    hide();
    stack_.Closed(this);
    deleteLater();
}

void frmGrCom::closeEvent(QCloseEvent* event) {
    CloseDialog();
    event->accept();
}

}  // namespace corvanta

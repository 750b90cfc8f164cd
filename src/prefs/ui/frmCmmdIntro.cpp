/*
 * Builds a modal lesson window: a mock spec form in the middle, ten explanation texts around it,
 * and black lines joining texts to the controls they describe. The constructor does nearly all the
 * work: it creates the widgets, records label and control pairs in pointers_, then fills in sample
 * values. paintEvent later walks those pairs and works out each line from the widgets' current
 * positions. The window closes through Cancel or the close button, both giving the Rejected
 * result, because reject() is overridden to do nothing.
 */
#include "prefs/ui/frmCmmdIntro.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "model/entry_limits.h"
#include "platform/grid.h"
#include "platform/limited_text_edit.h"

namespace corvanta {

namespace {
// Positions and sizes in this window are written in twips and pass through here on their way to
// Qt, which wants pixels.
int P(int twips) { return TwipsToPixels(twips); }

// The index ties three things together: text i here, its rectangle in kLabelPlaces[i] (left, top,
// width, height), and labels_[i]. Reordering one without the others puts a text in the wrong place
// or points its line at the wrong control. Entry 0 is the heading, which ends at 1440 + 4140 =
// 5580, just left of the column starting at 5640.
const char* const kExplanations[10] = {
    "Shown here are tips on how to enter specs into your Windows program.  (Menu shown below is not an actual "
    "menu.)",
    "Special spec called 'Type' gives name of Example component being used (heads, cam, etc), or says 'Use Specs "
    "Below' if you are not using an Example.",
    "Combo Box:  Click on down arrow button at right of box to be presented with list of choices, then click on your "
    "choice.  Click on the gray area outside the box or list to keep current choice and close list.",
    "Special Combo Box (used for Cam Advance only):  Just like Combo Box above except you can also type in something "
    "not found in the list, like Text Entry box below.",
    "Text Entry Box: Click on this box with the mouse, then type in the number (sometimes letters also) you want to "
    "change the spec to.  Use the 'Delete' or 'Backspace' keys to erase the current numbers.",
    "Calculation Button:  Some specs have a calculation button to calculate the spec from other inputs.  In this case "
    "Lobe Lift could be calculated from Valve Lift and Rocker Arm Ratio.  If you already know the spec, just type it "
    "in.  There is no advantage to using a calculation menu.  IMPORTANT:  Some calculation buttons list typical "
    "examples, making easy choices for beginners.",
    "Calculated Output:  Some specs are actually calculated results that can NOT be entered, but are calculated based "
    "on other inputs.",
    "Disabled Spec:  When a spec name, the spec itself, a button, etc are printed in gray (not black) it has been dis- "
    "abled and can NOT be used.  In this case, Lash is disabled because the cam is hydraulic.",
    "Buttons:  Click on a button to perform the action of the button.  OK and Cancel buttons usually close the menu "
    "you are working on.",
    "Text Box with Scroll Bar:  Click and drag button (or click on up or down arrow buttons) on the right side to "
    "display all the contents of this box.  Click inside the box and start typing to add to or change the words in "
    "the box (or press Delete key to delete).",
};
// Place and size of each explanation (twips).
// The heading stops short of the right-hand column of explanations.
const int kLabelPlaces[10][4] = {{1440, 0, 4140, 640},   {120, 240, 1200, 2200},  {5640, 120, 3600, 900},
                                 {5640, 1080, 3600, 900}, {5640, 2040, 3600, 900}, {5640, 3000, 3600, 1600},
                                 {5640, 4680, 3600, 700}, {120, 2520, 1200, 2900}, {1680, 5760, 3800, 700},
                                 {5640, 5400, 3600, 1050}};

// Coordinates are relative to the parent, so a caption inside a group box moves with that box. The
// parent also owns the label and deletes it. The height is fixed at 285 twips, one line of text.
QLabel* Caption(const char* text, QWidget* parent, const QString& name, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(P(x), P(y), P(w), P(285));
    return l;
}
}  // namespace

// Widgets are created from back to front, because a later sibling is stacked above an earlier one.
// The prompt is held by reference and used whenever the practice box reports its limit, so it must
// outlive the window.
frmCmmdIntro::frmCmmdIntro(Prompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
    setObjectName("frmCmmdIntro");
    setWindowTitle("Summary of Windows Commands");
    // CustomizeWindowHint drops the default title bar buttons, so the title and close button have
    // to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont bold("Liberation Sans");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setFixedSize(P(9435), P(6495));
    move(P(120), P(525));

    // The dark panel is made before the group box and buttons so that it lies behind them. It
    // starts 60 twips left of and above the frame and ends 60 to its right (1380 + 3860 = 5240
    // against 1440 + 3740 = 5180), then runs on down to 4455, behind the three buttons that end at
    // 4135.
    auto* shape = new QFrame(this);
    shape->setObjectName("Shape1");
    shape->setGeometry(P(1380), P(660), P(3860), P(3795));
    shape->setStyleSheet("QFrame#Shape1 { background: #a0a0a0; }");

    auto* frame = new QGroupBox("Intake Cam Specs", this);
    frame->setObjectName("Frame3D3");
    frame->setGeometry(P(1440), P(720), P(3740), P(2900));
    Caption("Type", frame, "SpecName(0)", 120, 300, 1500);
    type_ = new QComboBox(frame);
    type_->setObjectName("cmbSpecData(0)");
    type_->setGeometry(P(1700), P(280), P(1900), P(315));
    Caption("Total Cam Advance", frame, "SpecName(2)", 120, 780, 1500);
    advance_ = new QComboBox(frame);
    advance_->setObjectName("cmbSpecData(1)");
    advance_->setEditable(true);
    advance_->setGeometry(P(1700), P(760), P(1900), P(315));
    Caption("Max Lobe Lift, in", frame, "SpecName(9)", 120, 1260, 1500);
    auto* lobe = new QLineEdit(frame);
    lobe->setObjectName("SpecData(9)");
    lobe->setGeometry(P(1700), P(1240), P(1300), P(315));
    auto* calc = new QPushButton("...", frame);
    calc->setObjectName("ClcBttn(9)");
    calc->setGeometry(P(3060), P(1240), P(540), P(315));
    auto* lash_name = Caption("Lash @ Valve, in", frame, "SpecName(10)", 120, 1740, 1500);
    // The caption and its field are both disabled so that they show the grey look that explanation
    // 7 describes.
    lash_name->setEnabled(false);
    auto* lash = new QLineEdit(".028", frame);
    lash->setObjectName("SpecData(7)");
    lash->setEnabled(false);
    lash->setGeometry(P(1700), P(1720), P(1300), P(315));
    // This box is nested inside the spec frame, so its children are two levels below the window.
    // paintEvent therefore has to map positions instead of reading them directly.
    auto* output_frame = new QGroupBox(frame);
    output_frame->setObjectName("Frame3D7");
    output_frame->setGeometry(P(60), P(2120), P(3600), P(620));
    Caption("Lobe Separation", output_frame, "SpecName(20)", 60, 220, 1500);
    auto* output = new QLabel("106", output_frame);
    output->setObjectName("Label1(0)");
    output->setFrameShape(QFrame::Box);
    output->setGeometry(P(1640), P(200), P(1300), P(315));

    const char* captions[3] = {"OK", "Help", "Get Example"};
    // The buttons start at 1500, 2750 and 4000 twips; with a width of 1150 this leaves gaps of
    // 100. The constructor connects no click handler to them: they are there to be pointed at.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(P(1500 + 1250 * i), P(3760), P(1150), P(375));
        b->setAutoDefault(false);
        buttons_[static_cast<size_t>(i)] = b;
    }
    auto* practice = new LimitedTextEdit(this);
    // The same constant sets the limit and fills in the message, so the number the user reads
    // cannot drift from the one enforced.
    practice->SetLimit(kPracticeTextMaxChars, false, [this]() {
        prompt_.Message(TextCutText(kPracticeTextMaxChars), kAppTitle, Buttons::OK, Icon::Exclamation);
    });
    text1_ = practice;
    text1_->setObjectName("Text1");
    text1_->setGeometry(P(1560), P(4680), P(3615), P(975));
    // The scroll bar stays visible even when the text fits, because explanation 9 tells the user
    // to try it.
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the next control, as from the program's other text boxes.
    text1_->setTabChangesFocus(true);

    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    cancel_->setGeometry(P(120), P(5520), P(1095), P(855));
    cancel_->setStyleSheet("QPushButton#Command2 { background: red; color: white; }");
    cancel_->setAutoDefault(false);
    // done() is called directly because reject() is empty in this class; going through reject()
    // would leave the window open.
    connect(cancel_, &QPushButton::clicked, this, [this]() { done(QDialog::Rejected); });

    for (int i = 0; i < 10; ++i) {
        auto* l = new QLabel(kExplanations[i], this);
        l->setObjectName(QString("Label2(%1)").arg(i));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Each label starts from the window's bold font; only the heading keeps the weight and the
        // 8.25 size. The others become regular 7.5 point on white, while the heading blends into
        // the grey window.
        QFont f = bold;
        f.setBold(i == 0);
        f.setPointSizeF(i == 0 ? 8.25 : 7.5);
        l->setFont(f);
        l->setAutoFillBackground(true);
        QPalette back = l->palette();
        back.setColor(QPalette::Window, i == 0 ? QColor(192, 192, 192) : Qt::white);
        l->setPalette(back);
        l->setGeometry(P(kLabelPlaces[i][0]), P(kLabelPlaces[i][1]), P(kLabelPlaces[i][2]), P(kLabelPlaces[i][3]));
        labels_[static_cast<size_t>(i)] = l;
    }
    // Built only after every control exists, since plain pointers are copied here. Label 0, the
    // heading, has no line, and label 8 appears three times because it explains all three buttons,
    // which makes 11 lines for 9 labels.
    pointers_ = {{labels_[1], type_},       {labels_[2], type_},  {labels_[3], advance_}, {labels_[4], lobe},
                 {labels_[5], calc},        {labels_[6], output}, {labels_[7], lash},     {labels_[8], buttons_[0]},
                 {labels_[8], buttons_[1]}, {labels_[8], buttons_[2]}, {labels_[9], text1_}};

    // Load.
    type_->clear();
    type_->addItems({"Use Specs Below", "Pick an Example"});
    type_->setCurrentIndex(0);
    advance_->clear();
    advance_->addItems({"0 Straight Up", "1 Advance", "2 Advance", "3 Advance", "4 Advance", "5 Advance"});
    // Index 3 selects "3 Advance", as the list starts at 0 with "0 Straight Up".
    advance_->setCurrentIndex(3);
    QString sample;
    // The sentence and its two trailing spaces are 61 characters, so seven copies give 427.
    for (int i = 0; i < 7; ++i) sample += "You can type most anything into a Text Input box like this.  ";
    text1_->setPlainText(sample);
}

// The base class version is not called: it goes through reject() and refuses the close if the
// window is still visible afterwards. With the empty reject() here, the close button would then do
// nothing.
void frmCmmdIntro::closeEvent(QCloseEvent* event) {
    // The control box closes the window as Cancel does.
    event->accept();
    // This path does not pass through done(), so the result has to be set by hand.
    setResult(QDialog::Rejected);
}

void frmCmmdIntro::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    for (const Pointer& p : pointers_) {
        // Both rectangles are brought into window coordinates, whatever the nesting. For example,
        // the label at 120 with width 1200 has its middle at 720, left of the type list's middle
        // at 4090, so its line leaves from the right edge. The label at 5640 has its middle at
        // 7440 and its line leaves from the left edge.
        const QRect from(p.from->mapTo(this, QPoint(0, 0)), p.from->size());
        const QRect to(p.to->mapTo(this, QPoint(0, 0)), p.to->size());
        // From the explanation's edge facing the control to the control's middle.
        const QPoint start(from.center().x() < to.center().x() ? from.right() : from.left(), from.center().y());
        painter.drawLine(start, to.center());
    }
}

}  // namespace corvanta

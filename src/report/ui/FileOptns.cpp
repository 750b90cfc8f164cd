/*
 * Asks for the options and the file name of an ASCII export and passes them to WriteAsciiFile. The
 * constructor loads the widgets from AppState, and done stores them back however the dialog ends,
 * so between the two the widgets hold the current values and AppState the earlier ones. One index
 * order ties together the captions, the boxes, AsciiOptions and the fields of AsciiExportOptions.
 */
#include "report/ui/FileOptns.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/grid.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

FileOptns::FileOptns(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state), prompt_(prompt) {
    setObjectName("FileOptns");
    setWindowTitle("Save as ASCII File");
    QFont bold("Liberation Sans");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    setFixedSize(TwipsToPixels(5400), TwipsToPixels(3300));

    auto* frame = new QGroupBox("ASCII File Options", this);
    frame->setObjectName("Frame3D1");
    frame->setGeometry(Twips(120, 60, 2640, 1860));
    // The position of a caption is the index of its box and of its entry in state_.AsciiOptions;
    // reordering them here alone would attach the options to the wrong captions.
    static const char* kCaptions[5] = {"Comma Separated", "Include Text in Data", "Convert to Columns",
                                       "Include Comments", "Include All Specifications"};
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(kCaptions[i], frame);
        box->setObjectName(QString("Check3D1(%1)").arg(i));
        // Rows are 300 twips apart: the fifth box starts at 300 + 300 * 4 = 1500 and ends at 1755,
        // inside the frame's height of 1860.
        box->setGeometry(Twips(120, 300 + 300 * i, 2400, 255));
        boxes_[static_cast<size_t>(i)] = box;
        // Only the value 1 ticks a box; another value shows as unticked and is written back as 0
        // by done.
        box->setChecked(state_.AsciiOptions[static_cast<size_t>(i)] == 1);
    }
    auto* name_label = new QLabel("File Name", this);
    name_label->setObjectName("Panel3D1");
    name_label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    name_label->setAlignment(Qt::AlignCenter);
    name_label->setGeometry(Twips(2880, 120, 2400, 300));
    text1_ = new QLineEdit(this);
    text1_->setObjectName("Text1");
    text1_->setGeometry(Twips(2880, 480, 2400, 315));
    text1_->setText(ToQt(state_.AsciiFileName));
    save_ = new QPushButton("Save File", this);
    save_->setObjectName("Command1(0)");
    save_->setGeometry(Twips(2880, 960, 1140, 420));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the name
    // field would then press one of them.
    save_->setAutoDefault(false);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command1(1)");
    cancel_->setGeometry(Twips(4140, 960, 1140, 420));
    cancel_->setAutoDefault(false);
    auto* tip = new QGroupBox(" Tip ", this);
    tip->setObjectName("Tip");
    tip->setGeometry(Twips(120, 2040, 5160, 1140));
    auto* tip_text = new QLabel(
        "Enter a valid file name (no path) to save ASCII file to Corvanta folder.  Refer to page 98 and 102 in "
        "User's Manual for definitions of Options.",
        tip);
    tip_text->setObjectName("Label1");
    // The label would otherwise inherit the dialog's bold font; the copy differs from it in weight
    // alone.
    QFont regular = bold;
    regular.setBold(false);
    tip_text->setFont(regular);
    tip_text->setWordWrap(true);
    tip_text->setGeometry(Twips(120, 240, 4920, 840));

    connect(save_, &QPushButton::clicked, this, [this]() { Command1_Click(0); });
    connect(cancel_, &QPushButton::clicked, this, [this]() { Command1_Click(1); });
}

AsciiExportOptions FileOptns::Options() const {
    // Filled by position, so the field order of AsciiExportOptions must follow the captions. It
    // reads the boxes because state_.AsciiOptions is not updated until done.
    return AsciiExportOptions{boxes_[0]->isChecked(), boxes_[1]->isChecked(), boxes_[2]->isChecked(),
                              boxes_[3]->isChecked(), boxes_[4]->isChecked()};
}

void FileOptns::Command1_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    last_ = WriteAsciiFile(state_, FromQt(text1_->text()), Options(), prompt_);
    // Any other result leaves the dialog open with its entries, so the user can change them and
    // try again. A save that closes also goes through reject, so the dialog's result code does not
    // tell it from Cancel; last_ holds the outcome.
    if (last_ == AsciiWrite::Close) reject();
}

// QDialog sends reject, Esc and the title bar's close button through here, so the entries are kept
// after Cancel too.
void FileOptns::done(int result) {
    // Unloading keeps the options and the name for the next showing in this run.
    for (size_t i = 0; i < 5; ++i) state_.AsciiOptions[i] = boxes_[i]->isChecked() ? 1 : 0;
    state_.AsciiFileName = FromQt(text1_->text());
    QDialog::done(result);
}

void ShowFileOptions(AppState& state, Prompt& prompt, QWidget* parent) {
    FileOptns dialog(state, prompt, parent);
    // exec returns only once the dialog has closed, by which time done has updated state; the
    // dialog can therefore live on the stack.
    dialog.exec();
}

}  // namespace corvanta

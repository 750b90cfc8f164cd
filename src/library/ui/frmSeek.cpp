/*
 * Looks for a file by name on a chosen volume with a worker thread and writes the result into the
 * caller's string. Search starts the thread; the paths it finds and its end are posted to the
 * window's thread as Found and Ended, so the widgets, found_ and running_ are touched there alone.
 * Ended then picks the outcome: an error or a single hit closes the screen, no hit leaves it ready
 * for another search, and several hits wait for UseThisFile. The worker uses control_ through a
 * plain pointer, so it must be stopped before control_ is replaced or the screen is destroyed.
 */
#include "library/ui/frmSeek.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "model/text_conv.h"
#include "platform/grid.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {
int Px(double twips) { return TwipsToPixels(twips); }
}  // namespace

// seek_file is kept by reference: it is both the name searched for and the place of the answer, so
// it must outlive the screen.
frmSeek::frmSeek(std::string& seek_file, Prompt& prompt, QWidget* parent, std::vector<std::string> volumes)
    : QDialog(parent), seek_file_(seek_file), prompt_(prompt) {
    setObjectName("frmSeek");
    setWindowTitle("File Seek");
    seek_mode_ = SeekModeFor(seek_file_);
    const QString instructions = "Select Drive to Search for " + ToQt(seek_file_) + "\nThen click on the Search Button";
    label2_ = new QLabel(instructions, this);
    label2_->setObjectName("Label2");
    label2_->setGeometry(Px(120), Px(120), Px(4500), Px(500));
    drive1_ = new QComboBox(this);
    drive1_->setObjectName("Drive1");
    drive1_->setGeometry(Px(120), Px(700), Px(4500), Px(315));
    for (const std::string& v : volumes) drive1_->addItem(ToQt(v));
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setGeometry(Px(120), Px(1100), Px(4500), Px(255));
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setGeometry(Px(120), Px(1400), Px(4500), Px(1800));
    const char* captions[3] = {"Search", "Cancel/Halt", "Use This File"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        // The left edges are 120, 1640 and 3160 twips; with a width of 1460 this leaves 60 between
        // the buttons.
        b->setGeometry(Px(120 + 1520 * i), Px(3300), Px(1460), Px(400));
        // In a QDialog, Enter would otherwise press an auto-default button and could start a
        // search or close the screen.
        b->setAutoDefault(false);
        buttons_[static_cast<size_t>(i)] = b;
    }
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { Search(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { CancelHalt(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this]() { UseThisFile(); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this]() { UseThisFile(); });
    auto* label4 = new QLabel("Folders Searched:", this);
    label4->setObjectName("Label4");
    label4->setGeometry(Px(120), Px(3800), Px(1500), Px(255));
    label5_ = new QLabel(this);
    label5_->setObjectName("Label5");
    label5_->setGeometry(Px(1700), Px(3800), Px(1500), Px(255));
    frame_ = new QFrame(this);
    frame_->setObjectName("Frame3D1");
    frame_->setFrameShape(QFrame::Panel);
    frame_->setGeometry(Px(4800), Px(120), Px(3000), Px(1500));
    label3_ = new QLabel(frame_);
    label3_->setObjectName("Label3");
    label3_->setWordWrap(true);
    label3_->setGeometry(Px(60), Px(60), Px(2880), Px(1380));
    frame_->hide();
    // Only the left-hand controls show until a search finds several occurrences.
    resize(Px(4800), Px(4300));
}

frmSeek::~frmSeek() { StopWorker(); }

// Blocks until the walk has ended. The worker posts its calls without waiting for them, so joining
// from the window's thread cannot deadlock on a call still in the queue.
void frmSeek::StopWorker() {
    if (control_) control_->Halt();
    if (worker_.joinable()) worker_.join();
}

void frmSeek::Search() {
    if (running_) return;
    // An earlier worker may still point to the SeekControl that is replaced below.
    StopWorker();
    list1_->clear();
    label1_->clear();
    found_ = 0;
    frame_->hide();
    const std::string root = FromQt(drive1_->currentText());
    running_ = true;
    control_ = std::make_unique<SeekControl>();
    // Starts from the earlier total, so the count shown does not drop to zero at a second search.
    // The counters are shared because the worker's callbacks and the timer hold their own copies.
    progress_ = std::make_shared<std::atomic<long long>>(folders_searched_);
    listed_ = std::make_shared<std::atomic<int>>(0);
    SeekRequest req;
    req.pattern = seek_file_;
    req.mode = seek_mode_;
    req.control = control_.get();
    // Posted calls can run after the screen is gone; they go to qApp and test this pointer first,
    // on the window's thread.
    QPointer<frmSeek> self(this);
    auto progress = progress_;
    auto listed = listed_;
    req.progress = [progress](long long n) { progress->store(n); };
    req.found = [self, listed](const std::string& path) {
        // Counted on the worker's side because found_ lags behind while Found calls wait in the
        // queue. Path 32767 is still accepted; the next one gets false.
        if (listed->load() >= kMaxEntries) return false;
        listed->fetch_add(1);
        const QString p = ToQt(path);
        QMetaObject::invokeMethod(qApp, [self, p]() {
            if (self) self->Found(p);
        }, Qt::QueuedConnection);
        return true;
    };
    // The folder count is shown by a timer: the walk itself never waits for the window.
    auto* timer = new QTimer(this);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, [this, progress]() { label5_->setText(ToQt(Str(progress->load()))); });
    // Each search makes its own timer, so it has to go when the walk ends or old timers would keep
    // writing to the label.
    connect(this, &frmSeek::WalkEnded, timer, &QObject::deleteLater);
    timer->start();
    const long long start = folders_searched_;
    // The request, root and starting count are captured by value, so the thread does not read
    // members that the window's thread may change.
    worker_ = std::thread([self, req, root, start]() {
        long long folders = start;
        int end = 0;
        QString error;
        try {
            end = static_cast<int>(SearchFolder(root, req, folders));
        } catch (const std::exception& e) {
            // An exception leaving a thread function ends the program, so it is carried to Ended
            // as -1 with its text.
            end = -1;
            error = QString::fromLocal8Bit(e.what());
        }
        // Posted after the found paths to the same receiver, and Qt delivers such calls in order,
        // so found_ is complete when Ended runs.
        QMetaObject::invokeMethod(qApp, [self, end, error, folders]() {
            if (!self) return;
            self->folders_searched_ = folders;
            self->Ended(end, error);
        }, Qt::QueuedConnection);
    });
}

void frmSeek::Found(const QString& path) {
    list1_->addItem(path);
    ++found_;
    label1_->setText(ToQt(Str(found_)) + " Occurances Found of " + ToQt(seek_file_));
}

void frmSeek::Ended(int end, const QString& error) {
    // Posting this call was the thread's last act, so the join returns almost at once.
    if (worker_.joinable()) worker_.join();
    running_ = false;
    emit WalkEnded();
    // The timer shows the count at intervals of 100 ms, so the final figure is written here.
    label5_->setText(ToQt(Str(folders_searched_)));
    if (end == -1) {
        // Any other failure ends the search only: the program and the test stay.
        prompt_.Message(FromQt(error) + ". Unexpected error, exiting Seek Function.", "", Buttons::OK);
        seek_file_.clear();
        done(QDialog::Rejected);
        return;
    }
    // A full list is not a failure: after the message the entries collected so far are offered as
    // usual.
    if (end == static_cast<int>(SeekEnd::ListFull))
        prompt_.Message("Too many entries found to display in listbox.", "", Buttons::OK);
    if (found_ == 0) {
        prompt_.Message("This file was not found on the " + FromQt(drive1_->currentText()) +
                            " Drive.  Possible reasons include:\r\r    -  You do not own the correct version of "
                            "this\r       Vehicle Program.\r\r    -  This program is on a different disk drive.",
                        "", Buttons::OK);
        return;
    }
    // With a single hit there is nothing to choose, so its full path replaces the name and the
    // screen closes.
    if (found_ == 1) {
        seek_file_ = FromQt(list1_->item(0)->text());
        done(QDialog::Accepted);
        return;
    }
    label3_->setText("Double click (or single click and click on 'Use') on the occurance of " + ToQt(seek_file_) +
                     " you want to use.");
    // Widens the window from 4800 to 8000 twips, which uncovers the instruction frame placed at
    // 4800.
    resize(Px(8000), height());
    frame_->show();
}

void frmSeek::CancelHalt() {
    if (running_) {
        // The walk is held while the question is open, and the answer either ends it or lets it go
        // on. Halting does not close the screen; Ended still follows.
        control_->Pause();
        std::string text(19, ' ');
        // Centres the words with 19 spaces before and 20 after, 45 characters in all.
        text += "Halt ?";
        text.append(20, ' ');
        const Answer a = prompt_.Message("Halt searching for file ?", text, Buttons::YesNo, Icon::Question);
        if (a == Answer::Yes)
            control_->Halt();
        else
            control_->Resume();
        return;
    }
    seek_file_.clear();
    done(QDialog::Rejected);
}

void frmSeek::UseThisFile() {
    if (running_) return;
    QListWidgetItem* item = list1_->currentItem();
    // A list can have a current item that is not selected; that counts as no choice and gives an
    // empty name, although the screen still returns Accepted.
    seek_file_ = item && item->isSelected() ? FromQt(item->text()) : std::string();
    done(QDialog::Accepted);
}

void frmSeek::closeEvent(QCloseEvent* event) {
    StopWorker();
    // Cleared here because the queued Ended may not run before the screen is gone.
    running_ = false;
    QDialog::closeEvent(event);
}

void RunSeekScreen(std::string& seek_file, Prompt& prompt, QWidget* parent) {
    frmSeek screen(seek_file, prompt, parent);
    screen.exec();
}

}  // namespace corvanta

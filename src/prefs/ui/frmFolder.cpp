/*
 * Lets the user walk through folders and pick one. OpenFolderPath is the centre of it: start-up, a
 * double-click in the list and a change of drive all go through it, and it updates the open
 * folder, the list, the label and the drive together. OK copies the open folder into work_file_,
 * while every other way out clears it. answered_ records that the outcome is settled, so a later
 * close event cannot overwrite it.
 */
#include "prefs/ui/frmFolder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>

#include "platform/grid.h"
#include "platform/text_codec.h"
#include "prefs/folder_chooser.h"

namespace corvanta {

namespace {
int P(int twips) { return TwipsToPixels(twips); }
// Each list entry carries its full path under this role, because the visible text is only "..", or
// a name with leading spaces.
constexpr int kPathRole = Qt::UserRole + 1;

// The volume whose root holds folder (the longest root that begins it).
int DriveOf(const QComboBox* drives, const std::string& folder) {
    // The slash is added before comparing so that root /mnt/da does not claim /mnt/data. With
    // roots / and /mnt/data, the folder /mnt/data/cams matches both, and the longer one, 9
    // characters against 1, wins. The result is -1 when no root matches.
    const QString f = QString::fromStdString(folder);
    int best = -1;
    qsizetype best_len = -1;
    for (int i = 0; i < drives->count(); ++i) {
        const QString root = drives->itemData(i).toString();
        if ((f == root || f.startsWith(root.endsWith('/') ? root : root + "/")) && root.size() > best_len) {
            best = i;
            best_len = root.size();
        }
    }
    return best;
}
}  // namespace

frmFolder::frmFolder(const std::string& start, const std::string& program_folder, QWidget* parent)
    : QDialog(parent), program_folder_(program_folder) {
    setObjectName("frmFolder");
    setWindowTitle("Choose Folder");
    // No control box: OK and Cancel are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(P(4395), P(4095));
    move(P(5000), y());

    drive1_ = new QComboBox(this);
    drive1_->setObjectName("Drive1");
    drive1_->setGeometry(P(120), P(120), P(4155), P(315));
    dir1_ = new QListWidget(this);
    dir1_->setObjectName("Dir1");
    dir1_->setGeometry(P(120), P(480), P(4155), P(2400));
    auto* caption = new QLabel("Chosen Folder", this);
    caption->setObjectName("Label2");
    caption->setGeometry(P(120), P(2940), P(4155), P(255));
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setFrameShape(QFrame::Box);
    label1_->setAutoFillBackground(true);
    label1_->setGeometry(P(120), P(3200), P(4155), P(285));
    QFont bold = font();
    bold.setBold(true);
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("Command1");
    ok_->setFont(bold);
    ok_->setGeometry(P(120), P(3580), P(1500), P(375));
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    cancel_->setFont(bold);
    cancel_->setGeometry(P(2775), P(3580), P(1500), P(375));

    // answered_ and work_file_ are set before accept(), so they are already final when the window
    // goes away.
    connect(ok_, &QPushButton::clicked, this, [this]() {
        answered_ = true;
        work_file_ = open_;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this]() { reject(); });
    // A single click changes only the label; open_, which OK returns, stays as it was until a
    // double-click opens the entry.
    connect(dir1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        label1_->setText(item->data(kPathRole).toString());
    });
    // The path is copied out of the item before the call, because opening a folder clears the list
    // and deletes that item.
    connect(dir1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        OpenFolderPath(FromQt(item->data(kPathRole).toString()));
    });
    // activated comes only from a choice by the user, so selecting a drive from code does not lead
    // back into DriveChanged.
    connect(drive1_, qOverload<int>(&QComboBox::activated), this, [this](int index) { DriveChanged(index); });

    // The drives must be listed first, since opening a folder looks up its drive in this list.
    FillDrives();
    // Load: the requested folder, or the program folder when it cannot be opened.
    if (!OpenFolderPath(FolderChooserStart(start, program_folder_))) OpenFolderPath(program_folder_);
}

void frmFolder::FillDrives() {
    const QSignalBlocker block(drive1_);
    drive1_->clear();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString root = volume.rootPath();
        // A root that is reported more than once gets a single entry.
        if (roots.contains(root)) continue;
        roots << root;
    }
    roots.sort();
    for (const QString& root : roots) drive1_->addItem(root, root);
}

bool frmFolder::OpenFolderPath(const std::string& folder) {
    // The check comes before any change, so after a false return the old folder, list and label
    // are still in place. DriveChanged relies on this.
    if (!FolderUsable(folder)) return false;
    open_ = folder;
    dir1_->clear();
    const std::string parent = ParentFolder(folder);
    // An empty parent means there is nothing above this folder, so no ".." entry is offered.
    if (!parent.empty()) {
        auto* up = new QListWidgetItem("..", dir1_);
        up->setData(kPathRole, QString::fromStdString(parent));
    }
    auto* here = new QListWidgetItem(QString::fromStdString(folder), dir1_);
    here->setData(kPathRole, QString::fromStdString(folder));
    for (const std::string& name : SubFolderNames(folder)) {
        const std::string path = (folder.size() > 1 && folder.back() == '/') ? folder + name : folder + "/" + name;
        auto* item = new QListWidgetItem("    " + QString::fromStdString(name), dir1_);
        item->setData(kPathRole, QString::fromStdString(path));
    }
    // After the open folder changed, the highlighted entry is the open folder itself.
    dir1_->setCurrentItem(here);
    label1_->setText(QString::fromStdString(folder));
    const int drive = DriveOf(drive1_, folder);
    // When no listed root holds the folder, the drive box and drive_index_ keep their previous
    // values.
    if (drive >= 0) {
        const QSignalBlocker block(drive1_);
        drive1_->setCurrentIndex(drive);
        drive_index_ = drive;
    }
    return true;
}

void frmFolder::DriveChanged(int index) {
    const std::string root = FromQt(drive1_->itemData(index).toString());
    // A drive that cannot be read is not taken: the previous drive stays chosen.
    if (!OpenFolderPath(root)) {
        // By now the box already shows the drive the user picked, so it must be set back to the
        // last one that opened.
        const QSignalBlocker block(drive1_);
        drive1_->setCurrentIndex(drive_index_);
    }
}

// The Cancel button and Qt's own handling of Esc both arrive here. The path is cleared so that the
// caller reads an empty text.
void frmFolder::reject() {
    answered_ = true;
    work_file_.clear();
    QDialog::reject();
}

void frmFolder::closeEvent(QCloseEvent* event) {
    // A close by the window manager is Cancel.
    if (!answered_) {
        answered_ = true;
        work_file_.clear();
        setResult(QDialog::Rejected);
    }
    event->accept();
}

}  // namespace corvanta

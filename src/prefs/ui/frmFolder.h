// "Choose Folder": a drive list and a folder list; OK hands back the folder that is open (not one
// that is only highlighted), Cancel the empty text.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace corvanta {

class frmFolder : public QDialog {
    Q_OBJECT
public:
    // start: the folder to open (WorkFile); a folder that cannot be opened starts at program_folder.
    frmFolder(const std::string& start, const std::string& program_folder, QWidget* parent = nullptr);

    // The answer after the window closed: the chosen folder, or "" after Cancel.
    const std::string& WorkFile() const { return work_file_; }
    const std::string& OpenFolder() const { return open_; }
    // Opens a folder in Dir1; false (nothing changed) when it cannot be listed.
    bool OpenFolderPath(const std::string& folder);

    QComboBox* Drive1() const { return drive1_; }
    QListWidget* Dir1() const { return dir1_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Command1() const { return ok_; }
    QPushButton* Command2() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void DriveChanged(int index);
    void FillDrives();

    QComboBox* drive1_ = nullptr;
    QListWidget* dir1_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::string open_;
    std::string work_file_;
    std::string program_folder_;
    int drive_index_ = -1;
    bool answered_ = false;
};

}  // namespace corvanta

// The "File Seek" screen: finds a program file on a chosen volume and hands back the full path of
// the occurrence the user picks (or of the only one found). The walk runs on a worker thread so the
// window keeps answering; "Cancel/Halt" pauses it while it asks.
#pragma once

#include <QDialog>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "library/file_seek.h"
#include "model/services.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace corvanta {

class frmSeek : public QDialog {
    Q_OBJECT
public:
    // seek_file: the name to look for; on return the chosen full path, "" when cancelled or nothing
    // was picked (the close box leaves the name as it was).
    frmSeek(std::string& seek_file, Prompt& prompt, QWidget* parent = nullptr,
            std::vector<std::string> volumes = MountedVolumes());
    ~frmSeek() override;

    QComboBox* Drive1() const { return drive1_; }
    QListWidget* List1() const { return list1_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label5() const { return label5_; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    QFrame* Frame3D1() const { return frame_; }
    bool Running() const { return running_; }

    void Search();
    void CancelHalt();
    void UseThisFile();

    // The most occurrences the list takes.
    static constexpr int kMaxEntries = 32767;

signals:
    void WalkEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Found(const QString& path);
    void Ended(int end, const QString& error);
    void StopWorker();

    std::string& seek_file_;
    Prompt& prompt_;
    int seek_mode_ = 0;
    long long folders_searched_ = 0;  // counts on over every search of this screen
    int found_ = 0;
    bool running_ = false;
    std::unique_ptr<SeekControl> control_;
    std::thread worker_;
    std::shared_ptr<std::atomic<long long>> progress_;
    std::shared_ptr<std::atomic<int>> listed_;

    QLabel* label2_ = nullptr;
    QComboBox* drive1_ = nullptr;
    QLabel* label1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label5_ = nullptr;
    QFrame* frame_ = nullptr;
    QLabel* label3_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
};

// Shows the screen modal; seek_file as for frmSeek.
void RunSeekScreen(std::string& seek_file, Prompt& prompt, QWidget* parent);

}  // namespace corvanta

// The program's Open dialog: the file list of a category (or of the head or engine folder), the
// preview of the highlighted file, the category list with its folder commands, and the buttons.
// Everything it decides is done by OpenDialogModel; the screen shows its view.
#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "library/open_dialog.h"
#include "library/ui/library_dialogs.h"

class QGroupBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace corvanta {

// A label that reports a click (the filter state line).
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr) : QLabel(parent) {}
signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class Rtrvfile : public QWidget {
    Q_OBJECT
public:
    Rtrvfile(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
             QWidget* parent = nullptr);
    ~Rtrvfile() override;

    OpenDialogModel& Model() { return *model_; }

    // The controls, by their names.
    QLabel* Panel3D3() const { return panel3d3_; }
    QListWidget* List2() const { return list2_; }
    QRadioButton* Option3D1(int index) const { return options_[index]; }
    QLabel* Label5() const { return label5_; }
    QPushButton* Command(int index) const { return commands_[index]; }  // Command1..Command6
    QLabel* Panel3D2() const { return panel3d2_; }
    QLabel* Label6() const { return label6_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label3() const { return label3_; }
    QPlainTextEdit* Text1() const { return text1_; }
    QGroupBox* Frame3D1() const { return frame3d1_; }
    QListWidget* List1() const { return list1_; }
    QLabel* Label4() const { return label4_; }
    QLabel* Label7() const { return label7_; }
    QPushButton* Command7(int index) const { return command7_[index]; }
    QMenu* mnuFile() const { return mnu_file_; }

    // The right button on the category list at a point of the list (pixels): selects the entry
    // there (none below the last one) and pops up the category menu there.
    void List1RightClick(const QPoint& pos);
    // The save dialog wrote the file this dialog was about to replace: open the waiting file.
    void CompletePendingOpen();

    // Shows the dialog and makes it the active screen.
    void ShowScreen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Render();
    // Runs a model action, shows its result and closes when the action finished with the dialog.
    template <typename F>
    void Do(F&& action);

    AppState& app_;
    ScreenStack& stack_;
    LibraryDialogHooks hooks_;
    FileHooks no_file_hooks_;
    std::unique_ptr<OpenDialogModel> model_;
    int kind_ = 0;  // the kind of file the dialog was opened for (and is laid out for)
    bool rendering_ = false;
    bool closing_ = false;
    int commands_running_ = 0;        // Do is running a command (its waits may let the dialog close)
    bool delete_when_done_ = false;   // closed meanwhile: deleted once the command is over

    QLabel* panel3d3_ = nullptr;
    QListWidget* list2_ = nullptr;
    QRadioButton* options_[3] = {};
    LinkLabel* label5_ = nullptr;
    QPushButton* commands_[7] = {};
    QLabel* panel3d2_ = nullptr;
    QWidget* panel3d1_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QGroupBox* frame3d1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label7_ = nullptr;
    QPushButton* command7_[2] = {};
    QMenu* mnu_file_ = nullptr;
};

}  // namespace corvanta

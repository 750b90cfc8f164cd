// The program's Save As dialog: the new file name, the category (with a new one), and the buttons.
// Everything it decides is done by SaveDialogModel; the screen shows its view.
#pragma once

#include <QWidget>
#include <memory>

#include "library/save_dialog.h"
#include "library/ui/library_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class frmSaveFile : public QWidget {
    Q_OBJECT
public:
    frmSaveFile(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                QWidget* parent = nullptr);
    ~frmSaveFile() override;

    SaveDialogModel& Model() { return *model_; }
    bool Saved() const { return model_->Saved(); }

    QLabel* Panel3D2() const { return panel3d2_; }
    QLineEdit* SpecData(int index) const { return spec_data_[index]; }
    QLabel* Panel3D3() const { return panel3d3_; }
    QComboBox* Combo1() const { return combo1_; }
    QLabel* Panel3D4() const { return panel3d4_; }
    QPushButton* Command(int index) const { return commands_[index]; }  // Command1..Command4
    QLabel* Label1() const { return label1_; }

    // Shows the dialog enabled, with the focus, as the active screen.
    void ShowScreen();

signals:
    // The dialog has closed; saved: it wrote the file.
    void Finished(bool saved);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Render();
    template <typename F>
    void Do(F&& action);

    AppState& app_;
    Prompt& prompt_;
    ScreenStack& stack_;
    LibraryDialogHooks hooks_;
    FileHooks no_file_hooks_;
    std::unique_ptr<SaveDialogModel> model_;
    bool rendering_ = false;
    bool closing_ = false;

    QLabel* panel3d2_ = nullptr;
    QLineEdit* spec_data_[2] = {};
    QLabel* panel3d3_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLabel* panel3d4_ = nullptr;
    QPushButton* commands_[5] = {};
    QLabel* label1_ = nullptr;
};

}  // namespace corvanta

// "Save as ASCII File": the export options and the file name, shown modal over the report window.
#pragma once

#include <QDialog>
#include <array>

#include "model/app_state.h"
#include "model/services.h"
#include "report/ascii_export.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvanta {

class FileOptns : public QDialog {
    Q_OBJECT
public:
    FileOptns(AppState& state, Prompt& prompt, QWidget* parent = nullptr);

    QCheckBox* Check3D1(int i) const { return boxes_[static_cast<size_t>(i)]; }
    QLineEdit* Text1() const { return text1_; }
    QPushButton* Command1(int i) const { return i == 0 ? save_ : cancel_; }

    // 0 Save File, 1 Cancel.
    void Command1_Click(int index);
    AsciiWrite LastWrite() const { return last_; }

protected:
    void done(int result) override;

private:
    AsciiExportOptions Options() const;

    AppState& state_;
    Prompt& prompt_;
    std::array<QCheckBox*, 5> boxes_{};
    QLineEdit* text1_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    AsciiWrite last_ = AsciiWrite::NoName;
};

// The report window's "&File": shows the dialog modal.
void ShowFileOptions(AppState& state, Prompt& prompt, QWidget* parent);

}  // namespace corvanta

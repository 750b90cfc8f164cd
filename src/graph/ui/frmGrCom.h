// The Printed Graph Comments dialog: which blocks the printed graph carries, each graphed test's
// comment, the graph comment and the standard or alternative titles. The core (GraphComments)
// decides; this window shows its view and hands it the user's actions.
#pragma once

#include <QWidget>
#include <array>

#include "graph/graph_comments.h"
#include "model/app_state.h"
#include "model/services.h"
#include "platform/limited_text_edit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace corvanta {

class ScreenStack;

class frmGrCom : public QWidget {
    Q_OBJECT
public:
    // state, prompt and stack are kept as references, so they must outlive the window.
    frmGrCom(AppState& state, Prompt& prompt, ScreenStack& stack, GraphCommentsHooks hooks,
             QWidget* parent = nullptr);
    ~frmGrCom() override;

    void LoadAndShow();
    GraphComments& Core() { return core_; }
    QGroupBox* Frame3D1() const { return frame_; }
    // The numbered accessors index their arrays without a check: i runs from 0 to 14 here, 0 to 3
    // for Check1 and Command1, 0 to 1 for Option3D2 and 0 to 2 for Label1. A negative i turns into
    // a huge size_t and reads far outside the array.
    QRadioButton* Option3D1(int i) const { return options_[static_cast<size_t>(i)]; }
    QCheckBox* Check1(int i) const { return checks_[static_cast<size_t>(i)]; }
    QRadioButton* Option3D2(int i) const { return titles_[static_cast<size_t>(i)]; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    // Only 1 gives the test's comment; 0, 2 or another number gives the graph comment.
    QPlainTextEdit* Text1(int i) const { return i == 1 ? test_comment_ : graph_comment_; }
    QLineEdit* Text2() const { return title_box_; }
    QLabel* Label2() const { return title_label_; }
    QLabel* Label1(int i) const { return labels_[static_cast<size_t>(i)]; }
    QLabel* Label3() const { return summary_; }
    void CloseDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnActivate();
    void Show();

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    // Members are initialised in the order declared, so core_ comes after the three references and
    // can be built from them.
    GraphComments core_;
    QGroupBox* frame_ = nullptr;
    // The empty braces fill the arrays with null pointers, so an accessor used before the widgets
    // are made returns null.
    std::array<QRadioButton*, 15> options_{};
    std::array<QCheckBox*, 4> checks_{};
    std::array<QRadioButton*, 2> titles_{};
    std::array<QPushButton*, 4> buttons_{};
    std::array<QLabel*, 3> labels_{};
    QLabel* title_label_ = nullptr;
    QLineEdit* title_box_ = nullptr;
    QLabel* summary_ = nullptr;
    LimitedTextEdit* test_comment_ = nullptr;
    LimitedTextEdit* graph_comment_ = nullptr;
    bool showing_ = false;
    bool closed_ = false;
};

}  // namespace corvanta

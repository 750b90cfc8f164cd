// The Edit Graph Title and Legend dialog: the graph title and new names for the graphed tests and
// lines, and the choice between the standard and the new names.
#pragma once

#include <functional>

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvanta {

class ScreenStack;

class frmEdtGraph : public QWidget {
    Q_OBJECT
public:
    frmEdtGraph(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);
    ~frmEdtGraph() override;

    void LoadAndShow();
    // The Help button: the help window (topic 566, modal). Empty: no help, the button is greyed.
    void SetHelp(std::function<void()> show_help);
    QListWidget* List1() const { return list_; }
    QLineEdit* Text1() const { return editor_; }
    QLabel* Label3() const { return label3_; }
    QPushButton* Command1(int i) const { return buttons_[static_cast<size_t>(i)]; }
    // Picks row n as a click on the list does.
    void PickRow(int n);
    void Button(int i);
    void CloseDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> show_help_;
    void OnActivate();
    void Refill(int mode);
    void StoreEditedName();
    void Move(int step);

    AppState& state_;
    Prompt& prompt_;
    ScreenStack& stack_;
    QListWidget* list_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QLabel* label3_ = nullptr;
    std::array<QPushButton*, 8> buttons_{};
    int EditRow = -1;
    bool filling_ = false;
    bool closed_ = false;
    std::vector<std::string> SavedNewNames;
};

}  // namespace corvanta

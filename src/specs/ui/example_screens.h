// The cam example library's screens: the categories (frmChos2, modal), the example list
// (frmExample) and the comparison of an example with the engine specs (frmCmprExmpl), which loads
// the example's values into the engine specs.
#pragma once

#include <QDialog>
#include <QWidget>

#include "model/app_state.h"
#include "model/services.h"
#include "specs/example_state.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace corvanta {

class ScreenStack;

class frmChos2 : public QDialog {
    Q_OBJECT
public:
    frmChos2(AppState& state, ExampleLibraryState& lib, Prompt& prompt, QWidget* parent = nullptr);
    QListWidget* Chos2(int index) const { return lists_[index]; }
    QPushButton* Command1(int index) const { return index == 0 || index == 1 ? buttons_[index] : nullptr; }
    QLabel* Label1() const { return tip_; }
    // "Use Catagory", a double click on an entry of list index, and Cancel.
    void UseCategory();
    void PickFrom(int list);
    void Cancel();

private:
    void Activate();
    AppState& state_;
    ExampleLibraryState& lib_;
    Prompt& prompt_;
    QListWidget* lists_[2] = {};
    QPushButton* buttons_[2] = {};
    QLabel* tip_ = nullptr;
    QWidget* user_section_ = nullptr;
    bool in_click_ = false;
};

class frmExample : public QWidget {
    Q_OBJECT
public:
    frmExample(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);
    ~frmExample() override;
    QLabel* Label1() const { return heading_; }
    QLabel* Label3() const { return heading2_; }
    QListWidget* lstExample() const { return list_; }
    QPushButton* Command1(int index) const { return index >= 0 && index < 4 ? buttons_[index] : nullptr; }
    void Pick();
    void Print();
    // The Delete key: examples are never deleted from the delivered lists.
    void Delete();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& state_;
    ExampleLibraryState& lib_;
    Prompt& prompt_;
    ScreenStack& stack_;
    QLabel* heading_ = nullptr;
    QLabel* heading2_ = nullptr;
    QLabel* note_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* buttons_[4] = {};
    bool closing_ = false;
};

class frmCmprExmpl : public QWidget {
    Q_OBJECT
public:
    frmCmprExmpl(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack,
                 QWidget* parent = nullptr);
    ~frmCmprExmpl() override;
    QLabel* Label1() const { return text_; }
    // "Load In These Example Specs", "Back" and "Cancel".
    void Load();
    void Back();
    void Cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Activated();
    void ShowExampleNotes();
    AppState& state_;
    ExampleLibraryState& lib_;
    Prompt& prompt_;
    ScreenStack& stack_;
    QLabel* text_ = nullptr;
    bool closing_ = false;
    bool loaded_ = false;
};

// The example library from the engine screen: the categories (modal), then the example list.
void OpenExampleLibrary(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack, QWidget* parent);
// The example list of ExampleListFile, modeless.
frmExample* ShowExampleList(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack);

}  // namespace corvanta

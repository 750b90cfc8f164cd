// The report window: the last calculated report as a table in its grid or as text, under a panel
// of nine title labels, with the menu Back, Print, Report Types, File and Help.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "model/app_state.h"
#include "model/services.h"

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class Grid;

// What the report window's commands open elsewhere. Every hook may be empty (its command is then
// disabled, or does nothing).
struct ReportWindowHooks {
    std::function<void()> Back;                // unloads the window and gives the main window back
    std::function<void()> ReportTypes;         // the report options menu
    std::function<void()> ShowComments;        // the All Comments editor (after TestComments was taken)
    std::function<std::string()> MainComments; // the text of the main window's comment box
    std::function<void(int topic)> ShowHelp;   // the help window, not modal
    std::function<void()> ShowSend;            // the engine curve hand-off window (frmSend)
};

class frmDispGrid : public QMainWindow {
    Q_OBJECT
public:
    frmDispGrid(AppState& state, Prompt& prompt, ReportWindowHooks hooks, QWidget* parent = nullptr);

    // Shows what state.output.DispGrid holds: caption, grid, text and title labels.
    void ShowContent();
    // LayoutResultsGrid for the window's present size.
    void LayoutResultsGrid();

    Grid* GrdOut() const { return grid_; }
    QPlainTextEdit* txtResults() const { return text_; }
    QLabel* Label1(int i) const { return labels_[i]; }
    QAction* Action(const std::string& name) const;

    // The commands.
    void mnuBack_Click();
    void mnuReportTypes_Click();
    void Command1_Click();  // Comments
    void mnuHelp_Click();
    // The window became the active one (also its focus and its cell changes).
    void Touched();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Closing the window is Back.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    double OuterWidthTwips() const;

    AppState& state_;
    Prompt& prompt_;
    ReportWindowHooks hooks_;
    std::map<std::string, QAction*> actions_;
    QFrame* panel_ = nullptr;
    std::array<QLabel*, 9> labels_{};
    Grid* grid_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* print_button_ = nullptr;
    QPushButton* comments_button_ = nullptr;
    QPushButton* send_button_ = nullptr;
    bool backing_ = false;
};

}  // namespace corvanta

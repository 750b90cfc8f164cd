// The "Print Reports Options" dialog: what the printed results report and the blank worksheet
// contain, and the two buttons that print them on the program printer. Modeless beside the
// report window; its ticks are kept in the configuration.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "model/app_state.h"
#include "model/services.h"
#include "report/report_job.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvanta {

struct PrintOptionsHooks {
    std::function<std::array<int, kGridColWidthCount>()> GridColWidth;  // the main grid's column widths
    std::function<std::string()> MainComments;                           // the main window's comment box
};

class PrntOptns : public QWidget {
    Q_OBJECT
public:
    PrntOptns(AppState& state, Prompt& prompt, Clock& clock, PrintOptionsHooks hooks, QWidget* parent = nullptr);

    QCheckBox* Check3D1(int i) const { return boxes_[static_cast<size_t>(i)]; }
    QPushButton* Command1(int i) const;  // 0 worksheet, 2 report, 3 Close
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }

    // 0 Print Blank Worksheet, 2 Print Report Using These Specs, 3 Close.
    void Command1_Click(int index);
    // Activation: saved ticks on, texts from the current test.
    void Activated();
    PrintTicks Ticks() const;
    ReportJobEnd LastJob() const { return last_job_; }
    bool Printing() const { return printing_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunJob(int WorksheetMode);

    AppState& state_;
    Prompt& prompt_;
    Clock& clock_;
    PrintOptionsHooks hooks_;
    std::array<QCheckBox*, kPrintOptionBoxes> boxes_{};
    QPushButton* worksheet_ = nullptr;
    QPushButton* report_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    bool printing_ = false;
    bool close_after_print_ = false;
    ReportJobEnd last_job_ = ReportJobEnd::Stopped;
};

}  // namespace corvanta

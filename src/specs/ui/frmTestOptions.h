// The Test Options screen: how the current test is set up, what is recorded at each point, the
// valve lift pattern (with a live preview) and the port velocity measurements; test options 0..21.
#pragma once

#include <QString>

#include "specs/ui/spec_screen.h"

class QGroupBox;
class QLabel;

namespace corvanta {

class frmTestOptions : public SpecScreen {
    Q_OBJECT
public:
    // Loads the screen (lists filled, a set-pressure pattern dropped without its preference).
    frmTestOptions(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);

    // Label1(0) the lift preview, Label1(13) "From", Label1(2) "To"; Label4(0) "Intake",
    // Label4(1) "Exhaust".
    QLabel* Label1(int index) const;
    QLabel* Label4(int index) const;
    QGroupBox* Frame3D(int index) const;

    int LoadedCfmMode() const { return loaded_cfm_mode_; }
    const QString& CalculatedNote() const { return calculated_note_; }

    // Enables, disables and relabels the fields by the current choices.
    void UpdateTestOptionsForm();
    // Redraws the lift preview from the screen's own fields.
    void LiftPattern();

protected:
    void Form_Activate() override;
    void StoreForm() override;
    bool QueryUnload() override;
    void Form_Unload() override;
    void ListChoice(int spec, int index) override;
    void BeforeRangeCheck(int spec) override;
    void AfterTextLeave(int spec, const QString& old_text) override;
    void FrameClick(QGroupBox* frame) override;
    void mnuPrint_Click() override;
    void Command1_Click(int index) override;

public:
    void Command2_Click(int index) override;

private:
    void BuildLayout();
    void FillLists();
    // The fields filled again from the tables when another test was opened since they were filled:
    // closing the screen then checks and stores the options of the test that is open.
    void RefillForAnotherTest();

    int loaded_cfm_mode_ = 0;
    QString calculated_note_;
    QLabel* preview_ = nullptr;
    QLabel* from_ = nullptr;
    QLabel* to_ = nullptr;
    QLabel* intake_ = nullptr;
    QLabel* exhaust_ = nullptr;
    QGroupBox* frames_[5] = {};
};

// Opens the Test Options screen (the main window's Test Options menu and its summary labels), or
// brings the one already open to the front. The screen deletes itself when it closes.
frmTestOptions* OpenTestOptions(AppState& state, Prompt& prompt, ScreenStack& stack,
                                const SpecScreenHooks& hooks = {});

}  // namespace corvanta

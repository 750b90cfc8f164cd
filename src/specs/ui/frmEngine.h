// The Engine Specs screen: the intake and exhaust cam specs (timing, lifts, lash, rocker ratios
// or a cam profile file per side), the cam type (own specs or an example of the cam example
// library), timing lift point, valve train, total cam advance and the engine geometry, with the
// derived cam timing, lobe separation, advance, displacement and chamber volume; engine specs
// 0..30 and the engine comments. Engine files are opened and saved from its File menu, and the
// screen prints itself.
#pragma once

#include <QPalette>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/cam_files.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"
#include "platform/screen_stack.h"
#include "specs/engine_derive.h"
#include "specs/example_state.h"
#include "specs/ui/spec_screen.h"
#include "platform/limited_text_edit.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace corvanta {

// Windows of other parts that the engine screen opens; each is optional.
struct EngineScreenHooks {
    // The calculation dialog, modeless, for type 21 / 22 (lobe lift) or 6 (compression ratio).
    std::function<void(int type)> open_calc_menu;
    // The file dialog of the cam file pick: start folder and title; the chosen file or nothing.
    std::function<std::optional<std::string>(const std::string& folder, const std::string& title)> pick_cam_file;
    // The example library: the categories (modal), then the example list (modeless). Empty: the
    // screen's own dialogs.
    std::function<void()> open_example_library;
};

class frmEngine : public SpecScreen {
    Q_OBJECT
public:
    // lib: the example library's state for the run (folders, the example picked, what was shown once).
    frmEngine(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);
    ~frmEngine() override;

    QLabel* Label3(int index) const;  // the read-outs: cubic inches, cubic centimetres, chamber cc
    QLabel* Label6() const { return strip_; }
    QPlainTextEdit* Text1() const { return comments_; }
    QPushButton* ClcBttn(int spec) const;
    QPushButton* PickButton(int side) const { return side == 0 || side == 1 ? pick_[side] : nullptr; }
    QGroupBox* HelpFrame() const { return help_frame_; }

    void SetFileHooks(const FileHooks& hooks);
    void SetEngineHooks(EngineScreenHooks hooks);
    // The recogniser of cam profile files (default: the one that reads the disk).
    void SetCamDetector(CamFileDetector* detector) { detector_ = detector; }

    // Copies the fields into engine specs 0..30 and the comments.
    void StoreEngineForm();
    // A calculation menu dropped the loaded example: the list of spec (the cam Type list) is filled
    // again from the specs and shows the choice they hold.
    void RefillSpecList(int spec);

    // The blank copy a worksheet is a picture of: a copy of this screen, the size of this one, over a
    // scratch copy of the program state whose engine specs and comments are empty, dressed with the
    // comment strip. The fields on show and the specs behind them stay as they are.
    struct BlankCopy {
        AppState state;
        ExampleLibraryState lib;
        ScreenStack stack;
        std::unique_ptr<frmEngine> screen;
    };
    std::unique_ptr<BlankCopy> MakeBlankCopy(const std::string& comment);

    // Commands.
    void mnuNew_Click();
    void mnuOpenSaved_Click();
    void mnuOpenExample_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuPrintWorksheet_Click();
    void ClcBttn_Click(int spec);
    void SaveEngineFile();
    // Opens the example library for the cam specs (the Type list's "Pick an Example").
    void PickCamExample();

protected:
    void Form_Activate() override;
    void StoreForm() override { StoreEngineForm(); }
    void Form_Unload() override;
    int& ScreenChangeFlag() override;
    void ListChoice(int spec, int index) override;
    bool SkipCheckOnce(int spec) override;
    void AfterTextLeave(int spec, const QString& old_text) override;
    void AfterListLeave(int spec) override;
    QString WarningCaption(int spec) const override;
    // A typed field that cannot take the focus hands it to the field eight specs on, when there is one.
    int CaptionFallbackSpec(int spec) const override { return spec + 8; }
    void mnuPrint_Click() override;
    void Command1_Click(int index) override;

private:
    void BuildLayout();
    void BuildMenus();
    // Every list from its file; the Type list with the loaded example's entry.
    void FillEngineCombos();
    void FillCamTypeList();
    void ResetCamTypeList();
    void ColourExampleSpecs();
    void ClearExample();
    EngineForm FormFromScreen() const;
    // The written fields and the timing captions.
    void ShowForm(const EngineForm& form, const std::vector<int>& written);
    // The read-outs and what the valve train and the cam sources enable.
    void ShowStates(const EngineForm& form);
    void RunUpdateEngineForm(bool lift_or_timing_typed);
    // False when a typed advance was refused (the list has its old text and the focus back).
    bool RunUpdateCamAdvance(bool from_advance);
    void AfterAdvanceChoice();
    void SetComments(const std::string& text);
    void CommentsEdited();
    void OpenEngine(int example);
    void BlankControls();
    void PrepareBlankCopy(const std::string& comment);
    void DressForPrint(const std::string& comment, bool printing);
    void TimerTick();
    int ListIndex(int spec) const;
    const FileHooks& Files() const { return file_hooks_; }

    ExampleLibraryState& lib_;
    int skip_range_check_ = 0;  // SkipRangeCheck: set by the Open menus
    FileHooks file_hooks_;
    EngineScreenHooks engine_hooks_;
    CamFileDetector* detector_ = nullptr;
    DiskCamFileDetector disk_detector_;
    int form_filling_ = 0;     // FormFilling
    int type_list_guard_ = 0;  // TypeListGuard
    QString last_advance_text_;  // LastAdvanceText
    bool opening_example_ = false;
    bool setting_comments_ = false;
    QLabel* readout_[3] = {};
    QPushButton* calc_[2] = {};  // ClcBttn(4), ClcBttn(20)
    QPushButton* pick_[2] = {};
    QLabel* strip_ = nullptr;
    LimitedTextEdit* comments_ = nullptr;
    QGroupBox* help_frame_ = nullptr;
    QTimer* timer_ = nullptr;
    QAction* open_saved_ = nullptr;
    QAction* save_ = nullptr;
    QAction* save_as_ = nullptr;
};

// Opens the Engine Specs screen (the main window's Engine menu, the new-test screen), or brings the
// one already open to the front. The screen deletes itself when it closes.
frmEngine* OpenEngineSpecs(AppState& state, ExampleLibraryState& lib, Prompt& prompt, ScreenStack& stack,
                           const SpecScreenHooks& hooks = {}, const FileHooks& file_hooks = {},
                           const EngineScreenHooks& engine_hooks = {});

}  // namespace corvanta

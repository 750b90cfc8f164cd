// The Head Specs screen: the intake and exhaust valves and ports of the head on the bench (with
// port volume, size and length kept consistent), which cylinders are tested, the head number, the
// customer and the head comments; head specs 0..25. Head files are opened and saved from its File
// menu, and the screen prints itself.
#pragma once

#include <QPalette>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "model/file_state.h"
#include "model/services.h"
#include "specs/ui/spec_screen.h"
#include "platform/limited_text_edit.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace corvanta {

// Windows of other parts that the head screen opens; each is optional (a missing one leaves its
// menu command disabled).
struct HeadScreenHooks {
    std::function<void()> show_head_details;  // the Head Details screen, modeless
    // The calculation dialog, modeless, for the request in calcmenu (the head-number menu). Empty:
    // the head number is typed in its box.
    std::function<void()> open_calc_menu;
};

class frmHead : public SpecScreen {
    Q_OBJECT
public:
    // Loads the screen: the lists (the customer list from customer.vxq) and the cylinder count in
    // effect for the recorded data.
    frmHead(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);
    ~frmHead() override;

    QLabel* Label1() const { return preview_; }  // the cylinder preview
    QLabel* Label3() const { return print_label_; }  // the print label, shown while printing
    QLabel* Label4() const { return head_number_; }  // the head number display
    QPlainTextEdit* Text1() const { return comments_; }
    QGroupBox* Frame3D(int index) const;
    QGroupBox* HelpFrame() const { return help_frame_; }

    int LoadedCylIndex() const { return loaded_cyl_index_; }
    int SidePortShape() const { return side_port_shape_; }

    // The file routines' hooks: the program's Open and Save dialogs when they are there, else the
    // system file dialog (a QFileDialog of this screen when none is given).
    void SetFileHooks(const FileHooks& hooks);
    void SetHeadHooks(HeadScreenHooks hooks);
    // The clock of the printout's date (default: the system clock).
    void SetClock(Clock* clock) { clock_ = clock; }

    // Writes the cylinder preview Label1.
    void ShowCylinderList();
    // Relabels the size fields of side 0 (intake) or 10 (exhaust) by its port shape and the units.
    void SetPortShapeLabels(int side);
    // Recalculates the port geometry of the side of spec (5..9 or 15..19) after it changed.
    void UpdateHeadForm(int spec);
    // Copies the fields into the head specs, updates the customer list, takes the comments and
    // erases the data of ports beyond the cylinders tested.
    void StoreHeadForm();

    // The File menu and the Head Details menu.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuOpenExample_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuHeadDetails_Click();
    // Print Blank Worksheet: a picture of a blank copy of this screen (frmHead_worksheet.cpp); the
    // fields on show are never touched.
    void mnuPrintWorksheet_Click();
    // The head-number display: asks, then opens the head-number menu.
    void Label4_Click();
    // Save As with the level check.
    void SaveHeadFile();

protected:
    void Form_Activate() override;
    void StoreForm() override { StoreHeadForm(); }
    void Form_Unload() override;
    int& ScreenChangeFlag() override;
    void ListChoice(int spec, int index) override;
    void AfterTextLeave(int spec, const QString& old_text) override;
    void FrameClick(QGroupBox* frame) override;
    void LabelClick(QLabel* label) override;
    bool ApplyCaption(int spec) const override;
    void mnuPrint_Click() override;

private:
    // Makes this screen (a copy made for the printout) show the blank worksheet.
    void PrepareBlankCopy(const QString& head_number, const std::string& comment);
    void BuildLayout();
    void BuildMenus();
    void FillLists();
    void OpenHead(int example);
    // Empties the controls as New Head does (BlankSpecFile's part on the screen).
    void BlankControls();
    void SetComments(const std::string& text);
    std::string CommentsText() const;
    void CommentsEdited();
    int ListIndex(int spec) const;
    // The file hooks handed to the file routines, and whether a dialog of the program's own runs
    // the open or save on its own (then it calls the routines back later).
    const FileHooks& Files() const { return file_hooks_; }
    Clock& TheClock();

    FileHooks file_hooks_;
    FileHooks given_hooks_;
    HeadScreenHooks head_hooks_;
    int loaded_cyl_index_ = -1;  // LoadedCylIndex
    int side_port_shape_ = -1;   // SidePortShape
    bool head_filling_ = false;  // HeadFilling
    bool opening_example_ = false;
    bool setting_comments_ = false;
    QLabel* preview_ = nullptr;
    QLabel* print_label_ = nullptr;
    QLabel* head_number_ = nullptr;
    LimitedTextEdit* comments_ = nullptr;
    QGroupBox* frames_[5] = {};
    QGroupBox* help_frame_ = nullptr;
    QAction* head_details_ = nullptr;
    QString kept_help_title_;
    QPalette kept_help_palette_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Clock> own_clock_;
};

// Opens the Head Specs screen (the main window's Head menu and its head summary label, the new-test
// screen), or brings the one already open to the front. file_hooks: the main window's hooks of the
// file routines. The screen deletes itself when it closes.
frmHead* OpenHeadSpecs(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks = {},
                       const FileHooks& file_hooks = {}, const HeadScreenHooks& head_hooks = {});

}  // namespace corvanta

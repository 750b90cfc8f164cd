// The Head Details screen: valve, spring and seat data of the intake and exhaust side, the
// chamber volume, the minimum intake cross section and the material; head details 0..64, kept
// with the head file. The spring values and the cross section are derived as the user types.
#pragma once

#include <QPalette>
#include <QString>
#include <memory>
#include <string>

#include "model/services.h"
#include "specs/spring_calcs.h"
#include "specs/ui/spec_screen.h"

class QGroupBox;
class QLabel;

namespace corvanta {

class frmDetails : public SpecScreen {
    Q_OBJECT
public:
    frmDetails(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);

    QGroupBox* Frame1() const { return cross_frame_; }  // the minimum intake cross section
    QGroupBox* HelpFrame() const { return help_frame_; }
    QLabel* Label3() const { return strip_; }  // the strip shown while printing

    // The clock of the printout's date (default: the system clock).
    void SetClock(Clock* clock) { clock_ = clock; }

    // Copies the boxes and the list into head details 0..64.
    void StoreDetailsForm();

    void mnuNew_Click();
    void mnuSave_Click();
    void mnuOpen_Click();
    // Print Blank Worksheet: a picture of a blank copy of this screen; the boxes on show are never
    // touched.
    void mnuPrintWorksheet_Click();

protected:
    void Form_Activate() override;
    void StoreForm() override { StoreDetailsForm(); }
    void Form_Unload() override;
    int& ScreenChangeFlag() override;
    void ListChoice(int spec, int index) override;
    bool PassesUnchecked(int spec, const QString& text) const override;
    void AfterTextLeave(int spec, const QString& old_text) override;
    QString WarningCaption(int spec) const override;
    void mnuPrint_Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildMenus();
    void FillMaterialList();
    DetailsForm FormFromBoxes() const;
    // Writes the derived boxes back (a change of the test and the head) and the frame caption.
    void ShowDerived(const DetailsForm& form, const DerivationResult& result);
    void SpringTip();
    void ShowAllBoxes();
    // A long text box entered (grown to two lines over the box below it) or left (back in its row).
    void GrowLongText(int spec, bool editing);
    void BlankControls();
    void DressForPrint(const std::string& comment, bool printing, bool worksheet);
    Clock& TheClock();

    QGroupBox* cross_frame_ = nullptr;
    QGroupBox* help_frame_ = nullptr;
    QLabel* strip_ = nullptr;
    QString kept_help_title_;
    QPalette kept_help_palette_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Clock> own_clock_;
};

// Opens the Head Details screen (the head screen's "Head Details  " menu, the new-test screen), or
// brings the one already open to the front. The screen deletes itself when it closes.
frmDetails* OpenHeadDetails(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks = {});

}  // namespace corvanta

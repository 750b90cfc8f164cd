/*
 * Shows the three conditions of the file filter and hands each choice to a FilterModel. A handler
 * calls the model and then Render, which sets the whole form from the model's row views, so the
 * controls keep no state of their own that matters. The first two buttons apply or turn off the
 * filter and close the dialog, while the print button shows a list in a viewer and leaves the
 * dialog open. RunFilterScreen runs it modally and gives the focus back to the window below.
 */
#include "library/ui/frmFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "platform/grid.h"
#include "platform/text_codec.h"
#include "report/ui/AnlsRprt.h"

namespace corvanta {

namespace {

int Px(double twips) { return TwipsToPixels(twips); }

ComboSource ListsOf(const AppState& app) {
    ComboSource source;
    source.install = app.paths.install;
    source.metric = app.prefs.Metric();
    source.OemEdition = app.OemEdition;
    return source;
}

// The list is refilled only when its entries differ, but the index is set every time; -1 shows no
// choice. Setting it raises no activated signal, so the form's handlers do not run.
void Fill(QComboBox* box, const std::vector<std::string>& items, int current) {
    QStringList list;
    for (const std::string& s : items) list << ToQt(s);
    bool same = box->count() == list.size();
    for (int i = 0; same && i < list.size(); ++i) same = box->itemText(i) == list[i];
    if (!same) {
        box->clear();
        box->addItems(list);
    }
    box->setCurrentIndex(current);
}

}  // namespace

frmFilter::frmFilter(AppState& app, Prompt& prompt, Clock& clock, QWidget* parent, FilterScreenHooks hooks)
    : QDialog(parent), app_(app), prompt_(prompt), clock_(clock), hooks_(std::move(hooks)) {
    setObjectName("frmFilter");
    setWindowTitle("Filter Files");
    // The lists' source is built once from the settings at this moment; a change of units while
    // the dialog is up does not reach it.
    model_ = std::make_unique<FilterModel>(app_, prompt_, ListsOf(app_));

    const char* frame_names[3] = {"Frame3D4", "Frame3D1", "Frame3D2"};
    // Each row r makes the same controls, numbered through: combos and captions at 3r to 3r+2,
    // text boxes at 2r+2 and 2r+3. The last row, r = 2, thus has combos 6 to 8 and boxes 6 and 7,
    // and the first two slots of boxes_ stay empty. Render uses the same arithmetic, so the two
    // must change together.
    for (int r = 0; r < 3; ++r) {
        auto* f = new QGroupBox(" List Files If ... ", this);
        f->setObjectName(frame_names[r]);
        f->setGeometry(Px(120), Px(120 + 1500 * r), Px(9600), Px(1400));
        frames_[static_cast<size_t>(r)] = f;
        const char* caps[2] = {"This comment or spec", "Has this relationship"};
        for (int k = 0; k < 3; ++k) {
            auto* c = new QLabel(k < 2 ? caps[k] : "", f);
            c->setObjectName(QString("Label1(%1)").arg(3 * r + k));
            c->setGeometry(Px(120 + 3000 * k), Px(560), Px(2900), Px(255));
            captions_[static_cast<size_t>(3 * r + k)] = c;
        }
        auto* field = new QComboBox(f);
        field->setObjectName(QString("cmbSpecData(%1)").arg(3 * r));
        field->setGeometry(Px(120), Px(840), Px(2900), Px(315));
        field->setMaxVisibleItems(20);
        auto* rel = new QComboBox(f);
        rel->setObjectName(QString("cmbSpecData(%1)").arg(3 * r + 1));
        rel->setGeometry(Px(3120), Px(840), Px(2900), Px(315));
        auto* values = new QComboBox(f);
        values->setObjectName(QString("cmbSpecData(%1)").arg(3 * r + 2));
        values->setGeometry(Px(6120), Px(840), Px(3375), Px(315));
        combos_[static_cast<size_t>(3 * r)] = field;
        combos_[static_cast<size_t>(3 * r + 1)] = rel;
        combos_[static_cast<size_t>(3 * r + 2)] = values;
        // Gets its place and width in Render, because the width depends on the row's state.
        auto* b1 = new QLineEdit(f);
        b1->setObjectName(QString("SpecData(%1)").arg(2 * r + 2));
        auto* b2 = new QLineEdit(f);
        b2->setObjectName(QString("SpecData(%1)").arg(2 * r + 3));
        // Two boxes of 1335 with 705 for "And" between them fill the 3375 of the value list: 6120
        // + 1335 + 705 = 8160, and the second box ends at 9495, as the list does.
        b2->setGeometry(Px(6120 + 1335 + 705), Px(840), Px(1335), Px(315));
        boxes_[static_cast<size_t>(2 * r + 2)] = b1;
        boxes_[static_cast<size_t>(2 * r + 3)] = b2;
        auto* a = new QLabel("And", f);
        a->setObjectName(QString("Label2(%1)").arg(r));
        a->setAlignment(Qt::AlignCenter);
        a->setGeometry(Px(6120 + 1335), Px(840), Px(705), Px(315));
        and_[static_cast<size_t>(r)] = a;
        // The activated signal comes only from the user's choice, also when the same entry is
        // picked again, and not from Render's setCurrentIndex.
        connect(field, qOverload<int>(&QComboBox::activated), this, [this, r](int i) {
            if (!rendering_) model_->PickField(r, i);
            Render();
        });
        connect(rel, qOverload<int>(&QComboBox::activated), this, [this, r](int i) {
            if (!rendering_) model_->PickRelation(r, i);
            Render();
        });
        connect(values, qOverload<int>(&QComboBox::activated), this, [this, r](int i) {
            if (!rendering_) model_->PickValue(r, i);
            Render();
        });
        for (int k = 0; k < 2; ++k) {
            QLineEdit* box = k == 0 ? b1 : b2;
            // Comes on Enter or when the box loses the focus, so the model gets a finished value
            // and not each key.
            connect(box, &QLineEdit::editingFinished, this, [this, r, k, box]() {
                // Hiding or disabling a box that has the focus, as Render may do, can raise this
                // signal too. Returning at once avoids a nested Render, which would clear
                // rendering_ while the outer one is still at work.
                if (rendering_) return;
                model_->ValueText(r, k, FromQt(box->text()));
                Render();
            });
        }
        // The first condition always counts, so it has no check box and no And/Or. The arrays for
        // these start at the second row, hence r - 1: the "Or" of the third row is 2 * (2 - 1) + 1
        // = 3.
        if (r > 0) {
            auto* check = new QCheckBox("Include this condition also", f);
            check->setObjectName(QString("Check1(%1)").arg(r - 1));
            check->setGeometry(Px(120), Px(240), Px(3000), Px(285));
            checks_[static_cast<size_t>(r - 1)] = check;
            connect(check, &QCheckBox::clicked, this, [this, r](bool on) {
                if (!rendering_) model_->CheckClick(r - 1, on);
                Render();
            });
            // One group for each row, so the And/Or of one row does not clear the other's.
            auto* group = new QButtonGroup(f);
            for (int k = 0; k < 2; ++k) {
                auto* o = new QRadioButton(k == 0 ? "And" : "Or", f);
                o->setObjectName(QString("Option3D2(%1)").arg(2 * (r - 1) + k));
                o->setGeometry(Px(3400 + 900 * k), Px(240), Px(800), Px(285));
                group->addButton(o);
                options_[static_cast<size_t>(2 * (r - 1) + k)] = o;
                connect(o, &QRadioButton::clicked, this, [this, r, k]() {
                    if (!rendering_) model_->JoinClick(r - 1, k);
                    Render();
                });
            }
        }
    }
    const char* captions[4] = {"Show only files fitting these conditions", "Turn Off Filtering (show all files)",
                               "Help", "Print list of all files fitting these conditions"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        // In a QDialog buttons are automatic defaults unless told otherwise, and Enter in a value
        // box would press one of them; this way it only finishes the entry.
        b->setAutoDefault(false);
        buttons_[static_cast<size_t>(i)] = b;
    }
    buttons_[0]->setGeometry(Px(120), Px(4680), Px(4700), Px(400));
    buttons_[1]->setGeometry(Px(5020), Px(4680), Px(4700), Px(400));
    buttons_[3]->setGeometry(Px(120), Px(5160), Px(4700), Px(400));
    buttons_[2]->setGeometry(Px(5020), Px(5160), Px(4700), Px(400));
    // Without a help hook the button is grayed, so the handler can call the hook without testing
    // it.
    if (hooks_.ShowHelp)
        connect(buttons_[2], &QPushButton::clicked, this, [this]() { hooks_.ShowHelp(585); });
    else
        buttons_[2]->setEnabled(false);
    connect(buttons_[0], &QPushButton::clicked, this, [this]() {
        // The first filtering explains that values are checked only in the units they were saved in.
        if (app_.config.TipShown[17] == 0 && hooks_.ShowTip) hooks_.ShowTip(17);
        // The model takes over the conditions before accept closes the dialog. Both closing
        // buttons use accept, and the caller does not read the result: the outcome lies in the
        // model's work.
        model_->ShowOnlyPassing();
        accept();
    });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() {
        model_->TurnOffFiltering();
        accept();
    });
    connect(buttons_[3], &QPushButton::clicked, this, [this]() { ListFiles(); });
    auto* note = new QLabel("Note:  Filtered lists will not include v2.1 files.  Click on Help for more info.", this);
    note->setObjectName("Label3");
    note->setGeometry(Px(120), Px(5640), Px(9600), Px(255));
    setFixedSize(Px(9840), Px(6000));

    // Load comes before Fields and Render, which read what the model holds.
    model_->Load();
    rendering_ = true;
    QStringList fields;
    for (const FilterField& f : model_->Fields()) fields << ToQt(f.caption);
    // The field names are filled in just once, as Render changes only the index. Adding to an
    // empty combo box selects its first entry, so the Render that follows is needed to show the
    // model's own choice.
    for (int r = 0; r < 3; ++r) combos_[static_cast<size_t>(3 * r)]->addItems(fields);
    rendering_ = false;
    Render();
}

frmFilter::~frmFilter() = default;

void frmFilter::Render() {
    rendering_ = true;
    for (int r = 0; r < 3; ++r) {
        const FilterRowView& v = model_->Row(r);
        QComboBox* field = combos_[static_cast<size_t>(3 * r)];
        QComboBox* rel = combos_[static_cast<size_t>(3 * r + 1)];
        QComboBox* values = combos_[static_cast<size_t>(3 * r + 2)];
        QLineEdit* b1 = boxes_[static_cast<size_t>(2 * r + 2)];
        QLineEdit* b2 = boxes_[static_cast<size_t>(2 * r + 3)];
        field->setCurrentIndex(v.field);
        // With no field chosen the relation list is emptied, whatever relations the view still
        // holds.
        Fill(rel, v.field >= 0 ? v.relations : std::vector<std::string>{}, v.relation);
        rel->setEnabled(v.relation_enabled);
        Fill(values, v.values, v.value_pick);
        values->setVisible(v.value_list_visible);
        QLabel* cap = captions_[static_cast<size_t>(3 * r + 2)];
        cap->setText(ToQt(v.value_caption));
        cap->setVisible(v.value_caption_visible);
        // The value list and this box stand at the same place, so the box shows only while the
        // list is hidden.
        b1->setVisible(v.text1_visible && !v.value_list_visible);
        b1->setEnabled(v.text1_enabled);
        b1->setGeometry(Px(6120), Px(840), Px(v.text1_width), Px(315));
        // Setting the text moves the cursor to the end, so a box that already shows the right text
        // is left alone.
        if (b1->text() != ToQt(v.text1)) b1->setText(ToQt(v.text1));
        if (b2->text() != ToQt(v.text2)) b2->setText(ToQt(v.text2));
        b2->setVisible(v.and_visible);
        and_[static_cast<size_t>(r)]->setVisible(v.and_visible);
        if (r > 0) {
            const bool on = v.enabled;
            checks_[static_cast<size_t>(r - 1)]->setChecked(v.check);
            checks_[static_cast<size_t>(r - 1)]->setEnabled(v.check_enabled);
            // The button being switched on clears the other one of its group; setChecked(false) on
            // the checked one has no effect by itself.
            options_[static_cast<size_t>(2 * (r - 1))]->setChecked(v.join == 0);
            options_[static_cast<size_t>(2 * (r - 1) + 1)]->setChecked(v.join == 1);
            for (int k = 0; k < 2; ++k) options_[static_cast<size_t>(2 * (r - 1) + k)]->setEnabled(on);
            // A condition that is not included has its inputs disabled. The first text box also
            // needs the view's own permission, or this loop would undo the setEnabled made above.
            for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(values), static_cast<QWidget*>(b1),
                               static_cast<QWidget*>(b2)})
                w->setEnabled(on && (w != b1 || v.text1_enabled));
            // Overrides the relation's state set earlier in this pass; when the row is on, that
            // state stands.
            if (!on) rel->setEnabled(false);
            for (int k = 0; k < 3; ++k)
                captions_[static_cast<size_t>(3 * r + k)]->setStyleSheet(on ? "color: black" : "color: gray");
            // Disabling a group box disables everything in it, the check box too. The second row's
            // frame therefore stays enabled, and the third row's follows whether its check box may
            // be used.
            frames_[static_cast<size_t>(r)]->setEnabled(r == 1 || v.check_enabled);
        }
    }
    rendering_ = false;
}

void frmFilter::ListFiles() {
    // The wait cursor covers only the gathering of the list and is gone before the viewer opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string text = model_->ListFilteredFiles();
    QApplication::restoreOverrideCursor();
    AnlsRprt* viewer = ShowTextViewer(app_, prompt_, clock_, -3, text, this);
    viewer->setWindowModality(Qt::ApplicationModal);
    // Qt applies a change of modality only when a window is next shown, so the viewer, which may
    // already be visible, is hidden and shown again.
    viewer->hide();
    viewer->show();
    QPointer<AnlsRprt> alive(viewer);
    QEventLoop loop;
    // The loop ends when the viewer is destroyed, not merely hidden. If it went before this point
    // the signal would not come again, so the guarded pointer is tested before waiting.
    connect(viewer, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (alive) loop.exec();
    // The list closed: the filter takes the keyboard back, whatever the window manager chose to
    // activate meanwhile.
    raise();
    activateWindow();
}

void RunFilterScreen(AppState& app, Prompt& prompt, Clock& clock, QWidget* parent, FilterScreenHooks hooks) {
    app.ChildFormUp = 1;
    // Both pointers turn null if their window is deleted during exec. Deleting a null pointer does
    // nothing, so a dialog already destroyed along with its parent is not deleted twice.
    const QPointer<QWidget> owner(parent);
    // On the heap: the window it stands over may go while it is up (and takes it along).
    QPointer<frmFilter> dialog = new frmFilter(app, prompt, clock, parent, std::move(hooks));
    dialog->exec();
    delete dialog.data();
    // When a box over the filter (its tip) and the filter close one right after the other, the
    // window manager may leave no window active: the window the filter stood over takes it back.
    if (owner && owner->isVisible() && QApplication::activeWindow() != owner) owner->activateWindow();
}

}  // namespace corvanta

// The Open and Save dialogs on the off-screen display, driven through their widgets: lists,
// preview, open, save into a new category with the waiting open, the category menu, and the
// refusals.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "import/old_foreign.h"
#include "import/v21_sample.h"
#include "library/library_test_support.h"
#include "library/ui/Rtrvfile.h"
#include "library/ui/copy_progress.h"
#include "library/ui/frmSaveFile.h"
#include "library/ui/library_dialogs.h"
#include "mainwin/main_screen.h"
#include "support/fixed_clock.h"
#include "support/qt_settle.h"
#include "platform/screen_stack.h"

namespace corvanta {
namespace {

using testing::Settle;

namespace fs = std::filesystem;
using testing::CR;

QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

template <typename Screen>
Screen* OnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s->isVisible()) return s;
    return nullptr;
}

class LibraryDialogs : public testing::LibraryTestBase {
protected:
    void SetUp() override {
        LibraryTestBase::SetUp();
        fs::copy_file(testing::Fixture("test_8cyl_30pt.vxq"), Home("KZRDAT/Smith/V8-0042"));
        main = std::make_unique<QWidget>();
        main->setObjectName("frmMain");
        stack.Register(main.get(), []() {}, []() {});
        main->show();
        stack.Activate(main.get());
        lib.file = &hooks;
        lib.FileOpened = [this]() { ++opened; };
        lib.FileSaved = [this]() { ++saved; };
        hooks.ShowOpenForm = [this]() { ShowOpenForm(app, prompt, stack, lib, main.get()); };
        hooks.ShowSaveForm = [this]() { ShowSaveForm(app, prompt, stack, lib, main.get()); };
    }
    void TearDown() override {
        // Deleting a dialog deletes its menu window too: take the list first.
        std::vector<QPointer<QWidget>> dialogs;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Rtrvfile*>(w) || qobject_cast<frmSaveFile*>(w)) dialogs.emplace_back(w);
        for (const QPointer<QWidget>& w : dialogs) delete w.data();
        main.reset();
    }
    // File, Open of the main window: OpenSpecFile in its dialog mode.
    Rtrvfile* OpenDialog(int kind = kFileTest) {
        app.fileio.FileKind = kind;
        app.fileio.UseWinDialog = 0;
        int mode = kOpenDialog;
        OpenSpecFile(app, prompt, mode, hooks);
        Settle();
        return OnScreen<Rtrvfile>();
    }
    void LoadCurrent(const std::string& work_file) {
        app.fileio.FileKind = kFileTest;
        app.fileio.WorkFile = work_file;
        int mode = kOpenGiven;
        OpenSpecFile(app, prompt, mode, hooks);
        app.TestLoaded = 1;
    }
    void ClickRow(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        Settle();
    }
    QAction* MenuItem(Rtrvfile* d, const char* name) { return d->mnuFile()->findChild<QAction*>(name); }

    ScreenStack stack;
    LibraryDialogHooks lib;
    std::unique_ptr<QWidget> main;
    int opened = 0;
    int saved = 0;
    // H-1021 open with a change, V8-0042 chosen in the Open dialog, Yes to saving first: the save
    // dialog that comes up (the Open dialog in *dialog).
    frmSaveFile* SaveDialogBeforeOpeningAnother(Rtrvfile** dialog) {
        LoadCurrent("Smith\\H-1021");
        app.test.TestChanged = 1;
        Rtrvfile* d = OpenDialog();
        ClickRow(d->List2(), "V8-0042");
        prompt.ExpectMessage(CR("Save your changes to H-1021 ?\n\nChanges you have made to H-1021 since you Opened "
                                "it will be lost unless you save them now by clicking on Yes."),
                             "Update Current File before Opening New Test", Buttons::YesNoCancel, Answer::Yes);
        QTest::mouseClick(d->Command(1), Qt::LeftButton);
        Settle();
        *dialog = d;
        return OnScreen<frmSaveFile>();
    }
};

TEST(CopyProgressBox, ALongCopyShowsItsProgressKeepsTheScreenAliveAndStops) {
    // A copy that runs until it is stopped: the box shows while it runs and its Stop button ends it.
    QWidget screen;
    screen.show();
    CopyProgress progress;
    progress.bytes_total = 1000;
    std::atomic<bool> worked_off_the_screens_thread{false};
    const std::thread::id screen_thread = std::this_thread::get_id();
    const auto work = [&]() {
        worked_off_the_screens_thread = std::this_thread::get_id() != screen_thread;
        while (!progress.stop) {
            if (progress.bytes_done < 500) progress.bytes_done += 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    int ticks = 0;
    int shown_value = -1;
    bool stopped_by_the_box = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        ++ticks;  // the screen's thread keeps running events while the copy works
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QProgressDialog*>(w);
            if (!box || box->objectName() != "CopyProgress" || !box->isVisible() || stopped_by_the_box) continue;
            if (progress.bytes_done < 500 || box->value() < 400) continue;
            shown_value = box->value();
            EXPECT_EQ(box->windowTitle(), "Making a copy of Smith");
            auto* stop = box->findChild<QPushButton*>();
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->text(), "Stop");
            QTest::mouseClick(stop, Qt::LeftButton);
            stopped_by_the_box = true;
        }
    });
    poll.start();
    QTimer give_up;  // a box that never shows must not hang the test
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [&]() { progress.stop = true; });
    give_up.start(60000);
    RunCopyWithProgress(&screen, "Making a copy of Smith", progress, work);
    EXPECT_TRUE(stopped_by_the_box);
    EXPECT_TRUE(worked_off_the_screens_thread);
    EXPECT_GT(ticks, 5);
    EXPECT_GE(shown_value, 400);
    EXPECT_TRUE(progress.stop);
}

TEST_F(LibraryDialogs, ListsCategoriesAndTestsPreviewsAndOpens) {
    app.prefs.PrefValues[18] = 1;  // a metric program: English tests are converted in the preview
    app.test.LiftFmt = "###.00";
    app.test.LenUnit = "mm";
    app.test.PresUnit = "cm";
    app.prefs.HistCorrPres = 71;
    Rtrvfile* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Open Test File");
    EXPECT_EQ(d->Frame3D1()->title(), "Customers");
    EXPECT_EQ(Items(d->List1()), (QStringList{"EXAMPLES", "Jones", "Smith"}));
    EXPECT_EQ(d->List1()->currentRow(), 2);
    EXPECT_EQ(Items(d->List2()), (QStringList{"H-1021", "M-774", "OLDTEST.DAT", "V8-0042"}));
    EXPECT_EQ(d->Panel3D3()->text(), "4 Tests in Library");
    EXPECT_TRUE(d->Option3D1(0)->isChecked());
    EXPECT_EQ(stack.Active(), d);

    ClickRow(d->List2(), "H-1021");
    EXPECT_EQ(d->Panel3D2()->text(), "Chosen File: H-1021");
    EXPECT_EQ(d->Label1()->text(), "Intake:\n# Vlvs: 2\nVlv Dia: 51.31mm\nLPS:96.4 @12.70\n10:22 am");
    EXPECT_EQ(d->Label6()->text(), "Preview  (max LPSs corrected to 71cm)\nHead #: H-1021");
    EXPECT_EQ(d->Text1()->toPlainText(), "Ported by J. Smith, stage 2\nFlowed with the 4.000 bore adapter\n");

    // The examples category.
    ClickRow(d->List1(), "EXAMPLES");
    EXPECT_EQ(Items(d->List2()), (QStringList{"LS3-CNC", "Moto4V-Metric", "SBC-Ported", "SBC-Stock"}));
    ClickRow(d->List2(), "Moto4V-Metric");
    // A metric test shown in the metric program: its peak (stored at 28 cm) at the history pressure.
    EXPECT_EQ(d->Label1()->text().toStdString(), "Intake:\n# Vlvs: 2\nVlv Dia: 33.00\nLPS:102.1 @ 10\n2:46 pm");

    QPointer<Rtrvfile> guard(d);
    QTest::mouseClick(d->Command(1), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible()) << "the dialog closes after an open";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(app.files.TestTitle, "Moto4V-Metric");
    EXPECT_EQ(app.files.TestCategory, "EXAMPLES");
    EXPECT_EQ(app.TestLoaded, 1);
    EXPECT_EQ(stack.Active(), main.get());
    EXPECT_TRUE(prompt.AllShown());
}

// The dialog opens on the test open now, chosen; the list taking the focus chooses nothing of
// its own; Enter in the list opens the chosen test (or says that one must be chosen).
TEST_F(LibraryDialogs, TheOpenTestIsChosenAndEnterInTheListOpensTheChosenOne) {
    LoadCurrent("Smith\\V8-0042");
    Rtrvfile* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->List2()->currentItem() ? d->List2()->currentItem()->text() : QString(), "V8-0042");
    EXPECT_EQ(d->Panel3D2()->text(), "Chosen File: V8-0042");

    // Another category: nothing chosen, also once the list has the focus by the keyboard.
    ClickRow(d->List1(), "EXAMPLES");
    d->activateWindow();
    d->List2()->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(d->Panel3D2()->text(), "Chosen File:");
    EXPECT_TRUE(app.fileio.WorkFile.empty());
    prompt.ExpectMessage("You must choose (click on) a Test before you can open it.", "", Buttons::OK, Answer::OK);
    QTest::keyClick(d->List2(), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(app.files.TestTitle, "V8-0042");

    // The first test chosen by the keys, then Enter: it opens.
    QTest::keyClick(d->List2(), Qt::Key_Home);
    Settle();
    EXPECT_EQ(d->Panel3D2()->text(), "Chosen File: LS3-CNC");
    QPointer<Rtrvfile> guard(d);
    QTest::keyClick(d->List2(), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible()) << "the dialog closes after an open";
    EXPECT_EQ(app.files.TestTitle, "LS3-CNC");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(prompt.AllShown());
}

// A Flow Pro file opened from the dialog: its options menu is a window of its own, and closing it
// hands the activation back to the dialog while its Open still runs. The dialog chooses the test
// open now only when it opens, not at that activation (its preview would fill the table the menu
// handed its choices over in with that test's specs): the import saves what the menu chose.
TEST_F(LibraryDialogs, AnImportKeepsItsOptionsWhenTheActivationComesBackToTheDialog) {
    LoadCurrent("Smith\\V8-0042");
    fs::create_directories(Home("KZRDAT/FlowPro"));
    fs::copy_file(testing::Fixture("import/FLOWTEST.FP3"), Home("KZRDAT/FlowPro/FLOWTEST.FP3"));
    Rtrvfile* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    ImportHooks import;
    import.file = hooks;
    import.RunOptionsMenu = [&](AppState& a, int type, int, const std::string&) {
        EXPECT_EQ(24, type);
        const char* chosen[8] = {"1", " 0", " 1", " 1", "FLOWTEST", " 0", " 2", " 0"};
        // The menu: a screen of its own, active while it is shown; it hands its choices over and
        // closes, and the dialog is the active screen again.
        QWidget menu;
        stack.Register(&menu, []() {}, []() {});
        menu.show();
        stack.Activate(&menu);
        Settle();
        for (std::size_t i = 0; i < 8; ++i) a.test.PreviewSpecs[i] = chosen[i];
        menu.hide();
        stack.Closed(&menu);
        stack.Unregister(&menu);
        stack.Activate(d);
        Settle();
    };
    hooks.ReadOldOrForeignFile = [&](const ForeignFileRequest& r) { return ReadOldOrForeignFile(app, prompt, r, import); };
    ClickRow(d->List1(), "FlowPro");
    ClickRow(d->List2(), "FLOWTEST.FP3");
    prompt.ExpectMessage("This file will be saved in Corvanta format under the name:\r\r    FLOWTEST.FloPro1\r\r", "",
                         Buttons::OK, Answer::OK);
    prompt.ExpectMessage(ImportNoteText("Flow Pro"), "", Buttons::OK, Answer::OK);
    QTest::mouseClick(d->Command(1), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(app.files.TestTitle, "FLOWTEST.FloPro1");
    EXPECT_TRUE(fs::exists(Home("KZRDAT/FlowPro/FLOWTEST.FloPro1")));
}

TEST_F(LibraryDialogs, AComparisonPicksItsSecondTestHereAndHandsItOn) {
    // The comparison's own box at the dialog's activation is checked by the model's tests; here
    // the comparison starts once the dialog is up, so the test does not depend on how often the
    // window system activates it.
    LoadCurrent("Smith\\V8-0042");
    const std::string current = app.files.TestPath;
    app.test.TestChanged = 1;
    app.rpt.RptCylSel = 1;
    std::vector<std::string> compared_after;
    lib.RunComparison = [&](const std::string& previous) {
        compared_after.push_back(previous);
        EXPECT_EQ(app.files.TestTitle, "H-1021") << "the test to compare with is in the tables";
    };
    Rtrvfile* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    app.output.CompareCnt = 1;
    ClickRow(d->List2(), "H-1021");
    QPointer<Rtrvfile> guard(d);
    QTest::mouseClick(d->Command(1), Qt::LeftButton);  // no save question in a comparison
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(compared_after, std::vector<std::string>{current});
    EXPECT_EQ(opened, 0) << "the main window is not refreshed with the test to compare with";
}

TEST_F(LibraryDialogs, AddNewChosenByTheKeysPutsTheFocusIntoTheNewNameBox) {
    // Save As by the keyboard: the list opened with Alt+Down, "Add New Customer" chosen with Up and
    // Enter; what is typed next is the new customer's name, not keys for the buttons.
    Rtrvfile* d = nullptr;
    frmSaveFile* s = SaveDialogBeforeOpeningAnother(&d);
    ASSERT_NE(s, nullptr);
    s->Combo1()->setFocus(Qt::TabFocusReason);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), s->Combo1());
    // The list's own choice by the keys ends in its activated signal, as a click in the open list does.
    s->Combo1()->setCurrentIndex(0);
    emit s->Combo1()->activated(0);
    Settle();
    ASSERT_TRUE(s->SpecData(1)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->SpecData(1));
    // Another customer chosen leaves the focus where it is.
    s->Combo1()->setFocus(Qt::TabFocusReason);
    s->Combo1()->setCurrentIndex(1);
    emit s->Combo1()->activated(1);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), s->Combo1());
    s->close();
    Settle();
    d->close();
    Settle();
}

TEST_F(LibraryDialogs, SaveFirstPutsTheTestIntoANewCategoryThenOpensTheWaitingFile) {
    Rtrvfile* d = nullptr;
    frmSaveFile* s = SaveDialogBeforeOpeningAnother(&d);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Save a Test File");
    EXPECT_EQ(s->SpecData(0)->text(), "H-1021");
    EXPECT_EQ(s->Combo1()->currentText(), "Smith");
    EXPECT_FALSE(s->SpecData(1)->isEnabled());
    EXPECT_EQ(app.files.TestTitle, "H-1021");  // nothing opened yet

    // "Add New Customer", a new name, and on to the file name.
    s->Combo1()->setCurrentIndex(0);
    emit s->Combo1()->activated(0);
    Settle();
    ASSERT_TRUE(s->SpecData(1)->isEnabled());
    s->SpecData(1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(s->SpecData(1), "Walker Racing");
    s->SpecData(0)->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_TRUE(fs::is_directory(Home("KZRDAT/Walker Racing")));
    EXPECT_EQ(s->Combo1()->currentText(), "Walker Racing");
    EXPECT_EQ(s->SpecData(1)->text(), "");
    EXPECT_FALSE(s->SpecData(1)->isEnabled());

    s->SpecData(0)->selectAll();
    QTest::keyClicks(s->SpecData(0), "H-1021-rev2");
    QPointer<frmSaveFile> save_guard(s);
    QPointer<Rtrvfile> open_guard(d);
    QTest::mouseClick(s->Command(1), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(save_guard.isNull() || !save_guard->isVisible());
    EXPECT_TRUE(open_guard.isNull() || !open_guard->isVisible());
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Walker Racing/H-1021-rev2")));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(app.files.TestTitle, "V8-0042");
    EXPECT_EQ(app.test.TestChanged, 0);
    EXPECT_EQ(stack.Active(), main.get());
}

TEST_F(LibraryDialogs, ClosingTheSaveDialogWithoutSavingKeepsTheCurrentTest) {
    LoadCurrent("Smith\\H-1021");
    app.test.TestChanged = 1;
    Rtrvfile* d = OpenDialog();
    ClickRow(d->List2(), "V8-0042");
    prompt.ExpectMessageAnyTitle(CR("Save your changes to H-1021 ?\n\nChanges you have made to H-1021 since you "
                                    "Opened it will be lost unless you save them now by clicking on Yes."),
                                 Buttons::YesNoCancel, Answer::Yes);
    QTest::mouseClick(d->Command(1), Qt::LeftButton);
    Settle();
    frmSaveFile* s = OnScreen<frmSaveFile>();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->Command(2), Qt::LeftButton);  // Cancel
    Settle();
    EXPECT_EQ(OnScreen<frmSaveFile>(), nullptr);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
    EXPECT_EQ(app.test.TestChanged, 1);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(OnScreen<Rtrvfile>(), d) << "the Open dialog stays for another try";
    EXPECT_EQ(stack.Active(), d);
}

TEST_F(LibraryDialogs, TheCategoryMenuRenamesAndMovesTheCurrentTestAlong) {
    LoadCurrent("Smith\\H-1021");
    Rtrvfile* d = OpenDialog();
    const QRect smith = d->List1()->visualItemRect(d->List1()->item(2));
    d->List1RightClick(smith.center());
    Settle();
    EXPECT_TRUE(d->mnuFile()->isVisible());
    prompt.ExpectInput("Enter a New Customer Name to call this Smith", "Rename Customer", "Walker");
    prompt.ExpectMessage("Smith Renamed as Walker and added to end of list.", "", Buttons::OK, Answer::OK);
    MenuItem(d, "mnuRename")->trigger();
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(Items(d->List1()), (QStringList{"EXAMPLES", "Jones", "Walker"}));
    EXPECT_EQ(d->List1()->currentRow(), 2);
    EXPECT_EQ(app.files.TestCategory, "Walker");
    EXPECT_TRUE(SamePathText(app.files.TestPath, Home("KZRDAT/Walker/H-1021").string()));
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Walker/H-1021")));
}

TEST_F(LibraryDialogs, DeleteRefusesTheExamplesAndAnEmptySelection) {
    Rtrvfile* d = OpenDialog();
    ClickRow(d->List1(), "EXAMPLES");
    prompt.ExpectMessage("You can not delete Customer called Examples.", "", Buttons::OK, Answer::OK);
    QTest::mouseClick(d->Command7(0), Qt::LeftButton);
    Settle();

    // A right click below the last entry leaves no category to act on.
    const QRect last = d->List1()->visualItemRect(d->List1()->item(2));
    d->List1RightClick(QPoint(last.center().x(), last.bottom() + 40));
    Settle();
    EXPECT_EQ(d->List1()->currentRow(), -1);
    EXPECT_TRUE(Items(d->List2()).isEmpty());
    prompt.ExpectMessage("You must choose (click on) a Customer before you can delete it.", "", Buttons::OK,
                         Answer::OK);
    MenuItem(d, "mnuDelete")->trigger();
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_TRUE(fs::exists(Home("KZRDAT/EXAMPLES/SBC-Stock")));
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Smith/H-1021")));
}

TEST_F(LibraryDialogs, DeleteByItsButtonKeepsAFolderThatHoldsPicturesAndSaysSo) {
    fs::create_directories(Home("KZRDAT/Smith/Pictures"));
    testing::WriteBytes(Home("KZRDAT/Smith/Pictures/port-1.jpg"), "a photo of port 1");
    Rtrvfile* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    ClickRow(d->List1(), "Smith");
    prompt.ExpectMessage(CR("Permanently Delete the Customer called Smith ?\n\nNote that this will delete all tests "
                            "contained in this Customer ."),
                         "Delete Smith", Buttons::YesNoCancel, Answer::Yes);
    prompt.ExpectMessage(CR("The tests of the Customer called Smith were deleted.  Its folder was kept, because it "
                            "also holds:\n\n      Pictures  (folder)\n\nThese were not deleted.  Delete or move them "
                            "yourself if they are no longer needed."),
                         "", Buttons::OK, Answer::OK);
    QTest::mouseClick(d->Command7(0), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(testing::ReadBytes(Home("KZRDAT/Smith/Pictures/port-1.jpg")), "a photo of port 1");
    EXPECT_FALSE(fs::exists(Home("KZRDAT/Smith/H-1021")));
    EXPECT_EQ(Items(d->List1()), (QStringList{"EXAMPLES", "Jones", "Smith"}));
    EXPECT_EQ(d->List1()->currentRow(), 2);
    EXPECT_TRUE(Items(d->List2()).isEmpty());
}

TEST_F(LibraryDialogs, ACategoryThatIsALinkIsListedByNeitherDialog) {
    fs::create_directories(Home("outside"));
    fs::create_directory_symlink(Home("outside"), Home("KZRDAT/Shared"));
    Rtrvfile* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Items(d->List1()), (QStringList{"EXAMPLES", "Jones", "Smith"}));
    delete d;
    // The Save dialog neither lists it nor takes its name as a new one.
    app.fileio.FileKind = kFileTest;
    ShowSaveForm(app, prompt, stack, lib, main.get());
    Settle();
    frmSaveFile* s = OnScreen<frmSaveFile>();
    ASSERT_NE(s, nullptr);
    QStringList entries;
    for (int i = 0; i < s->Combo1()->count(); ++i) entries << s->Combo1()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Add New Customer", "EXAMPLES", "Jones", "Smith"}));
    EXPECT_TRUE(fs::is_empty(Home("outside")));
}

TEST_F(LibraryDialogs, ANameThatWouldLeaveTheLibraryIsRefused) {
    Rtrvfile* d = OpenDialog();
    prompt.ExpectInput("Enter a New Customer Name, to be added to this list.", "Add New Customer", "../x");
    prompt.ExpectMessage(CR("The name you entered:\n\n      ../x\n\nCan not be used because it contains this "
                            "character:\n\n      /\n\nEnter a different name."),
                         "Corvanta", Buttons::OK, Answer::OK);
    QTest::mouseClick(d->Command7(1), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_FALSE(fs::exists(Home("x")));
    EXPECT_EQ(d->List1()->count(), 3);
}

TEST_F(LibraryDialogs, HeadsHaveNoCategoryRowsAndOpenFromTheirFolder) {
    Rtrvfile* d = OpenDialog(kFileHead);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Open Head File");
    EXPECT_FALSE(d->Frame3D1()->isVisible());
    EXPECT_FALSE(d->Command(5)->isVisible());
    EXPECT_FALSE(d->Option3D1(0)->isVisible());
    EXPECT_LT(d->Command(1)->y(), d->List2()->geometry().bottom() + 40);
    EXPECT_EQ(Items(d->List2()), QStringList{"gm-462"});
    const QPoint at = d->List2()->visualItemRect(d->List2()->item(0)).center();
    QTest::mouseClick(d->List2()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d->List2()->viewport(), Qt::LeftButton, {}, at);
    Settle();
    EXPECT_EQ(app.files.HeadTitle, "gm-462");
    EXPECT_EQ(app.test.Spec(kSecHead, 24), "GM-462");
}

// Found by the monkey on an 800 x 600 screen: the main window's refresh autosaved while a head's Open
// dialog was up, and the dialog, taking the activation back, became a test's Open ("Open Test File",
// the test's buttons, Filter (find) below its smaller window).
TEST_F(LibraryDialogs, AHeadsOpenStaysAHeadsOpenAfterTheMainWindowAutosavedMeanwhile) {
    Rtrvfile* d = OpenDialog(kFileHead);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->windowTitle(), "Open Head File");
    // The main window takes the activation, and its refresh writes the work file.
    stack.Activate(main.get());
    Settle();
    MainWinState mw;
    testing::InstantDelay delay;
    RefreshHooks refresh;
    refresh.SaveCurrentWork = []() {};
    app.TestLoaded = 1;
    app.test.Spec(kSecTestOptions, 15) = ".100";
    app.test.Spec(kSecTestOptions, 16) = ".500";
    app.test.NumPoints = 5;
    app.test.TestChanged = 1;
    app.AutoSavePending = 1;
    DrawTabs(app, mw, RefreshGeometry{19200, 495, 13500, 6100, true}, "", prompt, delay, refresh);
    stack.Activate(d);
    Settle();
    EXPECT_EQ(d->windowTitle(), "Open Head File");
    EXPECT_FALSE(d->Frame3D1()->isVisible());
    for (QPushButton* b : d->findChildren<QPushButton*>()) {
        if (b->isVisible()) {
            EXPECT_TRUE(d->rect().contains(b->geometry())) << b->objectName().toStdString();
        }
    }
}

// Found by the monkey: with a head's Open dialog up, the user went to the main window (whose
// commands ask for a test) and came back with a click in the dialog: it took the test's buttons
// (Filter (find) below its head-sized window). The dialog stays for the kind it was opened for.
TEST_F(LibraryDialogs, AHeadsOpenStaysAHeadsOpenWhenAnotherScreenAskedForATestMeanwhile) {
    for (const int kind : {kFileHead, kFileEngine}) {
        SCOPED_TRACE(kind);
        Rtrvfile* d = OpenDialog(kind);
        ASSERT_NE(d, nullptr);
        const QString title = d->windowTitle();
        stack.Activate(main.get());
        Settle();
        app.fileio.FileKind = kFileTest;
        stack.Activate(d);
        Settle();
        EXPECT_EQ(d->windowTitle(), title);
        EXPECT_EQ(app.fileio.FileKind, kind);
        EXPECT_FALSE(d->Frame3D1()->isVisible());
        EXPECT_FALSE(d->Command(6)->isVisible());
        for (QWidget* c : d->findChildren<QWidget*>()) {
            if (c->isVisible() && c->parentWidget() == d && c->x() >= 0) {
                EXPECT_TRUE(d->rect().contains(c->geometry())) << c->objectName().toStdString();
            }
        }
        d->close();
        Settle();
    }
}

// Found by the monkey: the double click that opened a head example let events run (the head screen
// taking the file in), the dialog was closed meanwhile and deleted under the list's own handling of the
// double click (a crash in QAbstractItemView::mouseDoubleClickEvent).
TEST_F(LibraryDialogs, ADialogClosedWhileItsDoubleClickOpensAFileGoesOnceTheOpenIsDone) {
    QPointer<Rtrvfile> during;
    bool alive_after_close = false;
    lib.FileOpened = [&]() {
        ++opened;
        if (!during) return;
        // What the user does while the opened file is taken in: the dialog's close box.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&]() { during->close(); });
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        alive_after_close = !during.isNull();
    };
    Rtrvfile* d = OpenDialog(kFileHead);
    ASSERT_NE(d, nullptr);
    during = d;
    const QPoint at = d->List2()->visualItemRect(d->List2()->item(0)).center();
    QTest::mouseClick(d->List2()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d->List2()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(1, opened);
    EXPECT_TRUE(alive_after_close);
    Settle();
    EXPECT_TRUE(during.isNull()) << "the closed dialog is deleted once the open is done";
    EXPECT_EQ(app.files.HeadTitle, "gm-462");
}

TEST_F(LibraryDialogs, SaveAsOfTheMainWindowRunsToItsEnd) {
    LoadCurrent("Smith\\H-1021");
    app.test.TestChanged = 1;
    QTimer::singleShot(0, [&]() {
        frmSaveFile* s = OnScreen<frmSaveFile>();
        ASSERT_NE(s, nullptr);
        s->Combo1()->setCurrentIndex(2);  // Jones
        emit s->Combo1()->activated(2);
        s->SpecData(0)->setText("Copy-1021");
        QTest::mouseClick(s->Command(1), Qt::LeftButton);
    });
    EXPECT_TRUE(RunSaveAsDialog(app, prompt, stack, lib, main.get()));
    EXPECT_TRUE(fs::exists(Home("KZRDAT/Jones/Copy-1021")));
    EXPECT_EQ(app.files.TestCategory, "Jones");

    QTimer::singleShot(0, [&]() { OnScreen<frmSaveFile>()->close(); });
    EXPECT_FALSE(RunSaveAsDialog(app, prompt, stack, lib, main.get()));
}

// A category chosen after the new name was typed keeps that name: by a mouse pick in the opened
// list, by the keyboard, and with "Add New Customer" (then a new category typed). OK then saves
// under the typed name only.
TEST_F(LibraryDialogs, ChoosingACategoryKeepsTheTypedName) {
    enum class Pick { Mouse, Keys, AddNew };
    for (const Pick pick : {Pick::Mouse, Pick::Keys, Pick::AddNew}) {
        SCOPED_TRACE(static_cast<int>(pick));
        LoadCurrent("Smith\\H-1021");
        const std::string typed = "Typed-" + std::to_string(static_cast<int>(pick));
        app.fileio.FileKind = kFileTest;
        ShowSaveForm(app, prompt, stack, lib, main.get());
        Settle();
        frmSaveFile* s = OnScreen<frmSaveFile>();
        ASSERT_NE(s, nullptr);
        QApplication::setActiveWindow(s);
        QTest::mouseClick(s->SpecData(0), Qt::LeftButton);
        s->SpecData(0)->selectAll();
        QTest::keyClicks(s->SpecData(0), QString::fromStdString(typed));
        ASSERT_EQ(s->Combo1()->currentText(), "Smith");

        QComboBox* combo = s->Combo1();
        const int target = pick == Pick::AddNew ? 0 : combo->findText("Jones");
        if (pick == Pick::Keys) {
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, Qt::Key_Up);  // Smith -> Jones
        } else {
            QTest::mouseClick(combo, Qt::LeftButton);
            Settle();
            QAbstractItemView* view = combo->view();
            ASSERT_TRUE(view->isVisible()) << "the list opened";
            const QRect row = view->visualRect(view->model()->index(target, 0));
            // At a user's pace: the opened list takes no click within the double-click time of the
            // click that opened it (that would be the opening click's own release).
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        }
        Settle();
        EXPECT_EQ(combo->currentIndex(), target);
        EXPECT_EQ(s->SpecData(0)->text().toStdString(), typed) << "the typed name stays";

        std::string category = "Jones";
        if (pick == Pick::AddNew) {
            ASSERT_TRUE(s->SpecData(1)->isEnabled());
            category = "Rossi";
            s->SpecData(1)->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(s->SpecData(1), "Rossi");
            s->SpecData(0)->setFocus(Qt::MouseFocusReason);  // leaving the box adds the category
            Settle();
            EXPECT_EQ(combo->currentText(), "Rossi");
            EXPECT_EQ(s->SpecData(0)->text().toStdString(), typed);
        }
        QTest::mouseClick(s->Command(1), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(fs::exists(Home("KZRDAT/" + category + "/" + typed)));
        EXPECT_FALSE(fs::exists(Home("KZRDAT/" + category + "/H-1021"))) << "nothing under the old name";
        EXPECT_EQ(app.files.TestTitle, typed);
        EXPECT_EQ(OnScreen<frmSaveFile>(), nullptr);
        EXPECT_TRUE(prompt.AllShown());
    }
}

TEST_F(LibraryDialogs, TheSaveDialogClosesWhenTheUserGoesToAnotherScreen) {
    app.fileio.FileKind = kFileTest;
    ShowSaveForm(app, prompt, stack, lib, main.get());
    Settle();
    frmSaveFile* s = OnScreen<frmSaveFile>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(stack.Active(), s);
    // A late activation of the window below (the menu that opened the dialog handing it back) is
    // not the user leaving it.
    QApplication::setActiveWindow(main.get());
    Settle();
    ASSERT_EQ(OnScreen<frmSaveFile>(), s);
    EXPECT_EQ(stack.Active(), s);
    // Later, the user clicking the main window closes the dialog.
    QApplication::setActiveWindow(s);
    QTest::qWait(ScreenStack::kOpeningGraceMs + 50);
    QApplication::setActiveWindow(main.get());
    Settle();
    EXPECT_EQ(OnScreen<frmSaveFile>(), nullptr);
    EXPECT_EQ(stack.Active(), main.get());
}

TEST_F(LibraryDialogs, EnterMovesOnInTheSaveDialog) {
    app.fileio.FileKind = kFileTest;
    ShowSaveForm(app, prompt, stack, lib, main.get());
    Settle();
    frmSaveFile* s = OnScreen<frmSaveFile>();
    ASSERT_NE(s, nullptr);
    QApplication::setActiveWindow(s);
    s->SpecData(0)->setFocus();
    Settle();
    QTest::keyClick(s->SpecData(0), Qt::Key_Return);
    Settle();
    EXPECT_NE(QApplication::focusWidget(), s->SpecData(0));
    EXPECT_TRUE(s->isVisible()) << "Enter never saves by itself";
}

// A picture of the dialog for the eye: the examples category with a test previewed.
TEST_F(LibraryDialogs, AnOldTestOverTheSizeCapGivesOneReasonInThePreviewAndTheOpen) {
    hooks.ReadOldOrForeignFile = [this](const ForeignFileRequest& r) { return ReadOldOrForeignFile(app, prompt, r); };
    const fs::path big = Home("KZRDAT/Smith/OLD21");
    testing::WriteBytes(big, testing::V21Sample().Bytes());
    fs::resize_file(big, 100u * 1024u * 1024u);
    Rtrvfile* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    const std::string why = ForeignTooLargeText(big.string());
    prompt.ExpectMessage(why, kAppTitle, Buttons::OK, Answer::OK);
    ClickRow(d->List2(), "OLD21");
    EXPECT_TRUE(prompt.AllShown()) << "the preview says why";
    EXPECT_EQ(d->Panel3D2()->text(), "Chosen File: ");
    EXPECT_TRUE(d->Label1()->text().isEmpty());
    // Open, with the file still picked in the list, gives the same reason.
    prompt.ExpectMessage(why, kAppTitle, Buttons::OK, Answer::OK);
    QTest::mouseClick(d->Command(1), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(prompt.AllShown());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(app.files.TestTitle, "H-1021");
}

TEST_F(LibraryDialogs, RendersTheOpenDialogWithTheExamples) {
    app.files.TestPath = Home("KZRDAT/EXAMPLES/SBC-Ported").string();
    Rtrvfile* d = OpenDialog();
    ClickRow(d->List2(), "SBC-Ported");
    EXPECT_EQ(d->Label6()->text(), "Preview  (max CFMs corrected to 28\")\nHead #: EX-1002");
    // Every wrapped text fits its place on the fixed layout.
    for (QLabel* label : {d->Label4(), d->Label5(), d->Label7(), d->Label6(), d->Label1(), d->Label3()})
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->objectName().toStdString();
    const QString out = qEnvironmentVariable("CORVANTA_SHOT_DIR");
    if (!out.isEmpty()) {
        EXPECT_TRUE(d->grab().save(out + "/open_dialog_examples.png"));
        app.fileio.FileKind = kFileTest;
        ShowSaveForm(app, prompt, stack, lib, main.get());
        Settle();
        ASSERT_NE(OnScreen<frmSaveFile>(), nullptr);
        EXPECT_TRUE(OnScreen<frmSaveFile>()->grab().save(out + "/save_dialog.png"));
    }
}

TEST_F(LibraryDialogs, TheSaveDialogsTextsFitTheirPlaces) {
    for (int kind : {kFileTest, kFileEngine}) {
        app.fileio.FileKind = kind;
        ShowSaveForm(app, prompt, stack, lib, main.get());
        Settle();
        frmSaveFile* s = OnScreen<frmSaveFile>();
        ASSERT_NE(s, nullptr);
        EXPECT_LE(s->Label1()->heightForWidth(s->Label1()->width()), s->Label1()->height()) << kind;
        for (QLabel* panel : {s->Panel3D2(), s->Panel3D3(), s->Panel3D4()})
            EXPECT_LE(panel->sizeHint().width(), panel->width()) << panel->text().toStdString();
        EXPECT_EQ(s->Combo1()->isVisible(), kind == kFileTest);
        EXPECT_LE(s->Command(1)->geometry().bottom(), s->height());
        const QString out = qEnvironmentVariable("CORVANTA_SHOT_DIR");
        if (!out.isEmpty()) {
            EXPECT_TRUE(s->grab().save(out + QString("/save_dialog_%1.png").arg(kind)));
        }
        s->close();
        Settle();
    }
}

}  // namespace
}  // namespace corvanta

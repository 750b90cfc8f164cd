/*
 * Builds a form of seven sensor rows, each with an offset, factor and comment box and a calibrate
 * button, and keeps the boxes, the bench choices and the test's specs in step. On activation
 * UpdateCalibForm reads the boxes into a CalibForm, lets the free function of the same name apply
 * the bench choices, and writes texts and row states back. A calibrate button records its request
 * in the shared state, runs the hook and puts a kept result into the boxes; StoreForm later copies
 * the boxes to the test. Hooks must be set before a command can do anything, which is why
 * OpenCalib sets them before it shows the screen.
 */
#include "specs/ui/frmCalib.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/combo_lists.h"
#include "platform/qt_services.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

// The columns line up from frame to frame: each caption panel is as wide as its box.
constexpr int kNumberWidth = 150;   // offset and factor
constexpr int kCommentWidth = 330;  // comment

// Entry 0 is blank so that a sensor number 1..7 indexes the table directly. The order must match
// the frames: 1..3 pressure, 4..5 temperature, 6..7 the others.
const char* const kLayoutCaption[kCalibSensors + 1] = {"",       "Pressure #1",    "Pressure #2", "Pressure #3",
                                                       "Temp #1", "Temp #2",        "Swirl",       "Tumble"};

}  // namespace

frmCalib::frmCalib(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : SpecScreen(kSecCalibration, state, prompt, stack, parent) {
    setWindowTitle("Bench Electronics Calibrations");
    // The boxes are stored only when the screen closes.
    keep_typed_on_fill_ = true;
    BuildLayout();
    // Zero means no calibration is under way, so the first activation goes through StepC.
    state_.CalibSensor = 0;
}

// The index is mapped to a sensor and back, and must come out the same. Button indexes run 1, 4,
// ... 19, so an index between two of them, such as 2, gives null and not a neighbour's button.
QPushButton* frmCalib::ClcBttn(int index) const {
    const int sensor = SensorOfButton(index);
    return sensor >= 1 && sensor <= kCalibSensors && SensorButton(sensor) == index ? buttons_[sensor] : nullptr;
}

QGroupBox* frmCalib::Frame3D(int index) const { return index >= 1 && index <= 3 ? frames_[index] : nullptr; }

void frmCalib::BuildLayout() {
    auto* central = new QWidget;
    central->setObjectName("frmCalibClient");

    // Each sensor takes two grid rows, captions above boxes. In the temperature frame, which
    // starts at sensor 4, sensor 5 has its captions in row 2 and its boxes in row 3.
    auto sensor_rows = [this](QGroupBox* frame, int first, int last) {
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(6);
        for (int s = first; s <= last; ++s) {
            const int row = 2 * (s - first);
            const QString name = kLayoutCaption[s];
            const int widths[3] = {kNumberWidth, kNumberWidth, kCommentWidth};
            const char* words[3] = {" Offset", " Factor", " Comment"};
            const int specs[3] = {SensorOffsetSpec(s), SensorFactorSpec(s), SensorCommentSpec(s)};
            for (int k = 0; k < 3; ++k) {
                QLabel* caption = MakeCaption(specs[k], name + words[k]);
                caption->setFixedWidth(widths[k]);
                grid->addWidget(caption, row, k);
            }
            QLineEdit* offset = MakeTextField(SensorOffsetSpec(s));
            QLineEdit* factor = MakeTextField(SensorFactorSpec(s));
            QLineEdit* comment = MakeTextField(SensorCommentSpec(s));
            offset->setFixedWidth(kNumberWidth);
            factor->setFixedWidth(kNumberWidth);
            comment->setFixedWidth(kCommentWidth);
            // The limit holds for text set by code too: a longer comment is cut to this length as
            // it enters the box.
            comment->setMaxLength(kCalibCommentLength);
            grid->addWidget(offset, row + 1, 0);
            grid->addWidget(factor, row + 1, 1);
            grid->addWidget(comment, row + 1, 2);
            // The doubled ampersand shows as one.
            auto* button = new QPushButton("Calibrate Offset&&Factor");
            button->setObjectName(QString("ClcBttn(%1)").arg(SensorButton(s)));
            button->installEventFilter(this);
            // Captured by value in the click handler, which outlives the loop that builds the
            // rows.
            const int index = SensorButton(s);
            connect(button, &QPushButton::clicked, this, [this, index]() { ClcBttn_Click(index); });
            grid->addWidget(button, row + 1, 3);
            buttons_[s] = button;
        }
        // An empty fifth column takes up spare width, so the fixed-width columns stay lined up
        // between the frames when the window is widened.
        grid->setColumnStretch(4, 1);
    };

    frames_[1] = MakeFrame("Frame3D1", "Pressure Sensors");
    sensor_rows(frames_[1], 1, 3);
    frames_[2] = MakeFrame("Frame3D2", "Temperature Sensors");
    sensor_rows(frames_[2], 4, 5);
    frames_[3] = MakeFrame("Frame3D3", "Other Sensors");
    sensor_rows(frames_[3], 6, 7);
    help_frame_ = MakeHelpFrame();

    auto* column = new QVBoxLayout(central);
    column->addWidget(frames_[1]);
    column->addWidget(frames_[2]);
    column->addWidget(frames_[3]);
    column->addWidget(help_frame_);
    column->addStretch(1);

    std::vector<int> order;
    for (int spec = 0; spec < kCalibFields; ++spec) order.push_back(spec);
    FinishBuilding(central, order);

    // Menus: "Back (ok)  ", "File  " (Print, Windows Print Setup), the weather station, "Help".
    PrintMenu()->setTitle(kFileMenuTitle);
    if (auto* print = findChild<QAction*>("mnuPrint")) print->setText("&Print");
    weather_ = new QAction("Weather Station Calibrations   ", this);
    weather_->setObjectName("mnuWeatherCalib");
    connect(weather_, &QAction::triggered, this, [this]() { mnuWeatherCalib_Click(); });
    menuBar()->insertAction(findChild<QAction*>("mnuHelp"), weather_);
    // Must follow the creation of weather_, which it dereferences. With no hooks yet, the command
    // starts disabled.
    SetCalibHooks({});
}

// The weather command follows its hook at once; the sensor buttons follow theirs only when
// UpdateCalibForm next runs.
void frmCalib::SetCalibHooks(CalibHooks hooks) {
    calib_hooks_ = std::move(hooks);
    weather_->setEnabled(static_cast<bool>(calib_hooks_.open_calc_menu));
}

// A clock given by SetClock wins. Otherwise one is made on first use and kept, so the returned
// reference stays valid as long as the screen.
Clock& frmCalib::Now() {
    if (clock_) return *clock_;
    if (!own_clock_) own_clock_ = std::make_unique<QtClock>();
    return *own_clock_;
}

// Fills in the texts only; the row states keep their initial values until the bench rules set
// them.
CalibForm frmCalib::ReadForm() const {
    CalibForm f;
    for (int i = 0; i < kCalibFields; ++i)
        if (QLineEdit* e = SpecData(i)) f.text[i] = FromQt(e->text());
    return f;
}

void frmCalib::Form_Activate() {
    StepA();
    StepB();
    // Back from a sensor's calibration: the readings screen has written its results into the boxes.
    if (state_.CalibSensor == 0) StepC();
    // Cleared only after the test above has used it, so a later activation without a new request
    // runs StepC again.
    state_.CalibSensor = 0;
    UpdateCalibForm();
    FirstVisitTip();
    InputTip();
    StepD();
    StepE();
    CommandsIntroTip();
    IntroQuestionTip();
}

void frmCalib::UpdateCalibForm() {
    CalibForm f = ReadForm();
    // A bench screen that is open can supply choices it has not stored yet; without such a source
    // the stored bench specs decide.
    const CalibBenchChoices bench = bench_choices_ ? bench_choices_() : StoredBenchChoices(state_);
    ComboSource source;
    source.install = state_.paths.install;
    source.metric = state_.prefs.Metric();
    source.OemEdition = state_.OemEdition;
    const std::vector<std::string> other = ComboEntries(prompt_, source, state_.ComboList, kSecBench, 9);
    // The qualified name is needed: unqualified, it would find this method and not the free
    // function. A true result means the rules altered the form, and that counts as a change by the
    // user would.
    if (corvanta::UpdateCalibForm(f, bench, other)) MarkChanged();
    const bool can_calibrate = static_cast<bool>(calib_hooks_.run_sensor_calibration);
    for (int s = 1; s <= kCalibSensors; ++s) {
        for (int spec : {SensorOffsetSpec(s), SensorFactorSpec(s), SensorCommentSpec(s)}) {
            QLineEdit* e = SpecData(spec);
            const QString text = ToQt(f.text[spec]);
            // Equal text is left alone, because setText would move the cursor and drop the
            // selection.
            if (e->text() != text) e->setText(text);
            EnableSpec(spec, f.row[s].enabled);
            e->setVisible(f.row[s].visible);
            SpecName(spec)->setVisible(f.row[s].visible);
        }
        // A row open for editing still has a dead button while no calibration hook is given.
        buttons_[s]->setEnabled(f.row[s].enabled && can_calibrate);
        buttons_[s]->setVisible(f.row[s].visible);
    }
}

// Takes the texts of disabled and hidden rows along with the others.
void frmCalib::StoreForm() { StoreCalibForm(ReadForm(), state_.test); }

void frmCalib::ClcBttn_Click(int index) {
    if (!calib_hooks_.run_sensor_calibration) return;
    // Writes the request into the state before the hook runs, since the readings screen works from
    // it. A result below 1 means that the index belongs to no sensor, and nothing is started.
    const int sensor = CalibrateSensorRequest(state_, index);
    if (sensor < 1) return;
    // The readings screen runs inside this click. Should this screen be closed (and deleted) before
    // it returns, nothing of it is touched afterwards: the hook runs from a copy of its own.
    const QPointer<frmCalib> self(this);
    const auto run = calib_hooks_.run_sensor_calibration;
    const auto kept = run(sensor);
    // An empty result means the user did not keep the calibration, so the boxes stay as they were.
    if (self && kept) SetSensorCalibration(sensor, *kept);
}

void frmCalib::SetSensorCalibration(int sensor, const SensorCalibrationTexts& texts) {
    if (sensor < 1 || sensor > kCalibSensors) return;
    const std::pair<int, const std::string*> boxes[] = {{SensorOffsetSpec(sensor), &texts.offset},
                                                         {SensorFactorSpec(sensor), &texts.factor},
                                                         {SensorCommentSpec(sensor), &texts.note}};
    for (const auto& [spec, text] : boxes)
        if (QLineEdit* e = SpecData(spec)) e->setText(ToQt(*text));
    // A kept calibration counts as a change even when its texts equal those already shown.
    MarkChanged();
}

void frmCalib::mnuWeatherCalib_Click() {
    if (!calib_hooks_.open_calc_menu) return;
    // The dialog works from this request, so it has to be in place before the dialog opens.
    WeatherCalibrationRequest(state_);
    calib_hooks_.open_calc_menu();
}

// The title is saved first and captured by value, so the second callback can turn the help frame
// into "Notes" while printing and then give it its own title back.
void frmCalib::mnuPrint_Click() {
    const QString kept_title = help_frame_->title();
    PrintScreenPicture(
        [this](const std::string& comment) {
            return ToQt(CalibPrintNotes(state_.files.TestTitle, Now().Now(), comment));
        },
        [this, kept_title](const std::string&, bool printing) {
            help_frame_->setTitle(printing ? QString("Notes") : kept_title);
        });
}

bool frmCalib::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The buttons have no field help of their own, so the help text of the field just left is
        // cleared when one of them takes the focus.
        for (int s = 1; s <= kCalibSensors; ++s)
            if (watched == buttons_[s]) Label2()->clear();
    }
    return SpecScreen::eventFilter(watched, event);
}

frmCalib* OpenCalib(AppState& state, Prompt& prompt, ScreenStack& stack, const SpecScreenHooks& hooks,
                    const CalibHooks& calib_hooks, std::function<CalibBenchChoices()> bench_choices) {
    frmCalib* screen = nullptr;
    // Screens are made without a parent, which is what lets them be found among the top-level
    // widgets. One that is hidden is not reused.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<frmCalib*>(w); open && open->isVisible()) screen = open;
    }
    if (!screen) screen = new frmCalib(state, prompt, stack);
    // Applied to a screen already open as well, so an argument left at its default takes away the
    // hook or the choices source it had. All three come before ShowScreen because activation makes
    // use of them.
    screen->SetHooks(hooks);
    screen->SetCalibHooks(calib_hooks);
    screen->SetBenchChoices(std::move(bench_choices));
    screen->ShowScreen();
    return screen;
}

}  // namespace corvanta

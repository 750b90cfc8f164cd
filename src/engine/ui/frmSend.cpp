/*
 * Puts a Qt face on the SendWindow core, which holds the form's state and does the work. The
 * constructor creates the controls, loads and activates the core and shows its state. After that
 * the option, look and send clicks run in one order: Take copies the typed fields into the core,
 * the core acts, and Refresh copies the result back to the controls.
 */
#include "engine/ui/frmSend.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/outside_stand_ins.h"
#include "platform/text_codec.h"

namespace corvanta {

bool QtVehicleProgram::BringToFront(const std::string& /*title*/) { return false; }

bool QtVehicleProgram::Start(const std::string& program, const std::vector<std::string>& arguments) {
    // One list entry per argument, so a path with blanks stays a single argument.
    QStringList args;
    for (const auto& a : arguments) args << ToQt(a);
    return StartOutside(ToQt(program), args);
}

namespace {

// Converts twips to pixels at 15 to 1, dropping the remainder: 6600 x 5200 becomes 440 x 346.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}  // namespace

frmSend::frmSend(VehicleConfig& config, const TestTables& test, VehicleProgram& program, FileSeek& seek,
                 Prompt& prompt, int& ChildFormUp, std::function<void(int)> show_help, QWidget* parent)
    : QDialog(parent), window_(config, test, program, seek, prompt, ChildFormUp), show_help_(std::move(show_help)) {
    setObjectName("frmSend");
    setWindowTitle("Send HP Curve to Vehicle Program");
    resize(Twips(0, 0, 6600, 5200).size());

    // Rows 0 to 2 are the built-in programs; row 3 is the custom one and has no table entry to ask
    // for.
    for (int i = 0; i < 4; ++i) {
        const QString caption = i < 3 ? QString::fromLatin1(BuiltInVehicleProgram(i).caption)
                                      : QStringLiteral("Other \"custom configuration\"");
        auto* option = new QRadioButton(caption, this);
        option->setObjectName(QString("Option3D1(%1)").arg(i));
        option->setGeometry(Twips(240, 240 + 600 * i, 3600, 360));
        // Qt emits clicked for the user's action but not for setChecked, so Refresh can set the
        // buttons without running this handler again.
        connect(option, &QRadioButton::clicked, this, [this, i]() {
            // Without this, the Refresh below would overwrite freshly typed text with the older
            // core state.
            Take();
            window_.OptionClick(i);
            Refresh();
        });
        options_[static_cast<size_t>(i)] = option;

        auto* look = new QPushButton("Look For It", this);
        look->setObjectName(QString("Command1(%1)").arg(i + 3));
        look->setGeometry(Twips(4200, 200 + 600 * i, 1800, 420));
        connect(look, &QPushButton::clicked, this, [this, i]() {
            Take();
            window_.LookForIt(i);
            Refresh();
        });
        // Slots 0 to 2 of the array belong to the OK, Help and Cancel buttons made further down.
        buttons_[static_cast<size_t>(i + 3)] = look;
    }
    const char* names[3] = {"Program EXE Name", "Location (path)", "Program Icon Name"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(names[i], this);
        label->setObjectName(QString("SpecName(%1)").arg(i));
        label->setGeometry(Twips(240, 2760 + 480 * i, 2000, 360));
        labels_[static_cast<size_t>(i)] = label;
        auto* field = new QLineEdit(this);
        field->setObjectName(QString("SpecData(%1)").arg(i));
        field->setGeometry(Twips(2300, 2740 + 480 * i, 4000, 380));
        fields_[static_cast<size_t>(i)] = field;
    }
    const char* captions[3] = {"OK/Send", "Help", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(Twips(600 + 1900 * i, 4400, 1600, 480));
        buttons_[static_cast<size_t>(i)] = b;
    }
    connect(buttons_[0], &QPushButton::clicked, this, [this]() {
        Take();
        window_.OkSend();
        Refresh();
    });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() {
        const int topic = window_.Help();
        // The callback is optional; without one the Help button shows nothing.
        if (show_help_) show_help_(topic);
    });
    // Goes through closeEvent, so Cancel and the window's own close button end the same way.
    connect(buttons_[2], &QPushButton::clicked, this, [this]() { close(); });

    // Comes after all controls exist, because Refresh touches every entry of the four arrays.
    window_.Load();
    window_.Activate();
    Refresh();
}

void frmSend::Take() {
    for (int i = 0; i < 3; ++i)
        window_.Form().SpecData[static_cast<size_t>(i)] = FromQt(fields_[static_cast<size_t>(i)]->text());
}

void frmSend::Refresh() {
    const SendForm& f = window_.Form();
    for (int i = 0; i < 4; ++i) {
        options_[static_cast<size_t>(i)]->setChecked(f.selected == i);
        buttons_[static_cast<size_t>(i + 3)]->setEnabled(f.look_enabled[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        fields_[static_cast<size_t>(i)]->setText(ToQt(f.SpecData[static_cast<size_t>(i)]));
        fields_[static_cast<size_t>(i)]->setEnabled(f.custom_enabled);
        labels_[static_cast<size_t>(i)]->setEnabled(f.custom_enabled);
    }
    // The core signals the end of its work by clearing open. hide() raises no close event, so
    // window_.Close() is not called from here.
    if (!f.open && isVisible()) hide();
}

void frmSend::closeEvent(QCloseEvent* event) {
    Take();
    window_.Close();
    event->accept();
}

}  // namespace corvanta

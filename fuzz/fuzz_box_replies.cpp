// Fuzz target: the data boxes' replies as they come off the serial line. The frame cutting and
// decoding of both protocols, the first model's numbers, the echo test, and whole readings and
// set-ups of a box answering with these bytes must take anything without crashing, reading
// outside the text or hanging.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/box_frames.h"
#include "bench/box_link.h"
#include "model/app_state.h"
#include "support/fixed_clock.h"
#include "support/scripted_com_port.h"

namespace {

using namespace corvanta;

// Answers every box with No (which ends the reading) and counts.
class NoPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override {
        ++shown;
        return Answer::No;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int shown = 0;
};

void Reading(std::string_view bytes, int device, int mode, int channels) {
    testing::FixedClock clock;
    testing::InstantDelay delay(&clock);
    testing::ScriptedComPort port(&clock);
    const std::string reply(bytes);
    port.AddDevice(1, [reply](std::string_view) { return reply; });
    AppState app;
    app.test.SectionStart[kSecBench] = 0;
    app.test.SectionStart[kSecCalibration] = 100;
    app.config.FootSwitchMode = 1;
    ReadingsRunState run;
    FlowComSession session;
    session.DeviceType = device;
    session.ReadCount = 5;
    BoxSession box;
    box.OMIIMode = mode;
    box.ChanCount = channels;
    box.DirectionSense = 1;
    NoPrompt prompt;
    // Every wait moves the clock on; a run that keeps going is ended by the screen closing.
    int waits = 0;
    port.on_wait = [&] {
        if (++waits > 400 || prompt.shown > 3) app.link.StopReadings = 1;
    };
    BoxLink link(app, run, session, box, port, prompt, delay, clock);
    (void)link.TakeBoxReading();
    if (box.OMIIMode == 1) link.CloseOMII();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool one_marker = false;
    const std::string frame = CutOMIIFrame(bytes, one_marker);
    if (frame.size() > bytes.size()) __builtin_trap();
    for (int channels : {6, 10}) {
        BoxValues v{};
        if (DecodeOMIIFrame(frame, channels, v) && !OMIIFrameSizeOk(frame.size(), channels)) __builtin_trap();
        (void)DecodeOldReply(bytes, channels, v);
        for (double c : v)
            if (c < -1 || c > 32767) __builtin_trap();  // counts fit the box's signed 16 bits
        (void)BoxMaxedOutWarning(v, true, 1);
    }
    double value = 0;
    (void)FirstModelValue(bytes, value);
    for (const char* command : {"CAYYNNNYYYYNNN\r", "RS\r", "CA\r", "SS"}) (void)OMIIEchoGood(command, bytes);
    if (size <= 512) {
        Reading(bytes, 1, 2, 6);   // first model
        Reading(bytes, 2, 0, 6);   // old protocol
        Reading(bytes, 2, 2, 10);  // protocol detection and the new protocol's dialogue
        Reading(bytes, 2, 1, 10);  // the new protocol's stream
    }
    return 0;
}

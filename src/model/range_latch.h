// The range-warning latch, AppState::RangeWarned.
//
// A range warning puts the refused box's old text back and gives that box the focus again. The box
// the focus leaves on its way back is not checked: that check would be the warning's doing, not the
// user's (and could show a second box). RangeWarned = -1 says so, and a screen filling its fields
// sets it too. It is one value for the whole program, so it must never outlive the handling that
// set it: left set, it would skip the next check of any box in any window, and what the user typed
// there would be neither stored nor refused.
#pragma once

namespace corvanta {

// Made before a warning (or a fill) that may set the latch; gives the latch back as it found it when
// the handling is over, whatever road the handling took (the box disabled, the screen closing, an
// early return).
class RangeWarnedKeeper {
public:
    explicit RangeWarnedKeeper(int& latch) : latch_(latch), found_(latch) {}
    ~RangeWarnedKeeper() { latch_ = found_; }
    RangeWarnedKeeper(const RangeWarnedKeeper&) = delete;
    RangeWarnedKeeper& operator=(const RangeWarnedKeeper&) = delete;

private:
    int& latch_;
    int found_;
};

}  // namespace corvanta

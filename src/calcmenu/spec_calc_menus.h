// The engine spec calculators of the calculation dialog: the compression ratio (menu type 6) and
// the intake and exhaust lobe lift from a valve lift and a rocker arm ratio (types 21 and 22).
#pragma once

#include <string>

#include "calcmenu/calc_dialog.h"

namespace corvanta {

inline constexpr int kCompressionRatioMenuType = 6;
inline constexpr int kIntakeLobeLiftMenuType = 21;
inline constexpr int kExhaustLobeLiftMenuType = 22;

// The example lines the lobe lift note lists after its own text.
inline constexpr const char* kRockerRatioExamples[] = {
    "    1.5     Small Block Chevy",
    "    1.7     Big Block Chevy",
    "    1.6     289/302/351W Ford",
    "    1.73   351C, 351/400M, 429/460 Ford",
    "    1.76   352/390/428 Ford",
    "    1.5     383/440 Mopar",
    "    1.5     273/318/340/360 Mopar",
    "    1.6     Oldsmobile V-8",
    "    1.5     Pontiac V-8 (sometimes 1.65)",
    "    1.55   Buick V-8",
    "    1.6     AMC V-8",
};

struct CompressionRatioResult {
    std::string ratio;      // "##.00"; empty when the clearance volume is 0 (no result)
    std::string clearance;  // cc, "###.0"; "0" with no clearance volume
};

// The compression ratio from the engine's bore and stroke (as stored) and the typed chamber and
// dome volumes (cc), gasket thickness and bore and deck clearance. Lengths are divided by
// length_factor (25.4 for millimetres) so that the formulas work in inches.
CompressionRatioResult CompressionRatio(const std::string& bore, const std::string& stroke,
                                        const std::string& chamber, const std::string& dome,
                                        const std::string& gasket_thickness, const std::string& gasket_bore,
                                        const std::string& deck, double length_factor);

// The lobe lift valve lift / rocker ratio in length_format; empty for no result (a ratio of 0 or
// below, or a lift of 0).
std::string LobeLift(const std::string& valve_lift, const std::string& rocker_ratio, const std::string& length_format);

// The lobe lift note: the definition's note split after its 79th character (the 80th dropped) and
// the examples appended. A note of fewer than 80 characters is kept whole before the examples.
std::string LobeLiftNote(const std::string& note);

class CompressionRatioMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
};

class LobeLiftMenu : public CalcMenuHandler {
public:
    void Prefill(CalcDialog& dlg) override;
    void Calculate(CalcDialog& dlg) override;
    CalcOutcome Apply(CalcDialog& dlg) override;
};

}  // namespace corvanta

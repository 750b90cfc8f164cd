// The head details screen's own rules: which boxes are long texts and which box a long text
// covers while it is edited, the questions of New, the explanations of Save and Open, the derived
// values after a box was left, and the strip printed along the screen's foot.
#pragma once

#include <optional>
#include <string>

#include "model/services.h"
#include "specs/spring_calcs.h"

namespace corvanta {

inline constexpr int kDetailsLastSpec = 64;
inline constexpr int kDetailsMaterialList = 64;
inline constexpr int kDetailsChamber = 60;

// Spec numbers that have a box or list on the screen: 0..24, 30..54 and 60..64.
bool IsDetailsSpec(int spec);

// The box that a long-text box n covers while it is edited (the one below it), or nullopt for the
// last box of a group (20, 24, 50, 54) and for any other box.
std::optional<int> BoxCoveredWhileEditing(int spec, int kind);

// The derivation after typed box spec was left with a changed value; false when the box takes part
// in none. The written boxes are listed in the result.
bool DeriveAfterDetailsChange(DetailsForm& form, int spec, bool spring_enabled, DerivationResult& result);

// The activation's derivations: the springs of both columns, then the cross-section from its area.
DerivationResult DeriveAtDetailsActivation(DetailsForm& form, bool spring_enabled);

// "New": erases the head details after its questions. Erase, or nothing to do (Cancel, or the
// advice to save with the head specs was shown).
bool AskNewDetails(Prompt& prompt, int HeadChanged);
void ShowDetailsSaveNote(Prompt& prompt);
void ShowDetailsOpenNote(Prompt& prompt);

// The strip printed at the foot of the screen: the product line, then the comment.
std::string DetailsPrintStrip(const std::string& comment);

inline constexpr const char* kProductBanner = "Corvanta v3.0  -  Cylinder Head Flow Testing";

}  // namespace corvanta

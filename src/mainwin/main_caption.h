// The main window's caption.
#pragma once

#include <string>

namespace corvanta {

// The product text at the left of the main window's caption.
inline constexpr const char* kProductText = " Corvanta v3.0   Vestrel";

// The caption for the current test title: the product text, three blanks and "[ title ]";
// a title longer than 30 characters keeps only " Corvanta " of the product text.
std::string SetMainCaption(const std::string& TestTitle);

}  // namespace corvanta

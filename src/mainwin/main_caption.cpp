#include "mainwin/main_caption.h"

namespace corvanta {

std::string SetMainCaption(const std::string& TestTitle) {
    std::string product = kProductText;
    // A long title would push itself out of the caption; keep the product name only.
    if (TestTitle.size() > 30) product = product.substr(0, 10);
    return product + "   [ " + TestTitle + " ]";
}

}  // namespace corvanta

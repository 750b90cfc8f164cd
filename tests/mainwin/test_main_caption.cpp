/*
 * Pins the caption at its length limit: a title of 30 characters follows the full product text,
 * one of 31 gets the shorter text, and an empty title leaves empty brackets.
 */
#include <gtest/gtest.h>

#include "mainwin/main_caption.h"

namespace corvanta {
namespace {

TEST(MainCaption, ProductTextAndTitle) {
    EXPECT_EQ(" Corvanta v3.0   Vestrel   [  ]", SetMainCaption(""));
    EXPECT_EQ(" Corvanta v3.0   Vestrel   [ SBC 23 deg ]", SetMainCaption("SBC 23 deg"));
    const std::string thirty(30, 'x');
    EXPECT_EQ(" Corvanta v3.0   Vestrel   [ " + thirty + " ]", SetMainCaption(thirty));
    const std::string thirty_one(31, 'x');
    EXPECT_EQ(" Corvanta    [ " + thirty_one + " ]", SetMainCaption(thirty_one));
}

}  // namespace
}  // namespace corvanta

// The free faces that stand in for the Windows fonts the picture names.
#include "render/canvas.hpp"

#include <gtest/gtest.h>

#include <string>

namespace beugungsbilder {

namespace {

// The credit line's top is the picture's height less the Symbol cell, and the
// Arial text hangs from it: a shorter Symbol cell cuts off the Arial
// descenders. So at no size may the Symbol cell be shorter than Arial's.
TEST(FontSubstitutes, SymbolCellIsNeverShorterThanArials)
{
    Canvas canvas;
    for (int points = 1; points <= 150; ++points) {
        canvas.setFontSize(points);
        canvas.setFontName("Arial");
        const int arial = canvas.textHeight("Z");
        canvas.setFontName("Symbol");
        EXPECT_GE(canvas.textHeight("Z"), arial) << points << " points";
    }
}

}  // namespace

}  // namespace beugungsbilder

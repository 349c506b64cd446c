#include "PanelFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    shell::Size viewport;
    bool fillScreen;
    double scale;
};

class PanelFit : public testing::TestWithParam<FitCase> {};

// The panel with its caption: 402 × 318 CSS pixels.
TEST_P(PanelFit, KeepsProportionsShrinkingToTheViewportGrowingOnlyToFillAScreen)
{
    EXPECT_DOUBLE_EQ(web::panelScale({402, 318}, GetParam().viewport, GetParam().fillScreen),
                     GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, PanelFit,
    testing::Values(FitCase{{1280, 720}, false, 1.0}, FitCase{{402, 318}, false, 1.0},
                    FitCase{{360, 640}, false, 360.0 / 402}, FitCase{{640, 159}, false, 0.5},
                    FitCase{{201, 159}, false, 0.5},
                    // A phone or tablet: the width or the height, whichever is reached first.
                    FitCase{{360, 640}, true, 360.0 / 402}, FitCase{{804, 1024}, true, 2.0},
                    FitCase{{1024, 636}, true, 2.0}, FitCase{{402, 318}, true, 1.0},
                    FitCase{{201, 159}, true, 0.5},
                    // Nothing to fit into yet (a frame still being laid out).
                    FitCase{{0, 0}, false, 1.0}, FitCase{{0, 0}, true, 1.0}));

} // namespace

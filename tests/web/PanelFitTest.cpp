#include "PanelFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    shell::Size viewport;
    double scale;
};

class PanelFit : public testing::TestWithParam<FitCase> {};

// The panel with its caption: 402 × 318 CSS pixels.
TEST_P(PanelFit, ShrinksToTheViewportKeepingProportionsNeverGrows)
{
    EXPECT_DOUBLE_EQ(web::panelScale({402, 318}, GetParam().viewport), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Viewports, PanelFit,
                         testing::Values(FitCase{{1280, 720}, 1.0}, FitCase{{402, 318}, 1.0},
                                         FitCase{{360, 640}, 360.0 / 402}, FitCase{{640, 159}, 0.5},
                                         FitCase{{201, 159}, 0.5},
                                         // Nothing to fit into yet (a frame still being laid out).
                                         FitCase{{0, 0}, 1.0}));

} // namespace

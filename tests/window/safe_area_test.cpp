// --safe-area T,B: insets in window pixels become the canvas rectangle the game keeps its UI in.
#include "app/safe_area.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeAreaOption, InsetsBecomeACanvasRectangle) {
    struct Case {
        const char* option;
        int windowWidth, windowHeight;
        eng::Rect want;
    };
    const Case cases[] = {
        {"", 540, 960, {0, 0, 1080, 1920}},
        {"0,0", 540, 960, {0, 0, 1080, 1920}},
        {"48,24", 540, 960, {0, 96, 1080, 1920 - 144}},
        {"100,0", 1080, 1920, {0, 100, 1080, 1820}},
        // a tall phone: the canvas is 2340 high and the insets keep to the edges
        {"", 540, 1170, {0, 0, 1080, 2340}},
        {"48,24", 540, 1170, {0, 96, 1080, 2340 - 144}},
        // a wide window: letterboxed at the sides, so the height sets the scale
        {"48,24", 1200, 960, {0, 96, 1080, 1920 - 144}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        eng::Rect r;
        std::string error;
        ASSERT_TRUE(app::safeAreaFromOption(c.option, c.windowWidth, c.windowHeight, r, error)) << error;
        EXPECT_FLOAT_EQ(r.x, c.want.x);
        EXPECT_FLOAT_EQ(r.y, c.want.y);
        EXPECT_FLOAT_EQ(r.w, c.want.w);
        EXPECT_FLOAT_EQ(r.h, c.want.h);
    }
}

TEST(SafeAreaOption, BadValuesAreRefusedWithTheWholeCanvasLeft) {
    for (const char* bad : {"40", "40,", ",40", "-1,0", "a,b", "4.5,1", "40 ,30", "500,460", "9999999,1"}) {
        SCOPED_TRACE(bad);
        eng::Rect r{1, 2, 3, 4};
        std::string error;
        EXPECT_FALSE(app::safeAreaFromOption(bad, 540, 960, r, error));
        EXPECT_NE(error.find("--safe-area"), std::string::npos) << error;
        EXPECT_FLOAT_EQ(r.h, 1920);
    }
}

}  // namespace

// The ending scene: the title button after 6 s, 200 paper pieces, none left below the screen.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "game/flow/ending.h"
#include "game/flow/kami.h"
#include "tests/game/support/game_world.h"

namespace th {
namespace {

using test::GameWorld;

// Plays the ending scene, and the black scene that leads to it, at 60 steps a second, and checks
// what is shown and which scene is active at set frames. The first test samples the falling pieces
// after every step, so a piece below the edge for a single frame is still caught, and then taps
// its way back to the title. The second test sends no input, because the black scene moves on by
// itself.
TEST(EndingScene, TitleButtonAtSixSecondsAndTwoHundredPiecesThatAllFallAway) {
    GameWorld g;
    g.loadScene("Ending");
    Ending* ending = g.world().findFirst<Ending>();
    ASSERT_TRUE(ending);
    int frames = 1, mostAlive = 0;
    bool belowEdge = false;
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i, ++frames) {
            g.step();
            auto pieces = g.world().findAll<Kami>();
            mostAlive = std::max(mostAlive, static_cast<int>(pieces.size()));
            for (Kami* k : pieces) belowEdge |= k->gameObject()->worldPosition().y > 1920 + 1;
        }
    };
    run(6 * 60 - 2);
    EXPECT_FALSE(g.shown("Ending/TitleBtn"));
    EXPECT_FALSE(g.shown("Ending/ThankText"));
    run(2);
    EXPECT_TRUE(g.shown("Ending/TitleBtn"));
    EXPECT_TRUE(g.shown("Ending/ThankText"));
    EXPECT_TRUE(g.shown("Ending/CongratuText"));
    run(20 * 60);
    EXPECT_EQ(ending->piecesMade(), Ending::kPieces);
    // The peak shows that many pieces are in the air together; the total alone would also hold if
    // they fell one by one.
    EXPECT_GT(mostAlive, 10);
    EXPECT_FALSE(belowEdge);
    EXPECT_TRUE(g.world().findAll<Kami>().empty()) << "every piece has fallen away";
    // Back to the title through the fader.
    g.tap("Ending/TitleBtn");
    g.step(60);
    EXPECT_EQ(g.world().scenes().activeScene(), "Title");
}

TEST(EndingScene, ReachedThroughTheBlackScene) {
    GameWorld g;
    g.loadScene("Black");
    g.step(59);
    EXPECT_EQ(g.world().scenes().activeScene(), "Black");
    g.step(40);
    EXPECT_EQ(g.world().scenes().activeScene(), "Ending");
}

}  // namespace
}  // namespace th

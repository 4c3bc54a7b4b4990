// Slide puzzle: a piece slides only into a hole beside it in its row or column (never across the
// board's edge), the finger going down is enough, a running slide finishes before the next, the
// start layout takes 10 slides, and the solved board shows the last piece and tells the stage.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/platform/platform.h"
#include "game/puzzles/slide_puzzle.h"
#include "game/stages/stage_slide_puzzle.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/widget_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;
using Board = std::array<int, 6>;

// Loads the main scene, then adds a panel with six cells and six pieces and a stage for it to
// report to. In a Board the index is the cell and the value is the piece lying there, with -1 for
// the hole. The cells form three rows of two: 0 1, 2 3, 4 5.
struct Puzzle {
    GameWorld g;
    SlidePuzzle* panel = nullptr;
    Puzzle() {
        test::loadMain(g);
        json ctrl = {{"type", "SlidePuzzle"}, {"suffleBtn", "Panel/suffleBtn"}, {"closeBtn", "Panel/closeBtn"}, {"SSP", "Stage"}};
        json children = {test::buttonNode("suffleBtn"), test::buttonNode("closeBtn")};
        json cells = json::array(), pieces = json::array();
        for (int i = 0; i < 6; ++i) {
            json cell = test::buttonNode("cell" + std::to_string(i));
            // Column i % 2 and row i / 2 are 200 apart, so cell 3 lies at (200, 200).
            cell["rect"]["pos"] = {200 * (i % 2), 200 * (i / 2)};
            children.push_back(cell);
            // The pieces take no raycasts, so a picture lying over a cell can't catch the press
            // meant for that cell.
            children.push_back(test::node("piece" + std::to_string(i), {{{"type", "Image"}, {"raycastTarget", false}}}));
            cells.push_back("Panel/cell" + std::to_string(i));
            pieces.push_back("Panel/piece" + std::to_string(i));
        }
        ctrl["tileBtns"] = cells;
        ctrl["pieceImg"] = pieces;
        json stage = test::node("Stage", {{{"type", "StageSlidePuzzle"}, {"picture_open", "Stage/open"}}},
                                {json{{"name", "open"}, {"active", false}}});
        g.addScene({{"scene", "Slide"}, {"objects", {stage, test::node("Panel", {ctrl}, children)}}});
        g.step();
        // Fetched after the first frame, when the puzzle has already set up its start layout. The
        // pointer is good only as long as this world.
        panel = g.find("Panel")->getComponent<SlidePuzzle>();
    }
    // Sends only the press, with no release or click, so a move must come from the finger going
    // down.
    void down(int cell) {
        g.find("Panel/cell" + std::to_string(cell))->getComponent<eng::Button>()->onPointerDown(eng::PointerEvent{});
    }
    // Cells and pieces are all children of the panel, so their anchored positions can be compared
    // directly.
    eng::Vec2 at(const std::string& name) { return g.find("Panel/" + name)->rect.anchoredPosition; }
};

// The shortest slides from `from` to the solved board, by the panel's own move rule.
std::vector<int> shortestSolution(SlidePuzzle& p, Board from) {
    // checkValidMove reads the panel's own board, so the search writes its trial boards there and
    // must put the real one back before it returns. No slides are started; only the array changes.
    Board keep = p.piece;
    // Maps each board reached to the board before it and the cell tapped to get there. The start
    // points to itself, with -1 for no tap, which marks it as visited.
    std::map<Board, std::pair<Board, int>> cameFrom{{from, {from, -1}}};
    std::deque<Board> todo{from};
    while (!todo.empty()) {
        Board b = todo.front();
        todo.pop_front();
        if (b == SlidePuzzle::kSolvedLayout) {
            std::vector<int> taps;
            // Walks back from the solved board to the start and puts each tap at the front, so the
            // list comes out in playing order.
            for (Board at = b; at != from; at = cameFrom[at].first) taps.insert(taps.begin(), cameFrom[at].second);
            p.piece = keep;
            return taps;
        }
        for (int cell = 0; cell < 6; ++cell) {
            p.piece = b;
            int to = p.checkValidMove(cell);
            if (to < 0) continue;
            Board next = b;
            std::swap(next[cell], next[to]);
            // emplace fails for a board already reached, so its first route is kept. Boards are
            // taken in order of distance, which makes that route a shortest one.
            if (cameFrom.emplace(next, std::make_pair(b, cell)).second) todo.push_back(next);
        }
    }
    p.piece = keep;
    return {};
}

TEST(SlidePuzzle, APieceSlidesOnlyIntoTheHoleBesideIt) {
    struct Case {
        const char* what;
        Board board;
        int tapped;
        int hole;  // where the piece goes, -1 for no move
    };
    // In a grid two cells wide, neighbours in a column differ by 2 and neighbours in a row by 1.
    // Cells 1 and 2 also differ by 1 but lie in different rows, so a test on the difference alone
    // would let pieces wrap. Cell 6 is one past the end of the board.
    const Case cases[] = {
        {"up", {1, -1, 2, 3, 4, 0}, 3, 1},
        {"down", {1, 2, 3, 4, 0, -1}, 3, 5},
        {"right inside a row", {1, 2, 3, 4, 0, -1}, 4, 5},
        {"left inside a row", {1, 2, -1, 3, 4, 0}, 3, 2},
        {"not next to the hole", {1, 2, 3, 4, 0, -1}, 0, -1},
        {"the hole itself", {1, 2, 3, 4, 0, -1}, 5, -1},
        {"a right-column piece does not wrap into the next row", {1, 2, -1, 3, 4, 0}, 1, -1},
        {"a left-column piece does not wrap back into the row above", {1, -1, 2, 3, 4, 0}, 2, -1},
        {"diagonal", {1, 2, 3, 4, 0, -1}, 2, -1},
        {"outside the board", {1, 2, 3, 4, 0, -1}, 6, -1},
    };
    Puzzle p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The board is overwritten directly and the pictures don't follow, so only the array is
        // judged here.
        p.panel->piece = c.board;
        EXPECT_EQ(p.panel->checkValidMove(c.tapped), c.hole);
        p.panel->tileClicked(c.tapped);
        Board expected = c.board;
        // A valid tap swaps the piece with the hole; any other tap must leave the board exactly as
        // it was.
        if (c.hole >= 0) std::swap(expected[c.tapped], expected[c.hole]);
        EXPECT_EQ(p.panel->piece, expected);
    }
}

TEST(SlidePuzzle, TheStartLayoutTakesTenSlidesAndSolvingShowsTheLastPiece) {
    Puzzle p;
    EXPECT_TRUE(p.g.logged("start slide puzzle."));
    EXPECT_TRUE(p.panel->inGame);
    EXPECT_EQ(p.panel->piece, SlidePuzzle::kStartLayout);
    EXPECT_FALSE(p.g.shown("Panel/piece5"));
    std::vector<int> taps = shortestSolution(*p.panel, SlidePuzzle::kStartLayout);
    ASSERT_EQ(taps.size(), 10u);
    for (int cell : taps) {
        p.down(cell);
        // At 60 frames a second, 15 frames are 0.25 s, enough for each slide to end before the
        // next press.
        p.g.step(15);  // each slide runs its 0.2 s
    }
    EXPECT_TRUE(p.g.logged("Puzzle solved!!!!!!!!!!!!!"));
    EXPECT_FALSE(p.panel->inGame);
    // The close button is locked once the puzzle is solved; the panel is hidden later without it.
    EXPECT_FALSE(p.g.find("Panel/closeBtn")->getComponent<eng::Button>()->interactable);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.at("piece" + std::to_string(i)), p.at("cell" + std::to_string(i)));
    // Taps now do nothing.
    p.down(3);
    // Cell 3 is directly above the hole in cell 5, so the move rule alone would allow this tap.
    // The board stays solved because the game has ended.
    EXPECT_EQ(p.panel->piece, SlidePuzzle::kSolvedLayout);
    p.g.step(6);  // 0.2 s after the last slide began, the sixth piece is there at full size
    EXPECT_TRUE(p.g.shown("Panel/piece5"));
    EXPECT_FLOAT_EQ(p.g.find("Panel/piece5")->rect.localScale.x, 1);
    EXPECT_FALSE(p.g.shown("Stage/open"));
    // Sounds from the slides are dropped here, so the list checked below holds only what the
    // ending plays.
    p.g.clearEvents();
    // 91 frames are just over 1.5 s, within which the stage opens its picture and the panel
    // disappears.
    p.g.step(91);
    EXPECT_EQ(p.g.soundIds(), std::vector<std::string>{"tanse"});
    EXPECT_TRUE(p.g.shown("Stage/open"));
    EXPECT_FALSE(p.g.shown("Panel"));
}

TEST(SlidePuzzle, ASlideStillRunningFinishesBeforeTheNext) {
    Puzzle p;
    p.down(3);  // piece 4 down into cell 5
    // Two frames are about 0.03 s of a 0.2 s slide, so piece 4 is still between its cells. The
    // board array has already changed, which is why cell 3 counts as the hole for the next press.
    p.g.step(2);
    EXPECT_NE(p.at("piece4"), p.at("cell5"));
    p.down(2);  // piece 3 across into cell 3: piece 4 lands at once
    EXPECT_EQ(p.at("piece4"), p.at("cell5"));
    p.g.step(15);
    EXPECT_EQ(p.at("piece3"), p.at("cell3"));
}

TEST(SlidePuzzle, TheRestartButtonPutsTheStartLayoutBack) {
    Puzzle p;
    p.down(3);
    p.down(2);
    test::press(p.g, "Panel/suffleBtn");
    EXPECT_EQ(p.panel->piece, SlidePuzzle::kStartLayout);
    // The restart must bring back the pictures as well as the array: piece 4 belongs in cell 3 at
    // the start.
    EXPECT_EQ(p.at("piece4"), p.at("cell3"));
    // One binding per cell still: a press moves one piece once.
    p.down(3);
    // The start layout is {1, 2, 3, 4, 0, -1}; one press on cell 3 swaps its piece 4 with the hole
    // in cell 5.
    Board once = {1, 2, 3, -1, 0, 4};
    EXPECT_EQ(p.panel->piece, once);
}

TEST(SlidePuzzle, TheShuffleLeavesASolvableBoardAndThePicturesWhereTheyAre) {
    Puzzle p;
    // Fixed seeds make each shuffle repeatable, so a failure can be run again from the seed shown
    // in the trace.
    for (uint64_t seed : {1u, 2u, 3u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        p.g.platform().seed(seed);
        eng::Vec2 before = p.at("piece1");
        p.panel->sufflePuzzle();
        Board sorted = p.panel->piece;
        // Sorting brings the hole's -1 to the front. Equality then means one hole and each of the
        // five pieces exactly once.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (Board{-1, 0, 1, 2, 3, 4}));
        EXPECT_LE(shortestSolution(*p.panel, p.panel->piece).size(), 10u);
        EXPECT_EQ(p.at("piece1"), before);
    }
}

}  // namespace
}  // namespace th

// The face for each script is found from the collection's name tables without opening a face; the
// names read must be the ones the font library reports for the same face.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "backends/sdl/font_collection.h"
#include "backends/sdl/text_renderer.h"

namespace {

TEST(FontCollection, FamilyNamesMatchWhatTheFontLibraryReadsForEveryFace) {
    auto& files = sdlapp::FontFiles::instance();
    if (!files.found()) GTEST_SKIP() << "no CJK font installed";
    ASSERT_EQ(TTF_Init(), 0);
    const auto faces = sdlapp::fontFamilyNames(files.where());
    ASSERT_GT(faces.size(), 1u);
    for (size_t i = 0; i < faces.size(); ++i) {
        TTF_Font* f = TTF_OpenFontIndex(files.where().c_str(), 12, static_cast<long>(i));
        ASSERT_NE(f, nullptr);
        std::string family = TTF_FontFaceFamilyName(f) ? TTF_FontFaceFamilyName(f) : "";
        TTF_CloseFont(f);
        bool named = false;
        for (auto& n : faces[i]) named = named || n == family;
        EXPECT_TRUE(named) << "face " << i << " is \"" << family << "\"";
    }
    TTF_Quit();
}

TEST(FontCollection, AFileThatIsNotAFontHasNoFaces) {
    EXPECT_TRUE(sdlapp::fontFamilyNames("/nonexistent/font.ttc").empty());
    EXPECT_TRUE(sdlapp::fontFamilyNames("/dev/null").empty());
}

}  // namespace

#pragma once
// Texts drawn with SDL2_ttf in the Noto Sans CJK faces: the face follows the language (Japanese,
// simplified or traditional Chinese), lines are wrapped to the text's rectangle, and each laid-out
// text is rasterised once (white, tinted when drawn) and kept in a cache until it goes unused.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/draw_list.h"

namespace sdlapp {

enum class Script { Japanese, SimplifiedChinese, TraditionalChinese };
Script scriptForLanguage(const std::string& language);

// Where the font collections are, found once per process and shared by every renderer. Faces are
// opened from their files (the font library reads only the parts it needs), never loaded whole.
class FontFiles {
public:
    static FontFiles& instance();
    bool found() const { return !regularPath_.empty(); }
    // The face for a script and weight opened at `px` pixels; null when there is no font. The caller
    // owns it.
    TTF_Font* open(Script s, bool bold, int px);
    // Opens both weights of a script's face ahead of their first use (a window opens them while it
    // starts); the next `open` of each takes it. Not to be called while another thread draws text.
    void openAhead(Script s);
    // Closes the faces opened ahead that nothing took (before the font library stops).
    void closeAhead();
    const std::string& where() const { return regularPath_; }

private:
    FontFiles();
    const std::string& file(bool bold) const { return bold && !boldPath_.empty() ? boldPath_ : regularPath_; }
    int faceIndex(Script s, bool bold);
    std::string regularPath_, boldPath_;
    std::map<std::pair<Script, bool>, int> faces_;
    std::map<std::pair<Script, bool>, TTF_Font*> ahead_;
};

// One open face per script and weight, set to the size each text asks for: every open face of a
// CJK collection holds its own tables, so a face per size would cost megabytes each.
class OpenFaces {
public:
    OpenFaces() = default;
    ~OpenFaces();
    OpenFaces(const OpenFaces&) = delete;
    OpenFaces& operator=(const OpenFaces&) = delete;
    // The face at `px` pixels; null when there is no font.
    TTF_Font* at(Script s, bool bold, int px);

private:
    struct Face {
        TTF_Font* font = nullptr;
        int px = 0;
    };
    std::map<std::pair<Script, bool>, Face> faces_;
};

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* r) : r_(r) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws one text item; `view` maps the canvas to output pixels.
    void draw(const eng::DrawItem& item, const eng::Affine& view, Script script);
    // Called after each frame: textures unused for a while are let go.
    void endFrame();
    size_t cached() const { return cache_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    // Everything besides the text that shapes a rasterised block.
    struct Look {
        int px = 0, wrapPx = 0;
        float lineSpacing = 1;
        int alignment = 0;  // 0 left, 1 center, 2 right
        bool bold = false;
        Script script = Script::Japanese;
        bool operator==(const Look&) const = default;
    };
    // The cache is looked up with a view of the item's text, so a frame builds no key strings.
    struct KeyView {
        std::string_view text;
        Look look;
    };
    struct Key {
        std::string text;
        Look look;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.look}); }
    };
    struct KeyEq {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.look == b.look && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    const Entry* rasterise(const KeyView& key, const eng::DrawItem& item);

    SDL_Renderer* r_;
    std::unordered_map<Key, Entry, KeyHash, KeyEq> cache_;
    OpenFaces fonts_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace sdlapp

// SDL_ttf behind the text renderer: the four faces of the CJK collection,
// each opened when first used from one mapping of the file, and every glyph's
// advance and coverage image cached by face, pixel size and character.
// Render draws the glyphs; the UI lays text out with the same advances.
// The web build draws instead from a folder of per-face cuts that arrive one
// at a time (UseFaceFolder).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Sprite.h"

// SDL_ttf's font handle, so that this header needs no SDL headers.
struct _TTF_Font;

namespace engine {

class FontFaces {
public:
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
        int lineSkip = 0;
    };
    // Asks the platform to put face `face`'s file at `path`; it answers with
    // FaceArrived, later or from inside the hook. Called while a text is laid out
    // or drawn, on the thread that draws.
    using FetchHook = std::function<void(int face, const std::string& path)>;

    static FontFaces& Get();
    FontFaces() = default;
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The Noto Sans CJK collection; empty when it is not installed.
    static std::string FontPath();

    // Draws from `folder` instead of the collection: base.otf for every face,
    // and face{i}.otf for face i once that file is there. A character base lacks
    // asks the fetch hook, once per face, for the face's file.
    void UseFaceFolder(const std::string& folder);
    // Back to the collection, the desktop build's source.
    void UseCollection();
    void SetFetchHook(FetchHook hook) { _fetch = std::move(hook); }
    // The platform has put face `face`'s file in place: it is opened and the
    // face's cached glyphs are dropped. A damaged file is an error line, and the
    // face goes on drawing from base.
    void FaceArrived(int face);
    // Asks for face `face`'s file now, when it is known to be needed (its
    // language was chosen), instead of at its first character base lacks.
    void RequestFace(int face);
    // Changes whenever glyphs already handed out may now be drawn otherwise (a
    // face arrived, the source changed): whoever keeps glyph images or layouts
    // built from them compares it with the value they were built at.
    int Generation() const { return _generation; }

    bool Available();
    bool HasGlyph(int face, char32_t ch);
    int Advance(int face, int pixelSize, char32_t ch);
    LineMetrics Line(int face, int pixelSize);
    // White coverage of one glyph, as tall as the line's ascent plus descent.
    const PixelImage* Glyph(int face, int pixelSize, char32_t ch);

private:
    using Key = std::tuple<int, int, char32_t>;
    _TTF_Font* Face(int face, int pixelSize);
    bool Open();
    bool OpenCollection();
    bool MapFile(const std::string& path);
    bool OpenFace(int face);
    void Close();

    // The face folder's side: files read, checked and opened, and the asks.
    std::string FolderFile(int face) const;  // base.otf for a face below 0
    bool OpenBase();
    bool OpenFaceFile(int face);
    _TTF_Font* OpenBytes(const std::vector<char>& bytes, const std::string& path);
    void AskForMissing(int face, char32_t ch);
    void Ask(int face, const std::string& why);
    void DropCaches(int face);

    bool _tried = false;
    std::string _path;
    const char* _bytes = nullptr;  // the collection, mapped or read into _file
    size_t _size = 0;
    bool _mapped = false;
    std::vector<char> _file;
    _TTF_Font* _faces[4] = {nullptr, nullptr, nullptr, nullptr};
    bool _failed[4] = {false, false, false, false};
    int _sizes[4] = {0, 0, 0, 0};
    std::map<Key, int> _advances;
    std::map<std::pair<int, int>, LineMetrics> _lines;
    std::map<Key, std::unique_ptr<PixelImage>> _glyphs;

    std::string _folder;  // empty: the collection
    FetchHook _fetch;
    std::vector<char> _baseBytes;
    std::vector<char> _faceBytes[4];  // a face's own file once opened; empty: it draws from base
    bool _asked[4] = {false, false, false, false};
    int _generation = 0;
};

}  // namespace engine

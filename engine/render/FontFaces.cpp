/*
 * Opens fonts on demand and caches the advances, line metrics and glyph images taken from them.
 * Lookups pass through Available(), which runs Open() once until the next Close(), and then
 * OpenFace(). The bytes come from one collection shared by the faces or, when _folder is set, from
 * base.otf plus a file per face. A character that base lacks calls the fetch hook; FaceArrived
 * then swaps the font and drops that face's caches. SDL_ttf reads from these byte buffers while a
 * font is open, so they must outlive the fonts.
 */
#include "engine/render/FontFaces.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/detail/FontFile.h"

namespace engine {

namespace {
// Size a face is opened at; Face() changes it to the size asked for.
constexpr int kBaseSize = 32;
// The CJK collections are 19 to 27 MB.
constexpr size_t kMaxFontBytes = size_t{128} << 20;
constexpr const char* kBaseFile = "base.otf";
}  // namespace

FontFaces& FontFaces::Get() {
    // One instance per thread, so the source, the hook and the caches set on one thread are not
    // seen by another.
    thread_local FontFaces faces;
    return faces;
}

std::string FontFaces::FontPath() {
    const char* candidates[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"};
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ignored;
    for (const char* c : candidates)
        if (std::filesystem::exists(c, ignored)) return c;
    return {};
}

FontFaces::~FontFaces() {
    Close();
}

// Returns to the unopened state, so that the next Available() opens again. The folder, the fetch
// hook and the generation are kept. Glyph pointers handed out earlier die here.
void FontFaces::Close() {
    // Fonts are closed before their bytes are unmapped or cleared, because they still read from
    // them.
    for (TTF_Font*& f : _faces)
        if (f) TTF_CloseFont(std::exchange(f, nullptr));
    if (_mapped) munmap(const_cast<char*>(_bytes), _size);
    _mapped = false;
    _bytes = nullptr;
    _size = 0;
    _file.clear();
    _baseBytes.clear();
    for (int face = 0; face < 4; ++face) {
        _faceBytes[face].clear();
        _failed[face] = _asked[face] = false;
        _sizes[face] = 0;
    }
    _advances.clear();
    _lines.clear();
    _glyphs.clear();
    _tried = false;
}

void FontFaces::UseFaceFolder(const std::string& folder) {
    Close();
    // An empty _folder means the collection, so an empty argument becomes the current directory.
    _folder = folder.empty() ? std::string(".") : folder;
    ++_generation;
}

void FontFaces::UseCollection() {
    Close();
    _folder.clear();
    ++_generation;
}

// The collection is mapped, not read: only the pages FreeType touches for the
// faces and glyphs in use become resident, and they are the page cache's, not ours.
bool FontFaces::MapFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            _bytes = static_cast<const char*>(p);
            _size = static_cast<size_t>(st.st_size);
            _mapped = true;
        }
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) close(fd);
    if (_mapped) return true;
    // When mapping fails the file is read into _file instead. _mapped stays false, so Close() does
    // not unmap a vector's memory.
    if (!ReadFileBytes(path, _file, kMaxFontBytes)) return false;
    _bytes = _file.data();
    _size = _file.size();
    return true;
}

bool FontFaces::Open() {
    // Set before anything can fail, so a missing font is reported once and not at every glyph.
    _tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("SDL_ttf did not start: ") + TTF_GetError());
        return false;
    }
    return _folder.empty() ? OpenCollection() : OpenBase();
}

bool FontFaces::OpenCollection() {
    _path = FontPath();
    if (_path.empty()) {
        Debug::LogError(
            "No font: install fonts-noto-cjk (NotoSansCJK-Regular.ttc); texts will not be drawn");
        return false;
    }
    if (!MapFile(_path)) {
        Debug::LogError("Cannot read the font " + _path + "; texts will not be drawn");
        return false;
    }
    // The first face tells whether the file is a usable collection.
    return OpenFace(0);
}

// Each face is opened when first asked for: a game in one language needs one.
bool FontFaces::OpenFace(int face) {
    if (_faces[face]) return true;
    // A failed face is not tried again until Close() or until its own file arrives.
    if (_failed[face]) return false;
    if (!_folder.empty()) {
        // Its own file when that is there already, else base until it arrives.
        std::error_code ignored;
        if (std::filesystem::exists(FolderFile(face), ignored) && OpenFaceFile(face)) return true;
        // Each face gets its own font handle over the shared base bytes, so faces can stand at
        // different sizes.
        _faces[face] = OpenBytes(_baseBytes, FolderFile(-1));
        _failed[face] = !_faces[face];
        _sizes[face] = kBaseSize;
        return !_failed[face];
    }
    // One copy of the 19 MB collection serves all four faces.
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes, static_cast<int>(_size));
    // The 1 hands the stream to SDL_ttf, which closes it. The last argument picks the face inside
    // the collection.
    _faces[face] = TTF_OpenFontIndexRW(rw, 1, kBaseSize, face);
    _sizes[face] = kBaseSize;
    if (!_faces[face]) {
        _failed[face] = true;
        Debug::LogError("Cannot open face " + std::to_string(face) + " of " + _path + ": " +
                        TTF_GetError());
        return false;
    }
    TTF_SetFontHinting(_faces[face], TTF_HINTING_LIGHT);
    return true;
}

bool FontFaces::Available() {
    if (!_tried) Open();
    // Face 0 stands for the whole source: Open() ends by opening it, and without it nothing is
    // drawn.
    return _faces[0] != nullptr;
}

// One handle serves every size of a face, so the returned font has the asked size only until the
// next call for that face with another size. Out-of-range values are clamped: face 7 becomes 3,
// size 0 becomes 1.
TTF_Font* FontFaces::Face(int face, int pixelSize) {
    if (!Available()) return nullptr;
    face = std::clamp(face, 0, 3);
    if (!OpenFace(face)) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (_sizes[face] != pixelSize) {
        TTF_SetFontSize(_faces[face], pixelSize);
        _sizes[face] = pixelSize;
    }
    return _faces[face];
}

bool FontFaces::HasGlyph(int face, char32_t ch) {
    AskForMissing(face, ch);
    // Coverage does not depend on size, so the current size is passed to spare a resize; an
    // unopened face has size 0 and takes kBaseSize.
    TTF_Font* f =
        Face(face, _sizes[std::clamp(face, 0, 3)] ? _sizes[std::clamp(face, 0, 3)] : kBaseSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(ch)) != 0;
}

int FontFaces::Advance(int face, int pixelSize, char32_t ch) {
    Key key{face, pixelSize, ch};
    auto it = _advances.find(key);
    if (it != _advances.end()) return it->second;
    // This may run the hook and drop cache entries, so the result is stored through a fresh lookup
    // and not through the iterator above.
    AskForMissing(face, ch);
    int advance = 0;
    if (TTF_Font* f = Face(face, pixelSize)) {
        int minx, maxx, miny, maxy;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) !=
            0)
            advance = 0;
    }
    // A failure is cached as 0 as well, until the face's caches are dropped.
    return _advances[key] = advance;
}

FontFaces::LineMetrics FontFaces::Line(int face, int pixelSize) {
    auto key = std::make_pair(face, pixelSize);
    auto it = _lines.find(key);
    if (it != _lines.end()) return it->second;
    LineMetrics m;
    if (TTF_Font* f = Face(face, pixelSize)) {
        m.ascent = TTF_FontAscent(f);
        // SDL_ttf gives the descent as a negative number below the baseline; it is stored
        // positive, so -9 becomes 9.
        m.descent = -TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return _lines[key] = m;
}

// The pointer belongs to the cache and holds until Close() or DropCaches() for its face; adding
// other glyphs does not move it.
const PixelImage* FontFaces::Glyph(int face, int pixelSize, char32_t ch) {
    Key key{face, pixelSize, ch};
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second.get();
    AskForMissing(face, ch);
    std::unique_ptr<PixelImage> image;
    TTF_Font* f = Face(face, pixelSize);
    SDL_Surface* s =
        f ? TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255})
          : nullptr;
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            image = std::make_unique<PixelImage>();
            image->width = rgba->w;
            image->height = rgba->h;
            image->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
            // Copied row by row, because a surface's pitch may be wider than its width times 4
            // bytes.
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(&image->pixels[static_cast<size_t>(y) * rgba->w],
                            static_cast<const uint8_t*>(rgba->pixels) +
                                static_cast<size_t>(y) * rgba->pitch,
                            static_cast<size_t>(rgba->w) * 4);
            SDL_FreeSurface(rgba);
        }
    }
    // A null image is cached too, so a glyph that cannot be drawn is not rendered again each time.
    return (_glyphs[key] = std::move(image)).get();
}

// --- the face folder -------------------------------------------------------

namespace {

// Empty when `path` holds a whole font, read into `bytes`; else what is wrong with it.
std::string ReadFontFile(const std::string& path, std::vector<char>& bytes) {
    std::string why;
    if (!ReadFileBytes(path, bytes, kMaxFontBytes, &why)) return why;
    why = detail::FontFileProblem(bytes.data(), bytes.size());
    if (!why.empty()) bytes.clear();
    return why;
}

}  // namespace

std::string FontFaces::FolderFile(int face) const {
    // Face 2 in folder "fonts" gives fonts/face2.otf, and -1 gives fonts/base.otf.
    return _folder + "/" + (face < 0 ? std::string(kBaseFile) : Format("face{}.otf", face));
}

bool FontFaces::OpenBase() {
    const std::string path = FolderFile(-1);
    if (std::string why = ReadFontFile(path, _baseBytes); !why.empty()) {
        Debug::LogError("No font: " + path + ": " + why + "; texts will not be drawn");
        return false;
    }
    return OpenFace(0);
}

_TTF_Font* FontFaces::OpenBytes(const std::vector<char>& bytes, const std::string& path) {
    // The stream does not copy, so the caller must keep `bytes` alive and unchanged for as long as
    // the font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, kBaseSize) : nullptr;
    if (!font) {
        Debug::LogError("Cannot open the font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

// A face's own file replaces what the face drew from only once it has opened.
bool FontFaces::OpenFaceFile(int face) {
    const std::string path = FolderFile(face);
    std::vector<char> bytes;
    std::string why = ReadFontFile(path, bytes);
    TTF_Font* font = why.empty() ? OpenBytes(bytes, path) : nullptr;
    if (!font) {
        Debug::LogError(Format("Cannot use the font {}{}{}; face {} goes on drawing from {}", path,
                               why.empty() ? "" : ": ", why, face, kBaseFile));
        return false;
    }
    // The old font goes first, as it may be reading the bytes that are replaced below.
    if (_faces[face]) TTF_CloseFont(_faces[face]);
    _faces[face] = font;
    // Moving the vector hands over its buffer without relocating it, so the pointer the new font
    // holds stays good.
    _faceBytes[face] = std::move(bytes);
    _sizes[face] = kBaseSize;
    _failed[face] = false;
    return true;
}

void FontFaces::FaceArrived(int face) {
    if (face < 0 || face > 3 || _folder.empty()) {
        Debug::LogError(Format(
            "Font face {} arrived, but {}", face,
            _folder.empty() ? "fonts come from the collection, not a folder" : "faces are 0 to 3"));
        return;
    }
    // On failure the caches and the generation stay as they are, since the face still draws from
    // the same font.
    if (!Available() || !OpenFaceFile(face)) return;
    DropCaches(face);
    ++_generation;
    Debug::Log(Format("Font face {} draws from {}", face, FolderFile(face)));
}

// What was measured and drawn from base (blanks, mostly) is measured again from the face's file.
// Keys hold the face as asked for, which draws from the nearest of 0 to 3.
void FontFaces::DropCaches(int face) {
    // Glyphs asked for as face 7 were drawn from face 3, so they go when face 3 arrives.
    auto of = [face](int keyFace) { return std::clamp(keyFace, 0, 3) == face; };
    std::erase_if(_advances, [&](const auto& e) { return of(std::get<0>(e.first)); });
    std::erase_if(_lines, [&](const auto& e) { return of(e.first.first); });
    std::erase_if(_glyphs, [&](const auto& e) { return of(std::get<0>(e.first)); });
}

void FontFaces::RequestFace(int face) {
    // OpenFace comes first because it may find the face's file already in place, which fills
    // _faceBytes and makes asking needless.
    if (_folder.empty() || face < 0 || face > 3 || !Available() || !OpenFace(face)) return;
    if (_faceBytes[face].empty() && !_asked[face]) Ask(face, "asked for ahead of its texts");
}

// Called before anything of the face is looked at, as the hook may deliver the
// file and call FaceArrived at once.
void FontFaces::AskForMissing(int face, char32_t ch) {
    if (_folder.empty() || !Available()) return;
    face = std::clamp(face, 0, 3);
    // Non-empty _faceBytes means the face already draws from its own file, so there is nothing
    // more to fetch.
    if (_asked[face] || !OpenFace(face) || !_faceBytes[face].empty()) return;
    // Until the face's file is there its font is base's.
    if (TTF_GlyphIsProvided32(_faces[face], static_cast<Uint32>(ch))) return;
    Ask(face, Format("U+{:04X} is not in {}", static_cast<uint32_t>(ch), kBaseFile));
}

void FontFaces::Ask(int face, const std::string& why) {
    // Marked before the hook runs, so a hook that comes back into measuring does not ask for the
    // same face again. Only Close() clears the mark.
    _asked[face] = true;
    Debug::Log(Format("Asking for font face {} ({}): {}", face, FolderFile(face), why));
    if (_fetch) _fetch(face, FolderFile(face));
}

}  // namespace engine

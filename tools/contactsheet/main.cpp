// contactsheet OUT.png COLUMNS WIDTH IN.png...
// Scales every picture to WIDTH pixels wide (keeping its shape) and lays them out
// in rows of COLUMNS, in the order given, on a dark sheet with a small gap.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 8;

// Sole owner of the sheet, which is freed on every return from main; a copy would free it twice.
struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(SDL_Surface* surface) : s(surface) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "contactsheet: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Five arguments mean at least one picture, so count and rows below are never zero.
    if (argc < 5) return Fail("usage: contactsheet OUT.png COLUMNS WIDTH IN.png...");
    // Text that is not a number comes back as 0, which the range check turns away.
    const int columns = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    if (columns < 1 || columns > 64 || width < 8 || width > 4096)
        return Fail("COLUMNS wants 1 to 64 and WIDTH 8 to 4096");
    std::vector<SDL_Surface*> pictures;
    int height = 0;
    for (int i = 4; i < argc; ++i) {
        SDL_Surface* loaded = IMG_Load(argv[i]);
        if (!loaded) return Fail(std::string("cannot read ") + argv[i] + ": " + IMG_GetError());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return Fail(std::string("cannot convert ") + argv[i]);
        // All rows share the height of the tallest scaled picture: 100 x 50 at WIDTH 200 needs 50
        // * 200 / 100 = 100.
        height = std::max(height, rgba->h * width / std::max(1, rgba->w));
        pictures.push_back(rgba);
    }
    const int count = static_cast<int>(pictures.size());
    // Rounds up, so a part-filled last row counts: 7 pictures in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // Fewer pictures than COLUMNS make a narrower sheet instead of empty cells.
    const int used = std::min(columns, count);
    // One gap before each cell and one after the last: 3 columns of 200 take 8 + 3 * 208 = 632
    // pixels.
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, kGap + used * (width + kGap),
                                                 kGap + rows * (height + kGap), 32,
                                                 SDL_PIXELFORMAT_RGBA32));
    if (!sheet.s) return Fail("cannot make the sheet");
    SDL_FillRect(sheet.s, nullptr, SDL_MapRGBA(sheet.s->format, 16, 20, 32, 255));
    for (int i = 0; i < count; ++i) {
        SDL_Surface* picture = pictures[i];
        // With 3 columns of 200, picture 4 goes to column 1 of row 1, at x = 8 + 208 = 216.
        // Shorter pictures keep to the top of their row.
        SDL_Rect to{kGap + (i % columns) * (width + kGap), kGap + (i / columns) * (height + kGap),
                    width, picture->h * width / std::max(1, picture->w)};
        // Lets the dark sheet show through transparent pixels.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, nullptr, sheet.s, &to);
        SDL_FreeSurface(picture);
    }
    if (IMG_SavePNG(sheet.s, argv[1]) != 0)
        return Fail(std::string("cannot write ") + argv[1] + ": " + IMG_GetError());
    std::printf("contactsheet: %d pictures in %d rows to %s\n", count, rows, argv[1]);
    return 0;
}

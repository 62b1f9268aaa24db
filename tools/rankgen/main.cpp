// Draws the rank texts as bitmap sprites: the letters S to D for the completed
// menu and the level previews, each bold in the rank's colour over a dark
// outline so it reads on any backdrop, and a quiet dash for a level not yet ranked.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSize = 256;
constexpr int kPointSize = 200;
constexpr int kOutline = 10;

struct Rank {
    const char* name;  // Rank_NAME.png
    const char* text;
    SDL_Color fill;
};

// Gold for S down to a muted grey for D: the better the rank, the warmer. No
// rank yet is a dash in the panels' own slate, there but not calling for attention.
constexpr Rank kRanks[] = {
    {"None", "\u2014", {90, 100, 133, 255}}, {"S", "S", {255, 214, 107, 255}},
    {"A", "A", {255, 143, 107, 255}},        {"B", "B", {95, 211, 198, 255}},
    {"C", "C", {127, 168, 255, 255}},        {"D", "D", {176, 180, 196, 255}}};

// The caller owns the returned surface and must free it; null means that rendering or conversion
// failed.
SDL_Surface* Render(TTF_Font* font, const char* text, SDL_Color color, int outline) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, color);
    // The outline is a setting on the shared font, so it is cleared before either return and
    // cannot leak into later text.
    TTF_SetFontOutline(font, 0);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

// Alpha blending keeps what is already on the canvas wherever the letter is transparent. A source
// larger than the canvas gets a negative offset and is cropped evenly at both sides.
void BlitCentred(SDL_Surface* src, SDL_Surface* dst) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect at{(dst->w - src->w) / 2, (dst->h - src->h) / 2, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
}

bool WriteRank(TTF_Font* font, const Rank& rank, const std::string& path) {
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* edge = Render(font, rank.text, {27, 33, 56, 255}, kOutline);
    SDL_Surface* face = Render(font, rank.text, rank.fill, 0);
    bool ok = canvas && edge && face;
    if (ok) {
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
        BlitCentred(edge, canvas);
        BlitCentred(face, canvas);
        ok = IMG_SavePNG(canvas, path.c_str()) == 0;
    }
    SDL_FreeSurface(face);
    SDL_FreeSurface(edge);
    SDL_FreeSurface(canvas);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rankgen CONTENT_DIR BOLD_FONT_FILE\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "rankgen: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(argv[2], kPointSize);
    if (!font) {
        std::fprintf(stderr, "rankgen: cannot open %s: %s\n", argv[2], TTF_GetError());
        return 1;
    }
    namespace fs = std::filesystem;
    fs::path dir = fs::path(argv[1]) / "sprites" / "UI";
    fs::create_directories(dir);
    int failures = 0;
    for (const Rank& rank : kRanks) {
        std::string file = (dir / (std::string("Rank_") + rank.name + ".png")).string();
        if (!WriteRank(font, rank, file)) {
            std::fprintf(stderr, "rankgen: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return failures == 0 ? 0 : 1;
}

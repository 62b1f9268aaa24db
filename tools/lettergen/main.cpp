// Draws the game's lettered sprites from the bold font: the rank texts (the
// letters S to D for the completed menu and the level previews, and a quiet
// dash for a level not yet ranked) and the title logo, each a bold fill over a
// dark outline so it reads on any backdrop.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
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

SDL_Surface* Render(TTF_Font* font, const char* text, SDL_Color color, int outline) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, color);
    TTF_SetFontOutline(font, 0);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

void BlitCentred(SDL_Surface* src, SDL_Surface* dst) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect at{(dst->w - src->w) / 2, (dst->h - src->h) / 2, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
}

// The logo's word, with a teal edge dropped below the outline for depth.
constexpr const char* kLogoWord = "Dunmere";
constexpr SDL_Color kLogoFill{255, 214, 107, 255};
constexpr SDL_Color kLogoShadow{46, 140, 131, 255};
constexpr SDL_Color kEdge{27, 33, 56, 255};
constexpr int kLogoShadowDrop = 16;
constexpr int kLogoPadding = 24;

void BlitAt(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
}

// The part of `s` that is not fully transparent, with `padding` around it; the
// font's line box leaves room for accents the logo's word does not have.
SDL_Surface* Trimmed(SDL_Surface* s, int padding) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, x1 - x0 + 1 + 2 * padding, y1 - y0 + 1 + 2 * padding, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect from{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_Rect to{padding, padding, from.w, from.h};
    SDL_BlitSurface(s, &from, out, &to);
    return out;
}

bool WriteLogo(TTF_Font* font, const std::string& path) {
    SDL_Surface* shadow = Render(font, kLogoWord, kLogoShadow, kOutline);
    SDL_Surface* edge = Render(font, kLogoWord, kEdge, kOutline);
    SDL_Surface* face = Render(font, kLogoWord, kLogoFill, 0);
    SDL_Surface* canvas =
        edge ? SDL_CreateRGBSurfaceWithFormat(0, edge->w + 2 * kLogoPadding,
                                              edge->h + kLogoShadowDrop + 2 * kLogoPadding, 32,
                                              SDL_PIXELFORMAT_RGBA32)
             : nullptr;
    bool ok = canvas && shadow && face;
    if (ok) {
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
        BlitAt(shadow, canvas, kLogoPadding, kLogoPadding + kLogoShadowDrop);
        BlitAt(edge, canvas, kLogoPadding, kLogoPadding);
        BlitAt(face, canvas, kLogoPadding + (edge->w - face->w) / 2,
               kLogoPadding + (edge->h - face->h) / 2);
        SDL_Surface* trimmed = Trimmed(canvas, kLogoPadding);
        ok = trimmed && IMG_SavePNG(trimmed, path.c_str()) == 0;
        SDL_FreeSurface(trimmed);
    }
    SDL_FreeSurface(canvas);
    SDL_FreeSurface(face);
    SDL_FreeSurface(edge);
    SDL_FreeSurface(shadow);
    return ok;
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
        std::fprintf(stderr, "usage: lettergen CONTENT_DIR BOLD_FONT_FILE\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "lettergen: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(argv[2], kPointSize);
    if (!font) {
        std::fprintf(stderr, "lettergen: cannot open %s: %s\n", argv[2], TTF_GetError());
        return 1;
    }
    namespace fs = std::filesystem;
    fs::path dir = fs::path(argv[1]) / "sprites" / "UI";
    fs::create_directories(dir);
    int failures = 0;
    for (const Rank& rank : kRanks) {
        std::string file = (dir / (std::string("Rank_") + rank.name + ".png")).string();
        if (!WriteRank(font, rank, file)) {
            std::fprintf(stderr, "lettergen: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    std::string logo = (dir / "Logo.png").string();
    if (!WriteLogo(font, logo)) {
        std::fprintf(stderr, "lettergen: cannot write %s\n", logo.c_str());
        ++failures;
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return failures == 0 ? 0 : 1;
}

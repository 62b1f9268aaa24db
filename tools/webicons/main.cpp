// webicons EMBLEM.png OUT_DIR BACKGROUND [web|desktop]
// Draws the game's icons from its emblem. The web app's (the default set): plain ones at
// the emblem's own shape for tabs and install prompts, and ones on an opaque background
// with the emblem inside the safe zone for launchers that cut icons to their own shape
// (Android's maskable icons, iOS's home screen, which fills transparency with black).
// The desktop's: the emblem alone in the freedesktop hicolor theme's usual sizes, in the
// theme's own folder layout, named after the game's desktop entry.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

struct Icon {
    const char* file;
    int size;
    // Opaque on the background, the emblem's diameter this share of the side; otherwise
    // the emblem alone, edge to edge, on transparency.
    bool onBackground;
    float emblemShare;
};

// A maskable icon may be cut to any shape holding the centred circle of 80% of its side;
// the emblem stays a little inside that. iOS rounds the corners only, so it keeps more.
constexpr std::array kIcons{
    Icon{"icon-32.png", 32, false, 1.0f},
    Icon{"icon-192.png", 192, false, 1.0f},
    Icon{"icon-512.png", 512, false, 1.0f},
    Icon{"icon-maskable-192.png", 192, true, 0.74f},
    Icon{"icon-maskable-512.png", 512, true, 0.74f},
    Icon{"apple-touch-icon.png", 180, true, 0.84f},
};

constexpr std::array kDesktopIcons{
    Icon{"hicolor/16x16/apps/com.quillon.dunmere.png", 16, false, 1.0f},
    Icon{"hicolor/24x24/apps/com.quillon.dunmere.png", 24, false, 1.0f},
    Icon{"hicolor/32x32/apps/com.quillon.dunmere.png", 32, false, 1.0f},
    Icon{"hicolor/48x48/apps/com.quillon.dunmere.png", 48, false, 1.0f},
    Icon{"hicolor/64x64/apps/com.quillon.dunmere.png", 64, false, 1.0f},
    Icon{"hicolor/128x128/apps/com.quillon.dunmere.png", 128, false, 1.0f},
    Icon{"hicolor/256x256/apps/com.quillon.dunmere.png", 256, false, 1.0f},
};

// Premultiplied RGBA in 0..1, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::array<float, 4>> pixels;
    std::array<float, 4>& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const std::array<float, 4>& At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "webicons: %s\n", why.c_str());
    return 1;
}

bool ParseColour(const std::string& text, std::array<float, 3>& rgb) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (int i = 0; i < 3; ++i) {
        const char* first = text.data() + 1 + 2 * i;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        if (error != std::errc() || end != first + 2) return false;
        rgb[i] = value / 255.0f;
    }
    return true;
}

bool Load(const char* path, Picture& picture, std::string& why) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        why = std::string("cannot read ") + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = std::string("cannot convert ") + path + ": " + SDL_GetError();
        return false;
    }
    if (rgba->w != rgba->h || rgba->w < 16 || rgba->w > 4096) {
        why = std::string(path) + " is " + std::to_string(rgba->w) + " x " +
              std::to_string(rgba->h) + "; the emblem must be square, 16 to 4096 pixels";
        SDL_FreeSurface(rgba);
        return false;
    }
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const float a = row[4 * x + 3] / 255.0f;
            picture.At(x, y) = {row[4 * x] / 255.0f * a, row[4 * x + 1] / 255.0f * a,
                                row[4 * x + 2] / 255.0f * a, a};
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

// Mitchell and Netravali's cubic (B = C = 1/3): sharp enough at four times the emblem's
// size without the halo a sharper cubic rings round the star's hard edge.
float Mitchell(float x) {
    constexpr float B = 1.0f / 3.0f, C = 1.0f / 3.0f;
    x = std::fabs(x);
    if (x < 1)
        return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) /
               6;
    if (x < 2)
        return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x +
                (8 * B + 24 * C)) /
               6;
    return 0;
}

// One axis at a time. Shrinking widens the filter by the same factor, so every source
// pixel counts and a 32-pixel icon does not shimmer.
Picture ResizeAxis(const Picture& from, int length, bool horizontal) {
    const int source = horizontal ? from.width : from.height;
    const float scale = static_cast<float>(length) / source;
    const float widen = std::max(1.0f, 1.0f / scale);
    const float reach = 2.0f * widen;
    Picture to;
    to.width = horizontal ? length : from.width;
    to.height = horizontal ? from.height : length;
    to.pixels.resize(static_cast<size_t>(to.width) * to.height);
    for (int i = 0; i < length; ++i) {
        const float centre = (i + 0.5f) / scale - 0.5f;
        std::vector<std::pair<int, float>> taps;
        float total = 0;
        for (int j = static_cast<int>(std::floor(centre - reach)) + 1; j <= centre + reach; ++j) {
            const float weight = Mitchell((j - centre) / widen);
            if (weight == 0) continue;
            taps.emplace_back(std::clamp(j, 0, source - 1), weight);
            total += weight;
        }
        const int across = horizontal ? from.height : from.width;
        for (int k = 0; k < across; ++k) {
            std::array<float, 4> sum{};
            for (const auto& [j, weight] : taps) {
                const auto& p = horizontal ? from.At(j, k) : from.At(k, j);
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * weight / total;
            }
            // The cubic's lobes may step outside what premultiplied colour can be.
            sum[3] = std::clamp(sum[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) sum[c] = std::clamp(sum[c], 0.0f, sum[3]);
            (horizontal ? to.At(i, k) : to.At(k, i)) = sum;
        }
    }
    return to;
}

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

bool Write(const Picture& emblem, const Icon& icon, const std::array<float, 3>& background,
           const std::filesystem::path& file, std::string& why) {
    // The same parity as the side, so the emblem sits exactly in the middle.
    int diameter = static_cast<int>(std::lround(icon.size * icon.emblemShare));
    if ((icon.size - diameter) % 2 != 0) --diameter;
    const Picture scaled = ResizeAxis(ResizeAxis(emblem, diameter, true), diameter, false);
    const int offset = (icon.size - diameter) / 2;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, icon.size, icon.size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        why = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    for (int y = 0; y < icon.size; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < icon.size; ++x) {
            const int ex = x - offset, ey = y - offset;
            std::array<float, 4> p{};
            if (ex >= 0 && ey >= 0 && ex < diameter && ey < diameter) p = scaled.At(ex, ey);
            Uint8* px = row + 4 * x;
            if (icon.onBackground) {
                for (int c = 0; c < 3; ++c) px[c] = Byte(p[c] + background[c] * (1 - p[3]));
                px[3] = 255;
            } else {
                for (int c = 0; c < 3; ++c) px[c] = p[3] > 0 ? Byte(p[c] / p[3]) : 0;
                px[3] = Byte(p[3]);
            }
        }
    }
    const bool ok = IMG_SavePNG(out, file.string().c_str()) == 0;
    if (!ok) why = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(out);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5)
        return Fail("usage: webicons EMBLEM.png OUT_DIR BACKGROUND (#RRGGBB) [web|desktop]");
    const std::string set = argc == 5 ? argv[4] : "web";
    if (set != "web" && set != "desktop")
        return Fail("the icon set is web or desktop, not '" + set + "'");
    const std::span<const Icon> icons =
        set == "web" ? std::span<const Icon>(kIcons) : std::span<const Icon>(kDesktopIcons);
    std::array<float, 3> background{};
    if (!ParseColour(argv[3], background))
        return Fail(std::string("the background must be #RRGGBB, not '") + argv[3] + "'");
    Picture emblem;
    std::string why;
    if (!Load(argv[1], emblem, why)) return Fail(why);
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return Fail("cannot make " + folder.string() + ": " + error.message());
    for (const Icon& icon : icons) {
        const std::filesystem::path file = folder / icon.file;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return Fail("cannot make " + file.parent_path().string() + ": " + error.message());
        if (!Write(emblem, icon, background, file, why)) return Fail(why);
    }
    std::printf("webicons: %zu icons in %s\n", icons.size(), folder.string().c_str());
    return 0;
}

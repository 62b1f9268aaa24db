// Writes the game's generated content: the sounds under content/sounds/, the
// bitmap sprites under content/sprites/ (the sample's emblem, the main menu's
// glow) and tileset pictures under content/levels/tilesets/ (chapter grounds,
// the moving pieces' tiles). Run it after changing a recipe:
//   cmake --build --preset debug --target contentgen && build/debug/tools/contentgen/contentgen
//   content
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundSynth.h"
#include "TileArt.h"

using contentgen::SoundSynth;

namespace {

// Equal temperament: twelve semitones double the frequency, so 12 gives 880 Hz and -12 gives 220
// Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// Four bars of a calm A-minor loop: pad chords, a plucked arpeggio and a bass,
// played twice: the game ships the sixteen-second loop, whose seam comes round
// half as often.
SoundSynth MusicLoop() {
    const float bar = 2.0f;
    SoundSynth s(4 * bar);
    const int chords[4][3] = {
        {-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};  // Am F C G
    for (int c = 0; c < 4; ++c) {
        float t = c * bar;
        for (int n : chords[c]) s.Tone(t, bar, Note(n), Note(n), 0.10f, 0.4f, 0.5f, 1);
        s.Tone(t, bar, Note(chords[c][0] - 12), Note(chords[c][0] - 12), 0.22f, 0.02f, 0.3f);
        for (int k = 0; k < 8; ++k) {
            int n = chords[c][k % 3] + (k >= 3 && k < 6 ? 12 : 0);
            s.Tone(t + k * 0.25f, 0.24f, Note(n), Note(n), 0.12f, 0.005f, 0.2f);
        }
    }
    s.Normalize(0.6f);
    s.Repeat(2);
    return s;
}

// The main menu's loop: slower and lighter than the levels' music, soft
// seventh chords under a bell-like arpeggio, so waiting on a page never tires.
SoundSynth MenuLoop() {
    const float bar = 2.4f;
    SoundSynth s(4 * bar);
    const int chords[4][4] = {{-9, -5, -2, 2},
                              {-12, -9, -5, -2},
                              {-16, -12, -9, -5},
                              {-14, -10, -7, -5}};  // Cmaj7 Am7 Fmaj7 G6
    for (int c = 0; c < 4; ++c) {
        float t = c * bar;
        for (int n : chords[c]) s.Tone(t, bar, Note(n), Note(n), 0.07f, 0.6f, 0.8f, 1);
        s.Tone(t, bar, Note(chords[c][0] - 12), Note(chords[c][0] - 12), 0.12f, 0.3f, 0.6f);
        const int pattern[6] = {0, 2, 3, 1, 3, 2};
        for (int k = 0; k < 6; ++k) {
            int n = chords[c][pattern[k]] + 12;
            s.Tone(t + k * 0.4f, 0.7f, Note(n), Note(n), 0.09f, 0.004f, 0.6f);
        }
    }
    s.Normalize(0.5f);
    return s;
}

// As in the other recipes, the gains set just the balance between layers; the Normalize argument
// decides the final peak.
SoundSynth Click() {
    SoundSynth s(0.07f);
    s.Tone(0, 0.06f, 1500, 900, 0.8f, 0.001f, 0.05f);
    s.Noise(0, 0.02f, 0.3f, 0.001f, 0.015f, 0.2f);
    s.Normalize(0.7f);
    return s;
}

SoundSynth Charge() {
    SoundSynth s(1.6f);
    s.Tone(0, 1.6f, 260, 880, 0.6f, 0.05f, 0.2f, 1, 0.02f);
    // Exactly twice the first tone's pitch at both ends, with the same vibrato, so the two stay an
    // octave apart throughout.
    s.Tone(0, 1.6f, 520, 1760, 0.15f, 0.05f, 0.2f, 0, 0.02f);
    s.Normalize(0.6f);
    return s;
}

SoundSynth Jump() {
    SoundSynth s(0.25f);
    s.Tone(0, 0.25f, 320, 760, 0.7f, 0.005f, 0.12f, 2);
    s.Normalize(0.55f);
    return s;
}

SoundSynth Land() {
    SoundSynth s(0.14f);
    s.Tone(0, 0.14f, 140, 55, 0.9f, 0.002f, 0.1f);
    // Smoothing of 0.8, against 0.2 in Click, turns the noise into a dull thud.
    s.Noise(0, 0.05f, 0.3f, 0.001f, 0.04f, 0.8f);
    s.Normalize(0.7f);
    return s;
}

SoundSynth Orb() {
    SoundSynth s(0.35f);
    s.Tone(0, 0.15f, Note(15), Note(15), 0.6f, 0.003f, 0.1f);
    // Starts while the first note is still fading, and 0.08 + 0.27 ends right at the buffer's 0.35
    // seconds.
    s.Tone(0.08f, 0.27f, Note(22), Note(22), 0.6f, 0.003f, 0.2f);
    s.Normalize(0.6f);
    return s;
}

SoundSynth Death() {
    SoundSynth s(0.7f);
    s.Tone(0, 0.7f, 520, 90, 0.6f, 0.005f, 0.3f, 2);
    s.Noise(0, 0.4f, 0.4f, 0.005f, 0.3f, 0.5f);
    s.Normalize(0.65f);
    return s;
}

SoundSynth Goal() {
    SoundSynth s(1.1f);
    const int notes[] = {3, 7, 10, 15};
    // Each note starts 0.12 s later and is that much shorter, so the notes pile into a C major
    // chord and end together at 1.1 s.
    for (int i = 0; i < 4; ++i)
        s.Tone(i * 0.12f, 1.1f - i * 0.12f, Note(notes[i]), Note(notes[i]), 0.4f, 0.005f, 0.5f, 1);
    s.Normalize(0.6f);
    return s;
}

SoundSynth Portal() {
    SoundSynth s(0.55f);
    s.Noise(0, 0.55f, 0.6f, 0.15f, 0.3f, 0.9f);
    s.Tone(0, 0.55f, 200, 1200, 0.3f, 0.1f, 0.3f, 0, 0.05f);
    s.Normalize(0.55f);
    return s;
}

// A round emblem with a soft gradient and a five-pointed star, as a bitmap
// sprite for the sample scene.
bool WriteEmblem(const std::string& path) {
    const int n = 128;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1 with y pointing up; x = 0 gives (0.5 - 64) / 64, about
            // -0.99.
            float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (n / 2.0f - y - 0.5f) / (n / 2.0f);
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx) - 3.14159265f / 2;
            // cos(5a) peaks five times a turn, and the quarter turn taken off the angle points one
            // peak straight up. After the 0.9 factor below, the star's edge runs from about 0.21
            // to 0.60 of the emblem's radius.
            float star = 0.45f + 0.22f * std::cos(5 * a);
            bool inStar = r < star * 0.9f;
            // (1 - r) * 64 is the distance to the rim in pixels, so alpha fades over the last
            // pixel and the circle's edge looks smooth.
            float alpha = std::fmin(1.0f, std::fmax(0.0f, (1.0f - r) * n / 2.0f));
            // Rows are stepped by pitch, in bytes, because a surface may pad them beyond n * 4.
            Uint8* p = px + y * s->pitch + x * 4;
            // (1 - dy) / 2 runs from 0 at the top to 1 at the bottom, so the background's red
            // climbs from about 40 to 160 while its blue stays at 200.
            p[0] = static_cast<Uint8>(inStar ? 255 : 40 + 120 * (1 - dy) / 2);
            p[1] = static_cast<Uint8>(inStar ? 214 : 90 + 60 * (1 - dy) / 2);
            p[2] = static_cast<Uint8>(inStar ? 90 : 200);
            p[3] = static_cast<Uint8>(alpha * 255);
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A soft round glow, white with alpha falling off smoothly to the rim, for
// images to tint: a lit backdrop without the hard edge of a flat circle.
bool WriteGlow(const std::string& path) {
    const int n = 256;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
            float fall = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(fall * fall * (3 - 2 * fall) * 255));
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: contentgen CONTENT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path root = argv[1];
    fs::create_directories(root / "sounds");
    fs::create_directories(root / "sprites");
    struct Recipe {
        const char* file;
        SoundSynth (*make)();
    };
    const Recipe sounds[] = {{"MusicLoop.wav", MusicLoop},
                             {"MenuLoop.wav", MenuLoop},
                             {"ButtonClick.wav", Click},
                             {"Charge.wav", Charge},
                             {"Jump.wav", Jump},
                             {"Land.wav", Land},
                             {"Orb.wav", Orb},
                             {"Death.wav", Death},
                             {"Goal.wav", Goal},
                             {"Portal.wav", Portal}};
    int failures = 0;
    for (const Recipe& r : sounds)
        if (!r.make().WriteWav((root / "sounds" / r.file).string())) {
            std::fprintf(stderr, "contentgen: cannot write %s\n", r.file);
            ++failures;
        }
    if (!WriteEmblem((root / "sprites" / "Emblem.png").string())) {
        std::fprintf(stderr, "contentgen: cannot write Emblem.png\n");
        ++failures;
    }
    fs::create_directories(root / "sprites" / "UI" / "MainMenu");
    if (!WriteGlow((root / "sprites" / "UI" / "MainMenu" / "Glow.png").string())) {
        std::fprintf(stderr, "contentgen: cannot write Glow.png\n");
        ++failures;
    }
    fs::path tilesets = root / "levels" / "tilesets";
    fs::create_directories(tilesets);
    // Each chapter's ground: the same sixteen tiles in its own palette and pattern.
    const struct {
        const char* file;
        contentgen::GroundStyle style;
    } grounds[] = {
        // Chapter 2, the portals: dusk sandstone in layers, darker where it runs
        // deep, warm against the plum night and the portals' violet.
        {"Ground02.png",
         {.fill = {0xB0, 0x6C, 0x52},
          .fillMark = {0x92, 0x54, 0x42},
          .deep = {0x7C, 0x48, 0x3C},
          .deepMark = {0x66, 0x3A, 0x32},
          .edge = {0xF6, 0xC8, 0x80},
          .pattern = contentgen::GroundStyle::Pattern::Strata}},
        // Chapter 3, the machine rooms: blued steel plates, hatched like worked metal,
        // with brass edges, cold against the warm sandstone of chapter 2.
        {"Ground03.png",
         {.fill = {0x5A, 0x6C, 0x78},
          .fillMark = {0x4A, 0x5A, 0x66},
          .deep = {0x38, 0x45, 0x4F},
          .deepMark = {0x2E, 0x3A, 0x43},
          .edge = {0xE2, 0xA8, 0x54}}},
        // Chapter 4, the summit at night: violet stone cut in facets, lit gold.
        {"Ground04.png",
         {.fill = {0x4B, 0x3A, 0x6E},
          .fillMark = {0x5E, 0x4A, 0x86},
          .deep = {0x2B, 0x21, 0x44},
          .deepMark = {0x36, 0x2A, 0x54},
          .edge = {0xE8, 0xC4, 0x6A},
          .pattern = contentgen::GroundStyle::Pattern::Facets}},
    };
    for (const auto& ground : grounds)
        if (!contentgen::WriteGroundTiles((tilesets / ground.file).string(), ground.style)) {
            std::fprintf(stderr, "contentgen: cannot write %s\n", ground.file);
            ++failures;
        }
    // Chapter 1's first eight tiles are drawn by hand; its corners are drawn here in
    // the same teal and grain.
    const contentgen::GroundStyle chapter1{.fill = {0x3E, 0x8C, 0x84},
                                           .fillMark = {0x36, 0x7D, 0x76},
                                           .deep = {0x2F, 0x6E, 0x68},
                                           .deepMark = {0x2A, 0x62, 0x5D},
                                           .edge = {0x5F, 0xB3, 0xA6},
                                           .pattern = contentgen::GroundStyle::Pattern::Speckle};
    if (!contentgen::AddGroundCorners((tilesets / "Ground.png").string(), chapter1)) {
        std::fprintf(stderr, "contentgen: cannot add the corners to Ground.png\n");
        ++failures;
    }
    if (!contentgen::WriteMotionPieceTiles((tilesets / "Pieces.png").string())) {
        std::fprintf(stderr, "contentgen: cannot add the moving pieces to Pieces.png\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

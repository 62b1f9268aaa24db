// Proves a prefix of tools/web/build-deps: one check for each library the web build links, each
// printing "PASS name: what it saw", "FAIL ..." or "SKIP ..." (SDL's video and audio need a page,
// node has neither), then the plain "probe: N passed, N failed, N skipped" line.
//   probe FONT PNG    (a font file with Latin and Japanese glyphs, and a PNG picture)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Skip is for what the surroundings cannot offer, such as a page under node. It is counted apart
// from Fail and does not change the exit code.
enum class Outcome { Pass, Fail, Skip };

// What a check hands back to Check, which prints detail after the name whatever the outcome, so a
// failing check should put the values it saw there.
struct Result {
    Outcome outcome;
    std::string detail;
};

Result Pass(std::string detail) {
    return {Outcome::Pass, std::move(detail)};
}
Result Fail(std::string detail) {
    return {Outcome::Fail, std::move(detail)};
}
Result Skip(std::string detail) {
    return {Outcome::Skip, std::move(detail)};
}

// Check adds one to exactly one of these for each check it runs, so at the end they add up to the
// eleven checks in main. Under node, with all else passing, that is 8 passed, 0 failed, 3 skipped,
// since without a renderer the present check skips as well.
int passed = 0, failed = 0, skipped = 0;

// Check runs one check; an exception escaping it is a failure, so a broken exception mode shows.
void Check(const char* name, const std::function<Result()>& check) {
    Result r;
    try {
        r = check();
    } catch (const std::exception& e) {
        // The exception becomes an ordinary failed Result, so the lines below print and count it
        // like any other and the next check still runs.
        r = Fail(std::string("exception: ") + e.what());
    }
    const char* word = r.outcome == Outcome::Pass   ? "PASS"
                       : r.outcome == Outcome::Fail ? "FAIL"
                                                    : "SKIP";
    (r.outcome == Outcome::Pass ? passed : r.outcome == Outcome::Fail ? failed : skipped)++;
    std::printf("%s %s: %s\n", word, name, r.detail.c_str());
    // Flushed after each line so the results so far are already out if a later check aborts the
    // whole program.
    std::fflush(stdout);
}

Result CheckFmt() {
    // One case each for padding, rounding and UTF-8 text: 42 right-aligned in five columns gets
    // three spaces, 3.14159 to three places becomes 3.142, and the Japanese must come through byte
    // for byte.
    std::string s = fmt::format("{:>5}|{:.3f}|{}", 42, 3.14159, "日本語");
    if (s != "   42|3.142|日本語") return Fail("got '" + s + "'");
    return Pass("fmt " + std::to_string(FMT_VERSION) + " formats '" + s + "'");
}

// An error thrown inside libfmt.a and caught here: the library and the probe share one mode.
Result CheckExceptions() {
    // fmt::runtime leaves the format string to be checked when the call runs; a plain literal
    // could be rejected while compiling, and then nothing would be thrown. {:d} wants an integer,
    // so a string argument makes the library throw.
    try {
        (void)fmt::format(fmt::runtime("{:d}"), "not a number");
    } catch (const fmt::format_error& e) {
        return Pass(std::string("fmt::format_error from libfmt caught: ") + e.what());
    }
    return Fail("no exception from a bad format string");
}

Result CheckJson() {
    auto j = nlohmann::json::parse(R"({"scene": "L01S01", "screen": [1080, 1920]})");
    if (j["screen"][1] != 1920) return Fail("wrong value");
    // The second half needs the throw: the text stops where a value should follow the colon, so
    // parse must raise parse_error, and returning normally is the failure.
    try {
        (void)nlohmann::json::parse("{\"unterminated\": ");
    } catch (const nlohmann::json::parse_error& e) {
        return Pass(fmt::format("parsed, and a parse error caught (id {})", e.id));
    }
    return Fail("no parse error thrown");
}

Result CheckZlib() {
    std::string text(4096, 'x');
    // compressBound gives the largest size the packed data can reach, so the buffer cannot be too
    // small. compress then overwrites packedSize with the bytes it really used, and that smaller
    // number is what uncompress is given and the detail reports.
    uLongf packedSize = compressBound(text.size());
    std::vector<Bytef> packed(packedSize);
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                 text.size()) != Z_OK)
        return Fail("compress failed");
    std::string back(text.size(), '\0');
    // Also read and written by zlib: it goes in as the room available in back and comes out as the
    // bytes unpacked.
    uLongf backSize = back.size();
    if (uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize) !=
            Z_OK ||
        back != text)
        return Fail("round trip differs");
    return Pass(
        fmt::format("zlib {}: {} bytes -> {} -> back", zlibVersion(), text.size(), packedSize));
}

Result CheckSqlite() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return Fail("open failed");
    char* error = nullptr;
    // Runs both statements in one call. The value column has no declared type, so SQLite keeps 3
    // as an integer and 'ja' as text side by side.
    int rc = sqlite3_exec(db,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); "
                          "INSERT INTO prefs VALUES('LastPlayedLevel', 3), ('Language', 'ja');",
                          nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before sqlite3_free releases it.
        std::string message = error ? error : "?";
        sqlite3_free(error);
        sqlite3_close(db);
        return Fail(message);
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'LastPlayedLevel'", -1, &stmt,
                       nullptr);
    // -1 stands for "no row" and can't be mistaken for the stored 3, so a failed read ends in the
    // Fail below.
    int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    std::string check;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // column_text points into the statement's own memory, so check has to hold its copy before
    // this line. Both statements are finalized before the close, because sqlite3_close refuses a
    // connection that still has open ones.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (value != 3 || check != "ok")
        return Fail(fmt::format("value {}, quick_check '{}'", value, check));
    return Pass(fmt::format("SQLite {} in memory, threadsafe={}: row read back, quick_check ok",
                            sqlite3_libversion(), sqlite3_threadsafe()));
}

// A ball dropped on a box comes to rest on it, 5 mm of polygon skin above the drawn surface.
Result CheckBox2d() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape box;
    // SetAsBox takes half sizes, so the box is 10 by 1 around the origin and its top is at y =
    // 0.5. A ball of radius 0.5 resting there has its centre near y = 1.0, the value tested below.
    box.SetAsBox(5.0f, 0.5f);
    ground->CreateFixture(&box, 0.0f);
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position.Set(0.0f, 4.0f);
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1.0f);
    // 150 steps of 0.02 s make 3 s. Falling from y = 4 to y = 1 at 10 m/s² takes about 0.8 s,
    // which leaves over 2 s to settle.
    for (int i = 0; i < 150; ++i) world.Step(0.02f, 8, 3);
    float y = ball->GetPosition().y;
    if (std::fabs(y - 1.0f) > 0.02f) return Fail(fmt::format("ball at y = {}", y));
    // Box2D 2.4.1's b2_version still says 2.4.0.
    return Pass(fmt::format("Box2D {}.{}.{}: ball at rest at y = {:.4f} after 150 steps",
                            b2_version.major, b2_version.minor, b2_version.revision, y));
}

// SDL's emscripten video and audio code reaches for window, screen and AudioContext, which node
// lacks: there it throws a JavaScript ReferenceError instead of failing SDL_Init.
// clang-format reads the JavaScript as C++ and would split its !== into "!= =".
// clang-format off
bool InPage() { return EM_ASM_INT({ return typeof window === 'object' && typeof document === 'object'; }) != 0; }
// clang-format on

SDL_Window* window = nullptr;
// Set by CheckVideo and left open for CheckPresent, which takes null to mean there is nothing to
// draw in.
SDL_Renderer* renderer = nullptr;

Result CheckVideo() {
    if (!InPage()) return Skip("node has no page to draw in");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Skip(std::string("no video here: ") + SDL_GetError());
    std::string driver = SDL_GetCurrentVideoDriver();
    window =
        SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 480, 160, 0);
    if (!window) return Fail("video driver " + driver + ", no window: " + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, 0);
    // The first call lets SDL choose any renderer; the software one is asked for by name only when
    // that fails.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return Fail("video driver " + driver + ", no renderer: " + SDL_GetError());
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // Tested last, so a window and renderer from some other driver still count as a failure.
    if (driver != "emscripten") return Fail("video driver is " + driver);
    return Pass(fmt::format("SDL {}.{}.{} video driver {}, renderer {}", SDL_MAJOR_VERSION,
                            SDL_MINOR_VERSION, SDL_PATCHLEVEL, driver, info.name));
}

// A 0.1 s 440 Hz tone as a WAV file in memory.
std::vector<std::uint8_t> MakeWav() {
    const int rate = 22050, samples = rate / 10;
    // A 44-byte header and then 16-bit mono samples: 2205 samples give 4410 bytes of sound and
    // 4454 in all.
    std::vector<std::uint8_t> wav(44 + samples * 2);
    // memcpy writes the number in the machine's byte order, which on WebAssembly is little-endian,
    // as WAV requires.
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](int at, std::uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size leaves out the first eight bytes of the file, hence 36 and not 44: here 4446.
    put32(4, 36 + samples * 2);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    // The format block: 16 bytes long, type 1 for plain PCM, one channel, the sample rate, bytes
    // per second, bytes per sample frame and bits per sample. A change of rate, width or channels
    // must be carried through all of them.
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, samples * 2);
    // 440 Hz for 0.1 s is 44 whole waves, so the tone ends close to zero. The peak of 8000 is
    // about a quarter of the 16-bit range.
    for (int i = 0; i < samples; ++i)
        put16(44 + i * 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                              8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return wav;
}

Result CheckAudio() {
    // Done before the page test so that node's SKIP line still tells whether the OGG codec was
    // built in. Its absence fails the check only in a page, at the end.
    int codecs = Mix_Init(MIX_INIT_OGG);
    std::string ogg = (codecs & MIX_INIT_OGG) ? "OGG codec in" : "no OGG codec";
    if (!InPage()) return Skip(ogg + "; node has no Web Audio");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Skip(ogg + "; no audio here: " + SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        return Fail(ogg + "; Mix_OpenAudio: " + Mix_GetError());
    std::string driver = SDL_GetCurrentAudioDriver();
    std::vector<std::uint8_t> wav = MakeWav();
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) return Fail(std::string("Mix_LoadWAV_RW: ") + Mix_GetError());
    // -1 asks for any free channel; a negative answer means the sound did not start.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    std::string result = fmt::format(
        "audio driver {}, {}; a WAV loaded ({} bytes at the device's rate), "
        "played on channel {}",
        driver, ogg, chunk->alen, channel);
    if (!(codecs & MIX_INIT_OGG) || driver != "emscripten" || channel < 0) return Fail(result);
    return Pass(result);
}

// The picture CheckText draws, kept for CheckPresent to show.
SDL_Surface* text = nullptr;

Result CheckText(const char* fontPath) {
    if (TTF_Init() != 0) return Fail(TTF_GetError());
    int fm, fn, fp, hm, hn, hp;
    TTF_GetFreeTypeVersion(&fm, &fn, &fp);
    TTF_GetHarfBuzzVersion(&hm, &hn, &hp);
    TTF_Font* font = TTF_OpenFontIndex(fontPath, 40, 0);
    if (!font) return Fail(std::string("TTF_OpenFontIndex: ") + TTF_GetError());
    // Only a HarfBuzz build accepts a script name; without HarfBuzz this returns -1.
    if (TTF_SetFontScriptName(font, "Jpan") != 0) return Fail("no HarfBuzz shaping in SDL2_ttf");
    // Asked separately because a font without the glyph may draw a placeholder box, which would
    // count as ink too.
    bool hasGlyph = TTF_GlyphIsProvided32(font, U'日') != 0;
    text = TTF_RenderUTF8_Blended(font, "Dunmere 日本語", SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!text) return Fail(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    int inked = 0;
    SDL_LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(text->pixels) + y * text->pitch);
        // Blended text is 32-bit ARGB, so the top byte is alpha; each pixel more than half opaque
        // adds one.
        for (int x = 0; x < text->w; ++x) inked += (row[x] >> 24) > 128;
    }
    SDL_UnlockSurface(text);
    std::string detail = fmt::format(
        "FreeType {}.{}.{}, HarfBuzz {}.{}.{}: 'Dunmere 日本語' drawn {}x{}, {} pixels inked, "
        "glyph for 日 {}",
        fm, fn, fp, hm, hn, hp, text->w, text->h, inked, hasGlyph ? "present" : "MISSING");
    if (!hasGlyph || inked < 200) return Fail(detail);
    return Pass(detail);
}

Result CheckImage(const char* pngPath) {
    SDL_Surface* picture = IMG_Load(pngPath);
    if (!picture) return Fail(std::string("IMG_Load: ") + IMG_GetError());
    int w = picture->w, h = picture->h;
    // Saved through SDL2_image's miniz and read back: the screenshot path works too.
    std::vector<std::uint8_t> buffer(64 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last 0 keeps the stream open after saving, so that SDL_RWtell can read how many bytes
    // were written.
    int saved = IMG_SavePNG_RW(picture, out, 0);
    Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(picture);
    if (saved != 0) return Fail(std::string("IMG_SavePNG_RW: ") + IMG_GetError());
    // Only the written bytes are offered, not the whole buffer. The comparison is of width and
    // height, not of pixels.
    SDL_Surface* back = IMG_Load_RW(SDL_RWFromConstMem(buffer.data(), static_cast<int>(size)), 1);
    if (!back || back->w != w || back->h != h) return Fail("the saved PNG did not load back");
    SDL_FreeSurface(back);
    return Pass(fmt::format("IMG_Load read {} ({}x{}); IMG_SavePNG wrote {} bytes that load back",
                            pngPath, w, h, size));
}

// With a window, the text is drawn into the page's canvas (a screenshot shows it).
Result CheckPresent() {
    if (!renderer || !text) return Skip("no window or no text");
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    if (!texture) return Fail(SDL_GetError());
    SDL_Rect at{20, 50, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    return Pass("text drawn into the canvas");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: probe FONT PNG\n");
        return 2;
    }
    // Set before SDL's video starts: keyboard events are then listened for on the canvas and not
    // on the whole browser window.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // Starts no subsystem; the video and audio checks start their own, so that a missing one is
    // reported there.
    SDL_Init(0);
    Check("fmt", CheckFmt);
    Check("exceptions", CheckExceptions);
    Check("nlohmann_json", CheckJson);
    Check("zlib", CheckZlib);
    Check("sqlite", CheckSqlite);
    Check("box2d", CheckBox2d);
    Check("video", CheckVideo);
    Check("audio", CheckAudio);
    Check("ttf", [&] { return CheckText(argv[1]); });
    Check("image", [&] { return CheckImage(argv[2]); });
    // Has to come after video and ttf, whose renderer and text it uses.
    Check("present", CheckPresent);
    std::printf("probe: %d passed, %d failed, %d skipped\n", passed, failed, skipped);
    // Skipped checks still exit with 0; a wrong command line gives 2, apart from the 1 of a failed
    // check.
    return failed == 0 ? 0 : 1;
}

/*
 * Draws the frame profile's averages as two columns, labels on the left and values on the right,
 * over a dark panel. Get makes the overlay and hooks it into the render module, which then calls
 * DrawScreen. While shown, each draw first asks Refresh for the text, which is rebuilt only when
 * the last one is old enough, and then measures and places it afresh, so a change of screen size
 * or safe area takes effect at once.
 */
#include "engine/ui/ProfileOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameProfile.h"
#include "engine/core/Runtime.h"
#include "engine/render/FontFaces.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenPainter.h"
#include "engine/services/Device.h"

namespace engine {

namespace {

constexpr const char* kStageLabels[kFrameStageCount] = {"Physics",   "Input", "Scripts",
                                                        "Animation", "UI",    "Drawing"};
// Often enough to follow a change, seldom enough to read the digits.
constexpr double kRefreshSeconds = 0.25;
// The Japanese face: its Latin letters and digits are the game's own.
constexpr int kFace = 0;

// Sums the same advances that DrawRun steps by, so a width measured here matches the drawn run.
// Reading bytes as unsigned keeps a value above 127 from turning negative.
int WidthOf(FontFaces& faces, int px, const std::string& text) {
    int width = 0;
    for (unsigned char ch : text) width += faces.Advance(kFace, px, ch);
    return width;
}

// The panel's texts are ASCII, built here; a byte is a character.
void DrawRun(ScreenPainter& painter, FontFaces& faces, int px, const std::string& text, float x,
             float yTop, const Color& color) {
    for (unsigned char ch : text) {
        painter.DrawGlyph(kFace, px, ch, x, yTop, color);
        x += static_cast<float>(faces.Advance(kFace, px, ch));
    }
}

}  // namespace

ProfileOverlay& ProfileOverlay::Get() {
    Runtime* rt = Runtime::Current();
    if (ProfileOverlay* overlay = rt->GetModule<ProfileOverlay>()) return *overlay;
    // The render module first, so that it is there as long as the overlay it draws.
    RenderModule& render = RenderModule::Get();
    ProfileOverlay& overlay = rt->GetOrAddModule<ProfileOverlay>();
    // Reached only when the overlay has just been created, as later calls return at the lookup
    // above; the pass is therefore added once per overlay.
    render.AddTopPass(&overlay);
    return overlay;
}

void ProfileOverlay::SetShown(bool shown) {
    _shown = shown;
    if (!shown) return;
    if (Runtime* rt = Runtime::Current()) rt->profile().SetEnabled(true);
    // A negative time makes the Refresh below rebuild at once, so the panel doesn't open on lines
    // left from an earlier showing. Hiding returns before this and leaves the profile enabled.
    _refreshedAt = -1;
    Refresh();
}

std::vector<ProfileOverlay::Line> ProfileOverlay::LinesOf(const FrameProfile& profile) {
    const FrameProfile::Times average = profile.average();
    std::vector<Line> lines;
    lines.reserve(kFrameStageCount + 1);
    for (int i = 0; i < kFrameStageCount; ++i)
        lines.push_back({kStageLabels[i], fmt::format("{:.2f} ms", average.stageMs[i])});
    lines.push_back({"Frame", fmt::format("{:.2f} ms  {:.0f} fps", average.frameMs,
                                          profile.framesPerSecond())});
    return lines;
}

void ProfileOverlay::Refresh() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    const double now = rt->timeData().unscaledTime;
    // With the last refresh at 10.0, a call at 10.1 keeps the lines and one at 10.25 rebuilds
    // them. A clock that has gone backwards, say to 3.0, also rebuilds; otherwise the panel would
    // stand still until time caught up.
    if (_refreshedAt >= 0 && now - _refreshedAt < kRefreshSeconds && now >= _refreshedAt) return;
    _refreshedAt = now;
    _lines = LinesOf(rt->profile());
}

void ProfileOverlay::DrawScreen(ScreenPainter& painter) {
    if (!_shown) return;
    Refresh();
    FontFaces& faces = FontFaces::Get();
    if (_lines.empty() || !faces.Available()) return;
    // The text grows with the screen: a height of 1080 gives 18 pixels, while 600 would give 10
    // and is raised to 12.
    const int px = std::clamp(Screen::height() / 60, 12, 64);
    const FontFaces::LineMetrics metrics = faces.Line(kFace, px);
    int labelWidth = 0, valueWidth = 0;
    for (const Line& line : _lines) {
        labelWidth = std::max(labelWidth, WidthOf(faces, px, line.label));
        valueWidth = std::max(valueWidth, WidthOf(faces, px, line.value));
    }
    const float pad = px * 0.5f, gap = static_cast<float>(px);
    const float lineSkip = static_cast<float>(metrics.lineSkip);
    Quad panel;
    panel.width = pad * 2 + labelWidth + gap + valueWidth;
    panel.height = pad * 2 + lineSkip * static_cast<float>(_lines.size() - 1) +
                   static_cast<float>(metrics.ascent + metrics.descent);
    // Inside the safe area, clear of a notch or a rounded corner.
    const SafeAreaInsets safe = Screen::safeArea();
    // Screen y runs upward, so the top edge is the screen height less the inset, and the lines
    // below step down by subtraction.
    const float top = static_cast<float>(Screen::height() - safe.top) - pad;
    panel.x = static_cast<float>(safe.left) + pad;
    panel.y = top - panel.height;
    painter.DrawSprite(nullptr, panel, Color(0.0f, 0.0f, 0.0f, 0.7f), 1.0f);
    const Color ink(0.85f, 1.0f, 0.85f, 1.0f);
    for (size_t i = 0; i < _lines.size(); ++i) {
        const float y = std::round(top - pad - lineSkip * static_cast<float>(i));
        const Line& line = _lines[i];
        DrawRun(painter, faces, px, line.label, std::round(panel.x + pad), y, ink);
        // Each value starts its own width short of the right padding, which lines up the right
        // ends whatever the number of digits.
        const float valueX = panel.x + panel.width - pad - WidthOf(faces, px, line.value);
        DrawRun(painter, faces, px, line.value, std::round(valueX), y, ink);
    }
}

}  // namespace engine

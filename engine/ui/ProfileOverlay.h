// The developer's frame panel: each stage's share of the frame (the rolling
// average of the runtime's frame profile), the whole frame and the fps, in the
// safe area's top-left corner over everything else. Off at start and never
// stored; it only draws, so no tap or key reaches it through the game's input.
#pragma once

#include <string>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/render/ScreenPass.h"

namespace engine {

class FrameProfile;

class ProfileOverlay : public RuntimeModule, public ScreenPass {
public:
    // The current runtime's overlay, made on first use over every screen pass.
    static ProfileOverlay& Get();

    // Showing it turns the runtime's profile on, as there is nothing to show otherwise.
    void SetShown(bool shown);
    void Toggle() { SetShown(!_shown); }
    bool shown() const { return _shown; }

    struct Line {
        std::string label;
        std::string value;
        bool operator==(const Line&) const = default;
    };
    // What the panel says of `profile`, top to bottom: a line per stage, then the frame and fps.
    static std::vector<Line> LinesOf(const FrameProfile& profile);
    // What it shows now; the numbers change a few times a second, slow enough to read.
    const std::vector<Line>& shownLines() const { return _lines; }

    void DrawScreen(ScreenPainter& painter) override;

private:
    void Refresh();

    bool _shown = false;
    std::vector<Line> _lines;
    double _refreshedAt = -1;  // unscaled time of the last refresh
};

}  // namespace engine

/*
 * Shows the stored best run of the level as a ghost beside the current attempt. LateUpdate picks a
 * track once per attempt, then turns the attempt's time into a pose between two recorded points
 * and places the body and its trail from it. An empty track is the single sign for no ghost:
 * PoseAt then returns nothing and everything is hidden.
 */
#include "game/replay/GhostRunner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameSettingsDataHolder.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayWatch.h"
#include "game/replay/RunRecorder.h"

namespace Quillon::Dunmere {

namespace {

// Position and x scale are stored in steps of kUnit and scaled back; the angle is taken as it
// stands.
GhostRunner::Pose PoseOf(const engine::TrackPoint& p) {
    constexpr float unit = engine::TrackPoint::kUnit;
    return {{p.x * unit, p.y * unit}, static_cast<float>(p.angle), p.scaleX * unit};
}

}  // namespace

// Finds the two points around a time and blends them. With start 0 and period 0.1, time 0.25 gives
// 2.5: halfway between points 2 and 3. Times outside the track give nothing, so the ghost doesn't
// freeze at either end.
std::optional<GhostRunner::Pose> GhostRunner::PoseAt(const std::vector<engine::TrackPoint>& track,
                                                     float start, float period, double time) {
    if (track.empty() || period <= 0) return std::nullopt;
    const double at = (time - start) / period;
    const double last = static_cast<double>(track.size() - 1);
    // A hair of rounding either side of the ends still lands on them.
    if (at < -1e-6 || at > last + 1e-6) return std::nullopt;
    // Pulls times let through by the tolerance back onto the track, so the blend factor can't go
    // negative.
    const double clamped = std::clamp(at, 0.0, last);
    const size_t i = std::min(static_cast<size_t>(clamped), track.size() - 1);
    // On the last point both indices are equal, which avoids reading past the end.
    const size_t j = std::min(i + 1, track.size() - 1);
    const float f = static_cast<float>(clamped - static_cast<double>(i));
    const Pose a = PoseOf(track[i]);
    const Pose b = PoseOf(track[j]);
    // Turns along the shorter way: a wall at -90 and a ceiling at 180 meet through 225.
    float turn = std::fmod(b.angle - a.angle + 540.0f, 360.0f) - 180.0f;
    // From -90 to 180 the turn is -90, so halfway the angle is -135, the same as 225. The result
    // isn't wrapped back into a fixed range.
    return Pose{a.position + (b.position - a.position) * f, a.angle + turn * f,
                a.scaleX + (b.scaleX - a.scaleX) * f};
}

void GhostRunner::Start() {
    if (!_body)
        engine::Debug::LogError("GhostRunner on '" + name() + "' has no _body; it shows nothing");
    MakeTrail();
    Show(false);
}

// Notes the attempt and empties the track before any early return, so a refusal leaves no ghost
// and isn't tried again each frame. A changed ghost setting therefore counts from the next
// attempt.
void GhostRunner::ChooseRun() {
    _chosenFor = RunRecorder::AttemptStartFrame();
    _track.clear();
    // A replay being watched is no race, and what it shows is the replay's alone.
    if (ReplayWatch::Watching() || RunRecorder::Playing()) return;
    const GameSettingsDataHolder* settings = _gameSettings.Get();
    if (!settings || !settings->Ghost()) return;
    const std::optional<engine::Replay> best =
        BestRuns::Of(engine::SceneManager::GetActiveScene().name());
    // A run on another version of the level would run through walls that moved.
    if (!best || !BestRuns::Raceable(*best)) return;
    _track = best->track;
    _trackStart = best->trackStart;
    _trackPeriod = best->trackPeriod;
}

void GhostRunner::LateUpdate() {
    if (!RunRecorder::AttemptRunning()) return Show(false);
    // The start frame identifies the attempt, so the stored run is read and parsed once for each,
    // not every frame.
    if (RunRecorder::AttemptStartFrame() != _chosenFor) ChooseRun();
    // The track notes a place as a physics step begins, the place the step before
    // left, so the frame shows the point noted one step later.
    const double time = RunRecorder::AttemptTime() + engine::Time::fixedDeltaTime();
    const std::optional<Pose> pose = PoseAt(_track, _trackStart, _trackPeriod, time);
    // Also hides the ghost once its run is over while the player is still going.
    if (!pose) return Show(false);
    Show(true);
    Place(*pose);
    PlaceTrail(time);
}

// Only the x scale is recorded, its sign being the mirroring; y and z keep what the sprite has.
void GhostRunner::Place(const Pose& pose) {
    transform().SetPosition({pose.position.x, pose.position.y, 0});
    if (engine::Transform* root = _spriteRoot.Get()) root->SetEulerAngles({0, 0, pose.angle});
    if (engine::Transform* sprite = _sprite.Get()) {
        const engine::Vector3 scale = sprite->localScale();
        sprite->SetLocalScale({pose.scaleX, scale.y, scale.z});
    }
}

// Each dot replays the same track a little later: with a spacing of 0.1, the first is 0.1 s behind
// the body and the third 0.3 s. Dots whose time lies before the track's start stay hidden, so the
// trail grows out of the starting point.
void GhostRunner::PlaceTrail(double time) {
    for (size_t i = 0; i < _dots.size(); ++i) {
        engine::GameObject* dot = _dots[i].Get();
        if (!dot) continue;
        const double at = time - _trailSpacing * static_cast<double>(i + 1);
        const std::optional<Pose> pose = PoseAt(_track, _trackStart, _trackPeriod, at);
        dot->SetActive(pose.has_value());
        if (pose) dot->transform().SetPosition({pose->position.x, pose->position.y, 0});
    }
}

void GhostRunner::Show(bool shown) {
    if (_shown == shown) return;
    _shown = shown;
    if (engine::GameObject* body = _body.Get()) body->SetActive(shown);
    // Dots are only switched off here; PlaceTrail decides for each one whether it has a place to
    // show.
    for (engine::Ref<engine::GameObject>& dot : _dots)
        if (engine::GameObject* d = dot.Get(); d && !shown) d->SetActive(false);
}

// With four dots the fade runs 1, 0.75, 0.5, 0.25 and the size 1, 0.875, 0.75, 0.625, so even the
// last stays visible in size and alpha if the template is.
void GhostRunner::MakeTrail() {
    if (!_trailDot || _trailDots <= 0) return;
    for (int i = 0; i < _trailDots; ++i) {
        engine::GameObject* dot = engine::Instantiate(*_trailDot.Get(), &transform());
        // Each dot further back is fainter and smaller.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(_trailDots);
        if (auto* renderer = dot->GetComponent<engine::SpriteRenderer>()) {
            engine::Color color = renderer->color();
            color.a *= fade;
            renderer->SetColor(color);
        }
        const engine::Vector3 scale = dot->transform().localScale();
        const float size = 0.5f + 0.5f * fade;
        dot->transform().SetLocalScale({scale.x * size, scale.y * size, scale.z});
        // The order matters: PlaceTrail takes the delay from the index, so the brightest dot must
        // come first.
        _dots.push_back(dot);
    }
}

// The chosen track and its timing aren't bound, since ChooseRun sets them anew for each attempt.
void GhostRunner::Reflect(engine::TypeBuilder<GhostRunner>& t) {
    t.Field("_gameSettings", &GhostRunner::_gameSettings);
    t.Field("_body", &GhostRunner::_body);
    t.Field("_spriteRoot", &GhostRunner::_spriteRoot);
    t.Field("_sprite", &GhostRunner::_sprite);
    t.Field("_trailDot", &GhostRunner::_trailDot);
    t.Field("_trailDots", &GhostRunner::_trailDots);
    t.Field("_trailSpacing", &GhostRunner::_trailSpacing);
}

ENGINE_REGISTER_COMPONENT(GhostRunner);

}  // namespace Quillon::Dunmere

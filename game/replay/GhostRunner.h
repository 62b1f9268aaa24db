// The ghost of a level's best run: a translucent runner that follows the best run's
// track on the attempt's own time, with a short trail. It has no body and no collider
// and nothing of the run reads it, so racing it leaves the run as it would have been.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "engine/input/ReplayFile.h"

namespace Quillon::Dunmere {

class GameSettingsDataHolder;

class GhostRunner : public engine::Component {
public:
    struct Pose {
        engine::Vector2 position;
        float angle = 0;  // degrees
        float scaleX = 1;
    };
    // Where `track` (its first point at `start`, one every `period` seconds) puts the
    // runner `time` seconds into the attempt, between its points; null before the
    // first point and after the last.
    static std::optional<Pose> PoseAt(const std::vector<engine::TrackPoint>& track, float start,
                                      float period, double time);

    // Whether the attempt on races a best run, and whether the ghost shows now.
    bool Racing() const { return !_track.empty(); }
    bool Shown() const { return _shown; }

    void Start() override;
    // After the frame's ticks, on the time the attempt has reached in it.
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<GhostRunner>& t);

private:
    // Picks the run to race as an attempt starts: a retry after a new best races it.
    void ChooseRun();
    void Place(const Pose& pose);
    void PlaceTrail(double time);
    void Show(bool shown);
    void MakeTrail();

    engine::Ref<GameSettingsDataHolder> _gameSettings;
    engine::Ref<engine::GameObject> _body;
    engine::Ref<engine::Transform> _spriteRoot;
    engine::Ref<engine::Transform> _sprite;
    engine::Ref<engine::Template> _trailDot;
    int _trailDots = 6;
    float _trailSpacing = 0.05f;  // seconds of the track between two dots

    std::vector<engine::TrackPoint> _track;
    float _trackStart = 0;
    float _trackPeriod = 0.1f;
    int _chosenFor = -1;  // the tape frame of the attempt the run was chosen for
    bool _shown = true;
    std::vector<engine::Ref<engine::GameObject>> _dots;
};

}  // namespace Quillon::Dunmere

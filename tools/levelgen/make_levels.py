#!/usr/bin/env python3
# Writes the level content: stage pieces, effects, the two first levels (stage
# templates, records, catalogue and scenes). Run from the repository root after
# changing a piece or the HUD template: python3 tools/levelgen/make_levels.py content
import json, copy, os, sys
ROOT = sys.argv[1]
def write(rel, obj):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as f:
        f.write(json.dumps(obj, indent=1, ensure_ascii=False) + "\n")
def load(rel):
    return json.load(open(os.path.join(ROOT, rel)))
def ref(i, comp=None):
    r = {"ref": i}
    if comp: r["component"] = comp
    return r
def tpl(p): return {"template": p}
def sprite(shape, color, order=0):
    return {"type": "SpriteRenderer", "sprite": "sprites/%s.shape.json" % shape, "color": color, "sortingOrder": order}
def burst(color, count, life, speed, size, spread=180, gravity=0.0, order=4, shape="Circle", radius=0.2):
    return {"type": "ParticleSystem", "rateOverTime": 0, "startLifetime": life, "startSpeed": speed,
            "startSize": size, "endSize": size * 0.2, "startColor": color, "spreadAngle": spread,
            "shapeRadius": radius, "gravity": gravity, "maxParticles": count, "sortingOrder": order,
            "sprite": "sprites/%s.shape.json" % shape}
def timed(id_, seconds):
    return [{"type": "DestroyableObject"},
            {"type": "TimeDestroyController", "_target": ref(id_, "DestroyableObject"), "_time": seconds}]

WALL = "#3E8C84"
# ---- effects ---------------------------------------------------------------
write("templates/Effects/OrbBurst.json", {"name": "OrbBurst", "id": "orbBurst", "components": [
    burst("#9BE7FF", 16, 0.45, 3.0, 0.16), {"type": "OneShotEffect", "_burstCount": 16, "_lifetime": -1}]
    + timed("orbBurst", 0.6)})
write("templates/Effects/GoalClear.json", {"name": "GoalClear", "id": "goalClear", "components": [
    burst("#FFF3A0", 40, 0.9, 5.0, 0.24, shape="Star", radius=0.3),
    {"type": "OneShotEffect", "_burstCount": 40, "_lifetime": -1},
    {"type": "AudioSource", "clip": "sounds/Goal.wav", "volume": 0.8, "playOnAwake": True},
    {"type": "TapticController", "_tapticType": "Success", "_triggerMode": "Start"}]
    + timed("goalClear", 1.2)})
write("templates/Effects/Teleport.json", {"name": "Teleport", "id": "teleport", "components": [
    burst("#B08CFF", 18, 0.4, 2.5, 0.14, shape="Ring", radius=0.35),
    {"type": "OneShotEffect", "_burstCount": 18, "_lifetime": -1}] + timed("teleport", 0.5)})
write("templates/Effects/TeleportSFX.json", {"name": "TeleportSFX", "id": "teleportSFX", "components": [
    {"type": "AudioSource", "clip": "sounds/Portal.wav", "volume": 0.8, "playOnAwake": True}]
    + timed("teleportSFX", 1.0)})
write("templates/Effects/FlagBreak.json", {"name": "FlagBreak", "id": "flagBreak", "components": [
    burst("#FF6B6B", 14, 0.5, 2.0, 0.12, spread=60, gravity=4.0),
    {"type": "OneShotEffect", "_burstCount": 14, "_lifetime": -1}] + timed("flagBreak", 0.6)})
write("templates/Effects/FlagBreakReverse.json", {"name": "FlagBreakReverse", "id": "flagBreakReverse", "components": [
    burst("#FFB36B", 14, 0.5, 2.0, 0.12, spread=60, gravity=4.0),
    {"type": "OneShotEffect", "_burstCount": 14, "_lifetime": -1}] + timed("flagBreakReverse", 0.6)})
write("templates/Audio/ButtonSFX.json", {"name": "ButtonSFX", "id": "buttonSFX", "components": [
    {"type": "AudioSource", "clip": "sounds/ButtonClick.wav", "volume": 0.7, "playOnAwake": True}]
    + timed("buttonSFX", 1.0)})
# ---- pieces ----------------------------------------------------------------
write("templates/Stage/Goal.json", {"name": "Goal", "id": "goal", "tag": "GoalCollider", "layer": 10, "active": False,
    "components": [{"type": "BoxCollider2D", "_size": [0.9, 1.3], "_isTrigger": True},
                   {"type": "DestroyableObject"},
                   {"type": "Goal", "_destroyTarget": ref("goal", "DestroyableObject")},
                   {"type": "CreateObjectWhenDestroyed", "_destroyType": "Used",
                    "_objectTemplate": tpl("templates/Effects/GoalClear.json"), "_root": ref("goal", "Transform")},
                   {"type": "ParticleSystem", "rateOverTime": 6, "startLifetime": 1.0, "startSpeed": 0.6,
                    "startSize": 0.12, "endSize": 0.02, "startColor": "#FFF3A0", "spreadAngle": 180,
                    "shapeRadius": 0.5, "maxParticles": 12, "sortingOrder": 2, "sprite": "sprites/Star.shape.json"}],
    "children": [{"name": "Halo", "transform": {"scale": 1.5}, "components": [sprite("Ring", "#FFF3A066", 1)]},
                 {"name": "Star", "transform": {"scale": 0.9}, "components": [sprite("Star", "#FFF3A0", 2)]}]})
write("templates/Stage/Orb.json", {"name": "Orb", "id": "orb", "layer": 10, "active": False,
    "components": [{"type": "CircleCollider2D", "_radius": 0.35, "_isTrigger": True},
                   {"type": "DestroyableObject"},
                   {"type": "Orb", "_destroyTarget": ref("orb", "DestroyableObject")},
                   {"type": "CreateObjectWhenDestroyed", "_destroyType": "Used",
                    "_objectTemplate": tpl("templates/Effects/OrbBurst.json"), "_root": ref("orb", "Transform")}],
    "children": [{"name": "Glow", "transform": {"scale": 0.8}, "components": [sprite("Circle", "#9BE7FF55", 1)]},
                 {"name": "Core", "transform": {"scale": 0.45}, "components": [sprite("Circle", "#E8FBFF", 2)]}]})
write("templates/Stage/Spikes.json", {"name": "Spikes", "tag": "DeathCollider", "layer": 10,
    "components": [{"type": "BoxCollider2D", "_size": [1, 1], "_isTrigger": True}, sprite("Triangle", "#E2574C", 1)]})
write("templates/Stage/ReverseBumper.json", {"name": "ReverseBumper", "tag": "ReverseCollider", "layer": 10,
    "components": [{"type": "BoxCollider2D", "_size": [1, 1], "_isTrigger": True}, sprite("RoundedRect", "#C86BFA", 1)]})
def mouth(name, id_, hint, zone, color, portal=None):
    comps = []
    if portal:
        comps = [{"type": "BoxCollider2D", "_size": [0.6, 1.6], "_isTrigger": True}, portal]
    return {"name": name, "id": id_, "tag": "PortalCollider" if portal else "Untagged", "layer": 10,
            "components": comps,
            "children": [
                {"name": "Mouth", "transform": {"scale": [0.7, 1.8]}, "components": [sprite("Ring", color, 1)]},
                {"name": "Hint", "id": hint, "components": [{"type": "ParticleSystem", "emissionEnabled": False,
                    "rateOverTime": 14, "startLifetime": 0.8, "startSpeed": 1.2, "startSize": 0.12, "endSize": 0.02,
                    "startColor": color, "spreadAngle": 180, "shapeRadius": 0.8, "maxParticles": 24,
                    "sortingOrder": 2, "sprite": "sprites/Circle.shape.json"}]},
                {"name": "HintZone", "id": zone, "layer": 10, "components": [
                    {"type": "CircleCollider2D", "_radius": 2.5, "_isTrigger": True},
                    {"type": "PortalHintCollisionProvider"}]}]}
write("templates/Stage/PortalPair.json", {"name": "PortalPair", "components": [
    {"type": "PortalHint", "_collisonProviderA": ref("portalZoneA", "PortalHintCollisionProvider"),
     "_collisonProviderB": ref("portalZoneB", "PortalHintCollisionProvider"),
     "_hintParticleA": ref("portalHintA", "ParticleSystem"), "_hintParticleB": ref("portalHintB", "ParticleSystem")}],
    "children": [
        mouth("PortalEntrance", "portalEntrance", "portalHintA", "portalZoneA", "#B08CFF",
              {"type": "Portal", "_entranceTransform": ref("portalEntrance", "Transform"),
               "_exitTransform": ref("portalExit", "Transform"), "_offset": 1.0,
               "_teleportEffect": tpl("templates/Effects/Teleport.json"),
               "_teleportSFX": tpl("templates/Effects/TeleportSFX.json")}),
        mouth("PortalExit", "portalExit", "portalHintB", "portalZoneB", "#6BC8FF")]})
write("templates/Stage/FlagMarker.json", {"name": "FlagMarker", "children": [
    {"name": "Pole", "transform": {"position": [0, 0.05], "scale": [0.08, 1.1]}, "components": [sprite("Square", "#E8E8F0", 3)]},
    {"name": "Cloth", "transform": {"position": [0.22, 0.42], "rotation": -90, "scale": [0.36, 0.4]},
     "components": [sprite("Triangle", "#FF6B6B", 3)]},
    {"name": "Foot", "transform": {"position": [0, -0.47], "scale": [0.3, 0.06]}, "components": [sprite("Square", "#E8E8F0", 3)]}]})

# ---- levels ------------------------------------------------------------------
def block(name, cx, cy, w, h, color=WALL):
    return {"name": name, "layer": 8, "transform": {"position": [cx, cy], "scale": [w, h]},
            "components": [{"type": "BoxCollider2D", "_size": [1, 1]}, sprite("Square", color, 0)]}
def place(piece, pos, rot=0, scale=None, name=None):
    o = copy.deepcopy(piece)
    t = {"position": pos}
    if rot: t["rotation"] = rot
    if scale: t["scale"] = scale
    o["transform"] = t
    if name: o["name"] = name
    return o
def marker(name, id_, pos, rot=0):
    t = {"position": pos}
    if rot: t["rotation"] = rot
    return {"name": name, "id": id_, "transform": t}

def level(m, stage_name):
    """m = +1 for the layout, -1 for its mirror image."""
    X = lambda x: round(m * x, 3)
    spikes = load("templates/Stage/Spikes.json")
    bumper = load("templates/Stage/ReverseBumper.json")
    portal = copy.deepcopy(load("templates/Stage/PortalPair.json"))
    portal["transform"] = {"position": [0, 0]}
    ent, ext = portal["children"]
    ent["transform"] = {"position": [X(4), -6.7], "rotation": 0 if m > 0 else 180}
    ext["transform"] = {"position": [X(-8), 6], "rotation": 180 if m > 0 else 0}
    children = [
        block("Floor", 0, -15.5, 18, 1), block("LeftWall", -8.5, -1.5, 1, 28), block("RightWall", 8.5, -1.5, 1, 28),
        block("Ceiling", 0, 14.25, 18, 3.5, "#2F6E68"),
        block("Ledge", X(3.25), -8, 10.5, 1), block("Shelf", X(-3.75), 3.5, 9.5, 1),
        place(spikes, [X(0.5), -14.75], scale=[1.2, 0.5]),
        place(bumper, [X(0.2), 4.75], scale=[0.4, 1.5]),
        portal,
        marker("GoalRoot", "goalRoot", [X(3), 12.0], 180),
        marker("OrbRoot1", "orbRoot1", [X(-3.5), -14.4]),
        marker("OrbRoot2", "orbRoot2", [X(3), -9.1], 180),
        marker("OrbRoot3", "orbRoot3", [X(-2.5), 4.6]),
        marker("OrbRoot4", "orbRoot4", [X(-3), 11.9], 180),
    ]
    if m < 0:
        children.append(place(bumper, [X(-7.6), -14.25], scale=[0.4, 1.5], name="StartBumper"))
    return {"name": stage_name, "components": [{"type": "StageObjectManager",
        "_goal": tpl("templates/Stage/Goal.json"), "_goalRoot": ref("goalRoot", "Transform"),
        "_orb": tpl("templates/Stage/Orb.json"),
        "_orbRootList": [ref("orbRoot%d" % i, "Transform") for i in range(1, 5)],
        "_orbIntervalTime": 0.15, "_goalIntervalTime": 0.3}], "children": children}

def scene(name, spawn):
    hud = load("templates/UI/LevelHUD.json")
    return {"objects": [
        {"name": "Main Camera", "id": "camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 16, "backgroundColor": "#1E2F4A"}]},
        {"name": "CameraSettings", "components": [{"type": "GamePlayCameraSettingsController",
                                                   "_camera": ref("camera", "Camera")}]},
        {"name": "Backdrop", "transform": {"position": [0, 0, 1], "scale": [18, 32]},
         "components": [sprite("Square", "#263A5A", -10)]},
        {"name": "GameSystems", "id": "systems", "components": [
            {"type": "GameCore", "_levelDataList": {"asset": "resources/DatasheetAsset/LevelData/LevelDataList.json"},
             "_spawnPoint": ref("spawn", "Transform"), "_playerTemplate": tpl("templates/Player.json"),
             "_playerLifeCount": 3, "_gameStartActionNode": ref("gameStart", "EventListActionNode")},
            {"type": "FlagManager", "_flagObject": tpl("templates/Stage/FlagMarker.json"),
             "_flagDestroyFX": tpl("templates/Effects/FlagBreak.json"),
             "_reverseFlagDestroyFX": tpl("templates/Effects/FlagBreakReverse.json")},
            {"type": "ScoreManager"}, {"type": "TimeManager"}, {"type": "TapticCore"},
            {"type": "GameSettingsDataProvider", "_gameSettingsData": {"asset": "assets/GameSettings.json"}},
            {"type": "AudioManager", "_bgm": ref("music", "AudioBackgroundMusic"),
             "_buttonSFX": tpl("templates/Audio/ButtonSFX.json")}]},
        {"name": "Music", "id": "music", "components": [
            {"type": "AudioSource", "enabled": False, "clip": "sounds/MusicLoop.wav", "volume": 0, "loop": True},
            {"type": "AudioBackgroundMusic", "_audio": ref("music", "AudioSource")}]},
        {"name": "GameStart", "id": "gameStart", "components": [{"type": "EventListActionNode", "_eventList": [
            {"target": ref("systems"), "component": "GameCore", "method": "SpawnStageComponents"}]}]},
        {"name": "SpawnPoint", "id": "spawn", "transform": {"position": spawn}},
        hud]}

write("templates/Stages/L01S01.json", level(1, "L01S01Stage"))
write("templates/Stages/L01S02.json", level(-1, "L01S02Stage"))
write("scenes/L01S01.json", scene("L01S01", [-6, -14.5]))
write("scenes/L01S02.json", scene("L01S02", [6, -14.5]))
subs = {"L01S01": ["First Light", "初光", "初光", "はじまりの光", "첫 빛"],
        "L01S02": ["Mirror Walk", "鏡中行", "镜中行", "鏡の道", "거울 길"]}
for n, s in subs.items():
    write("assets/LevelData/%s.json" % n, {"type": "LevelDataHolder", "SceneName": n,
          "StageObject": tpl("templates/Stages/%s.json" % n), "LevelSubtitledList": s})
write("resources/DatasheetAsset/LevelData/LevelDataList.json", {"type": "LevelDataHolderList",
      "LevelDataList": [{"asset": "assets/LevelData/%s.json" % n} for n in subs]})

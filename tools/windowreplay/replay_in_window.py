#!/usr/bin/env python3
"""Plays a scenario's pointer input into a running game window with xdotool, on the wall clock.

A window run has no scripted input; this gives one the input of a headless scenario, for
screenshots of places that take play to reach. Times count from when the window appears, so
give the game the scenario's start scene and screen size:

    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
      build/release/dunmere --scene Tutorial --screen 1080x1920 --seconds 17.8 \\
          --prefs /tmp/shot.db --screenshot docs/Tutorial_DoubleJump.png &
      tools/windowreplay/replay_in_window.py tests/scenarios/Tutorial_PlayThrough.json 17.8; wait'

Only entries with "down", "move" and "up" and without a "scene" of another scene are played.
"""
import json
import subprocess
import sys
import time


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=True).stdout


def main():
    scenario = json.load(open(sys.argv[1]))
    until = float(sys.argv[2]) if len(sys.argv) > 2 else float("inf")
    start = scenario.get("scene", "")
    screen_w, screen_h = scenario.get("screen", [1080, 1920])
    inputs = [i for i in scenario["input"]
              if i.get("scene", start) == start and i.get("visit", 1) == 1 and "at" in i
              and i["at"] <= until and ({"down", "move", "up"} & i.keys())]
    window = xdotool("search", "--sync", "--name", "Dunmere").split()[0]
    began = time.monotonic()
    geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
    scale_x = int(geometry["WIDTH"]) / screen_w
    scale_y = int(geometry["HEIGHT"]) / screen_h

    def at(point):
        # Scenario points have their origin at the bottom left, the window's at the top left.
        return str(round(point[0] * scale_x)), str(round((screen_h - point[1]) * scale_y))

    for entry in sorted(inputs, key=lambda e: e["at"]):
        wait = began + entry["at"] - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        try:
            if "down" in entry:
                xdotool("mousemove", "--window", window, *at(entry["down"]), "mousedown", "1")
            elif "move" in entry:
                xdotool("mousemove", "--window", window, *at(entry["move"]))
            else:
                xdotool("mouseup", "1")
        except subprocess.CalledProcessError:
            # The game's --seconds may end the run before the input does.
            print(f"replay_in_window: the window is gone at {entry['at']} s; the rest is not played",
                  file=sys.stderr)
            return


if __name__ == "__main__":
    main()

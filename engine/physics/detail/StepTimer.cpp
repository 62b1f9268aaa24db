// Box2D times every world step for its b2Profile: some fifteen wall-clock reads a step,
// a seventh of a headless level frame. The engine keeps its own frame profile and never
// reads Box2D's, so its timer reads no clock. These definitions are linked as objects into
// every program, so they come first in the dynamic lookup and serve libbox2d.so too, as
// the math library's do; in the static web build, Box2D's own timer object is then
// never taken from its archive.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

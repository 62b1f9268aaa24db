// The UI and sprite properties that animation clips may drive: colour
// channels of images, texts and sprites, canvas-group alpha, and the layout
// of UI rectangles.
#include "engine/anim/AnimatedProperties.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Registers the four colour channels of one component type as separate float properties. T must
// offer color() and SetColor().
template <class T>
void RegisterColor(const std::string& type) {
    using Channel = float Color::*;
    static const std::pair<const char*, Channel> kChannels[] = {{"color.r", &Color::r},
                                                                {"color.g", &Color::g},
                                                                {"color.b", &Color::b},
                                                                {"color.a", &Color::a}};
    for (const auto& [name, channel] : kChannels) {
        Channel c = channel;
        // Each property gets a setter, a getter and a finder. The closures hold their own copy of
        // the member pointer, so they don't depend on the loop variable.
        AnimatedProperties::Register(
            AnimatedProperty{type, name,
                             [c](Object& o, float v) {
                                 // The cast is unchecked: the object passed in must be the T that
                                 // the finder below returned.
                                 auto& target = static_cast<T&>(o);
                                 // A channel is written by reading the whole colour, changing one
                                 // member and setting it back, so the others keep their values.
                                 // With (1, 0.5, 0, 1), writing 0.2 to color.a sets (1, 0.5, 0,
                                 // 0.2).
                                 Color color = target.color();
                                 color.*c = v;
                                 target.SetColor(color);
                             },
                             [c](const Object& o) { return static_cast<const T&>(o).color().*c; },
                             [](GameObject& g) -> Object* { return g.GetComponent<T>(); }});
    }
}

void RegisterRect() {
    using Get = const Vector2& (RectTransform::*)() const;
    using Set = void (RectTransform::*)(Vector2);
    // One float of a Vector2 property: the accessor pair for the whole vector, and whether the
    // property is its y or its x.
    struct Axis {
        const char* name;
        Get get;
        Set set;
        bool y;
    };
    static const Axis kAxes[] = {
        {"anchoredPosition.x", &RectTransform::anchoredPosition,
         &RectTransform::SetAnchoredPosition, false},
        {"anchoredPosition.y", &RectTransform::anchoredPosition,
         &RectTransform::SetAnchoredPosition, true},
        {"sizeDelta.x", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, false},
        {"sizeDelta.y", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, true}};
    for (const Axis& a : kAxes) {
        // The Axis is captured by value, so one pair of lambdas serves all four rows of the table.
        AnimatedProperties::Register(AnimatedProperty{
            "RectTransform", a.name,
            [a](Object& o, float v) {
                auto& rect = static_cast<RectTransform&>(o);
                // The setter takes the whole vector, so the other axis is read first and handed
                // back unchanged: a sizeDelta of (100, 40) with 60 written to sizeDelta.y becomes
                // (100, 60).
                Vector2 value = (rect.*a.get)();
                (a.y ? value.y : value.x) = v;
                (rect.*a.set)(value);
            },
            [a](const Object& o) {
                Vector2 value = (static_cast<const RectTransform&>(o).*a.get)();
                return a.y ? value.y : value.x;
            },
            [](GameObject& g) -> Object* { return g.GetComponent<RectTransform>(); }});
    }
}

// Registration happens as a side effect of initializing this constant during static
// initialization. Nothing reads the value, hence the attribute. A linker that drops this object
// file from a static library would drop the properties with it.
[[maybe_unused]] const bool kRegistered = [] {
    RegisterColor<Image>("Image");
    RegisterColor<Text>("Text");
    RegisterColor<SpriteRenderer>("SpriteRenderer");
    // This overload takes typed lambdas, so no casts are needed here.
    AnimatedProperties::Register<CanvasGroup>(
        "CanvasGroup", "alpha", [](CanvasGroup& g, float v) { g.SetAlpha(v); },
        [](const CanvasGroup& g) { return g.alpha(); });
    RegisterRect();
    return true;
}();

}  // namespace

}  // namespace engine

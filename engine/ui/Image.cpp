#include "engine/ui/Image.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::_sprite);
    // "type" names the component in scene files, so the fill type goes by another name.
    t.Field("imageType", &Image::_type);
    t.Field("fillMethod", &Image::_fillMethod);
    t.Field("fillAmount", &Image::_fillAmount);
    t.Field("fillOrigin", &Image::_fillOrigin);
    t.Field("fillClockwise", &Image::_fillClockwise);
    t.Field("preserveAspect", &Image::_preserveAspect);
    t.Operation("SetFillAmount", &Image::SetFillAmount);
}

ENGINE_REGISTER_ENUM(Image::Type, {{"Simple", 0}, {"Filled", 1}});
ENGINE_REGISTER_ENUM(Image::FillMethod, {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
ENGINE_REGISTER_COMPONENT(Image);

}  // namespace engine

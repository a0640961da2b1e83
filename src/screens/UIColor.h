#pragma once
// UIColor: tints the UI image on its object with the current sea colour each time it is enabled, so
// panels shown over the sea match the theme of the moment.
//
// The image is looked up in Start, which comes after the first OnEnable: the very first showing keeps
// the image's own colour (the one the scene gives it), and the tint applies from the second showing on.

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Image;

class UIColor : public Component {
public:
    // Alpha of the tint: the sea colour shows through.
    static constexpr float Alpha = 0.6f;

    // The image being tinted; null until Start.
    Image* Target() const { return _image.Get(); }

protected:
    void OnEnable() override;
    void Start() override;

private:
    Ref<Image> _image;
};

}  // namespace shark

#pragma once
// SoundSource: a speaker placed on a scene object, playing one clip by resource path ("Sounds/coin").
// The clip is loaded on the first Play, so a scene may set the path after the component is added; a
// missing sound file plays silently (Audio::LoadClip logs it once).

#include <string>

#include "platform/Audio.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class SoundSource : public Component {
public:
    // Resource path of the clip, without extension.
    std::string Clip;
    float Volume = 1.0f;

    static void Describe(ComponentFields<SoundSource>& f);

    // From the start of the clip (a clip still sounding starts over).
    void Play();
    void Stop() { _source.Stop(); }
    bool IsPlaying() const { return _source.IsPlaying(); }
    AudioSource& Source() { return _source; }

private:
    AudioSource _source;
    std::string _loaded;  // the path _source's clip came from
};

}  // namespace shark

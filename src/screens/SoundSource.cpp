/*
 * Playing loads lazily and reloads only when the path differs from the loaded one or the source
 * holds no clip.
 */
#include "screens/SoundSource.h"

namespace shark {

SHARK_REGISTER_COMPONENT(SoundSource, "SoundSource")

void SoundSource::Describe(ComponentFields<SoundSource>& f) {
    f.Add("Clip", &SoundSource::Clip).Add("Volume", &SoundSource::Volume);
}

void SoundSource::Play() {
    // An empty path leaves any current sound running.
    if (Clip.empty()) return;
    if (!_source.Clip() || _loaded != Clip) {
        _source.SetClip(Audio::LoadClip(Clip));
        _loaded = Clip;
    }
    _source.SetVolume(Volume);
    _source.Play();
}

}  // namespace shark

// Every sprite record the renderer and the animation read must fit the entity world's column rules
// (trivially copyable data, empty tags, inline buffers); checking here keeps a field change from breaking
// the systems and the renderer that read these records from memory.

#include <cstddef>
#include "platform/ecs/ComponentType.h"

#include "render/LifetimeAlpha.h"
#include "render/ParticleLifetime.h"
#include "render/SpriteDraw.h"
#include "render/SpriteFrames.h"
#include "render/SpritePose.h"
#include "render/SpriteSheetAnimationFinished.h"
#include "render/SpriteSheetAnimation_Data.h"
#include "render/Sprite_Data.h"
#include "render/UvBuffer.h"

namespace shark {

static_assert(DataComponent<ParticleLifetime>);
static_assert(DataComponent<Sprite_Data>);
static_assert(DataComponent<SpritePose>);
static_assert(DataComponent<SpriteDraw>);
static_assert(DataComponent<SpriteFrames>);
static_assert(DataComponent<SpriteSheetAnimation_Data>);
static_assert(DataComponent<LifetimeAlpha>);
static_assert(TagComponent<SpriteSheetAnimationFinished>);
static_assert(BufferComponent<UvBuffer>);

// The renderer uploads these fields as they lie in memory.
static_assert(sizeof(Sprite_Data) == 4 * (4 + 3 + 1 + 4 + 3 + 3));
static_assert(sizeof(SpritePose) == 16 && offsetof(SpritePose, Heading) == 12);
// The fill reads a SpriteDraw's rectangle and size as one 16-byte load.
static_assert(sizeof(SpriteDraw) == 20 && offsetof(SpriteDraw, Size) == 8 &&
              offsetof(SpriteDraw, Rgba) == 16);

}  // namespace shark

#pragma once
// How a sprite-sheet animation behaves after its last frame. Stored as an int inside the component.

namespace shark {

enum class RepetitionType : int { Once = 0, Loop = 1 };

}  // namespace shark

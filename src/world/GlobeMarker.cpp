#include "world/GlobeMarker.h"

namespace shark {

GlobeMarker::~GlobeMarker() = default;

}  // namespace shark

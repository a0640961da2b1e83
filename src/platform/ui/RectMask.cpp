/*
 * Registers RectMask, which adds no fields of its own, by name.
 */
#include "platform/ui/RectMask.h"

namespace shark {

SHARK_REGISTER_COMPONENT(RectMask, "RectMask")

}  // namespace shark

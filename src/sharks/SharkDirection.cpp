#include "sharks/SharkDirection.h"

#include "platform/scene/ComponentRegistry.h"

namespace shark {

SHARK_REGISTER_COMPONENT(SharkDirection, "SharkDirection")

}  // namespace shark

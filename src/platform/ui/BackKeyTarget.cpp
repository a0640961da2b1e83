/*
 * Registers the BackKeyTarget component by name; it describes no fields.
 */
#include "platform/ui/BackKeyTarget.h"

namespace shark {

SHARK_REGISTER_COMPONENT(BackKeyTarget, "BackKeyTarget")

}  // namespace shark

#include "WebPage.h"

#include <emscripten.h>

namespace shark::web {

glm::vec4 SafeInsets() {
    // The page lays an invisible element out on the safe area; its distance from each edge is the inset.
    // clang-format off
    const double left = EM_ASM_DOUBLE({ var e = document.getElementById("safe"); return e ? e.getBoundingClientRect().left : 0; });
    const double top = EM_ASM_DOUBLE({ var e = document.getElementById("safe"); return e ? e.getBoundingClientRect().top : 0; });
    const double right = EM_ASM_DOUBLE({ var e = document.getElementById("safe"); return e ? window.innerWidth - e.getBoundingClientRect().right : 0; });
    const double bottom = EM_ASM_DOUBLE({ var e = document.getElementById("safe"); return e ? window.innerHeight - e.getBoundingClientRect().bottom : 0; });
    // clang-format on
    return glm::vec4(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                     static_cast<float>(top));
}

bool PostEffectWanted() {
    // The address does not change while the game runs: asked once.
    // clang-format off
    static const bool wanted = EM_ASM_INT({ return new URLSearchParams(location.search).get("post") == "1" ? 1 : 0; }) != 0;
    // clang-format on
    return wanted;
}

}  // namespace shark::web

/*
 * Holds the one current preference store in a function-local static, so it exists from the first
 * call, even during static initialization.
 */
#include "platform/Preferences.h"

#include <SDL.h>

#include "platform/Statics.h"

namespace shark {

namespace {
std::unique_ptr<IPreferenceStore>& Slot() {
    static std::unique_ptr<IPreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}

Statics::Registrar reg("Preferences", &Preferences::Reset);
}  // namespace

IPreferenceStore& Preferences::Store() { return *Slot(); }

void Preferences::Use(std::unique_ptr<IPreferenceStore> store) {
    // The previous store is destroyed here, so references obtained from Store must not be kept
    // across this call.
    Slot() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

std::filesystem::path Preferences::DefaultFolder() {
    std::filesystem::path folder;
    if (char* p = SDL_GetPrefPath("SharkStudio", "Shark")) {
        folder = p;
        // SDL allocated the string, so SDL must free it.
        SDL_free(p);
    } else {
        folder = std::filesystem::current_path() / "profile";
    }
    return folder;
}

void Preferences::Reset() {
    Use(nullptr);
    _folder.clear();
}

}  // namespace shark

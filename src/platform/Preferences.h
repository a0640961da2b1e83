#pragma once
// The preference store the game uses. The application installs the player's profile at start-up; until
// then (and in tests) it is an in-memory store.

#include <filesystem>
#include <memory>

#include "platform/PreferenceStore.h"

namespace shark {

class Preferences {
public:
    static IPreferenceStore& Store();
    static void Use(std::unique_ptr<IPreferenceStore> store);

    // The folder that holds the profile and other per-player files (analytics, remote switches).
    static const std::filesystem::path& Folder() { return _folder; }
    static void SetFolder(const std::filesystem::path& folder) { _folder = folder; }

    // The user's preference folder for this game as the platform defines it (SDL's preference path).
    static std::filesystem::path DefaultFolder();

    static void Reset();

private:
    static inline std::filesystem::path _folder;
};

}  // namespace shark

#pragma once
// Game data on disk: a resources/ folder found beside the executable, or the one given with
// --resources. Files are named by path without extension, e.g. "Missions/missions" or
// "Prefab/Hunter". Paths are relative to the folder and cannot leave it.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace shark {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // resources/ beside the running executable.
    static std::filesystem::path DefaultRoot();

    // The file for `path` with the first extension that exists, or nothing. An absolute path or one
    // that climbs out of the folder ("..") finds nothing and is logged.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    // Text of "path.txt", "path.json" or "path" as it is named, in that order.
    static std::optional<std::string> LoadText(std::string_view path);
    // Parsed "path.json"; a missing file or a parse error (logged with the file and position) gives nothing.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // The same, and when it gives nothing `why` names the file and what is wrong with it ("/.../Atlas/UI.json
    // does not exist", "... cannot be read", "... is not JSON: ..."), for the caller's own log line.
    static std::optional<nlohmann::json> LoadJson(std::string_view path, std::string& why);

    static void Reset();

private:
    static bool IsSafe(std::string_view path);
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace shark

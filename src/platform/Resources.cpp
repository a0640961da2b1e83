/*
 * Turns a name without extension into a file under one root folder and reads it as text or JSON.
 * LoadText and LoadJson both go through Find, which checks the name and tries the extensions in
 * order, then through ReadFile. A refused name, an absent file and a parse error all come back as
 * an empty optional. The root is shared state filled on first use, so SetRoot affects only later
 * lookups.
 */
#include "platform/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/Statics.h"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace shark {

namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root;
    return root;
}

Statics::Registrar reg("Resources", &Resources::Reset);
}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on ss, not badbit on in, so it comes back as an empty string and
    // not as nothing.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void Resources::SetRoot(const std::filesystem::path& root) { RootSlot() = root; }

const std::filesystem::path& Resources::Root() {
    // An empty path means "not set": the default is worked out once and kept until SetRoot or
    // Reset.
    if (RootSlot().empty()) RootSlot() = DefaultRoot();
    return RootSlot();
}

std::filesystem::path Resources::DefaultRoot() {
    std::error_code ec;
#if defined(__linux__)
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "resources";
#endif
    return std::filesystem::current_path(ec) / "resources";
}

bool Resources::IsSafe(std::string_view path) {
    if (path.empty()) return false;
    const std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole components: "a/../b" is refused although it would end up inside the folder,
    // while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    if (!IsSafe(path)) {
        Log::Warning(Str("[platform] resources: refused path \"", path, "\" (must stay inside the resources folder)"));
        return std::nullopt;
    }
    std::error_code ec;
    for (std::string_view ext : extensions) {
        std::filesystem::path file = Root() / std::string(path);
        // Appends to the file name and replaces nothing, so a dot in the name survives:
        // "Hunter.v2" with ".json" gives "Hunter.v2.json".
        file += std::string(ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path, {".txt", ".json", ""});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    std::string why;
    return LoadJson(path, why);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, std::string& why) {
    auto file = Find(path, {".json"});
    if (!file) {
        std::filesystem::path expected = Root() / std::string(path);
        expected += ".json";
        why = expected.string() + " does not exist";
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) {
        why = file->string() + " cannot be read";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(Str("[platform] resources: ", file->string(), ": ", e.what()));
        why = file->string() + " is not JSON";
        return std::nullopt;
    }
}

void Resources::Reset() { RootSlot().clear(); }

}  // namespace shark

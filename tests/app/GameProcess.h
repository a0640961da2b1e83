#pragma once
// Runs the real game program (built beside the tests) in a child process, headless, on a profile
// folder, and collects its exit code and everything it printed.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace shark::apptest {

struct RunResult {
    int ExitCode = -1;
    std::string Output;
};

// `args` follow --headless --profile DIR; stdout and stderr both land in Output. `windowed`: no
// --headless, and SDL's off-screen video driver, so it draws without a display.
inline RunResult RunGame(const std::filesystem::path& profile, const std::string& args,
                         bool windowed = false) {
    const char* bin = std::getenv("SHARK_BIN_DIR");
    const std::string program = std::string(bin ? bin : ".") + "/shark";
    // Mesa frees a few blocks of a GL context only when its driver is unloaded, after the leak check
    // (see IgnoreDriverLeaks.h); a windowed run is checked for everything else.
    const std::string window = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \"";
    const std::string command = (windowed ? window : "\"") + program + "\"" +
                                (windowed ? "" : " --headless") + " --profile \"" + profile.string() + "\" " +
                                args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) result.Output += buffer.data();
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace shark::apptest

#pragma once
// Reads what SDL's file-writing audio driver (SDL_AUDIODRIVER=disk) wrote: the mixer's output as raw
// signed 16-bit samples, interleaved stereo at 44.1 kHz.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace shark::testaudio {

struct DiskAudio {
    std::size_t Samples = 0;    // over both channels
    int Peak = 0;               // largest magnitude, 0 … 32768
    std::size_t FullScale = 0;  // samples at the limit (±32767 or -32768): clipped

    double Seconds() const { return static_cast<double>(Samples) / 2.0 / 44100.0; }
};

inline DiskAudio ReadDiskAudio(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DiskAudio result;
    result.Samples = bytes.size() / 2;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<std::uint8_t>(bytes[i]);
        const auto hi = static_cast<std::uint8_t>(bytes[i + 1]);
        const int s = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        const int magnitude = std::abs(s);
        if (magnitude > result.Peak) result.Peak = magnitude;
        if (magnitude >= 32767) ++result.FullScale;
    }
    return result;
}

}  // namespace shark::testaudio

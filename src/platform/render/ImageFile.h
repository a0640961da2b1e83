#pragma once
// PNG files in and out (stb_image, stb_image_write).

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/RenderBackend.h"

namespace shark {

// Decodes an image file to RGBA with its rows flipped bottom to top, ready for a texture. Nothing when
// the file cannot be read or decoded; `error` then says why.
std::optional<RgbaImage> LoadImageFile(const std::filesystem::path& file, std::string* error = nullptr);

// Writes RGBA pixels (rows top to bottom) as a PNG; false on failure.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image);

}  // namespace shark

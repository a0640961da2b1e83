/*
 * Moves images between disk and RgbaImage through stb, always with four channels. Loading reads
 * the whole file, decodes it and turns the rows over, while writing passes the rows on as they
 * lie. An image that was just loaded therefore comes out upside down if it is written straight
 * back.
 */
#include "platform/render/ImageFile.h"

#include <cstring>

// Private copies of stb's implementations: other modules may compile their own, and static linkage
// keeps the symbols from meeting.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/Resources.h"

namespace shark {

std::optional<RgbaImage> LoadImageFile(const std::filesystem::path& file, std::string* error) {
    const auto bytes = ReadFile(file);
    if (!bytes) {
        if (error) *error = "cannot read the file";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand the pixels to RGBA whatever the file holds, so the sizes below
    // can count on four bytes per pixel.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
        return std::nullopt;
    }
    RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // With h = 3, decoded row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < h; ++y) std::memcpy(image.Pixels.data() + (h - 1 - y) * row, data + y * row, row);
    stbi_image_free(data);
    return image;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    // stb gets a bare pointer, so the length is checked here: 2 x 3 pixels need exactly 24 bytes.
    if (image.Empty() || image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
        return false;
    return stbi_write_png(file.string().c_str(), image.Width, image.Height, 4, image.Pixels.data(),
                          image.Width * 4) != 0;
}

}  // namespace shark

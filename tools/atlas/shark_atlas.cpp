// shark-atlas: turns the fish SVGs into the Units atlas (one PNG and its sprite table).
//
// Every frame named in the frame list is rasterised by rsvg-convert at one fixed square size, the
// frames are packed with stb_rect_pack into the smallest power-of-two sheet that holds them, and the
// sheet is written with stb_image_write. The sprite table lists the frames in frame-list order with
// pixel rectangles whose origin is the sheet's lower-left corner, the convention the game's texture
// rectangles use. A frame that is named but has no SVG stops the build with its name, because a
// missing fish frame would otherwise only show up as a whole-texture quad in the game.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace fs = std::filesystem;

namespace {

struct Frame {
    std::string Name;
    fs::path Svg;
    std::vector<unsigned char> Pixels;  // RGBA, Size × Size
    int X = 0;                          // top-left of the frame in the sheet, in pixels
    int Y = 0;
};

bool ReadFrameList(const fs::path& list, std::vector<std::string>& names) {
    std::ifstream in(list);
    if (!in) {
        std::cerr << "shark-atlas: cannot read the frame list " << list << "\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line[0] == '#') continue;
        if (std::find(names.begin(), names.end(), line) != names.end()) {
            std::cerr << "shark-atlas: frame \"" << line << "\" is listed twice in " << list << "\n";
            return false;
        }
        names.push_back(line);
    }
    return true;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

bool Rasterise(const std::string& rsvg, Frame& frame, const fs::path& scratch, int size) {
    const fs::path png = scratch / (frame.Name + ".png");
    const std::string cmd = Quote(rsvg) + " -w " + std::to_string(size) + " -h " + std::to_string(size) +
                            " -f png -o " + Quote(png.string()) + " " + Quote(frame.Svg.string());
    if (std::system(cmd.c_str()) != 0) {
        std::cerr << "shark-atlas: rsvg-convert failed on frame \"" << frame.Name << "\" (" << frame.Svg
                  << ")\n";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        std::cerr << "shark-atlas: cannot read the rasterised frame " << png << "\n";
        return false;
    }
    if (w != size || h != size) {
        std::cerr << "shark-atlas: frame \"" << frame.Name << "\" came out " << w << "x" << h << ", not "
                  << size << "x" << size << "\n";
        stbi_image_free(data);
        return false;
    }
    frame.Pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    // Fully transparent pixels take the outline grey, so linear filtering at a fish's edge blends
    // towards the outline instead of towards black.
    for (std::size_t i = 0; i < frame.Pixels.size(); i += 4) {
        if (frame.Pixels[i + 3] == 0) {
            frame.Pixels[i] = frame.Pixels[i + 1] = frame.Pixels[i + 2] = 110;
        }
    }
    return true;
}

// Packs into the smallest power-of-two sheet (width grows first) up to maxSide; false when none fits.
bool Pack(std::vector<Frame>& frames, int cell, int padding, int maxSide, int& sheetW, int& sheetH) {
    for (sheetW = 64, sheetH = 64; sheetH <= maxSide;) {
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(sheetW));
        stbrp_context ctx;
        stbrp_init_target(&ctx, sheetW, sheetH, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = cell + 2 * padding;
            rects[i].h = cell + 2 * padding;
        }
        if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1) {
            for (const stbrp_rect& r : rects) {
                frames[static_cast<std::size_t>(r.id)].X = r.x + padding;
                frames[static_cast<std::size_t>(r.id)].Y = r.y + padding;
            }
            return true;
        }
        if (sheetW <= sheetH)
            sheetW *= 2;
        else
            sheetH *= 2;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Packs the fish frames into the Units atlas"};
    fs::path frameList, artDir, outPng, outJson;
    std::string rsvg = "rsvg-convert";
    int size = 64, padding = 1, maxSide = 1024;
    app.add_option("--frames", frameList, "frame list: one frame name per line")->required();
    app.add_option("--art", artDir, "folder of <frame>.svg")->required();
    app.add_option("--png", outPng, "sheet to write")->required();
    app.add_option("--json", outJson, "sprite table to write")->required();
    app.add_option("--size", size, "edge of every frame in pixels")->check(CLI::Range(4, 2048));
    app.add_option("--padding", padding, "transparent pixels around each frame")->check(CLI::Range(0, 16));
    app.add_option("--max", maxSide, "largest sheet edge")->check(CLI::Range(64, 8192));
    app.add_option("--rsvg", rsvg, "rsvg-convert program");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> names;
    if (!ReadFrameList(frameList, names)) return 1;
    if (names.empty()) {
        std::cerr << "shark-atlas: the frame list " << frameList << " names no frame\n";
        return 1;
    }

    std::vector<Frame> frames;
    int missing = 0;
    for (const std::string& name : names) {
        const fs::path svg = artDir / (name + ".svg");
        if (!fs::is_regular_file(svg)) {
            std::cerr << "shark-atlas: missing frame \"" << name << "\": " << svg << " does not exist\n";
            ++missing;
            continue;
        }
        frames.push_back(Frame{name, svg, {}, 0, 0});
    }
    if (missing > 0) return 1;

    std::error_code ec;
    const fs::path scratch = outPng.parent_path() / (outPng.stem().string() + ".frames");
    fs::create_directories(scratch, ec);
    if (ec) {
        std::cerr << "shark-atlas: cannot make " << scratch << ": " << ec.message() << "\n";
        return 1;
    }
    for (Frame& frame : frames) {
        if (!Rasterise(rsvg, frame, scratch, size)) return 1;
    }

    int sheetW = 0, sheetH = 0;
    if (!Pack(frames, size, padding, maxSide, sheetW, sheetH)) {
        std::cerr << "shark-atlas: " << frames.size() << " frames of " << size << " px do not fit a "
                  << maxSide << " px sheet\n";
        return 1;
    }

    std::vector<unsigned char> sheet(static_cast<std::size_t>(sheetW) * sheetH * 4, 0);
    for (const Frame& frame : frames) {
        for (int row = 0; row < size; ++row) {
            const unsigned char* src = frame.Pixels.data() + static_cast<std::size_t>(row) * size * 4;
            unsigned char* dst =
                sheet.data() + (static_cast<std::size_t>(frame.Y + row) * sheetW + frame.X) * 4;
            std::copy(src, src + static_cast<std::size_t>(size) * 4, dst);
        }
    }

    fs::create_directories(outJson.parent_path(), ec);
    if (!stbi_write_png(outPng.string().c_str(), sheetW, sheetH, 4, sheet.data(), sheetW * 4)) {
        std::cerr << "shark-atlas: cannot write " << outPng << "\n";
        return 1;
    }

    nlohmann::ordered_json table;
    table["texture"] = outPng.filename().string();
    table["width"] = sheetW;
    table["height"] = sheetH;
    table["origin"] = "bottom-left";
    table["sprites"] = nlohmann::ordered_json::array();
    for (const Frame& frame : frames) {
        table["sprites"].push_back({{"name", frame.Name},
                                    {"x", frame.X},
                                    {"y", sheetH - (frame.Y + size)},
                                    {"w", size},
                                    {"h", size}});
    }
    std::ofstream out(outJson);
    out << table.dump(1) << "\n";
    if (!out) {
        std::cerr << "shark-atlas: cannot write " << outJson << "\n";
        return 1;
    }
    fs::remove_all(scratch, ec);
    std::cout << "shark-atlas: " << frames.size() << " frames into " << sheetW << "x" << sheetH << " "
              << outPng << "\n";
    return 0;
}

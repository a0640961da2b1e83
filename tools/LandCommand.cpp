/*
 * Answers whether points lie on land, and packs coastline JSON into the binary land file.
 * RunLandCommand parses and checks its whole list of points before it prints one answer per point;
 * AddLandCommand loads the coastlines for it. AddLandPackCommand stands apart: it reads, converts
 * and writes within its own callback. Both callbacks report failure through the caller's exit
 * code, which must outlive the parsing.
 */
#include "LandCommand.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "world/GlobeLand.h"

namespace shark {

namespace {

// Succeeds only when the whole text is one finite number: "12x" stops early and "inf" parses but
// is refused. from_chars takes no leading '+', so it is removed first.
bool ParseNumber(std::string_view text, float& value) {
    if (text.empty()) return false;
    if (text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

int RunLandCommand(const GlobeLand& land, const std::vector<std::string>& points, std::ostream& out,
                   std::ostream& err) {
    std::vector<glm::vec2> parsed;
    for (const std::string& p : points) {
        // Splits at the first comma, so "1,2,3" leaves "2,3" as the longitude, which ParseNumber
        // refuses.
        const auto comma = p.find(',');
        glm::vec2 v;
        if (comma == std::string::npos || !ParseNumber(std::string_view(p).substr(0, comma), v.x) ||
            !ParseNumber(std::string_view(p).substr(comma + 1), v.y)) {
            err << "land: \"" << p << "\" is not LAT,LON in degrees\n";
            return 2;
        }
        // The polygons would answer for any numbers; a point off the globe is a typing mistake.
        if (std::abs(v.x) > 90.0f || std::abs(v.y) > 180.0f) {
            // The limits themselves pass: 90,180 is accepted. With both values out of range only
            // the latitude is named, quoted as it was typed.
            err << "land: \"" << p << "\" is not a point on the globe: "
                << (std::abs(v.x) > 90.0f ? "latitude " + std::string(std::string_view(p).substr(0, comma)) +
                                                " is outside -90 to 90"
                                          : "longitude " + p.substr(comma + 1) + " is outside -180 to 180")
                << " degrees\n";
            return 2;
        }
        parsed.push_back(v);
    }
    // Printed only after every point has passed, so a bad one late in the list yields no partial
    // answers.
    for (const glm::vec2& v : parsed) out << (land.InsideLand(v.x, v.y) ? "true" : "false") << "\n";
    return 0;
}

void AddLandCommand(CLI::App& tools, int& exitCode) {
    auto* cmd = tools.add_subcommand(
        "land", "Print true or false for each point: whether the game counts it as land");
    auto points = std::make_shared<std::vector<std::string>>();
    cmd->add_option("points", *points, "Points as LAT,LON in degrees (all after -- when one begins with '-')")
        ->required();
    cmd->callback([points, &exitCode] {
        const auto land = GlobeLand::Load("geo/land");
        if (!land) {
            std::cerr << "land: the coastlines (resources/geo/land.json) could not be read\n";
            exitCode = 1;
            return;
        }
        exitCode = RunLandCommand(*land, *points, std::cout, std::cerr);
    });
}

void AddLandPackCommand(CLI::App& tools, int& exitCode) {
    auto* cmd =
        tools.add_subcommand("land-pack", "Pack a coastline JSON file into the game's binary land file");
    auto paths = std::make_shared<std::pair<std::string, std::string>>();
    cmd->add_option("json", paths->first, "The coastlines (resources/geo/land.json)")->required();
    cmd->add_option("bin", paths->second, "The packed file to write")->required();
    cmd->callback([paths, &exitCode] {
        std::ifstream in(paths->first, std::ios::binary);
        // Parsing without exceptions gives a discarded value on failure. A file that cannot be
        // opened ends the same way, as "not JSON".
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        std::string problem;
        // `problem` has two uses: with a null result it is the reason for failure, with a usable
        // land only a warning.
        const auto land = doc.is_discarded() ? nullptr : GlobeLand::FromJson(doc, problem);
        if (!land) {
            std::cerr << "land-pack: " << paths->first << ": " << (problem.empty() ? "not JSON" : problem)
                      << "\n";
            exitCode = 1;
            return;
        }
        // Malformed rings are left out, as the game leaves them out of the JSON.
        if (!problem.empty()) std::cerr << "land-pack: " << paths->first << ": " << problem << "\n";
        // Opened, and so emptied, only once the input has converted; a bad JSON file leaves an
        // existing packed file untouched.
        std::ofstream out(paths->second, std::ios::binary | std::ios::trunc);
        const std::string bytes = GlobeLand::ToBinary(land->Polygons());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open too, since the stream then stays in its failed state through the
        // write.
        if (!out) {
            std::cerr << "land-pack: " << paths->second << " could not be written\n";
            exitCode = 1;
        }
    });
}

}  // namespace shark

#pragma once
// The named special places of the sea, and the cell each is built in.
//
// Each landmark was designed for one chunk cell. When the coastlines put that cell on land, the
// landmark would never be built (a land chunk stays empty), so it moves to the nearest sea cell along
// its own latitude: the latitude keeps it in the band where the generator looks for landmarks, and the
// land test is the one the chunks themselves use, so the landmark lands where a chunk is sea. The cell
// is searched for on every ask, never stored, so new coastline data moves it by itself.
//
// The search walks the chunk grid, not single degrees: a chunk spans 5 degrees and the saved position
// is kept on that grid (GameOptions::SaveGeo), so chunk cells are the multiples of 5. A landmark in a
// sea cell between two grid lines could never be swum to.

#include <functional>
#include <optional>
#include <span>

namespace shark {

struct Landmark {
    const char* Template;  // resource path of the special location
    int Latitude;
    int Longitude;  // the designed cell
};

// The designed cells. Atlantis lies in the Moroccan Atlas on the shipped coastlines and is moved.
inline constexpr Landmark Landmarks[] = {
    {"Prefab/Env/Bermuda", 25, -75},
    {"Prefab/Env/Atlantis", 30, -5},
};

// Degrees between two neighbouring chunk cells.
inline constexpr int ChunkCellDegrees = 5;

// Whether a cell (whole degrees; longitudes of any turn) counts as land for the chunk generator. An
// empty test means no land anywhere, as for a sea without a globe.
using CellIsLand = std::function<bool(int latitude, int longitude)>;

// The sea cell nearest to `longitude` along `latitude`, `step` degrees at a time outwards; on a tie
// the western cell wins. Nothing when every cell of the circle of latitude is land.
std::optional<int> NearestSeaLongitude(int latitude, int longitude, const CellIsLand& isLand,
                                       int step = ChunkCellDegrees);

// The landmark built at the cell, if any: the one whose nearest sea cell (from its designed cell) it
// is. Only landmarks of the cell's latitude are searched, so other cells cost one compare each.
const Landmark* LandmarkAt(int latitude, int longitude, const CellIsLand& isLand,
                           std::span<const Landmark> landmarks = Landmarks);

}  // namespace shark

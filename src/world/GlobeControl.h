#pragma once
// GlobeControl: the globe model. The shark swims on a flat plane that stands for a patch of the Earth:
// world X is longitude and Z latitude, 100 units per degree, around the profile's saved geo position
// (the point where the current world origin sits). The globe turns the shark's position into latitude
// and longitude every 0.8 s (the player's shark asks), keeps it off land by a pull back to sea, moves
// the marker, and adds the great-circle travel of the level.
//
// Land comes from the resource file named by Land ("geo/land", the Earth's coastlines) unless the
// polygons were given in code. Longitudes are not bounded: the land repeats every 360 degrees (see
// GlobeLand.h). Without a globe in the scene nothing pulls the shark and no point is land.
//
// The core reaches the globe through GlobeLink (IGlobe) and the profile reads the travel through
// IGlobeTravel; both are installed while a globe exists.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GlobeLink.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/GlobeGeometry.h"
#include "world/GlobeLand.h"
#include "world/GlobePolygons.h"

namespace shark {

template <typename T>
class ComponentFields;
class GlobeTrail;
class GameObject;

class GlobeControl : public Component, public GlobeGeometry {
public:
    float Latitude = 0.0f;
    float Longitude = 0.0f;
    float Radius = 1.0f;
    Ref<GameObject> Marker;
    Ref<GlobeTrail> MarkerTrail;
    Ref<GameObject> Camera;
    // Resource path of the land polygons, read when the globe comes up with no polygons of its own.
    std::string Land = "geo/land";

    // Displayed travel of the level in metres, eased towards the accumulated travel.
    static inline float TravelDistance = 0.0f;

    static GlobeControl* Instance() { return _instance.Get(); }

    // The land areas. Replacing them rebuilds the land index, so set them through SetPolygons.
    const std::vector<GlobePolygons>& Polygons() const;
    void SetPolygons(std::vector<GlobePolygons> polygons);
    void SetLand(std::shared_ptr<const GlobeLand> land) { _land = std::move(land); }
    const GlobeLand* LandData() const { return _land.get(); }

    // From the player's shark every 0.8 s; writes whether and where land pulls it (`pull`).
    static void UpdatePlayerPosition(const glm::vec3& playerPosition, LandPull& pull);
    // In, or within 0.01 degrees of, a land polygon of the globe; false without a globe. A latitude past
    // a pole is taken on the far side, as the shark's position is.
    static bool InsideLand(float lat, float lon);
    // Level values reset: the travel starts again from the saved position.
    static void Reset();
    // The shark's place becomes where the next level starts (the end screen calls it).
    static void Save();

    void ResetTravel();
    void CalcTravelDistance();
    float AccumulatedTravel() const { return _travelDistance; }

    using GlobeGeometry::LatLonToVector;
    glm::vec3 LatLonToVector(float lat, float lon) const { return LatLonToVector(lat, lon, Radius); }
    glm::vec3 LatLonToVector(const glm::vec2& point) const {
        return LatLonToVector(point.x, point.y, Radius);
    }

    static void Describe(ComponentFields<GlobeControl>& f);
    // Back to "no globe"; the test runner's reset between tests.
    static void ResetStatics();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PlaceMarker();

    static inline Ref<GlobeControl> _instance;
    std::shared_ptr<const GlobeLand> _land;
    float _travelDistance = 0.0f;
    float _prevLatitude = 0.0f;
    float _prevLongitude = 0.0f;
};

}  // namespace shark

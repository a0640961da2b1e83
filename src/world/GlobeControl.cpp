#include "world/GlobeControl.h"

#include <algorithm>
#include <cmath>

#include "core/GameOptions.h"
#include "core/ProfileLinks.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/GlobeMarker.h"
#include "world/GlobeTrail.h"

SHARK_REGISTER_COMPONENT(shark::GlobeControl, "GlobeControl")
SHARK_REGISTER_COMPONENT(shark::GlobeMarker, "GlobeMarker")

namespace shark {

namespace {

const Statics::Registrar registrar("GlobeControl", &GlobeControl::ResetStatics);

// What the core and the profile ask of the globe, answered by whichever globe is up.
class GlobeLinkAdapter final : public IGlobe, public IGlobeTravel {
public:
    void ResetTravel() override { GlobeControl::Reset(); }
    void UpdatePlayerPosition(const glm::vec3& sharkPosition, LandPull& pull) override {
        GlobeControl::UpdatePlayerPosition(sharkPosition, pull);
    }
    bool InsideLand(float latitude, float longitude) const override {
        return GlobeControl::InsideLand(latitude, longitude);
    }
    void SavePosition() override { GlobeControl::Save(); }
    float TravelDistance() const override { return GlobeControl::TravelDistance; }
};

// One stateless adapter serves every globe, since its calls go through the statics. Its fixed
// address lets OnDestroy tell whether the link is still ours.
GlobeLinkAdapter& Adapter() {
    static GlobeLinkAdapter adapter;
    return adapter;
}

const std::vector<GlobePolygons>& NoPolygons() {
    static const std::vector<GlobePolygons> none;
    return none;
}

}  // namespace

void GlobeControl::Describe(ComponentFields<GlobeControl>& f) {
    f.Add("Latitude", &GlobeControl::Latitude)
        .Add("Longitude", &GlobeControl::Longitude)
        .Add("Radius", &GlobeControl::Radius)
        .Add("Marker", &GlobeControl::Marker)
        .Add("MarkerTrail", &GlobeControl::MarkerTrail)
        .Add("Camera", &GlobeControl::Camera)
        .Add("Land", &GlobeControl::Land);
}

void GlobeControl::ResetStatics() {
    _instance.Reset();
    TravelDistance = 0.0f;
}

const std::vector<GlobePolygons>& GlobeControl::Polygons() const {
    return _land ? _land->Polygons() : NoPolygons();
}

void GlobeControl::SetPolygons(std::vector<GlobePolygons> polygons) {
    _land = std::make_shared<const GlobeLand>(std::move(polygons));
}

void GlobeControl::Awake() {
    _instance = this;
    // Polygons given before Awake win over the file. Load may return null, which leaves the globe
    // without land.
    if (!_land && !Land.empty()) _land = GlobeLand::Load(Land);
    if (GlobeTrail* trail = MarkerTrail.Get()) {
        trail->WidthMultiplier = 2.0f;
        // Off until the first position update has moved the marker, so the jump to the starting
        // place draws no line.
        trail->Emitting = false;
        trail->Clear();
    }
    GlobeLink::Use(&Adapter());
    GameOptions::UseGlobe(&Adapter());
}

void GlobeControl::OnDestroy() {
    if (_instance.Get() != nullptr) return;  // another globe took over
    if (GlobeLink::Get() == &Adapter()) GlobeLink::Reset();
    GameOptions::UseGlobe(nullptr);
}

bool GlobeControl::InsideLand(float lat, float lon) {
    const GlobeControl* globe = _instance.Get();
    if (!globe || !globe->_land) return false;
    // Chunks and the autopilot ask in the shark's plane, whose latitudes run on past the poles: such a
    // point is on the far side, where the land pull finds the same coast.
    const glm::vec2 geo = CrossPoles(lat, lon).ToGlobe({lat, lon});
    return globe->_land->InsideLand(geo.x, geo.y);
}

void GlobeControl::UpdatePlayerPosition(const glm::vec3& playerPosition, LandPull& pull) {
    GlobeControl* globe = _instance.Get();
    if (!globe) return;
    const float savedLat = GameOptions::Latitude();
    const float savedLon = GameOptions::Longitude();
    const glm::vec2 plane{playerPosition.z / 100.0f + savedLat, playerPosition.x / 100.0f + savedLon};
    // Past a pole the shark comes down the far side: computed afresh from the position every time, so
    // nothing accumulates, and the travel, the marker and the saved position stay where it really is.
    const PoleCrossing crossing = CrossPoles(plane.x, plane.y);
    const glm::vec2 geo = crossing.ToGlobe(plane);
    globe->Latitude = geo.x;
    globe->Longitude = geo.y;

    pull.Active = false;
    if (globe->_land) {
        const GlobeLand::Hit hit = globe->_land->Find(globe->Latitude, globe->Longitude);
        if (hit) {
            const auto& points = globe->_land->Polygons()[static_cast<std::size_t>(hit.Polygon)].Points;
            glm::vec2 q =
                IntersectWithPolygon(points, {globe->Latitude, globe->Longitude + hit.LongitudeOffset});
            q.y -= hit.LongitudeOffset;
            // Half the depth the shark reached beyond the nearest coast point, out to sea; past a pole
            // that point goes back into the shark's own plane, a step away rather than half a world.
            const glm::vec2 target = crossing.ToPlane(
                {q.x - (globe->Latitude - q.x) * 0.5f, q.y - (globe->Longitude - q.y) * 0.5f});
            pull.Target.x = (target.y - savedLon) * 100.0f;
            pull.Target.y = playerPosition.y;
            pull.Target.z = (target.x - savedLat) * 100.0f;
            pull.Active = true;
        }
    }

    globe->PlaceMarker();
    if (GlobeTrail* trail = globe->MarkerTrail.Get()) trail->Emitting = true;
    globe->CalcTravelDistance();
}

void GlobeControl::CalcTravelDistance() {
    // The previous point stays put while the step is short, so small moves add up instead of being
    // lost. A change of 1.2 and 0.7 degrees waits; once it has grown to 1.2 and 0.9, the whole
    // stretch is counted.
    if (std::fabs(Latitude - _prevLatitude) + std::fabs(Longitude - _prevLongitude) < 2.0f) return;
    constexpr float ToRadians = 0.017453292f;
    const float dLat = (Latitude - _prevLatitude) * ToRadians;
    const float dLon = (Longitude - _prevLongitude) * ToRadians;
    const float sLat = std::sin(dLat / 2.0f);
    const float sLon = std::sin(dLon / 2.0f);
    // The haversine formula; the cosines shrink a longitude step towards the poles. Two degrees
    // along a meridian add about 111 km after the halving below.
    const float a =
        sLat * sLat + std::cos(_prevLatitude * ToRadians) * std::cos(Latitude * ToRadians) * sLon * sLon;
    const float c = 2.0f * std::atan2(std::sqrt(a), std::sqrt(1.0f - a));
    // Half the great-circle distance in metres: the plane's degrees are long for a shark.
    _travelDistance += c * 6371000.0f * 0.5f;
    _prevLatitude = Latitude;
    _prevLongitude = Longitude;
}

void GlobeControl::ResetTravel() {
    // Both values are zeroed, otherwise the display would ease down from the last level's travel.
    TravelDistance = 0.0f;
    _travelDistance = 0.0f;
    _prevLatitude = GameOptions::Latitude();
    _prevLongitude = GameOptions::Longitude();
}

void GlobeControl::Reset() {
    if (GlobeControl* globe = _instance.Get()) globe->ResetTravel();
}

void GlobeControl::Save() {
    GlobeControl* globe = _instance.Get();
    if (!globe) return;
    // After this, world positions must be measured from the new origin. From a saved latitude of
    // 10, z = 300 saves 13; another update with the same z would give 16.
    GameOptions::SetLatitude(globe->Latitude);
    GameOptions::SetLongitude(globe->Longitude);
    GameOptions::SaveGeo();
}

void GlobeControl::PlaceMarker() {
    const glm::vec3 local = LatLonToVector(Latitude, Longitude);
    if (GameObject* marker = Marker.Get()) marker->GetTransform().SetLocalPosition(local);
    if (GameObject* camera = Camera.Get()) {
        // On the marker's ray at three times its distance, looking back at the globe's centre, so
        // the marker stays in mid-view.
        camera->GetTransform().SetLocalPosition(local * 3.0f);
        camera->GetTransform().LookAt(GetTransform().Position());
    }
}

void GlobeControl::LateUpdate() {
    PlaceMarker();
    // A 0.02 s frame closes 1% of the gap. The clamp makes a frame longer than 2 s land on the
    // target instead of passing it.
    const float t = std::clamp(shark::Time::DeltaTime() * 0.5f, 0.0f, 1.0f);
    TravelDistance = TravelDistance + (_travelDistance - TravelDistance) * t;
}

}  // namespace shark

#pragma once
// GameSea: one named sea area. A trigger sphere of Radius world units, centred at sea level; when the
// player's shark enters it, AreaName becomes Name and OnNewArea is raised (the HUD greets the player).
//
// The areas sit at their geographic centres (Latitude, Longitude), which become world positions
// relative to the world origin: the profile's saved geo position, which moves at the end of every level.
// Each area follows the origin by itself: it is placed when it comes up and again in the first frame
// after the saved position changed, so a level that starts at a new origin finds its seas in place
// with nothing to call. PlaceAll does the same at once, for a level start that wants the greeting in
// its first frame. Longitudes are taken the short way round, so the copy of the sea nearest to the
// origin is the one placed, however many turns the voyage has made.

#include <string>

#include <glm/vec3.hpp>

#include "platform/Notification.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class SphereTrigger;

class GameSea : public Component {
public:
    std::string Name;
    float Radius = 1000.0f;  // world units (100 per degree)
    float Latitude = 0.0f;   // geographic centre, degrees
    float Longitude = 0.0f;

    // Name of the sea area the player's shark entered last.
    static inline std::string AreaName;
    static inline Notification<> OnNewArea;

    // World position of a geographic point for a world origin at (originLat, originLon).
    static glm::vec3 WorldPosition(float lat, float lon, float originLat, float originLon);
    // Places every sea area for the saved geo position now.
    static void PlaceAll();
    void Place();

    SphereTrigger* Collider() const { return _collider.Get(); }

    static void Describe(ComponentFields<GameSea>& f);
    static void ResetStatics();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(SphereTrigger& other) override;

private:
    Ref<SphereTrigger> _collider;
    bool _sized = false;
    bool _placed = false;
    float _originLat = 0.0f;
    float _originLon = 0.0f;
};

}  // namespace shark

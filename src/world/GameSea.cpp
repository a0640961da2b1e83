/*
 * Keeps each area's trigger sphere at the right spot on a plane whose origin moves, and announces
 * the area the player's shark swims into. Awake adds the sphere and places the object, OnEnable
 * sizes the sphere once, and Update places the object again when the saved geo position differs
 * from the pair Place last stored.
 */
#include "world/GameSea.h"

#include <cmath>

#include "core/GameOptions.h"
#include "platform/Statics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/PlayerTargetBehaviour.h"

SHARK_REGISTER_COMPONENT(shark::GameSea, "GameSea")

namespace shark {

namespace {
const Statics::Registrar registrar("GameSea", &GameSea::ResetStatics);
}

void GameSea::Describe(ComponentFields<GameSea>& f) {
    f.Add("Name", &GameSea::Name)
        .Add("Radius", &GameSea::Radius)
        .Add("Latitude", &GameSea::Latitude)
        .Add("Longitude", &GameSea::Longitude);
}

void GameSea::ResetStatics() {
    AreaName.clear();
    OnNewArea.Clear();
}

glm::vec3 GameSea::WorldPosition(float lat, float lon, float originLat, float originLon) {
    // fmod leaves a value between -360 and 360, so one correction is enough to reach -180 up to,
    // but not including, 180. Longitude 170 seen from -170 gives 340, then -20, hence x = -2000.
    float dLon = std::fmod(lon - originLon, 360.0f);
    if (dLon >= 180.0f) dLon -= 360.0f;
    if (dLon < -180.0f) dLon += 360.0f;
    return {dLon * 100.0f, 0.0f, (lat - originLat) * 100.0f};
}

void GameSea::PlaceAll() {
    for (GameSea* sea : GameObject::FindObjectsOfType<GameSea>(true)) sea->Place();
}

void GameSea::Place() {
    _originLat = GameOptions::Latitude();
    _originLon = GameOptions::Longitude();
    _placed = true;
    Transform& t = GetTransform();
    glm::vec3 p = WorldPosition(Latitude, Longitude, _originLat, _originLon);
    // The height must survive, because OnEnable works out the sphere's sea-level offset from it
    // only once.
    p.y = t.Position().y;
    t.SetPosition(p);
}

void GameSea::Awake() {
    _collider = GetGameObject().AddComponent<SphereTrigger>();
    if (!_placed) Place();
}

void GameSea::OnEnable() {
    SphereTrigger* collider = _collider.Get();
    if (_sized || !collider) return;
    _sized = true;
    collider->Radius = Radius;
    // Centred at sea level whatever height the area object was put at.
    collider->Center = glm::vec3(0.0f, -GetTransform().Position().y, 0.0f);
}

void GameSea::Update() {
    if (GameOptions::Latitude() != _originLat || GameOptions::Longitude() != _originLon) Place();
}

void GameSea::OnTriggerEnter(SphereTrigger& other) {
    if (!other.GetGameObject().GetComponent<PlayerTargetBehaviour>()) return;
    // Set before the raise, so that listeners read the new name.
    AreaName = Name;
    OnNewArea.Raise();
}

}  // namespace shark

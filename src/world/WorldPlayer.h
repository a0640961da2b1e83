#pragma once
// How the world finds the player's shark and where things that travel with it hang.

namespace shark {

class GameObject;
class Shark;
class Transform;

// The player's shark on this object, or null.
Shark* PlayerSharkOn(const GameObject& object);
// The player's shark in the scene (active), or null.
Shark* FindPlayerShark();
// Where things that travel with the shark hang: the parent of its model.
Transform& CarrierOf(Shark& player);

}  // namespace shark

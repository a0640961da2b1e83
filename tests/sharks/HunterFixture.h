#pragma once
// Shared by the hunter tests: a stand-in for the player's side of a meeting (a Shark with AI off that
// records what happens to it) and a hunter and a player built in one line each.

#include <string>

#include "SharksFixture.h"
#include "core/GameBase.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Hunter.h"
#include "sharks/Shark.h"
#include "sharks/SharkHead.h"

namespace shark::sharkstest {

class RecordingPlayer : public Shark {
public:
    int Eats = 0;
    int Bites = 0;
    Shark* LastEaten = nullptr;
    Shark* LastBiter = nullptr;
    bool Protected = false;

    RecordingPlayer() { AI = false; }
    void EatShark(Shark& shark) override {
        ++Eats;
        LastEaten = &shark;
    }
    void BiteByShark(Shark& shark) override {
        ++Bites;
        LastBiter = &shark;
    }
    bool UnderProtection() const override { return Protected; }
    void Wear(std::string skin) { _sharkSkin = std::move(skin); }
};

class HunterFixture : public SharksFixture {
protected:
    void SetUp() override {
        SharksFixture::SetUp();
        GameBase::Pause = false;
    }

    // A player at `at` with a jaw, an eat effect and its own small trigger sphere.
    RecordingPlayer* MakePlayer(glm::vec3 at, float size) {
        GameObject* o = GameObject::Create("Player");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereTrigger>()->Radius = 2.0f;
        auto* p = o->AddComponent<RecordingPlayer>();
        p->Size = size;
        GameObject* jaw = GameObject::Create("Jaw", &o->GetTransform());
        p->SharkHead = Ref<shark::SharkHead>(jaw->AddComponent<shark::SharkHead>());
        GameObject* fx = GameObject::Create("EatEffect", &o->GetTransform());
        auto* effect = fx->AddComponent<ParticleSystem>();
        effect->MaxCount = 1000;
        p->EatEffect = Ref<ParticleSystem>(effect);
        return p;
    }

    // A hunter at `at` of the given size; its model is not loaded unless a frame runs.
    Hunter* MakeHunter(glm::vec3 at, float size, std::string skin = "shark") {
        GameObject* o = GameObject::Create("Hunter");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereTrigger>();
        auto* h = o->AddComponent<Hunter>();
        h->SetSkin(skin);
        h->Size = size;
        h->SharkHead = Ref<shark::SharkHead>(o->GetComponentInChildren<shark::SharkHead>());
        GameObject* fx = GameObject::Create("EatEffect", &o->GetTransform());
        auto* effect = fx->AddComponent<ParticleSystem>();
        effect->MaxCount = 1000;
        h->EatEffect = Ref<ParticleSystem>(effect);
        return h;
    }
};

}  // namespace shark::sharkstest

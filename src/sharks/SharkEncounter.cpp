#include "sharks/SharkEncounter.h"

#include <charconv>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/CResources.h"
#include "core/GameBase.h"
#include "core/GameColors.h"
#include "core/GameOptions.h"
#include "core/GameSounds.h"
#include "core/LevelTally.h"
#include "core/NumberFormat.h"
#include "core/ScorePopup.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Hunter.h"
#include "sharks/SharkHead.h"

namespace shark {

namespace {

glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

bool SharkEncounter::PlayerIsBigger(const Shark& player, const Shark& hunter) {
    return player.Size > hunter.Size || Hunter::IgnorePlayerSize;
}

EncounterResult SharkEncounter::Meet(Hunter& hunter, Shark& player) {
    EncounterResult result;
    const glm::vec3 h = hunter.GetTransform().Position();
    const glm::vec3 p = player.GetTransform().Position();
    const float d = glm::distance(h, p);
    const bool truce = player.SameSkinAndNotABoss(hunter);

    if (PlayerIsBigger(player, hunter)) {
        if (!truce && hunter.Booster == GameBoosterType::None) hunter.SetTarget(p + (h - p) * 2.0f);
        // Neither the truce nor the booster saves a hunter that is caught.
        if (d < hunter.BiteDistance * player.Size) {
            Eaten(hunter, player);
            result.Outcome = EncounterOutcome::Eaten;
        }
    } else if (!truce) {
        hunter.SetTarget(p);
        if (d < hunter.BiteDistance * hunter.Size && !player.UnderProtection()) {
            Bite(hunter, player);
            result.Outcome = EncounterOutcome::Bite;
        }
    }

    if (d > hunter.TargetDistance * Hunter::LeashFactor) {
        hunter.ForgetPlayer();
        result.Released = true;
    }
    return result;
}

void SharkEncounter::Eaten(Hunter& hunter, Shark& player) {
    player.BurstEatEffect(WithAlpha(GameColors::Power(), EffectAlpha), EatenParticles);
    // The hunter's own effect keeps emitting from its new colour while it hangs in the jaws.
    if (ParticleSystem* fx = hunter.EatEffect.Get())
        fx->SetStartColor(WithAlpha(GameColors::Normal(), EffectAlpha));

    hunter.StopSwimming();

    SharkHead* jaws = player.SharkHead.Get();
    if (jaws) {
        hunter.HangFrom(jaws->GetTransform());
        jaws->LongEat();
    }
    player.EatShark(hunter);

    // The HUD's pop-up label on the effect draws the price.
    if (GameObject* effect = CResources::Instantiate(EffectTemplate, hunter.GetTransform().Position()))
        ScorePopup::Raise(*effect, PriceText(hunter.Price));

    LevelTally::HunterGone();
    Log::Info("[hunter] Eaten by other: " + std::to_string(hunter.FishEated) +
              " total:" + std::to_string(GameOptions::LevelHunters));

    hunter.MarkEaten();
    GameBase::DoVibrateSoft();
    GameSounds::Play(GameSound::HunterSwallow);

    if (hunter.Booster != GameBoosterType::None) hunter.BoosterReward();
}

void SharkEncounter::Bite(Hunter& hunter, Shark& player) {
    player.Health.Bite(BiteEnergy(hunter.BitePower, Time::DeltaTime()));
    player.BiteByShark(hunter);
    GameBase::DoVibrateSoft();
    // One voice: a bite that lasts many frames is heard as a chomp each time the last one ends.
    GameSounds::Play(GameSound::HunterBite);

    if (player.Health < 0.0f) {
        hunter.StandDownAfterKill();
        LevelTally::KilledByHunter();
    }

    if (SharkHead* jaw = hunter.SharkHead.Get()) jaw->Eat();
    player.BurstEatEffect(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), BiteParticles);
    hunter.SlowAfterBite();
}

std::string SharkEncounter::PriceText(float price) {
    // The plain number, as a number prints by default: whole prices without a fraction, no grouping.
    std::string digits;
    if (std::isfinite(price) && price == std::trunc(price) && std::fabs(price) < 1e15f) {
        digits = std::to_string(static_cast<long long>(price));
    } else {
        // The shortest text that reads back as the same float: every digit the price holds (1234.567,
        // where six significant digits would show 1234.57), as a single-precision number prints.
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, price);
        digits.assign(buffer, written.ptr);
        if (const auto dot = digits.find('.'); dot != std::string::npos)
            digits.replace(dot, 1, NumberFormat::Current().DecimalSeparator);
    }
    return "+" + digits;
}

}  // namespace shark

#include "enemies/NPC.h"

#include <array>
#include <climits>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "state/Armour.h"
#include "state/Counters.h"
#include "state/GameSettings.h"
#include "state/Ledger.h"
#include "state/globals.h"

using namespace engine;

namespace {

struct Reward {
    float randomPart;
    float base;
    int experience;
    bool deathCry;  // soldiers cry out, everything else explodes
};

// Indexed by reward class 1 to 5.
constexpr std::array<Reward, 5> kRewards = {{
    {3, 3, 4, true},
    {4, 3, 6, true},
    {4, 3, 8, false},
    {5, 5, 8, false},
    {6, 6, 10, false},
}};

// Indexed by hurt type minus one. These are pointers, so each shot uses the damage value in force
// at that moment.
float* const kHurts[4] = {&HURT_NPC1, &HURT_NPC2, &HURT_NPC3, &HURT_NPC4};

// Heard from where the enemy falls.
void playDeathSound(bool deathCry, float pan) {
    if (!MUSIC_IS_PLAY) return;
    if (!deathCry) {
        AudioEngine::getInstance()->playEffect("audio/effect/bomb.mp3", false, pan);
        return;
    }
    if (!IS_PLAY_SOUND_AT_GAME) return;
    const int n = static_cast<int>(random01() * 100);
    const int cry = n <= 33 ? 1 : n <= 66 ? 2 : 3;
    AudioEngine::getInstance()->playEffect("audio/effect/die" + std::to_string(cry) + ".mp3", false, pan);
}

}  // namespace

NPC::NPC() : visible(Director::getInstance()->getVisibleSize()) {}

void NPC::addScore(int rewardClass) {
    countUp(SUCCESSIVE_KILL_ARMOR);
    if (rewardClass < 1 || rewardClass > static_cast<int>(kRewards.size())) return;
    const Reward& reward = kRewards[rewardClass - 1];
    playDeathSound(reward.deathCry, panAcross(getPositionX(), visible.width));
    if (!IS_PLAY_SOUND_AT_GAME) return;
    // The reward in single precision, as it has always been computed; the total
    // in whole numbers, stopping at its top (the ledger saturates), since past
    // 2^24 a float sum would round coins away and a kill could lower the count.
    const float coins = 2.0f * (random01() * reward.randomPart + reward.base);
    Ledger().earn(static_cast<int>(coins)).bookAnyway();
    countUp(_goal, reward.experience);
}

void NPC::createHurtForPlayer(int hurtType) {
    // The mercenary camp's preview soldiers fire too; they must not touch the real values.
    if (!IS_PLAY_SOUND_AT_GAME || isWin != 0) return;
    float damage = hurtType >= 1 && hurtType <= 4 ? *kHurts[hurtType - 1] : 0.0f;
    const bool mercenary = MERCENARY_IS_ZB && static_cast<int>(random01() * 100) <= 39;
    float& shield = mercenary ? MERCENARY_ARMOR : G_ARMOR_BLOOD;
    float& health = mercenary ? MERCENARY_BLOOD : player_blood;
    // The player's vest counts at exactly 0 (and then goes below it); the mercenary's only above 0.
    const bool shielded = mercenary ? shield > 0 : armourHolds(shield);
    if (shielded) {
        damage *= 0.5f;
        shield -= damage;
    }
    health -= damage;
}

void NPC::shake() {
    if (isWin == 2) return;
    shakeBackdrop(1.0f);
}

void NPC::shootMe() { IsShootMe = random01() * 10 > 5; }

void NPC::shootPlayer(int hurtType) {
    if (!IS_PLAY_SOUND_AT_GAME) return;
    PlayerHasBeenShoot = true;
    createHurtForPlayer(hurtType);
    shootMe();
}

Node* NPC::effectLayer() const { return owner ? owner : getParent(); }

void shakeBackdrop(float amplitude, unsigned rounds, bool returnHome) {
    // The player may turn every shake off.
    if (!layer_arr || !GameSettings::screenShake()) return;
    auto* backdrop = dynamic_cast<Node*>(layer_arr->objectAtIndex(0));
    if (!backdrop) return;
    constexpr double kStep = 0.03;
    auto* round =
        Sequence::create({MoveBy::create(kStep, {0, amplitude}), MoveBy::create(kStep, {-amplitude, 0}),
                          MoveBy::create(kStep, {0, -amplitude}), MoveBy::create(kStep, {amplitude, 0}),
                          returnHome ? static_cast<FiniteTimeAction*>(MoveTo::create(kStep, {0, 0}))
                                     : MoveBy::create(kStep, {0, 0})});
    backdrop->runAction(Repeat::create(round, rounds));
}

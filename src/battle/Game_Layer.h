#pragma once

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "hud/BattleFeedback.h"

namespace engine {
class ProgressTimer;
class Sprite;
class Touch;
class Event;
}  // namespace engine

class WJ;
class Aim;
class FenShu;
class CBlank;
class AI_Gun;
class Supply;

// The battle layer: the player's gun and reticle, buttons, bars and counters, and the
// per-frame main loop that keeps them in step with the globals and decides the outcome.
class Game_Layer : public engine::Layer {
public:
    static Game_Layer* create();
    bool init() override;
    void registerWithTouchDispatcher() override;
    void onExit() override;
    ~Game_Layer() override;
    void update(float dt) override;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // A pointer over the field with no press moves the reticle there (the
    // field aims); over the strike buttons, or while the battle does not
    // take aim, it stops.
    engine::Hover touchHovered(engine::Point location) override;
    void keyBackClicked() override;

    // Builders and handlers of the controls.
    void init_Data();
    void Player_init();
    void UI_button_init();
    void DJ_Buttton();
    void Daojuchushihua();
    int DJ_B_down(engine::Point point, int phase);
    void menu_back(engine::Ref* sender);
    void create_blood(int kind);
    void startReload();
    void launchNuclearBomb();

    // Timed and action callbacks.
    void ScheduleOfShoot(float dt);
    void RelodaActionBack();
    void red_back();
    void GunBoatSound(float dt);
    void close_KXDZ(float dt);
    void closeHeBao(float dt);
    void KXDZ_create(float dt);
    void successiveUpdate(float dt);
    void create_lowHP();
    void low_HP_update(float dt);
    void JumpToOver(float dt);
    void create_npc(float dt);
    void NpcPause(float dt);
    void PZ_update(float dt);
    void Gun_jiqiang_PZ();
    void Gun_shuangguan_PZ();
    void Gun_huojian_PZ();
    void teachTime(float dt);
    void teachFlareUpdate(float dt);
    void createBlank(int kind);
    void create_night();
    void N_shan(float dt);
    void N_update(float dt);
    void flare_create();
    void flare_update(float dt);
    void MercenaryBack();

    // What the player sees, for the units that read it and for tests.
    WJ* gun() const { return gun_; }
    Aim* aim() const { return aim_; }
    FenShu* shotCounter() const { return shotCounter_; }
    FenShu* coinCounter() const { return coinCounter_; }
    FenShu* bloodCounter() const { return bloodCounter_; }
    FenShu* armorCounter() const { return armorCounter_; }
    FenShu* grenadeCounter() const { return grenadeCounter_; }
    FenShu* flareCounter() const { return flareCounter_; }
    FenShu* hbCounter() const { return hbCounter_; }
    FenShu* kxCounter() const { return kxCounter_; }
    engine::Sprite* ammoBar() const { return ammoBar_; }
    engine::Sprite* reloadSprite() const { return reloadSprite_; }
    engine::Sprite* redFlash() const { return redFlash_; }
    engine::Sprite* kxButton() const { return kxButton_; }
    engine::Sprite* hbButton() const { return hbButton_; }
    engine::ProgressTimer* bloodBar() const { return bloodBar_; }
    engine::ProgressTimer* armorBar() const { return armorBar_; }
    engine::ProgressTimer* enemyBar() const { return enemyBar_; }
    engine::ProgressTimer* kxCoolDown() const { return kxCoolDown_; }
    engine::ProgressTimer* hbCoolDown() const { return hbCoolDown_; }
    engine::Sprite* lowHpWarning() const { return lowHp_.overlay; }
    ContinuousKill* streakBanner() const { return streak_.banner; }
    engine::Node* buttonByTag(int tag) const;
    int magazine() const { return magazine_; }
    bool touchHeld() const { return touchHold_; }
    bool airRaidRunning() const { return kxRunning_; }
    bool nuclearRunning() const { return hbRunning_; }
    float airRaidTime() const { return kxTime_; }
    float nuclearTime() const { return hbTime_; }
    int zOrderCounter() const { return zCounter_; }
    int supplyCounter() const { return supplyCounter_; }
    int rushNumber() const { return rushNumber_; }
    int rushSpawned() const { return rushSpawned_; }
    bool calmPhase() const { return calm_; }
    int teachStep() const { return teachStep_; }
    CBlank* lessonOverlay() const { return blank_; }
    bool actAllowed() const { return actAllowed_; }
    // Support units, for the bot and for tests.
    engine::Sprite* nightOverlay() const { return nightLayer_; }
    float flareFade() const { return flareFade_; }
    Supply* crate() const { return supply_; }
    AI_Gun* mercenaryGun(int number) const { return number == 1 ? aiGun1_ : aiGun2_; }
    engine::Node* fallenFigure(int number) const {
        return (number == 1 ? fallenFigure1_ : fallenFigure2_).get();
    }

    // The spawner and the tests move the wave counters through these.
    void countSpawn(int zOrders, int supply, int rush);

    // The ammo bar's slide remembers the belt across battles; tests start from scratch.
    static void forgetAmmoBarMemory();

private:
    // Steps of the main loop, in the order they run each frame.
    bool slideAmmoBar();
    void mercenaryFall();
    void followStreak();
    void dropSupply();
    void followCrate();
    void shadeMercenary();
    void removeAirRaidShells();
    void orderEnemiesByDepth();
    void removeNuclearObjects();
    void followItemCounters();
    void followLessons();
    void showDamageFlash();
    void showShellBurst();
    void followBars();
    void followLowHealth();
    void wearArmour();
    void checkDefeat();
    void startRush();
    void endRush();
    void checkAllSpawned();
    void strikeHits();
    void removeFinishedStrikes();
    void removeFinishedBlasts();
    void markDeadEnemies();
    void removeDeadEnemies();
    // A shot at `point` opens the crate in flight when it lands strictly inside its body.
    void shootCrate(engine::Point point);
    void throwGrenade();
    // What the support units leave in the shared lists goes with the battle.
    void forgetSupportLists();

    void stopFire(engine::Point point, engine::Touch* touch, engine::Event* event, bool whileHeld);
    void passTouchEnded(engine::Touch* touch, engine::Event* event);
    void resetEnemyTints();
    // A lesson holds the enemies still: their timed callbacks and actions.
    void pauseEnemies(bool pause);
    void removeLessonOverlay();
    // On the tutorial level an item works only in the lesson that teaches it.
    bool lessonAllows(int step) const;
    // False when the battle scene's root is already gone (the last frame before a scene change).
    bool openPause();
    engine::Node* addButton(const char* image, int tag, engine::Point pos, int z);
    FenShu* addCounter(int kind, int value, engine::Point pos, int z);
    engine::ProgressTimer* addBar(const char* image, engine::Point pos, float percent, int z);
    engine::ProgressTimer* addCoolDown(const char* image, engine::Point pos);

    engine::Size visible_;
    // The open lesson's overlay (child), none between lessons.
    CBlank* blank_ = nullptr;
    int teachStep_ = 0;
    bool actAllowed_ = false;
    int teachRushBanners_ = 0;

    // Mercenary guns and, after the fall, their figures until the blink ends.
    AI_Gun* aiGun1_ = nullptr;
    AI_Gun* aiGun2_ = nullptr;
    engine::RefPtr<engine::Node> fallenFigure1_;
    engine::RefPtr<engine::Node> fallenFigure2_;

    Supply* supply_ = nullptr;
    int supplyCounter_ = 0;

    LowHpWarning lowHp_;

    Aim* aim_ = nullptr;
    WJ* gun_ = nullptr;
    bool touchHold_ = false;
    bool firing_ = false;  // the gun and reticle hold a press
    engine::Point lastTouch_;
    engine::RefPtr<engine::Touch> lastTouchObject_;

    FenShu* coinCounter_ = nullptr;
    FenShu* shotCounter_ = nullptr;
    FenShu* bloodCounter_ = nullptr;
    FenShu* armorCounter_ = nullptr;
    FenShu* grenadeCounter_ = nullptr;
    FenShu* flareCounter_ = nullptr;
    FenShu* hbCounter_ = nullptr;
    FenShu* kxCounter_ = nullptr;
    engine::ProgressTimer* bloodBar_ = nullptr;
    engine::ProgressTimer* armorBar_ = nullptr;
    engine::ProgressTimer* enemyBar_ = nullptr;
    engine::Sprite* redFlash_ = nullptr;
    // Night: the overlay, the lightning's opacity and step, the flares' fade value and step.
    engine::Sprite* nightLayer_ = nullptr;
    int lightning_ = 255;
    int lightningStep_ = 30;
    float flareFade_ = 255;
    float flareFadeStep_ = 5;
    engine::RefPtr<engine::Array> buttons_;

    engine::Sprite* kxButton_ = nullptr;
    engine::Sprite* hbButton_ = nullptr;
    engine::ProgressTimer* kxCoolDown_ = nullptr;
    engine::ProgressTimer* hbCoolDown_ = nullptr;
    float kxTime_ = 0;
    float hbTime_ = 0;
    bool kxRunning_ = false;
    bool hbRunning_ = false;
    int kxActive_ = 0;
    int hbActive_ = 0;

    int magazine_ = 10;
    engine::Sprite* ammoBar_ = nullptr;
    engine::Sprite* reloadSprite_ = nullptr;
    engine::RefPtr<engine::Array> reloadActions_;

    bool calm_ = true;
    int rushSpawned_ = 0;
    int rushNumber_ = 1;
    int zCounter_ = 0;

    KillStreak streak_;

    // The depth pass's reading of each listed enemy, index for index, kept between frames to
    // spare the allocations; laid out apart so the pair scan reads only depths and z-orders.
    struct DepthScratch {
        std::vector<engine::Node*> nodes;
        std::vector<float> bottoms;
        std::vector<int> zs;
        std::vector<engine::Node*> sorted;  // to find an enemy listed twice
    };
    DepthScratch depth_;
    // The exchange pass where every listed enemy is a distinct node.
    void exchangeDistinctByDepth();
};

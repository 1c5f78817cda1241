#include "battle/Game_Layer.h"

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/TextureCache.h"
#include "hud/Game_stop.h"
#include "hud/OverGame.h"
#include "state/Armour.h"
#include "state/SavedState.h"
#include "state/globals.h"

using namespace engine;

Game_Layer* Game_Layer::create() { return createAndInit(new Game_Layer()); }

bool Game_Layer::init() {
    if (!Layer::init()) return false;
    visible_ = Director::getInstance()->getVisibleSize();
    setKeypadEnabled(true);
    setTouchEnabled(true);
    myGameLayer = this;
    // Room for a full field up front: the depth pass then allocates nothing when it fills.
    constexpr size_t kEnemiesAtOnce = 256;
    depth_.nodes.reserve(kEnemiesAtOnce);
    depth_.bottoms.reserve(kEnemiesAtOnce);
    depth_.zs.reserve(kEnemiesAtOnce);
    depth_.sorted.reserve(kEnemiesAtOnce);

    init_Data();
    if (GUANKA_SHU != 1 && MERCENARY_IS_ZB) {
        Daojuchushihua();
        MERCENARY_DEAD = 0;
    }
    if (IsNight == 1) create_night();
    if (GUANKA_SHU == 7) {
        // Foreground strip along the top edge of the night sea.
        if (auto* strip = Sprite::create("level/level_bg7_blank.png")) {
            strip->setAnchorPoint({0.5f, 1.0f});
            strip->setPosition({visible_.width / 2, visible_.height});
            addChild(strip, 1000);
        }
    }
    if (GUANKA_SHU == 4 && TEACH_USE_FLARE) {
        schedule(&Game_Layer::teachFlareUpdate, 5.0f);
        TEACH_USE_FLARE = 0;
        saveGlobalAs(TEACH_USE_FLARE, false);
    }

    blank_ = nullptr;
    UI_button_init();
    DJ_Buttton();
    zCounter_ = child_zhi;
    Player_init();

    TextureCache::getInstance()->addImage("UI/continuousNum.png");
    TextureCache::getInstance()->addImage("UI/continuousTile.png");

    if (GUANKA_SHU == 1) {
        schedule(&Game_Layer::teachTime, 0.1f);
        teachStep_ = 0;
        actAllowed_ = true;
        blank_ = nullptr;
    } else {
        schedule(&Game_Layer::create_npc, Create_NPC_time);
        actAllowed_ = true;
    }
    scheduleUpdate();
    return true;
}

void Game_Layer::init_Data() {
    kxRunning_ = hbRunning_ = false;
    kxActive_ = hbActive_ = 0;
    kxTime_ = hbTime_ = 0;
    kxButton_ = hbButton_ = nullptr;
    kxCoolDown_ = hbCoolDown_ = nullptr;
    supply_ = nullptr;
    aiGun1_ = aiGun2_ = nullptr;
    calm_ = true;
    rushSpawned_ = 0;
    rushNumber_ = 1;
    isWin = 0;
    _goal = 0;
    IsShootMe = 0;
    K_tank = All_Kill = K_bubing = K_cheliang = K_airplane = 0;
    touchHold_ = false;
    firing_ = false;
    lowHp_ = {};
    teachRushBanners_ = 0;
    streak_.banner = nullptr;
    isPause = 0;
    supplyCounter_ = 0;
    // A lesson left half-way must not keep firing blocked in the battles after it.
    ENTER_TEACH = 1;

    if (GUANKA_SHU == 1) {
        // The lesson's stocks live in memory only; the player's own stay in the store.
        hb_shu = kx_shu = shoulei_shu = player_blood_shu = 1;
        player_armor = 0;
    } else {
        loadGlobal(hb_shu);
        loadGlobal(kx_shu);
        loadGlobal(player_blood_shu);
    }
    bloodCounter_ = coinCounter_ = armorCounter_ = grenadeCounter_ = flareCounter_ = hbCounter_ = kxCounter_ =
        nullptr;
    // A streak carried over from before shows no banner.
    streak_.lastSeen = SUCCESSIVE_KILL_ARMOR;
    ACMusicID = 0;
}

// Fire takes every touch the buttons above it leave, and leaves them to others too.
void Game_Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 0, false);
}

void Game_Layer::onExit() {
    npc_arr->removeAllObjects();
    layer_arr->removeAllObjects();
    forgetSupportLists();
    // The backdrop's endless nodes go with the battle, however it was left.
    someObject->removeAllObjects();
    // The lesson wore make-believe armour: the player's own vest comes back as it was saved.
    if (GUANKA_SHU == 1 && !loadGlobalIfSaved(G_ARMOR_BLOOD)) G_ARMOR_BLOOD = armourInRange(G_ARMOR_BLOOD);
    TextureCache::getInstance()->removeAllTextures();
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Layer::onExit();
    if (MUSIC_IS_PLAY) {
        AudioEngine::getInstance()->stopAllEffects();
        if (!MUSIC_BACKGROUND_PLAY[0]) {
            AudioEngine::getInstance()->playBackgroundMusic("audio/bgMusic/menu.mp3", true);
            MUSIC_BACKGROUND_PLAY[0] = 1;
            for (int i = 1; i < 10; ++i) MUSIC_BACKGROUND_PLAY[i] = 0;
        }
    }
}

Game_Layer::~Game_Layer() {
    // Readers of the global (the bot, the mercenary guns) must never reach a freed layer.
    if (myGameLayer == this) myGameLayer = nullptr;
}

void Game_Layer::keyBackClicked() {
    if (isWin != 0 || isPause != 0) return;
    if (openPause()) isPause += 1;
}

bool Game_Layer::openPause() {
    // The loading screen empties the list while this battle may still run one more frame.
    auto* root = layer_arr ? dynamic_cast<Node*>(layer_arr->objectAtIndex(0)) : nullptr;
    if (!root) return false;
    Director::getInstance()->pause();
    root->addChild(Game_stop::create(), 11);
    return true;
}

void Game_Layer::JumpToOver(float) {
    unschedule(&Game_Layer::JumpToOver);
    // A lost battle stays lost.
    if (isWin == 2) return;
    isWin = 1;
    addChild(OverGame::create(OverGame::kVictory), 4000);
}

// Air raids and nuclear strikes through the real battle, and their kind-0 objects in a preview.
#include <set>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "support/DZ_kongxi_TX.h"
#include "support/Hebao.h"
#include "support/Hebao_Act.h"
#include "support/KongXi.h"
#include "support/SupportFixture.h"

using engine::Point;
using engine::RefPtr;

namespace {
constexpr Point kAirRaidButton{30, 300};
constexpr Point kNuclearButton{30, 171};

template <typename T>
int childrenOf(engine::Node* parent) {
    int n = 0;
    for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}
}  // namespace

class StrikesTest : public SupportTest {
protected:
    // A battle shell whose random target lies within 2 of height y, dropped as the raid drops them.
    KongXi* dropShellAimedAt(float y) {
        auto* frame = engine::SpriteFrame::create("bt/kongxi.png", {0, 0, 20, 120});
        for (uint32_t seed = 1;; ++seed) {
            engine::seedRandom(seed);
            KongXi* shell = KongXi::createWithSpriteFrame(frame, {850, 520}, battle(), 1);
            if (std::fabs(shell->target().y - y) > 2) continue;
            battle()->addChild(shell, 999);
            KX_BT->addObject(shell);
            return shell;
        }
    }
};

TEST_F(StrikesTest, ShellBurstsDestroyOnlySurfaceUnitsAtTheirDepth) {
    struct Case {
        float targetY;
        float scale;
        bool aircraft;
        bool destroyed;
    };
    const Case cases[] = {
        {220, 0.5f, false, true},   // depth scale about 0.76: in the band, and close enough in depth
        {220, 0.1f, false, false},  // 0.66 apart in depth
        {160, 0.5f, false, false},  // about 0.94: outside the band, only smoke
        {220, 0.5f, true, false},   // aircraft never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target y " << c.targetY << " scale " << c.scale);
        open(2);
        KongXi* shell = dropShellAimedAt(c.targetY);
        // 40 to the side of where the burst appears (half a shell's width left of its target).
        const Point spot{shell->target().x - 10 + 40, 250};
        NPC* unit = c.aircraft ? static_cast<NPC*>(helicopter(spot, c.scale)) : soldier(spot, c.scale);
        seconds(0.5);
        EXPECT_EQ(unit->dying != 0, c.destroyed);
        EXPECT_EQ(KX_BT->count(), 0u);
        EXPECT_EQ(childrenOf<KongXi>(battle()), 0);
        EXPECT_EQ(DZ_k_arr->count(), 1u);
        seconds(1.0);  // the burst's twelve frames are over
        EXPECT_EQ(DZ_k_arr->count(), 0u);
        EXPECT_EQ(childrenOf<DZ_kongxi_TX>(battle()), 0);
    }
}

TEST_F(StrikesTest, AirRaidDropsAboutSixtyFiveShellsFromTwoAndAHalfSeconds) {
    store()->setIntegerForKey("KXShu", 1);
    open(2);
    tap(kAirRaidButton);
    ASSERT_TRUE(battle()->airRaidRunning());
    std::set<engine::Ref*> seen;
    std::vector<RefPtr<engine::Ref>> held;  // no address is reused while counting
    double firstShellAt = -1;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        frames(1);
        for (engine::Ref* shell : *KX_BT)
            if (seen.insert(shell).second) {
                held.emplace_back(shell);
                if (firstShellAt < 0) firstShellAt = (frame + 1) / 60.0;
            }
    }
    EXPECT_NEAR(firstShellAt, 2.6, 0.05);
    EXPECT_NEAR(static_cast<double>(seen.size()), 65, 1);
    EXPECT_FALSE(battle()->airRaidRunning());
}

TEST_F(StrikesTest, NuclearBlastDestroysEveryEnemyForFourSecondsButNoMissile) {
    store()->setIntegerForKey("HBShu", 1);
    open(2);
    BuBing* far = soldier({600, 330}, 0.3f);
    Xiaoniao* aircraft = helicopter({300, 380});
    BattleAirMissile* rocket = missile({500, 400});
    const RefPtr<engine::Ref> held[] = {RefPtr<engine::Ref>(far), RefPtr<engine::Ref>(aircraft),
                                        RefPtr<engine::Ref>(rocket)};  // read after their removal
    tap(kNuclearButton);
    EXPECT_EQ(HB_arr->count(), 1u);
    seconds(0.6);  // the bomb has fallen and burst
    EXPECT_EQ(HB_arr->count(), 0u);
    EXPECT_NE(far->dying, 0);
    EXPECT_NE(aircraft->dying, 0);
    EXPECT_EQ(rocket->alive, 1);
    ASSERT_EQ(HBTX_arr->count(), 1u);
    ASSERT_EQ(HBTX_shan->count(), 1u);
    RefPtr<engine::Sprite> flash(HBTX_shan->at<engine::Sprite>(0));
    EXPECT_EQ(flash->getParent(), backdrop());  // over the whole battle
    EXPECT_GT(flash->getOpacity(), 200);

    seconds(1.4);  // 2 s into the blast
    BuBing* late = soldier({400, 250});
    frames(1);
    EXPECT_NE(late->dying, 0);

    seconds(2.6);  // the flash has faded, 4 s after the burst
    BuBing* after = soldier({400, 250});
    seconds(1.5);
    EXPECT_EQ(after->dying, 0);
    EXPECT_EQ(HBTX_arr->count(), 0u);
    EXPECT_EQ(HBTX_shan->count(), 0u);
    EXPECT_EQ(flash->getParent(), nullptr);
    EXPECT_EQ(childrenOf<Hebao_Act>(battle()), 0);
}

TEST_F(StrikesTest, ButtonsRefuseASecondStrikeUntilTheCoolDownEnds) {
    struct Case {
        const char* key;
        Point button;
        double coolDown;
        int* stock;
    };
    const Case cases[] = {{"KXShu", kAirRaidButton, 9.0, &kx_shu}, {"HBShu", kNuclearButton, 15.0, &hb_shu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store()->setIntegerForKey(c.key, 2);
        open(2);
        tap(c.button);
        EXPECT_EQ(*c.stock, 1);
        seconds(c.coolDown - 0.5);
        tap(c.button);
        EXPECT_EQ(*c.stock, 1);
        seconds(0.7);
        tap(c.button);
        EXPECT_EQ(*c.stock, 0);
        EXPECT_EQ(stored(c.key), 0);
    }
}

TEST_F(StrikesTest, SkyLevelRefusesBothStrikes) {
    store()->setIntegerForKey("KXShu", 3);
    store()->setIntegerForKey("HBShu", 3);
    open(6);  // content 5, the sky
    ASSERT_EQ(GUANKA_SHU, 5);
    tap(kAirRaidButton);
    tap(kNuclearButton);
    battle()->DJ_B_down(kAirRaidButton, 3);
    seconds(1);
    EXPECT_EQ(kx_shu, 3);
    EXPECT_EQ(hb_shu, 3);
    EXPECT_FALSE(battle()->airRaidRunning());
    EXPECT_FALSE(battle()->nuclearRunning());
    EXPECT_EQ(childrenOf<Hebao>(battle()), 0);
}

// What a shop page does with the strike objects: a shell every 0.1 s and a bomb every 5 s,
// each on its own preview, and the finished shells taken out of KX_BT.
class StrikePreview : public engine::Node {
public:
    static StrikePreview* create(engine::Node* airPreview, engine::Node* nuclearPreview) {
        auto* driver = new StrikePreview();
        driver->air_ = airPreview;
        driver->nuclear_ = nuclearPreview;
        driver->autorelease();
        driver->schedule(&StrikePreview::dropShell, 0.1f);
        driver->schedule(&StrikePreview::dropBomb, 5.0f);
        driver->scheduleUpdate();
        return driver;
    }
    void dropShell(float) {
        auto* frame = engine::SpriteFrame::create("bt/kongxi.png", {0, 0, 20, 120});
        KongXi* shell = KongXi::createWithSpriteFrame(frame, {850, 520}, air_, 0);
        air_->addChild(shell, 999);
        KX_BT->addObject(shell);
    }
    void dropBomb(float) {
        Hebao* bomb =
            Hebao::createWithTexture(engine::TextureCache::getInstance()->addImage("bt/hedan.png"), 0);
        bomb->setPosition({400, 480});
        bomb->setLayer(nuclear_);
        nuclear_->addChild(bomb);
    }
    void update(float) override {
        for (unsigned i = 0; i < KX_BT->count();) {
            auto* shell = KX_BT->at<KongXi>(i);
            if (shell->alive() != 0) {
                ++i;
                continue;
            }
            shell->removeFromParentAndCleanup(true);
            KX_BT->removeObjectAtIndex(i);
        }
    }

private:
    engine::Node* air_ = nullptr;
    engine::Node* nuclear_ = nullptr;
};

TEST_F(StrikesTest, PreviewStrikesOnAPlainLayerLeaveTheSharedListsAsTheyWere) {
    for (bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "previews in layer_arr" : "no layer_arr entries");
        if (director()->getRunningScene()) {
            director()->replaceScene(engine::Scene::create());
            frames(1);
        }
        isWin = 0;
        auto* scene = engine::Scene::create();
        auto* page = engine::Layer::create();
        auto* nuclear = engine::Layer::create();
        auto* air = engine::Layer::create();
        nuclear->setPosition({-198, 22});
        air->setPosition({198, 23});
        page->addChild(nuclear);
        page->addChild(air);
        scene->addChild(page);
        page->addChild(StrikePreview::create(air, nuclear));
        if (listed) {
            layer_arr->addObject(nuclear);
            layer_arr->addObject(air);
        }
        // An enemy left listed from elsewhere: a preview blast does not touch it.
        auto* bystander = BuBing::createWithSpriteFrame(
            engine::SpriteFrame::create("npc/bubing_run.png", {0, 0, 50, 96}), {400, 250});
        npc_arr->addObject(bystander);
        director()->runWithScene(scene);

        seconds(60);
        EXPECT_EQ(DZ_k_arr->count(), 0u);
        EXPECT_EQ(HB_arr->count(), 0u);
        EXPECT_EQ(HBTX_arr->count(), 0u);
        EXPECT_EQ(HBTX_shan->count(), 0u);
        EXPECT_EQ(flare_arr->count(), 0u);
        EXPECT_EQ(npc_arr->count(), 1u);
        EXPECT_EQ(bystander->dying, 0);
        EXPECT_EQ(layer_arr->count(), listed ? 2u : 0u);
        EXPECT_LE(KX_BT->count(), 5u);  // only the shells in flight
        // Nothing piles up: the shells and bursts of the last second or so, one blast at most.
        EXPECT_LE(air->getChildrenCount(), 20u);
        EXPECT_GT(childrenOf<DZ_kongxi_TX>(air), 0);
        EXPECT_LE(nuclear->getChildrenCount(), 3u);
        seconds(6);  // past the last shake
        EXPECT_EQ(nuclear->getPosition(), Point(-198, 22));

        npc_arr->removeAllObjects();
        layer_arr->removeAllObjects();
        KX_BT->removeAllObjects();
    }
}

TEST_F(StrikesTest, LeavingMidStrikeTakesItsObjectsOutOfTheSharedLists) {
    store()->setIntegerForKey("KXShu", 1);
    store()->setIntegerForKey("HBShu", 1);
    open(2);
    tap(kAirRaidButton);
    tap(kNuclearButton);
    seconds(3);
    ASSERT_GT(KX_BT->count() + DZ_k_arr->count(), 0u);
    ASSERT_EQ(HBTX_arr->count(), 1u);
    director()->replaceScene(engine::Scene::create());
    frames(1);
    for (engine::Array* list : {KX_BT, DZ_k_arr, HB_arr, HBTX_arr, HBTX_shan, flare_arr})
        EXPECT_EQ(list->count(), 0u);
}

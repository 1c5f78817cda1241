// Grenades, night with its lightning and flares, and supply crates through the real battle.
#include <vector>

#include "enemies/Air_TX.h"
#include "engine/nodes/Sprite.h"
#include "support/Flare_TX.h"
#include "support/ShouLei.h"
#include "support/Supply.h"
#include "support/SupplyAction.h"
#include "support/SupportFixture.h"

using engine::Point;

namespace {
constexpr Point kGrenadeButtonDay{754, 171};
constexpr Point kFlareButton{754, 159};
}  // namespace

class ItemsTest : public SupportTest {
protected:
    ShouLei* grenade() const {
        for (engine::Node* child : battle()->getChildren())
            if (auto* g = dynamic_cast<ShouLei*>(child)) return g;
        return nullptr;
    }
    // Steps until the thrown grenade has burst (its sprite gone, the blast in its place).
    void untilBurst() {
        for (int frame = 0; frame < 120; ++frame) {
            frames(1);
            ShouLei* g = grenade();
            if (g && g->getChildrenCount() == 1 && dynamic_cast<Air_TX*>(g->getChildren().front())) return;
        }
        FAIL() << "the grenade never burst";
    }
    int darkness() const { return battle()->nightOverlay()->getOpacity(); }
    // Lets the crate in flight fall until its y is at most `y`.
    void fallTo(float y) {
        for (int frame = 0; frame < 2000 && battle()->crate() && battle()->crate()->getPositionY() > y;
             ++frame)
            frames(1);
    }
    void dropCrate() {
        battle()->countSpawn(0, 75, 0);
        frames(1);
    }
};

TEST_F(ItemsTest, GrenadeClearsItsFixedZoneOfSurfaceUnitsAtOnce) {
    store()->setIntegerForKey("ShouLeiShu", 2);
    open(2);
    TODAYMISSION = 7;
    MISSIONKILL = 0;
    struct Case {
        Point at;
        float scale;
        bool aircraft;
        bool destroyed;
    };
    const Case cases[] = {
        {{300, 300}, 0.5f, false, true},  {{540, 260}, 0.4f, false, true},  {{560, 300}, 0.5f, false, false},
        {{400, 300}, 0.8f, false, false}, {{240, 300}, 0.5f, false, false}, {{400, 300}, 0.5f, true, false},
    };
    std::vector<engine::RefPtr<NPC>> units;  // read after their removal
    for (const Case& c : cases)
        units.emplace_back(c.aircraft ? static_cast<NPC*>(helicopter(c.at, c.scale))
                                      : soldier(c.at, c.scale));
    tap(kGrenadeButtonDay);
    EXPECT_EQ(shoulei_shu, 1);
    EXPECT_EQ(stored("ShouLeiShu"), 1);  // booked with the throw
    ASSERT_NE(grenade(), nullptr);
    untilBurst();
    frames(1);
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "unit " << i);
        EXPECT_EQ(units[i]->dying != 0, cases[i].destroyed);
        EXPECT_EQ(npc_arr->containsObject(units[i]), !cases[i].destroyed);
    }
    EXPECT_EQ(MISSIONKILL, 2);
    // The wrecks leave the field once their deaths are over.
    seconds(3);
    for (size_t i = 0; i < units.size(); ++i)
        if (cases[i].destroyed) {
            EXPECT_EQ(units[i]->getParent(), nullptr);
        }
}

TEST_F(ItemsTest, GrenadeTakesNeighboursAndRewardsAnAlreadyDyingEnemyOnce) {
    // The experience of one soldier's death, with no grenade about.
    store()->setIntegerForKey("ShouLeiShu", 1);
    open(2);
    soldier({400, 300})->dying = 1;
    seconds(3);
    const int one = _goal;
    ASSERT_GT(one, 0);

    for (bool shotInTheSameFrame : {false, true}) {
        SCOPED_TRACE(shotInTheSameFrame ? "one already dying" : "both fresh");
        store()->setIntegerForKey("ShouLeiShu", 1);
        open(2);
        ASSERT_EQ(_goal, 0);
        BuBing* a = soldier({380, 300});
        BuBing* b = soldier({420, 300});  // right after a in npc_arr
        tap(kGrenadeButtonDay);
        untilBurst();
        if (shotInTheSameFrame) b->dying = 1;
        frames(1);
        EXPECT_NE(a->dying, 0);
        EXPECT_NE(b->dying, 0);
        EXPECT_FALSE(npc_arr->containsObject(a));
        seconds(3);
        EXPECT_EQ(_goal, 2 * one);
        EXPECT_EQ(npc_arr->count(), 0u);
    }
}

TEST_F(ItemsTest, GrenadeButtonWithNoStockThrowsNothing) {
    store()->setIntegerForKey("ShouLeiShu", 0);
    open(2);
    tap(kGrenadeButtonDay);
    frames(1);
    EXPECT_EQ(grenade(), nullptr);
    EXPECT_EQ(shoulei_shu, 0);
}

TEST_F(ItemsTest, NightLightningStrikesEverySevenSeconds) {
    open(9);
    ASSERT_EQ(IsNight, 1);
    ASSERT_NE(battle()->nightOverlay(), nullptr);
    EXPECT_EQ(battle()->nightOverlay()->getParent(), battle());
    // The frame (at 60 per second) of the first change, of the full light and of the dark again.
    std::vector<int> opacities;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        frames(1);
        opacities.push_back(darkness());
    }
    auto firstFrom = [&](int from, auto pred) {
        for (int f = from; f < static_cast<int>(opacities.size()); ++f)
            if (pred(opacities[f])) return f;
        return -1;
    };
    const int start = firstFrom(0, [](int o) { return o < 255; });
    const int light = firstFrom(start, [](int o) { return o == 0; });
    const int dark = firstFrom(light, [](int o) { return o == 255; });
    EXPECT_NEAR(start / 60.0, 7.05, 0.05);
    EXPECT_NEAR((light - start) / 60.0, 0.4, 0.05);  // 9 ticks of 0.05 s, down by 30
    EXPECT_NEAR((dark - light) / 60.0, 1.3, 0.05);   // 26 ticks, up by 10
    const int again = firstFrom(dark, [](int o) { return o < 255; });
    EXPECT_NEAR((again - start) / 60.0, 7.0, 0.05);
}

TEST_F(ItemsTest, FlareLightsTheNightAndASecondOneTakesOver) {
    store()->setIntegerForKey("FlareShu", 2);
    open(9);
    tap(kFlareButton);
    EXPECT_EQ(flare_shu, 1);
    EXPECT_EQ(stored("FlareShu"), 1);
    ASSERT_EQ(flare_arr->count(), 1u);
    engine::RefPtr<Flare_TX> first(flare_arr->at<Flare_TX>(0));
    seconds(0.45);
    EXPECT_EQ(darkness(), 255);  // still rising
    seconds(0.45);
    EXPECT_EQ(first->lit(), 1);
    EXPECT_GT(darkness(), 0);  // lit: 5 lighter every frame, 51 frames to full light
    seconds(0.5);
    EXPECT_EQ(darkness(), 0);
    seconds(5.7);
    EXPECT_EQ(darkness(), 0);  // no lightning while it burns
    seconds(2.5);              // 9.6 s: it dies down, 3 darker every frame
    ASSERT_EQ(first->fading(), 1);
    const int sinking = darkness();
    EXPECT_GT(sinking, 0);
    EXPECT_LT(sinking, 255);

    tap(kFlareButton);
    EXPECT_EQ(flare_shu, 0);
    ASSERT_EQ(flare_arr->count(), 2u);
    seconds(0.6);
    EXPECT_LT(darkness(), sinking);  // the new flare brightens the field again
    seconds(2);                      // the first has burnt out; the second burns on
    EXPECT_EQ(flare_arr->count(), 1u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(darkness(), 0);

    // Out with the second flare, the night comes back, and the lightning 7 s later.
    seconds(10);
    EXPECT_EQ(flare_arr->count(), 0u);
    EXPECT_EQ(darkness(), 255);
    seconds(5.5);  // 6.6 s after it burnt out
    EXPECT_EQ(darkness(), 255);
    seconds(0.6);
    EXPECT_LT(darkness(), 255);
}

TEST_F(ItemsTest, CrateKindsFollowTheBattlefield) {
    struct Case {
        int map;
        int draw;
        int kind;
    };
    const Case cases[] = {
        // night: health pack, vest, grenade, flare, coins
        {9, 0, 1},
        {9, 10, 1},
        {9, 11, 2},
        {9, 20, 2},
        {9, 21, 3},
        {9, 45, 3},
        {9, 46, 4},
        {9, 70, 4},
        {9, 71, 5},
        {9, 99, 5},
        // the sky by day (content 5): never a grenade nor a flare
        {6, 25, 1},
        {6, 26, 2},
        {6, 49, 2},
        {6, 50, 5},
        {6, 99, 5},
        // any other day level: never a flare
        {2, 20, 1},
        {2, 21, 2},
        {2, 40, 2},
        {2, 41, 3},
        {2, 70, 3},
        {2, 71, 5},
    };
    int map = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " draw " << c.draw);
        if (c.map != map) open(map = c.map);
        EXPECT_EQ(Supply::kindForDraw(c.draw), c.kind);
    }
    // Whatever the draws, no flare by day and no grenade in the day sky.
    for (int m : {2, 6}) {
        open(m);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            engine::seedRandom(seed);
            Supply* crate = Supply::create();
            EXPECT_NE(crate->kind(), Supply::kFlare);
            if (m == 6) {
                EXPECT_NE(crate->kind(), Supply::kGrenade);
            }
        }
    }
}

TEST_F(ItemsTest, CratesComeAfterTheirCountOfSpawnedEnemies) {
    struct Case {
        int map;
        int after;
    };
    for (const Case& c : {Case{2, 75}, Case{3, 40}}) {
        SCOPED_TRACE(testing::Message() << "map " << c.map);
        open(c.map);
        battle()->countSpawn(0, c.after - 1, 0);
        frames(1);
        EXPECT_EQ(battle()->crate(), nullptr);
        battle()->countSpawn(0, 1, 0);
        frames(1);
        Supply* crate = battle()->crate();
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->getParent(), battle());
        EXPECT_FLOAT_EQ(crate->getScale(), 0.8f);
        EXPECT_EQ(crate->owner(), battle());
        EXPECT_EQ(battle()->supplyCounter(), 0);
        // A second count waits for the first crate to go.
        battle()->countSpawn(0, c.after, 0);
        frames(1);
        EXPECT_EQ(battle()->crate(), crate);
    }
    open(1);  // the tutorial never drops one
    battle()->countSpawn(0, 200, 0);
    frames(1);
    EXPECT_EQ(battle()->crate(), nullptr);
}

TEST_F(ItemsTest, ACrateOpensOnlyUnderAShotWhileInTheAir) {
    struct Case {
        const char* what;
        float aimDx;  // from the crate's centre, across
        bool landed;  // let it land before the shot
        bool opens;
    };
    const Case cases[] = {
        {"a shot at its middle", 0, false, true},
        {"a shot beside it", 200, false, false},
        {"a shot after it landed", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(2);
        dropCrate();
        engine::RefPtr<Supply> crate(battle()->crate());  // read after its removal
        ASSERT_NE(crate.get(), nullptr);
        const int kind = crate->kind();
        // 0.7 a frame: it lands after about (start - 195) / 0.7 frames.
        const double start = crate->getPositionY();
        int landedAfter = 0;
        if (c.landed) {
            while (crate->getParent() && landedAfter < 2000) {
                frames(1);
                ++landedAfter;
            }
            EXPECT_NEAR(landedAfter, (start - 195) / 0.7, 3);
            EXPECT_EQ(battle()->crate(), nullptr);
            down({crate->getPositionX(), 195 - 100});
            frames(5);
            up({crate->getPositionX(), 195 - 100});
            EXPECT_EQ(crate->state(), Supply::kFalling);
            EXPECT_EQ(countChildren<SupplyAction>(battle()), 0);
            continue;
        }
        fallTo(330);
        const Point at = crate->getPosition();
        // The reticle stands 100 above the finger.
        down({at.x + c.aimDx, at.y - 100});
        frames(3);
        up({at.x + c.aimDx, at.y - 100});
        if (!c.opens) {
            EXPECT_EQ(battle()->crate(), crate.get());
            EXPECT_EQ(crate->state(), Supply::kFalling);
            continue;
        }
        EXPECT_EQ(battle()->crate(), nullptr);
        EXPECT_EQ(crate->getParent(), nullptr);
        ASSERT_EQ(countChildren<SupplyAction>(battle()), 1);
        EXPECT_EQ(countChildren<Air_TX>(battle()), 1);  // it burst open
        const int before[] = {player_blood_shu, player_armor, shoulei_shu, flare_shu, Coin};
        seconds(1.3);
        EXPECT_EQ(countChildren<SupplyAction>(battle()), 0);
        const int after[] = {player_blood_shu, player_armor, shoulei_shu, flare_shu, Coin};
        EXPECT_EQ(after[kind - 1] - before[kind - 1], kind == Supply::kCoins ? 100 : 1);
    }
}

TEST_F(ItemsTest, PickupsFlyToTheirCounterAndBookTheItem) {
    struct Case {
        const char* what;
        int kind;
        int armourBefore;
        bool onceUse;
        int* stock;
        int gain;  // entry of GAIN_SUPPLY_COUNT, or -1
        int added;
    };
    const Case cases[] = {
        {"health pack", Supply::kHealthPack, 0, false, &player_blood_shu, 0, 1},
        {"vest with none worn", Supply::kVest, 0, true, &player_armor, 1, 1},
        {"vest with two", Supply::kVest, 2, false, &player_armor, 1, 1},
        {"vest over a damaged count", Supply::kVest, -1, false, &player_armor, -1, 0},
        {"grenade", Supply::kGrenade, 0, false, &shoulei_shu, 2, 1},
        {"flare", Supply::kFlare, 0, false, &flare_shu, 3, 1},
        {"coins", Supply::kCoins, 0, false, &Coin, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(2);
        player_armor = c.armourBefore;
        G_ARMOR_BLOOD = c.armourBefore > 0 ? 40 : 0;
        ARMOR_ONCE_USE = c.onceUse;
        for (int& n : GAIN_SUPPLY_COUNT) n = 0;
        const int before = *c.stock;
        SupplyAction* pickup = SupplyAction::create(c.kind, {400, 300});
        battle()->addChild(pickup, 2102);
        EXPECT_EQ(pickup->target(), SupplyAction::counterFor(c.kind));
        seconds(1.0);
        EXPECT_EQ(*c.stock, before);  // booked only on arrival
        seconds(0.2);
        EXPECT_EQ(countChildren<SupplyAction>(battle()), 0);
        EXPECT_EQ(*c.stock - before, c.added);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(GAIN_SUPPLY_COUNT[i], i == c.gain ? 1 : 0);
        if (c.kind == Supply::kVest && c.armourBefore == 0) {
            EXPECT_FLOAT_EQ(G_ARMOR_BLOOD, 100);
            EXPECT_FALSE(ARMOR_ONCE_USE);
            EXPECT_EQ(stored("ArmorOnceUse"), 0);
        }
        if (c.kind == Supply::kCoins) {
            EXPECT_EQ(stored("coin"), Coin);
        }
    }
}

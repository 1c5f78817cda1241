// The spawner: one shared draw per tick brings the level's mix of enemies onto their lines.
#include <iterator>

#include "battle/Game_Layer.h"
#include "enemies/Air_plane.h"
#include "enemies/Boat.h"
#include "enemies/BoatZJ.h"
#include "enemies/BuBing.h"
#include "enemies/DunBing.h"
#include "enemies/QingBing.h"
#include "enemies/QingjiaC.h"
#include "enemies/Tank.h"
#include "enemies/Wuzhi.h"
#include "enemies/Xiaoniao.h"
#include "enemies/ZhuangJiaC.h"
#include "engine/base/Random.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/Counters.h"
#include "state/SpawnTables.h"
#include "state/globals.h"

using namespace engine;

namespace {

using Creator = NPC* (*)(Texture2D* texture, const Rect& frame, Point start);

template <typename Kind>
NPC* fromFrame(Texture2D* texture, const Rect& frame, Point start) {
    // A missing texture still gives a unit, with an empty first frame.
    return Kind::createWithSpriteFrame(SpriteFrame::create(texture, frame), start);
}

// Takes the frame only to fit the Creator signature; the fighter is built from the texture itself.
NPC* fighter(Texture2D* texture, const Rect&, Point start) {
    return Air_plane::createWithTexture(texture, start);
}

// Indexed by SpawnKind.
constexpr Creator kCreators[] = {
    fromFrame<BuBing>,     fromFrame<QingBing>, fromFrame<Tank>,
    fromFrame<ZhuangJiaC>, fromFrame<QingjiaC>, fromFrame<DunBing>,
    fromFrame<Xiaoniao>,   fromFrame<Wuzhi>,    fighter,
    fromFrame<Boat>,       fromFrame<BoatZJ>,
};
// This checks the number of creators, not their order: createUnit indexes kCreators by entry.kind,
// so a new kind must be put at its own position.
static_assert(std::size(kCreators) == std::size(kSpawnTable));

NPC* createUnit(const SpawnEntry& entry, float visibleHeight) {
    const char* image = entry.image;
    // A draw from 0.2 up to 0.4 truncates to 1 and picks image 0; the other draws pick image 1.
    if (entry.kind == SpawnKind::Air_plane)
        image = kAirPlaneImages[static_cast<int>(5 * random01()) == 1 ? 0 : 1];
    Texture2D* texture = TextureCache::getInstance()->addImage(image);
    const float x = kSpawnLeft + entry.xSpan * random01();
    const float y = entry.high ? visibleHeight / 2 + kHighAbove : all_start_pos.y;
    return kCreators[static_cast<int>(entry.kind)](texture, entry.frame, {x, y});
}

}  // namespace

// The single draw d is held against the entries' weights in table order, so one low draw can admit
// several groups in the same tick. With d = 25, a weight of 30 passes and a weight of 20 does not;
// a weight equal to d still passes.
void Game_Layer::create_npc(float) {
    const int d = static_cast<int>(random01() * 100);
    const float h = visible_.height;

    // Each unit takes the next z-order down and counts towards All_Kill.
    auto enter = [this](const SpawnEntry& entry, NPC* unit) {
        // A unit that could not be made leaves the lists and counters untouched, and the false
        // result keeps its caller from booking it.
        if (!unit) return false;
        if (entry.knowsBattleLayer) unit->owner = this;
        addChild(unit, zOrderCounter());
        npc_arr->addObject(unit);
        countUp(All_Kill);
        countSpawn(1, 0, 0);
        return true;
    };
    // Supply and rush steps are booked apart from the unit count in enter, so a pair counts as two
    // units but takes one booking.
    auto book = [this](bool pair) {
        const SpawnCount step = spawnCount(pair, calmPhase());
        countSpawn(0, step.supply, step.rush);
    };

    bool pairEntered = false;
    bool groundChosen = false;
    for (const SpawnEntry& entry : kSpawnTable) {
        if (!groupTriedOn(entry.group, IsSkyOrLand) || *entry.weight < d) continue;
        switch (entry.group) {
            case SpawnGroup::SoldierPair:
                // The unit is created on the left of the ||, so a first soldier already entered
                // does not stop the second from being made.
                pairEntered = enter(entry, createUnit(entry, h)) || pairEntered;
                // Booked at the QingBing entry, which therefore has to follow its partner in the
                // table; the flag also holds if just the partner entered.
                if (entry.kind == SpawnKind::QingBing && pairEntered) book(true);
                break;
            case SpawnGroup::GroundOne:
                // The first ground entry that passes takes the tick's one ground place, even if
                // its creation then fails, so table order decides between them.
                if (groundChosen) break;
                groundChosen = true;
                if (enter(entry, createUnit(entry, h))) book(false);
                break;
            case SpawnGroup::Air:
            case SpawnGroup::Sea:
                if (enter(entry, createUnit(entry, h))) book(false);
                break;
        }
    }
}

void Game_Layer::NpcPause(float) {
    // Unscheduling itself first makes this a one-time delay, whether or not the spawner starts
    // again below.
    unschedule(&Game_Layer::NpcPause);
    // After a defeat or while a lesson is open the spawner stays still.
    if (isWin == 2 || blank_) return;
    schedule(&Game_Layer::create_npc, Create_NPC_time);
}

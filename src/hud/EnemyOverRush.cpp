/*
 * Plays a warning that runs itself from init to its own removal, each stage started by the
 * callback that ends the one before. The stripes slide for 1 s, the word zooms for 0.2 s while the
 * triangles appear, and the banner blinks for 2 s, about 3.2 s in all. A missing picture does not
 * break the chain.
 */
#include "hud/EnemyOverRush.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
// Runs `steps` on the picture, or on the banner itself when the picture is missing,
// so the banner always reaches its end.
void runOn(Sprite* picture, Node* banner, Action* steps) {
    (picture ? static_cast<Node*>(picture) : banner)->runAction(steps);
}
}  // namespace

EnemyOverRush* EnemyOverRush::create() { return createWith(new EnemyOverRush(), &EnemyOverRush::init); }

bool EnemyOverRush::init() {
    if (!Node::init()) return false;
    visible_ = Director::getInstance()->getVisibleSize();
    createTile();
    return true;
}

// Both stripes meet at the middle: with a width of 800 the upper goes from 0 to 400, the lower
// from 800 to 400. Only the lower one carries the callback that starts the next stage.
void EnemyOverRush::createTile() {
    const float w = visible_.width;
    if (Sprite* upper = Sprite::create("UI/warningTile.png")) {
        upper->setPosition(0, 290);
        addChild(upper);
        upper->runAction(MoveBy::create(1.0f, Point(w / 2, 0)));
    }
    Sprite* lower = Sprite::create("UI/warningTile.png");
    if (lower) {
        lower->setPosition(w, 200);
        addChild(lower);
    }
    // Without the picture a delay of equal length takes the slide's place, so the timing stays the
    // same.
    FiniteTimeAction* slide = lower ? static_cast<FiniteTimeAction*>(MoveBy::create(1.0f, Point(-w / 2, 0)))
                                    : DelayTime::create(1.0f);
    runOn(lower, this, Sequence::create({slide, CallFunc::create(this, &EnemyOverRush::tileBack)}));
}

void EnemyOverRush::tileBack() { createWords(); }

void EnemyOverRush::createWords() {
    Sprite* words = Sprite::create("UI/warning.png");
    if (words) {
        words->setPosition(visible_.width / 2, visible_.height / 2);
        words->setScale(1.2f);
        addChild(words);
    }
    FiniteTimeAction* zoom =
        words ? static_cast<FiniteTimeAction*>(ScaleTo::create(0.2f, 1.0f)) : DelayTime::create(0.2f);
    runOn(words, this, Sequence::create({zoom, CallFunc::create(this, &EnemyOverRush::warningBack)}));
    createTriangle();
}

void EnemyOverRush::createTriangle() {
    // The two x values lie 220 to either side of 400, the middle of a screen 800 wide; only y
    // follows the visible size.
    for (float x : {180.0f, 620.0f}) {
        if (Sprite* triangle = Sprite::create("UI/triangle.png")) {
            triangle->setPosition(x, visible_.height / 2);
            addChild(triangle);
        }
    }
}

// Runs on the banner itself, so its children flash together: four blinks of half a second.
void EnemyOverRush::warningBack() {
    runAction(Sequence::create({Blink::create(2.0f, 4), CallFunc::create(this, &EnemyOverRush::actionBack)}));
}

void EnemyOverRush::actionBack() { removeFromParentAndCleanup(true); }

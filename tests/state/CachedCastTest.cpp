#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/Array.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "state/CachedCast.h"

namespace {

// Many kinds of object, more than the remembered table holds, half of them nodes.
template <int N>
struct Plain : engine::Ref {};
template <int N>
struct Drawn : engine::Sprite {};

template <int... N>
void addKinds(std::vector<engine::Ref*>& objects, std::integer_sequence<int, N...>) {
    (objects.push_back(new Plain<N>()), ...);
    (objects.push_back(new Drawn<N>()), ...);
}

}  // namespace

TEST(CachedCast, AnswersAsDynamicCastForEveryKindAndAgainOnceRemembered) {
    std::vector<engine::Ref*> objects;
    addKinds(objects, std::make_integer_sequence<int, 24>());
    objects.push_back(engine::Sprite::create());
    objects.push_back(engine::Layer::create());
    objects.push_back(engine::Array::create());
    // Three passes: first answers, remembered answers, and answers after the table wrapped.
    for (int pass = 0; pass < 3; ++pass) {
        for (engine::Ref* object : objects) {
            EXPECT_EQ(cachedCast<engine::Node>(object), dynamic_cast<engine::Node*>(object));
            EXPECT_EQ(cachedCast<engine::Sprite>(object), dynamic_cast<engine::Sprite*>(object));
            EXPECT_EQ(cachedCast<engine::Layer>(object), dynamic_cast<engine::Layer*>(object));
            const engine::Ref* constant = object;
            EXPECT_EQ(cachedCast<engine::Node>(constant), dynamic_cast<const engine::Node*>(constant));
        }
    }
    EXPECT_EQ(cachedCast<engine::Node>(static_cast<engine::Ref*>(nullptr)), nullptr);
    for (size_t i = 0; i + 3 < objects.size(); ++i) objects[i]->release();
    engine::AutoreleasePool::instance().drain();  // the three made by create
}

/*
 * Checks how a DrawList groups quads into batches and applies its scissor stack. The tests add 10
 * x 10 quads under different textures, blend modes and scissors, then read the batches back. A
 * batch records the state its indices share, so a quad joins the previous batch only when that
 * state is equal.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

using namespace engine;

namespace {

Vertex corner(float x, float y) { return {{x, y}, {0, 0}, {255, 255, 255, 255}}; }

void quad(DrawList& list, TextureHandle texture, BlendMode blend) {
    const Vertex corners[4] = {corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)};
    list.addQuad(texture, blend, corners);
}

TEST(DrawListTest, BatchesBreakOnlyWhereTextureBlendOrScissorChange) {
    DrawList list;
    // The addresses are made up; the test only needs two handles that compare as different.
    TextureHandle a{reinterpret_cast<SDL_Surface*>(0x10), 1}, b{reinterpret_cast<SDL_Surface*>(0x20), 2};
    quad(list, a, BlendMode::Normal);
    quad(list, a, BlendMode::Normal);
    quad(list, a, BlendMode::Additive);
    quad(list, b, BlendMode::Additive);
    list.pushScissor({0, 0, 5, 5});
    quad(list, b, BlendMode::Additive);
    list.popScissor();
    quad(list, b, BlendMode::Additive);
    const auto& batches = list.batches();
    ASSERT_EQ(batches.size(), 5u);
    // Two quads of six indices each were merged.
    EXPECT_EQ(batches[0].indexCount, 12u);
    EXPECT_EQ(batches[1].blend, BlendMode::Additive);
    EXPECT_EQ(batches[2].texture, b);
    EXPECT_EQ(batches[3].scissor, Rect(0, 0, 5, 5));
    EXPECT_FALSE(batches[4].scissor.has_value());
    uint32_t next = 0;
    for (const auto& batch : batches) {
        // Each batch has to start where the previous one ended, so a gap or an overlap fails here.
        EXPECT_EQ(batch.firstIndex, next) << "batches cover the indices in order";
        next += batch.indexCount;
    }
    EXPECT_EQ(next, list.indices().size());
}

TEST(DrawListTest, NestedScissorsIntersectAndAnEmptyOneDropsGeometry) {
    DrawList list;
    list.pushScissor({0, 0, 100, 100});
    list.pushScissor({50, 60, 100, 100});
    quad(list, {}, BlendMode::Normal);
    ASSERT_EQ(list.batches().size(), 1u);
    // The second rectangle spans x 50 to 150 and y 60 to 160; the first cuts both at 100, leaving
    // 50 x 40.
    EXPECT_EQ(list.batches()[0].scissor, Rect(50, 60, 50, 40));
    // This lies wholly outside the current 50 x 40 area, so the intersection is empty.
    list.pushScissor({200, 200, 10, 10});
    quad(list, {}, BlendMode::Normal);
    EXPECT_EQ(list.batches().size(), 1u) << "nothing drawn inside an empty scissor";
}

}  // namespace

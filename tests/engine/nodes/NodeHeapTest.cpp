#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

using namespace engine;

namespace {

// Nodes of sizes the heap treats differently: one line, several, past its largest block, and
// aligned beyond a line.
template <size_t Bytes, size_t Align = 64>
class alignas(Align) Padded : public Node {
public:
    static Padded* create(uint8_t fill) {
        auto* node = new Padded();
        node->payload.fill(fill);
        node->autorelease();
        return node;
    }
    std::array<uint8_t, Bytes> payload{};
};

struct Live {
    RefPtr<Node> node;
    const uint8_t* payload;
    size_t payloadSize;
    uint8_t fill;
    size_t size;
    size_t align;
};

template <size_t Bytes, size_t Align = 64>
Live make(uint8_t fill) {
    auto* node = Padded<Bytes, Align>::create(fill);
    return {RefPtr<Node>(node), node->payload.data(), Bytes, fill, sizeof(*node), Align};
}

Live makeOf(int kind, uint8_t fill) {
    switch (kind % 5) {
        case 0:
            return make<8>(fill);
        case 1:
            return make<200>(fill);
        case 2:
            return make<1000>(fill);
        case 3:
            return make<6000>(fill);
        default:
            return make<100, 256>(fill);
    }
}

// Freed blocks go back for reuse: live nodes of every size must stay aligned, apart and intact
// however creation and release interleave.
TEST(NodeHeapTest, NodesOfEverySizeStayAlignedApartAndIntactThroughReuse) {
    std::vector<Live> live;
    uint8_t fill = 1;
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 60; ++i) live.push_back(makeOf(i + round, fill++));
        AutoreleasePool::instance().drain();
        // Drop every other one, then every third of the rest, so the free lists hold mixed blocks.
        for (size_t i = live.size(); i-- > 0;) {
            if ((i + round) % (round % 2 == 0 ? 2 : 3) == 0) live.erase(live.begin() + static_cast<long>(i));
        }
    }
    std::vector<std::pair<uintptr_t, uintptr_t>> spans;
    for (const Live& entry : live) {
        const auto at = reinterpret_cast<uintptr_t>(entry.node.get());
        EXPECT_EQ(at % entry.align, 0u) << entry.size << " bytes";
        spans.emplace_back(at, at + entry.size);
        EXPECT_TRUE(std::all_of(entry.payload, entry.payload + entry.payloadSize,
                                [&entry](uint8_t b) { return b == entry.fill; }))
            << entry.size << " bytes";
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first);
}

}  // namespace

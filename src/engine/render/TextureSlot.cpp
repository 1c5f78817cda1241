/*
 * Gives a cached texture a lasting id for draw lists and reduces blend factors to two modes.
 */
#include "engine/render/TextureSlot.h"

#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

struct Slot {
    uint64_t id;
};

// The id is announced before the slot holding it is deleted.
void releaseSlot(void* data) {
    auto* slot = static_cast<Slot*>(data);
    announceTextureRelease(slot->id);
    delete slot;
}

}  // namespace

TextureHandle textureHandleOf(Texture2D* texture) {
    if (!texture || !texture->getSurface()) return {};
    auto* slot = static_cast<Slot*>(texture->getRendererData());
    // Allocated on first use; later calls reuse the same id while the slot remains.
    if (!slot) {
        slot = new Slot{allocateTextureId()};
        texture->setRendererData(slot, &releaseSlot);
    }
    return {texture->getSurface(), slot->id};
}

BlendMode blendModeOf(BlendFunc blend) {
    const bool addsLight = blend.dst == BlendFactor::One &&
                           (blend.src == BlendFactor::SrcAlpha || blend.src == BlendFactor::One);
    return addsLight ? BlendMode::Additive : BlendMode::Normal;
}

}  // namespace engine

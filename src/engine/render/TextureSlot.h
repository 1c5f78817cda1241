#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Texture2D;

// The draw-list handle of a cached texture. The id lives in the texture's
// renderer slot, so backends drop their copy when the texture goes or reloads.
TextureHandle textureHandleOf(Texture2D* texture);

// Source-alpha/one and one/one add light; everything else mixes normally.
BlendMode blendModeOf(BlendFunc blend);

}  // namespace engine

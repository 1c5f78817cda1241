#pragma once

#include "engine/base/Geometry.h"
#include "engine/resources/Texture2D.h"

// The rectangle of the whole picture, for units made from a whole texture.
inline engine::Rect wholeTexture(const engine::Texture2D* texture) {
    return texture ? engine::Rect(engine::Point(), texture->getContentSize()) : engine::Rect();
}

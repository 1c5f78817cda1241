#pragma once

namespace engine {
class Animation;
}

// Ten 64 x 64 frames of an explosion sheet (row y = 0, then row y = 64, five each), 0.08 s apiece.
engine::Animation* explosionAnimation(const char* sheet);

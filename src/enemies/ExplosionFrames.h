#pragma once

namespace engine {
class Animation;
}

// Frames cut row by row from a sheet of `columns` x `rows` cells of `width` x `height`,
// starting at its top-left cell (x = 0, y = 0), `delay` seconds apiece.
engine::Animation* gridAnimation(const char* sheet, float width, float height, int columns, int rows,
                                 float delay);

// Ten 64 x 64 frames of an explosion sheet (row y = 0, then row y = 64, five each), 0.08 s apiece.
engine::Animation* explosionAnimation(const char* sheet);

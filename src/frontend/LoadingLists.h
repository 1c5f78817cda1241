#pragma once

#include <string>
#include <vector>

// What the loading screen preloads for the next screen, in request order, and
// how far each finished texture moves its bar.
struct LoadingPlan {
    std::vector<std::string> textures;
    float step;  // percent per finished texture; the last one reaches 100 or just above
};

// To the level map, or into a battle with the equipped gun (`playerSize`
// outside 0 to 4 loads the nearest gun's set, so the bar still fills).
LoadingPlan loadingPlan(bool toLevelMap, int playerSize);

// With reduced flashing on, the field's mean brightness measured frame by frame
// through a nuclear strike and a night's lightning.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "state/GameSettings.h"
#include "support/SupportFixture.h"

namespace {

constexpr engine::Point kNuclearButton{30, 171};

class ReducedFlashing : public SupportTest {
protected:
    // The running scene drawn small (the mean is all that is read), 0 black to 1 white.
    double brightness() {
        engine::DrawList list;
        engine::collectDrawList(director()->getRunningScene(), list);
        out_.render(list);
        SDL_Surface* s = out_.surface();
        double sum = 0;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const uint32_t p = row[x];
                sum += 0.2126 * ((p >> 16) & 255) + 0.7152 * ((p >> 8) & 255) + 0.0722 * (p & 255);
            }
        }
        return sum / (255.0 * s->w * s->h);
    }
    std::vector<double> measure(double seconds) {
        std::vector<double> series;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            frames(1);
            series.push_back(brightness());
        }
        return series;
    }
    // The frames where the brightness turns: it has moved 10 % of full
    // brightness the other way since its last turn (the first in either way).
    static std::vector<int> turns(const std::vector<double>& series) {
        std::vector<int> at;
        if (series.empty()) return at;
        double low = series[0], high = series[0];
        int direction = 0;
        for (int i = 1; i < static_cast<int>(series.size()); ++i) {
            const double b = series[i];
            low = std::min(low, b);
            high = std::max(high, b);
            const int now = direction != -1 && b <= high - 0.1 ? -1 : direction != 1 && b >= low + 0.1 ? 1 : 0;
            if (now == 0) continue;
            at.push_back(i);
            direction = now;
            low = high = b;
        }
        return at;
    }
    // The largest change from one frame to the next.
    static double steepest(const std::vector<double>& series) {
        double most = 0;
        for (size_t i = 1; i < series.size(); ++i) most = std::max(most, std::fabs(series[i] - series[i - 1]));
        return most;
    }
    // No second holds more than three flashes (six turns).
    static int mostTurnsInASecond(const std::vector<int>& at) {
        int most = 0;
        for (size_t i = 0; i < at.size(); ++i) {
            int n = 0;
            for (size_t j = i; j < at.size() && at[j] < at[i] + 60; ++j) ++n;
            most = std::max(most, n);
        }
        return most;
    }
    void SetUp() override {
        SupportTest::SetUp();
        ASSERT_TRUE(out_.valid());
        out_.backend().setDesignSize({800, 480});
    }

    engine::OffscreenRenderer out_{200, 120};
};

TEST_F(ReducedFlashing, ANuclearStrikeBrightensTheFieldSlowlyToNoMoreThanHalfWhite) {
    auto strike = [&](bool reduced) {
        GameSettings::setReducedFlashing(reduced);
        store()->setIntegerForKey("HBShu", 1);
        open(2);
        frames(30);
        const double before = brightness();
        tap(kNuclearButton);
        std::vector<double> series = measure(6);
        return std::pair{before, series};
    };
    const auto [before, series] = strike(true);
    const double peak = *std::max_element(series.begin(), series.end());
    // Half white laid over the field: at most half way from the field to white.
    EXPECT_LE(peak, before + 0.5 * (1 - before) + 0.02) << "before " << before;
    EXPECT_GT(peak, before + 0.1) << "the blast is still seen";
    EXPECT_LE(mostTurnsInASecond(turns(series)), 6);
    // It comes slowly: a third of a second after the burst (the bomb falls for
    // 0.5 s) the field has risen by well under its first rise.
    const double risen = series[static_cast<size_t>(0.5 * 60) + 20] - before;
    const double top = *std::max_element(series.begin(), series.begin() + 90) - before;
    EXPECT_LT(risen, 0.75 * top);

    // The same strike with the setting off: the brighter flash that comes at once.
    const auto [beforeOff, seriesOff] = strike(false);
    EXPECT_GT(*std::max_element(seriesOff.begin(), seriesOff.end()), peak + 0.05);
    EXPECT_GT(seriesOff[31] - beforeOff, 0.15) << "at the burst";
}

TEST_F(ReducedFlashing, TheNightsLightningIsASoftGlow) {
    auto night = [&](bool reduced) {
        GameSettings::setReducedFlashing(reduced);
        open(9);
        return measure(16);  // two strikes, every 7 s
    };
    const std::vector<double> soft = night(true);
    const auto [low, high] = std::minmax_element(soft.begin(), soft.end());
    EXPECT_GT(*high - *low, 0.01) << "the lightning still shows";
    EXPECT_LE(*high - *low, 0.25);
    EXPECT_LE(mostTurnsInASecond(turns(soft)), 6);
    EXPECT_LT(steepest(soft), 0.005) << "the full lightning changes about 0.01 a frame";

    const std::vector<double> hard = night(false);
    const auto [lowOff, highOff] = std::minmax_element(hard.begin(), hard.end());
    EXPECT_GT(*highOff - *lowOff, *high - *low) << "the setting dims it";
}

}  // namespace

// With reduced flashing on, the field's mean brightness measured frame by frame
// through a nuclear strike and a night's lightning.
#include <algorithm>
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
    // Changes of at least 10 % of full brightness, each against the last turn.
    static std::vector<int> turns(const std::vector<double>& series) {
        std::vector<int> at;
        if (series.empty()) return at;
        double extreme = series[0];
        int direction = 0;
        for (int i = 1; i < static_cast<int>(series.size()); ++i) {
            const double b = series[i];
            if (direction >= 0 && b > extreme) extreme = b;
            if (direction <= 0 && b < extreme) extreme = b;
            const int now = b >= extreme + 0.1 ? 1 : b <= extreme - 0.1 ? -1 : 0;
            if (now != 0 && now != direction) {
                at.push_back(i);
                direction = now;
                extreme = b;
            }
        }
        return at;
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
    const std::vector<int> at = turns(series);
    EXPECT_LE(mostTurnsInASecond(at), 6);
    // From the burst (the bomb falls 0.5 s) to the brightest frame: at least half a second.
    const auto brightest = std::max_element(series.begin(), series.end()) - series.begin();
    EXPECT_GE(brightest / 60.0, 0.5 + 0.5);

    // The same strike with the setting off is the full white flash the setting prevents.
    const auto [beforeOff, seriesOff] = strike(false);
    EXPECT_GT(*std::max_element(seriesOff.begin(), seriesOff.end()), beforeOff + 0.5 * (1 - beforeOff) + 0.05);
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

    const std::vector<double> hard = night(false);
    const auto [lowOff, highOff] = std::minmax_element(hard.begin(), hard.end());
    EXPECT_GT(*highOff - *lowOff, *high - *low) << "the setting dims it";
}

}  // namespace

/*
 * Drives the application loop end to end, first headless and then in windows opened on SDL's dummy
 * driver, and judges it from outside by its exit code, the touches recorded and the PNG it writes.
 * A run takes its options and a start callback; the callback builds the scene, and in the window
 * tests it also registers a touch recorder and queues a click for the loop to pick up. The last
 * test leaves the loop out and hands events straight to deliverInput. Director and lifecycle hooks
 * are shared state, so the fixture resets both after each test.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/AppLoop.h"
#include "engine/app/Lifecycle.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

class AppLoopTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Hooks set by a test capture counters on its stack by reference, so they are emptied
        // here, before a later test could call them.
        lifecycleHooks() = {};
        Director::getInstance()->resetForTests();
    }
};

// Keeps the location of each touch that begins, so a test can check both how many arrived and
// where they landed in design coordinates.
struct Recorder : TouchDelegate {
    std::vector<Point> began;
    bool touchBegan(Touch* touch, Event*) override {
        began.push_back(touch->getLocation());
        return true;
    }
};

TEST_F(AppLoopTest, HeadlessRunStopsAfterItsFramesAndWritesTheLastFrame) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's picture.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kordo_apploop_shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    // A picture left by an earlier run would let the load below succeed even if this run wrote
    // nothing.
    std::filesystem::remove(path);
    LoopOptions options;
    options.headless = true;
    options.frames = 5;
    options.screenshot = path;
    Director* director = Director::getInstance();
    int code = runAppLoop(options, [&] {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({200, 30, 30, 255}, 800, 480));
        director->runWithScene(scene);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_GE(director->getTotalFrames(), 5u);
    EXPECT_TRUE(director->isEnded()) << "the scene ends cleanly when the run stops";
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 480);
    uint8_t r, g, b;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes and a pixel takes 4, so pitch / 4 is the row length in pixels. With a
    // pitch of 3200 the index is 240 * 800 + 400, the pixel in the middle of the 800 x 480
    // picture.
    SDL_GetRGB(static_cast<uint32_t*>(rgba->pixels)[240 * rgba->pitch / 4 + 400], rgba->format, &r, &g, &b);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 30);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// SDL's dummy video driver gives a real window with the software renderer, anywhere.
bool dummyWindowsWork() {
    // SDL reads this hint when video starts, so it has to be set before the init call. It stays
    // set after the probe, so the loop that runs next gets the dummy driver too.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (probe) SDL_DestroyWindow(probe);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The window is already destroyed here; the pointer is only compared with null, not used.
    return probe != nullptr;
}

// Loads a picture and converts it to 32-bit ARGB, so pixels can be read the same way whatever
// format the PNG loader chose. It owns the converted surface and frees it at the end of the scope.
struct Shot {
    explicit Shot(const std::string& path) {
        // If the file can't be loaded, surface stays null; callers must check that before they
        // call rgb(), which reads through it unconditionally.
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so a failed load needs no special case.
    ~Shot() { SDL_FreeSurface(surface); }
    uint32_t rgb(int x, int y) const {
        // The mask drops the alpha byte, which leaves 0xRRGGBB to compare with.
        return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
    SDL_Surface* surface = nullptr;
};

TEST_F(AppLoopTest, WindowRunStretchesTheSceneAndTurnsClicksIntoDesignTouches) {
    if (!dummyWindowsWork()) GTEST_SKIP() << "no window can be opened here";
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kordo_window_shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::filesystem::remove(path);
    LoopOptions options;
    options.frames = 3;
    options.screenshot = path;
    // Half the design size on both axes, so one window pixel stands for two design units.
    options.window.width = 400;
    options.window.height = 240;
    options.window.renderer = RendererChoice::Software;
    Director* director = Director::getInstance();
    Recorder recorder;
    int code = runAppLoop(options, [&] {
        Scene* scene = Scene::create();
        // In design units the layer covers x 0 to 400 and y 0 to 240 from the bottom. Drawn at
        // half size that is window x 0 to 200 and y 120 to 240, counted from the top.
        scene->addChild(LayerColor::create({20, 200, 20, 255}, 400, 240));  // the bottom-left quarter
        director->runWithScene(scene);
        director->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);
        // Zero-filling leaves the mouse id at 0, so the click counts as a real mouse and not as
        // one SDL made from a touch.
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 100;
        click.button.y = 60;
        // Queued from the start callback, the click is already waiting when the loop begins its
        // three frames.
        SDL_PushEvent(&click);
        return true;
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(recorder.began.size(), 1u);
    // The click at (100, 60) doubles to (200, 120) from the top, and with y turned upwards that is
    // 480 - 120 = 360.
    EXPECT_EQ(recorder.began[0], Point(200, 360));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 400);
    // Reads the green channel alone: shifting an ARGB pixel right by 8 bits brings it into the
    // lowest byte.
    auto green = [&](int x, int y) {
        return ((static_cast<uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x] >> 8) & 0xFF) == 200;
    };
    // The first two points lie inside the quarter, one of them close to its inner corner at (200,
    // 120). The next two lie just past its right edge and just above its top edge, so a wrong
    // scale or a flipped picture fails.
    EXPECT_TRUE(green(10, 230));
    EXPECT_TRUE(green(190, 125));
    EXPECT_FALSE(green(210, 125));
    EXPECT_FALSE(green(10, 110));
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// A window of another shape than the picture: bars on two sides, the click
// in the middle of the window is the middle of the design area, and the host
// hears of every event the game gets.
TEST_F(AppLoopTest, WindowKeepsTheAspectWithBarsAndMapsClicksThroughThem) {
    if (!dummyWindowsWork()) GTEST_SKIP() << "no window can be opened here";
    struct Case {
        int width, height;
        int barX, barY;        // a pixel on a bar
        int insideX, insideY;  // a pixel of the picture near that bar
    };
    // At 1280 x 720 the smaller scale is 720 / 480 = 1.5, so the picture is 1200 wide with bars of
    // 40 at the sides: x 20 is bar and x 60 is picture. At 600 x 800 it is 600 / 800 = 0.75, so
    // the picture is 360 high with bars of 220: y 200 is bar and y 240 is picture.
    const Case cases[] = {{1280, 720, 20, 360, 60, 360}, {600, 800, 300, 200, 300, 240}};
    for (const Case& c : cases) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("kordo_fit_shot-" + std::to_string(::getpid()) + ".png"))
                                     .string();
        std::filesystem::remove(path);
        LoopOptions options;
        options.frames = 3;
        options.screenshot = path;
        options.window.width = c.width;
        options.window.height = c.height;
        options.window.renderer = RendererChoice::Software;
        std::vector<InputEvent::Kind> heard;
        options.onInput = [&heard](const InputEvent& e) { heard.push_back(e.kind); };
        Director* director = Director::getInstance();
        Recorder recorder;
        int code = runAppLoop(options, [&] {
            Scene* scene = Scene::create();
            scene->addChild(LayerColor::create({20, 200, 20, 255}, 800, 480));
            director->runWithScene(scene);
            director->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.button = SDL_BUTTON_LEFT;
            click.button.x = c.width / 2;
            click.button.y = c.height / 2;
            SDL_PushEvent(&click);
            return true;
        });
        EXPECT_EQ(code, 0);
        ASSERT_EQ(recorder.began.size(), 1u);
        EXPECT_EQ(recorder.began[0], Point(400, 240));
        // Comparing the whole list also proves that the host heard of the click once and of no
        // other input.
        EXPECT_EQ(heard, std::vector<InputEvent::Kind>{InputEvent::Kind::TouchBegan});
        Shot shot(path);
        ASSERT_NE(shot.surface, nullptr);
        EXPECT_EQ(shot.surface->w, c.width);
        EXPECT_EQ(shot.rgb(c.barX, c.barY), 0x000000u) << c.width << "x" << c.height;
        // 0x14C814 is the layer's colour, 20, 200, 20, written in hex.
        EXPECT_EQ(shot.rgb(c.insideX, c.insideY), 0x14C814u) << c.width << "x" << c.height;
        // The recorder lives for one pass of the loop, so it leaves the dispatcher before it is
        // destroyed. The reset then gives the second window shape a fresh Director, since TearDown
        // runs only after both.
        director->getTouchDispatcher()->removeDelegate(&recorder);
        director->resetForTests();
        std::filesystem::remove(path);
    }
}

TEST_F(AppLoopTest, InputReachesTheDispatchersAndTheLifecycleHooks) {
    Director* director = Director::getInstance();
    Recorder recorder;
    director->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);
    // Locations in an InputEvent are already design coordinates, so this one must reach the
    // recorder unchanged.
    deliverInput({InputEvent::Kind::TouchBegan, 0, {120, 300}, {}});
    ASSERT_EQ(recorder.began.size(), 1u);
    EXPECT_EQ(recorder.began[0], Point(120, 300));

    deliverInput({InputEvent::Kind::EnteredBackground, 0, {}, {}});
    EXPECT_FALSE(director->isAnimating()) << "without hooks the animation stops";
    deliverInput({InputEvent::Kind::EnteringForeground, 0, {}, {}});
    EXPECT_TRUE(director->isAnimating());

    int away = 0, back = 0;
    lifecycleHooks().didEnterBackground = [&] { ++away; };
    lifecycleHooks().willEnterForeground = [&] { ++back; };
    deliverInput({InputEvent::Kind::EnteredBackground, 0, {}, {}});
    deliverInput({InputEvent::Kind::EnteringForeground, 0, {}, {}});
    EXPECT_EQ(away, 1);
    EXPECT_EQ(back, 1);
    int unfocused = 0;
    lifecycleHooks().focusLost = [&] { ++unfocused; };
    deliverInput({InputEvent::Kind::FocusLost, 0, {}, {}});
    EXPECT_EQ(unfocused, 1);
    EXPECT_EQ(away, 1) << "an unfocused window is not in the background";
    // The result tells the loop whether to go on; false for Quit is what ends a run.
    EXPECT_FALSE(deliverInput({InputEvent::Kind::Quit, 0, {}, {}}));
    director->getTouchDispatcher()->removeDelegate(&recorder);
}

}  // namespace

/*
 * Tests how picture files become textures: path resolution, blocking loads, loads delivered on a
 * frame, clearing and reloading, failure logging and reuse of decoded pixels. The fixture writes
 * real image files and points FileUtils at their folder, so each test starts from the same three
 * pictures. The cache, FileUtils and the log sink are shared by the whole process, so a test that
 * changes a mode sets it again before it ends. A load in the background goes through a request,
 * then waitForLoader(), then step(), which runs the callbacks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../core/EngineFixture.h"
#include "../resources/ImageFiles.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

using namespace engine;
using engine::testing::Probe;

namespace {

class TextureCacheTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setResourceRoot(images.root());
        // The widths 64, 48 and 16 all differ, so a check on the width alone tells which picture
        // was loaded.
        images.writePng("UI/bg.png", 64, 32);
        images.writeJpg("level/sky.jpg", 48, 16);
        images.writePng("npc/tank.png", 16, 16);
    }
    TextureCache& cache() { return *TextureCache::getInstance(); }
    engine::testing::ImageFiles images;
};

TEST_F(TextureCacheTest, FileUtilsResolvesRelativePathsUnderTheRoot) {
    auto* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("UI/bg.png"), images.path("UI/bg.png"));
    EXPECT_EQ(files->fullPathForFilename("/abs/x.png"), "/abs/x.png");
    EXPECT_TRUE(files->isFileExist("UI/bg.png"));
    EXPECT_FALSE(files->isFileExist("UI/none.png"));
    // A folder of that name is on disk, but only a regular file counts as existing.
    EXPECT_FALSE(files->isFileExist("UI"));
    auto data = files->getFileData("UI/bg.png");
    ASSERT_TRUE(data.has_value());
    // A PNG starts with the byte 0x89 followed by the letters PNG, so index 1 holds the first
    // letter. The assertion above keeps an empty optional from being dereferenced.
    EXPECT_EQ((*data)[1], 'P');
    EXPECT_FALSE(files->getFileData("UI/none.png").has_value());
}

TEST_F(TextureCacheTest, SyncLoadLooksUpByPathAndMissingGivesNothing) {
    Texture2D* bg = cache().addImage("UI/bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getPixelsWide(), 64);
    EXPECT_EQ(bg->getPixelsHigh(), 32);
    EXPECT_NE(bg->getSurface(), nullptr);
    // The same pointer, not just an equal picture, shows that the second call was answered from
    // the cache.
    EXPECT_EQ(cache().addImage("UI/bg.png"), bg);
    EXPECT_EQ(cache().textureForKey("UI/bg.png"), bg);
    EXPECT_EQ(cache().textureForKey("level/sky.jpg"), nullptr) << "look-up never loads";
    ASSERT_NE(cache().addImage("level/sky.jpg"), nullptr);
    EXPECT_EQ(cache().addImage("level/sky.jpg")->getPixelsWide(), 48);
    EXPECT_EQ(cache().addImage("audio/none.png"), nullptr);
    EXPECT_EQ(cache().addImage(""), nullptr);
    // Two pictures were loaded, each asked for more than once. Repeats add no entry, and neither
    // do failed loads.
    EXPECT_EQ(cache().textureCount(), 2u);
}

TEST_F(TextureCacheTest, RemoveAllKeepsTexturesInUseAndReloadRedecodes) {
    Sprite* bg = Sprite::create("UI/bg.png");
    scene->addChild(bg);
    step();
    Texture2D* texture = bg->getTexture();
    // A static can be used in the callbacks below without a capture. It is set to 0 by hand
    // because it would keep its count if the test ran again in the same process.
    static int releasedRendererCopies;
    releasedRendererCopies = 0;
    texture->setRendererData(texture, [](void*) { ++releasedRendererCopies; });
    cache().removeAllTextures();
    EXPECT_EQ(cache().textureCount(), 0u);
    EXPECT_EQ(bg->getTexture()->getPixelsWide(), 64) << "the sprite still holds its picture";
    // The sprite keeps the old texture alive, so its address cannot be reused and the two pointers
    // can be compared.
    EXPECT_NE(cache().addImage("UI/bg.png"), texture) << "the next load is a new texture";
    cache().removeAllTextures();

    Texture2D* tank = cache().addImage("npc/tank.png");
    tank->setRendererData(tank, [](void*) { ++releasedRendererCopies; });
    // The file changes from 16 x 16 to 32 x 8 under the same path. The reload has to update the
    // existing object, since `tank` is read again through the old pointer.
    images.writePng("npc/tank.png", 32, 8);
    cache().reloadAllTextures();
    EXPECT_EQ(tank->getPixelsWide(), 32);
    // The one release is the tank's. The background's callback has not run, because the sprite
    // still holds that texture.
    EXPECT_EQ(releasedRendererCopies, 1) << "the renderer's copy was dropped with the old pixels";
}

// A 2048 x 2048 picture has to come through at its full size, not scaled down.
TEST_F(TextureCacheTest, LargeTexturesLoad) {
    images.writeJpg("tx/hbhb.jpg", 2048, 2048);
    Texture2D* big = cache().addImage("tx/hbhb.jpg");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getContentSize(), Size(2048, 2048));
}

TEST_F(TextureCacheTest, AsyncCompletesOncePerRequestOnTheFrameInRequestOrder) {
    // The same contract with the loader thread and with decoding on the main thread (hosts without threads).
    for (const bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "loader thread" : "main thread");
        // The second round needs an empty cache. Otherwise the look-up before step() would find
        // UI/bg.png left by the first round.
        cache().resetForTests();
        cache().setLoaderThread(thread);
        ASSERT_EQ(cache().usesLoaderThread(), thread);
        Probe* screen = Probe::create();
        scene->addChild(screen);
        std::vector<std::pair<std::string, Texture2D*>> done;
        // A good file, a missing one, another good one and a repeat of the first, which is
        // requested while the first is still pending.
        const char* paths[] = {"UI/bg.png", "npc/missing.png", "level/sky.jpg", "UI/bg.png"};
        for (const char* path : paths) {
            // The callback keeps a reference to `done`, which is local to the round, so step()
            // must deliver everything before the round ends. `path` points to a string literal and
            // stays valid.
            cache().addImageAsync(path, screen, [&done, path](Texture2D* t) { done.emplace_back(path, t); });
        }
        EXPECT_TRUE(done.empty()) << "never inside the request";
        // Waiting here takes the timing of the loader thread out of the test: decoding is over,
        // yet nothing may be visible until step().
        cache().waitForLoader();
        EXPECT_EQ(cache().textureForKey("UI/bg.png"), nullptr) << "enters the cache only at its completion";
        EXPECT_TRUE(done.empty()) << "only the frame delivers";
        step();
        // This stops the test on a wrong count, since the lines below index `done` up to 3.
        ASSERT_EQ(done.size(), 4u) << "a duplicate counts twice, a failure once";
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(done[i].first, paths[i]);
        EXPECT_NE(done[0].second, nullptr);
        EXPECT_EQ(done[1].second, nullptr);
        EXPECT_EQ(done[2].second->getPixelsWide(), 48);
        EXPECT_EQ(done[3].second, done[0].second);
        EXPECT_EQ(cache().textureForKey("UI/bg.png"), done[0].second);
        EXPECT_EQ(cache().pendingRequests(), 0u);
    }
    // The last round switched the thread off, and the cache outlives this test.
    cache().setLoaderThread(true);
}

// Counts calls and delivered textures apart, so a failed load, which passes null, shows up in
// `loaded` alone. Two good files and a missing one give 3 and 2.
struct LoadingScreen : Probe {
    static LoadingScreen* create() { return createAndInit(new LoadingScreen()); }
    void load_back(Ref* texture) {
        ++loaded;
        if (texture) ++textures;
    }
    int loaded = 0, textures = 0;
};

TEST_F(TextureCacheTest, MemberCallbackAndDeterministicWaitAndGoneTargetSkipped) {
    // In this mode step() itself waits for the loads, so no waitForLoader() is needed before it.
    cache().setWaitForLoads(true);
    LoadingScreen* screen = LoadingScreen::create();
    scene->addChild(screen);
    for (const char* path : {"UI/bg.png", "level/sky.jpg", "nothing.png"})
        cache().addImageAsync(path, screen, &LoadingScreen::load_back);
    step();
    EXPECT_EQ(screen->loaded, 3) << "all requests made before the frame complete in it";
    EXPECT_EQ(screen->textures, 2);

    // This screen gets no parent, so draining the pool drops the last reference to it. The pointer
    // must not be used after that.
    LoadingScreen* dead = LoadingScreen::create();
    cache().setWaitForLoads(false);
    cache().addImageAsync("npc/tank.png", dead, &LoadingScreen::load_back);
    AutoreleasePool::instance().drain();  // `dead` is gone before its load completes
    cache().waitForLoader();
    step();
    EXPECT_EQ(cache().pendingRequests(), 0u);
    EXPECT_NE(cache().textureForKey("npc/tank.png"), nullptr) << "the texture still lands in the cache";
}

}  // namespace

namespace {

// A missing or broken resource is one line naming its path, however often it is asked for.
TEST_F(TextureCacheTest, MissingAndUndecodableResourcesAreLoggedOncePerPath) {
    std::vector<std::string> log;
    // Paths already reported are remembered across tests, so they are forgotten first and again at
    // the end.
    resetResourceLogForTests();
    LogSink previous = setLogSink([&log](const std::string& line) { log.push_back(line); });
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first load.
    std::ofstream(images.path("UI/broken.png")) << "not a picture";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache().addImage("UI/none.png"), nullptr);
        EXPECT_EQ(cache().addImage("UI/broken.png"), nullptr);
        EXPECT_EQ(ParticleSystem::create("particles/none.plist"), nullptr);
    }
    EXPECT_NE(cache().addImage("UI/bg.png"), nullptr);
    // The sink refers to the local `log`, so it has to be replaced before the test returns.
    setLogSink(previous);
    resetResourceLogForTests();
    // Nine failing calls leave three lines, in the order of the first round. The successful load
    // adds none.
    EXPECT_EQ(
        log, (std::vector<std::string>{
                 "resource missing: " + images.path("UI/none.png"),
                 "resource undecodable: " + images.path("UI/broken.png"),
                 "resource missing: " + FileUtils::getInstance()->fullPathForFilename("particles/none.plist"),
             }));
}

}  // namespace

namespace {

TEST_F(TextureCacheTest, ALanguageFolderIsLookedInFirstAndTheRootOtherwise) {
    auto* files = FileUtils::getInstance();
    images.writePng("en/UI/bg.png", 20, 10);
    files->setLanguageFolder("en");
    EXPECT_EQ(files->fullPathForFilename("UI/bg.png"), images.path("en/UI/bg.png"));
    EXPECT_EQ(files->fullPathForFilename("level/sky.jpg"), images.path("level/sky.jpg")) << "no twin";
    ASSERT_NE(cache().addImage("UI/bg.png"), nullptr);
    // 20 is the width of the picture in the language folder; the one under the root is 64 wide.
    EXPECT_EQ(cache().addImage("UI/bg.png")->getPixelsWide(), 20);
    files->setLanguageFolder("");
    EXPECT_EQ(files->fullPathForFilename("UI/bg.png"), images.path("UI/bg.png"));
}

}  // namespace

namespace {

TEST_F(TextureCacheTest, KeptDecodedImagesShareTheirPixelsAcrossCacheClearsUntilTurnedOff) {
    Texture2D::keepDecodedImages(true);
    Texture2D* first = cache().addImage("UI/bg.png");
    ASSERT_NE(first, nullptr);
    // Kept only to compare addresses, never read through.
    const void* pixels = first->getSurface()->pixels;
    cache().removeAllTextures();
    step();  // the first texture is gone; its pixels stay kept
    Texture2D* again = cache().addImage("UI/bg.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSurface()->pixels, pixels) << "decoded once";
    EXPECT_EQ(again->getPixelsWide(), 64);
    EXPECT_EQ(cache().addImage("UI/none.png"), nullptr) << "a missing file is still missing";

    Texture2D::keepDecodedImages(false);
    cache().removeAllTextures();
    step();
    Texture2D* fresh = cache().addImage("UI/bg.png");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getPixelsHigh(), 32);
    // This goes round the cache by loading from the full path. `fresh` is still alive in the
    // cache, so two different surfaces mean two decodes.
    Texture2D* other = Texture2D::createWithFile(images.path("UI/bg.png"));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->getSurface(), fresh->getSurface()) << "off: every texture decodes its own";
}

}  // namespace

// The pack's picture list (picture-sizes.txt: a path and its width and
// height a line), which gives each picture that is missing or broken its
// stand-in of the listed size. The list is read from a resource root of its
// own that holds no pictures, so the first paths it names come back as
// stand-ins; they are shown as sprites, framed and drawn.
#include <filesystem>
#include <sstream>

#include "FuzzGame.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return -1;
    fuzz::freshStart();
    namespace fs = std::filesystem;
    // Two roots in turn: the list is read again whenever the root changes.
    static int turn = 0;
    const fs::path root = fs::path(fuzz::workDir()) / (++turn % 2 ? "pack-a" : "pack-b");
    fs::create_directories(root);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile((root / engine::TextureCache::kPictureSizesFile).string(), text);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string packRoot = files->getResourceRoot();
    files->setResourceRoot(root.string());
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Scene* scene = engine::Scene::create();
    std::istringstream lines{std::string(text)};
    int shown = 0;
    for (std::string line; shown < 3 && std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string path;
        if (!(fields >> path)) continue;
        ++shown;
        engine::Texture2D* texture = cache->addImage(path);
        if (!texture) continue;
        const engine::Size size = texture->getContentSize();
        engine::Sprite* whole = engine::Sprite::createWithTexture(texture);
        // A frame cut from the middle, as sheets are used.
        engine::SpriteFrame* frame = engine::SpriteFrame::create(
            texture, engine::Rect(size.width / 4, 0, size.width / 2, size.height / 2));
        engine::Sprite* part = engine::Sprite::createWithSpriteFrame(frame);
        whole->setPosition(engine::Point(200.0f * shown, 240));
        part->setPosition(engine::Point(200.0f * shown, 100));
        scene->addChild(whole);
        scene->addChild(part);
    }
    engine::Director::getInstance()->runWithScene(scene);
    fuzz::stepFrames(1);
    engine::DrawList list;
    engine::collectDrawList(scene, list);
    engine::Director::getInstance()->resetForTests();
    cache->removeAllTextures();
    files->setResourceRoot(packRoot);
    return 0;
}

// A particle definition file, as the game opens one by path: parsed, its
// picture looked up beside it, then the system started in a scene and
// stepped and drawn for three seconds, stopped, and run out for one more.
#include <filesystem>

#include "FuzzGame.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/FileUtils.h"

namespace {

// The file sits in a folder beside a link to the pack's UI pictures, so
// "../UI/whitePoint.png", as the game's own files name it, is found.
const std::string& plistPath() {
    static const std::string path = [] {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(fuzz::workDir()) / "particles";
        fs::create_directories(dir);
        const fs::path ui = fs::path(fuzz::workDir()) / "UI";
        if (!fs::exists(ui))
            fs::create_directory_symlink(
                fs::absolute(engine::FileUtils::getInstance()->fullPathForFilename("UI")), ui);
        return (dir / "fuzz.plist").string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return -1;
    fuzz::freshStart();
    fuzz::writeFile(plistPath(), {reinterpret_cast<const char*>(data), size});
    engine::ParticleSystem* system = engine::ParticleSystem::create(plistPath());
    if (!system) return 0;
    engine::Scene* scene = engine::Scene::create();
    system->setPosition(engine::Point(400, 240));
    scene->addChild(system);
    engine::Director::getInstance()->runWithScene(scene);
    engine::DrawList list;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 180) system->stopSystem();
        engine::Director::getInstance()->stepFrame();
        if (frame % 20 == 0) {
            list.clear();
            engine::collectDrawList(scene, list);
        }
    }
    system->resetSystem();
    fuzz::stepFrames(2);
    engine::Director::getInstance()->resetForTests();
    return 0;
}

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// Textures by the relative path they were loaded with. Asynchronous loads
// decode on one loader thread, first in first out; every request completes
// exactly once on the main thread, in the director's frame step (failures
// with nullptr, duplicates each time), and its texture enters the cache then.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Get or load. A picture of the resource pack that is missing or cannot be
    // decoded comes back as a visible stand-in of its listed size (logged once
    // per path), so whatever it makes stays where it is and can be pressed;
    // nullptr for a path the pack does not list.
    Texture2D* addImage(const std::string& path);
    // The file in the resource root that lists each picture's size.
    static constexpr const char* kPictureSizesFile = "picture-sizes.txt";
    Texture2D* textureForKey(const std::string& path) const;
    template <typename T, typename A>
    void addImageAsync(const std::string& path, std::type_identity_t<T>* target, void (T::*done)(A*)) {
        addImageAsync(path, target, [target, done](Texture2D* t) { (target->*done)(t); });
    }
    // The call-back is skipped when the target is gone by then; a null target is always called.
    void addImageAsync(const std::string& path, Ref* target, std::function<void(Texture2D*)> done);

    void removeAllTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Forgets every texture whose path now leads to another file (the language
    // folder changed), so the next look-up loads the picture the path means now.
    void removeTexturesResolvedElsewhere();
    void reloadAllTextures();
    unsigned textureCount() const { return static_cast<unsigned>(textures_.size()); }

    // Main thread, once a frame: runs every completion that is ready, in finishing order.
    void dispatchCompletions();
    // When on, each frame's step first waits for every load requested before it, so runs repeat exactly.
    void setWaitForLoads(bool wait) { waitForLoads_ = wait; }
    bool getWaitForLoads() const { return waitForLoads_; }
    unsigned pendingRequests() const;
    // Blocks until the loader has finished what was asked of it.
    void waitForLoader();
    // Off: every load is decoded on the main thread in the next frame step,
    // still completing in request order. Always off where threads do not exist.
    void setLoaderThread(bool use);
    bool usesLoaderThread() const;
    // Drops pending completions and every texture.
    void resetForTests();

    ~TextureCache();

private:
    TextureCache();
    struct Loader;
    struct Request {
        std::string path;
        WeakRef<Ref> target;
        bool hasTarget;
        std::function<void(Texture2D*)> done;
    };

    Texture2D* standIn(const std::string& path);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<uint64_t, Request> requests_;
    uint64_t nextRequest_ = 0;
    bool waitForLoads_ = false;
    std::unique_ptr<Loader> loader_;
};

}  // namespace engine

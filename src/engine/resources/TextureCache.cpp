#include "engine/resources/TextureCache.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// A browser build without thread support cannot start the loader thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

}  // namespace

// One thread decoding requests in the order they came; results wait in
// `finished` for the main thread.
struct TextureCache::Loader {
    struct Job {
        uint64_t id;
        std::string fullPath;
    };
    struct Result {
        uint64_t id;
        SDL_Surface* surface;  // nullptr when the load failed
    };

    // Guards queue, finished, busy and stopping. The request and texture maps have no lock and
    // belong to the main thread.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> queue;
    std::vector<Result> finished;
    std::vector<Result> taken;  // main thread only; reused to avoid a fresh list per frame
    // True from taking a job until its result is stored. In that gap the queue may already be
    // empty, so waitIdle needs both to know that nothing is outstanding.
    bool busy = false;
    bool stopping = false;
    // The mode asked for, not whether a thread is running: the thread starts with the first
    // request, so other code tests thread.joinable() for that.
    bool threaded = kThreadsAvailable;
    std::thread thread;

    void start() {
        if (threaded && !thread.joinable()) thread = std::thread([this] { run(); });
    }

    // Without a loader thread the main thread decodes what is queued when it
    // next looks for results, still in the order asked.
    void decodeQueuedHere() {
        std::unique_lock lock(mutex);
        while (!queue.empty()) {
            Job job = std::move(queue.front());
            queue.pop_front();
            // The lock is let go while decoding and taken again before finished or the loop
            // condition is touched.
            lock.unlock();
            SDL_Surface* surface = Texture2D::decodeFile(job.fullPath);
            lock.lock();
            finished.push_back({job.id, surface});
        }
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Tested before the queue, so a stop leaves waiting jobs undone. A caller that wants
            // them finished must call waitIdle first.
            if (stopping) {
                SDL_TLSCleanup();  // SDL keeps error texts per thread; this thread is not one of its own
                return;
            }
            Job job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            lock.unlock();
            SDL_Surface* surface = Texture2D::decodeFile(job.fullPath);
            lock.lock();
            finished.push_back({job.id, surface});
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    void waitIdle() {
        // With no thread running nobody would ever signal idle, so waiting here would hang; the
        // jobs are decoded on the spot instead.
        if (!thread.joinable()) return decodeQueuedHere();
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return queue.empty() && !busy; });
    }

    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Joined before the lists are emptied: after this no other thread can add a result, so the
        // rest needs no lock. Destroying a std::thread that is still joinable would end the
        // program.
        if (thread.joinable()) thread.join();
        for (Result& r : finished) SDL_FreeSurface(r.surface);
        finished.clear();
        queue.clear();
    }
};

namespace {

// Picture sizes of the resource root in use, read once per root.
struct PictureSizes {
    std::string root;
    std::unordered_map<std::string, std::pair<int, int>> sizes;
};

PictureSizes& pictureSizes() {
    static PictureSizes table;
    const std::string& root = FileUtils::getInstance()->getResourceRoot();
    // A table that came out empty is read again on the next call, so a list that appears later
    // under the same root is still picked up.
    if (table.root != root || table.sizes.empty()) {
        table.root = root;
        table.sizes.clear();
        std::ifstream in(FileUtils::getInstance()->fullPathForFilename(TextureCache::kPictureSizesFile));
        std::string path;
        int width = 0, height = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            // A row is path, width and height separated by blanks, so a path containing a space
            // does not parse and its row is skipped.
            if (line.starts_with('#') || !(fields >> path >> width >> height)) continue;
            if (width > 0 && height > 0 && width <= 4096 && height <= 4096)
                table.sizes[path] = {width, height};
        }
    }
    return table;
}

// Magenta and black squares in a white frame: plainly not part of the game's art.
SDL_Surface* standInSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const Uint32 frame = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
    const Uint32 light = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 dark = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed width * 4, so the row start is found in bytes
        // before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Squares are 8 pixels wide: at (9, 3) the sum is 1 + 0, odd, so magenta; at (9, 9) it
            // is 1 + 1, even, so black.
            row[x] = edge ? frame : ((x / 8 + y / 8) % 2 ? light : dark);
        }
    }
    return surface;
}

}  // namespace

Texture2D* TextureCache::standIn(const std::string& path) {
    PictureSizes& table = pictureSizes();
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    const auto size = table.sizes.find(path);
    if (size == table.sizes.end()) {
        logResourceProblem(full, problemWith(full));
        return nullptr;
    }
    const auto [width, height] = size->second;
    logResourceProblem(full, problemWith(full),
                       "drawn as a " + std::to_string(width) + "x" + std::to_string(height) + " stand-in");
    Texture2D* texture = Texture2D::createWithSurface(standInSurface(width, height),
                                                      FileUtils::getInstance()->fullPathForFilename(path));
    if (texture) textures_.emplace(path, texture);
    return texture;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() : loader_(std::make_unique<Loader>()) {}

TextureCache::~TextureCache() { loader_->stop(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    // The key is the path as given, not the resolved one, so two spellings of one file make two
    // entries.
    if (Texture2D* cached = textureForKey(path)) return cached;
    Texture2D* texture = Texture2D::createWithFile(FileUtils::getInstance()->fullPathForFilename(path));
    if (!texture) return standIn(path);
    textures_.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, std::function<void(Texture2D*)> done) {
    const uint64_t id = ++nextRequest_;
    // The null check is stored apart because a weak reference reads null both when no target was
    // given and when the target has died; only the second cancels the callback.
    requests_.emplace(id, Request{path, WeakRef<Ref>(target), target != nullptr, std::move(done)});
    {
        std::lock_guard lock(loader_->mutex);
        loader_->queue.push_back({id, FileUtils::getInstance()->fullPathForFilename(path)});
    }
    loader_->start();
    loader_->wake.notify_one();
}

unsigned TextureCache::pendingRequests() const { return static_cast<unsigned>(requests_.size()); }

void TextureCache::waitForLoader() { loader_->waitIdle(); }

void TextureCache::setLoaderThread(bool use) {
    // Nothing to do when the mode is unchanged; asking for a thread where none can be started is
    // ignored.
    if (use == loader_->threaded || (use && !kThreadsAvailable)) return;
    if (!use && loader_->thread.joinable()) {
        // The thread finishes its queue and leaves; its results stay for the next frame step.
        loader_->waitIdle();
        {
            std::lock_guard lock(loader_->mutex);
            loader_->stopping = true;
        }
        loader_->wake.notify_all();
        loader_->thread.join();
        // Cleared so that a thread started later does not leave at once.
        loader_->stopping = false;
    }
    loader_->threaded = use;
}

bool TextureCache::usesLoaderThread() const { return loader_->threaded; }

void TextureCache::dispatchCompletions() {
    if (requests_.empty()) return;
    // Without a running thread this is where queued jobs get decoded. With waitForLoads_ set,
    // every load queued so far completes within this call.
    if (waitForLoads_ || !loader_->thread.joinable()) waitForLoader();
    std::vector<Loader::Result>& results = loader_->taken;
    {
        std::lock_guard lock(loader_->mutex);
        // Swapping keeps the lock short, so the loader can store results while callbacks run, and
        // hands it the emptied list to fill.
        results.swap(loader_->finished);
    }
    for (const Loader::Result& result : results) {
        auto found = requests_.find(result.id);
        if (found == requests_.end()) {  // dropped by a reset
            SDL_FreeSurface(result.surface);
            continue;
        }
        // Taken out of the map before the callback runs, since the callback may ask for more
        // pictures and so change requests_.
        Request request = std::move(found->second);
        requests_.erase(found);
        // Two requests for one path are both decoded; the first result is cached and the second
        // finds it here.
        Texture2D* texture = textureForKey(request.path);
        if (texture) {
            SDL_FreeSurface(result.surface);  // a duplicate: the cached one serves
        } else if ((texture = Texture2D::createWithSurface(
                        result.surface, FileUtils::getInstance()->fullPathForFilename(request.path)))) {
            textures_.emplace(request.path, texture);
        } else {
            texture = standIn(request.path);
        }
        Ref* target = request.target.get();
        // The picture stays cached even though its asker is gone; only the callback is skipped.
        if (request.hasTarget && !target) continue;
        // Holds the target through the callback, which may itself drop the last other reference to
        // it.
        RefPtr<Ref> keep(target);
        if (request.done) request.done(texture);
    }
    results.clear();
}

void TextureCache::removeAllTextures() {
    // Moved out first: a texture's last release must not run while the map is changing.
    auto gone = std::move(textures_);
    // A moved-from map is valid but its contents are unspecified, so it is cleared before gone
    // releases the textures at the end of the function.
    textures_.clear();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(path); }

void TextureCache::removeTexturesResolvedElsewhere() {
    const FileUtils* files = FileUtils::getInstance();
    // Drops entries whose key now leads to another file, as when a language folder gains its own
    // "UI/bg.jpg"; the next addImage loads that one. Textures without a path are kept.
    std::erase_if(textures_, [files](const auto& entry) {
        const std::string& was = entry.second->getPath();
        return !was.empty() && was != files->fullPathForFilename(entry.first);
    });
}

void TextureCache::reloadAllTextures() {
    for (auto& [path, texture] : textures_) texture->reload();
}

void TextureCache::resetForTests() {
    // Waiting first means no job is still being decoded, so no result can arrive after the list is
    // freed. Callbacks of the dropped requests never run.
    waitForLoader();
    {
        std::lock_guard lock(loader_->mutex);
        for (Loader::Result& r : loader_->finished) SDL_FreeSurface(r.surface);
        loader_->finished.clear();
    }
    requests_.clear();
    removeAllTextures();
    waitForLoads_ = false;
}

}  // namespace engine

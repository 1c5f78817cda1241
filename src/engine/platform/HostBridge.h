#pragma once

#include <memory>
#include <vector>

namespace engine {

// The one way the game talks to the program that hosts it.
class HostBridge {
public:
    // Request codes the game sends.
    static constexpr int kRequestExit = 0;

    // The installed bridge; until one is installed, a bridge with no host behind it.
    static HostBridge* getInstance();
    // Installs a bridge (nullptr: back to one with no host) and returns it.
    static HostBridge* setInstance(std::unique_ptr<HostBridge> bridge);

    virtual ~HostBridge() = default;
    virtual void sendRequest(int code) = 0;
};

// No host to answer: requests are only noted, so tests can see what was asked.
class NullHostBridge : public HostBridge {
public:
    void sendRequest(int code) override { requests_.push_back(code); }
    const std::vector<int>& requests() const { return requests_; }

private:
    std::vector<int> requests_;
};

}  // namespace engine

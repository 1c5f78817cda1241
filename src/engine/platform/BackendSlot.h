#pragma once

#include <memory>

namespace engine {

// Holds the one installed implementation of Base; a fresh Fallback stands in
// whenever none is installed, so callers never see a null backend.
template <class Base, class Fallback>
class BackendSlot {
public:
    Base* get() {
        if (!installed_) installed_ = std::make_unique<Fallback>();
        return installed_.get();
    }
    // nullptr installs a fresh Fallback.
    Base* install(std::unique_ptr<Base> backend) {
        installed_ = backend ? std::move(backend) : std::make_unique<Fallback>();
        return installed_.get();
    }
    void reset() { installed_.reset(); }

private:
    std::unique_ptr<Base> installed_;
};

}  // namespace engine

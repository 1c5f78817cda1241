#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ParticleEmitter.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A node that emits particles as a particle file describes. By default the
// particles stay where they were emitted when the node moves (a trail);
// grouped, they move along with it. Time stops for it while the director is
// paused. Removing the node ends it.
class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Grouped };
    // A particle as it is drawn: design-space centre, size and rotation (degrees, clockwise).
    struct DrawnParticle {
        Point center;
        float size = 0;
        float rotation = 0;
        Color4B color;
    };

    // From a particle plist by resource path; nothing when it is missing or not a particle file.
    static ParticleSystem* create(const std::string& plistPath);
    // The texture may be missing: particles are then drawn as squares of their colour.
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition, Texture2D* texture);
    bool initWithDefinition(const ParticleDefinition& definition, Texture2D* texture);

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
    // Emits no more; the living particles run out.
    void stopSystem() { emitter_->stopEmitting(); }
    void resetSystem() { emitter_->restart(); }
    bool isActive() const { return emitter_->isEmitting(); }
    // Takes itself out of its parent once a limited system has run out.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    unsigned getParticleCount() const { return static_cast<unsigned>(emitter_->particles().size()); }
    const ParticleEmitter& emitter() const { return *emitter_; }
    std::vector<DrawnParticle> drawnParticles() const { return drawnParticles(nodeToWorldTransform()); }
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    ~ParticleSystem() override;

protected:
    ParticleSystem() = default;

private:
    std::vector<DrawnParticle> drawnParticles(const AffineTransform& world) const;

    std::unique_ptr<ParticleEmitter> emitter_;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    PositionType positionType_ = PositionType::Free;
    bool autoRemove_ = false;
};

}  // namespace engine

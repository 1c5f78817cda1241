/*
 * Ties an emitter to the scene graph: a plist or a ready definition becomes a node, update() ages
 * the emitter, and draw() turns its particles into one batch of textured quads. The emitter works
 * in the node's own units; drawnParticles() is where the node's transform, tint and opacity come
 * in, so changes to these show on living particles at once. The emitter exists only after
 * initWithDefinition() has run, and the methods that use it do not check for it.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/CreateWith.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureSlot.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// GL blend factor numbers, as particle files give them.
constexpr std::array<std::pair<int, BlendFactor>, 7> kGlFactors = {{
    {0, BlendFactor::Zero},
    {1, BlendFactor::One},
    {768, BlendFactor::SrcColor},
    {770, BlendFactor::SrcAlpha},
    {771, BlendFactor::OneMinusSrcAlpha},
    {774, BlendFactor::DstColor},
    {775, BlendFactor::OneMinusDstColor},
}};

// Numbers outside the table give the fallback, so a file with an unlisted factor still gets a
// usable blend.
BlendFactor factorFromGl(int gl, BlendFactor fallback) {
    for (auto [number, factor] : kGlFactors)
        if (number == gl) return factor;
    return fallback;
}

// Clamped before rounding, since a value outside the byte range would wrap in the cast; 0.5 gives
// 127.5 and rounds to 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    auto data = FileUtils::getInstance()->getFileData(plistPath);
    if (!data) {
        logResourceProblem(FileUtils::getInstance()->fullPathForFilename(plistPath), "missing");
        return nullptr;
    }
    auto definition = ParticleDefinition::fromPlist(std::string(data->begin(), data->end()), plistPath);
    if (!definition) {
        logResourceProblem(FileUtils::getInstance()->fullPathForFilename(plistPath), "undecodable");
        return nullptr;
    }
    Texture2D* texture = definition->texturePath.empty()
                             ? nullptr
                             : TextureCache::getInstance()->addImage(definition->texturePath);
    return createWithDefinition(*definition, texture);
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition,
                                                     Texture2D* texture) {
    return createWith(new ParticleSystem(), &ParticleSystem::initWithDefinition, definition, texture);
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition, Texture2D* texture) {
    if (!Node::init()) return false;
    // The second callback stands in for that many calls of the first, so both must advance the
    // same generator for ageing-only steps to match full ones.
    emitter_ = std::make_unique<ParticleEmitter>(
        definition, [] { return random01(); },
        [](int count) { Random::shared().skip(static_cast<unsigned>(count)); });
    texture_ = texture;
    blend_ = {factorFromGl(definition.blendSource, BlendFactor::SrcAlpha),
              factorFromGl(definition.blendDestination, BlendFactor::OneMinusSrcAlpha)};
    scheduleUpdate();
    return true;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::update(float dt) {
    if (Director::getInstance()->picturesUnseen()) {
        emitter_->update(dt, Point(), false);
    } else {
        // Free particles remember the node's world position at birth; grouped ones need none, as
        // their place follows the node's transform when drawn.
        Point origin = positionType_ == PositionType::Free ? convertToWorldSpace(Point()) : Point();
        emitter_->update(dt, origin);
    }
    // Kept last because removal may drop the final reference to this node.
    if (autoRemove_ && emitter_->isDone()) removeFromParent();
}

std::vector<ParticleSystem::DrawnParticle> ParticleSystem::drawnParticles(
    const AffineTransform& world) const {
    // The node's scale and turn apply to every particle's size and offset.
    const float scale = std::sqrt(std::abs(world.a * world.d - world.b * world.c));
    // Negated because the matrix angle is counter-clockwise and particle rotations are clockwise.
    const float turn = -std::atan2(world.b, world.a) * 180.0f / std::numbers::pi_v<float>;
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = getColor();

    std::vector<DrawnParticle> out;
    out.reserve(emitter_->particles().size());
    for (const auto& p : emitter_->particles()) {
        DrawnParticle d;
        // Only the matrix's linear part is applied here: its translation is the node's present
        // place and would drag along particles meant to stay where they were born.
        if (positionType_ == PositionType::Free) {
            Point offset(world.a * p.position.x + world.c * p.position.y,
                         world.b * p.position.x + world.d * p.position.y);
            d.center = p.origin + offset;
        } else {
            d.center = world.apply(p.position);
        }
        // The scale is the square root of the determinant, one factor even for uneven scaling: 2
        // across and 8 up gives 4. Its absolute value keeps a mirrored node from asking for a
        // negative root.
        d.size = p.size * scale;
        d.rotation = p.rotation + turn;
        d.color = {static_cast<uint8_t>(channel(p.color.r) * tint.r / 255),
                   static_cast<uint8_t>(channel(p.color.g) * tint.g / 255),
                   static_cast<uint8_t>(channel(p.color.b) * tint.b / 255),
                   static_cast<uint8_t>(channel(p.color.a) * opacity / 255)};
        out.push_back(d);
    }
    return out;
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    const auto particles = drawnParticles(nodeToWorld);
    if (particles.empty()) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    // Corners of a unit square about the centre, with the picture's v running downward.
    constexpr Point kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    constexpr Point kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const DrawnParticle& p : particles) {
        if (p.size <= 0 || p.color.a == 0) continue;
        const float turn = -p.rotation * std::numbers::pi_v<float> / 180.0f;  // clockwise degrees
        // Size is folded into sine and cosine, so turning a unit corner also scales it.
        const float c = std::cos(turn) * p.size, s = std::sin(turn) * p.size;
        // Counted from the vertices so far, not from the particle's index, because skipped
        // particles add none.
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            Point corner(kCorners[k].x * c - kCorners[k].y * s, kCorners[k].x * s + kCorners[k].y * c);
            vertices.push_back({p.center + corner, kUv[k], p.color});
        }
        // Two triangles sharing the diagonal 0-2; the second quad gets 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    list.addTriangles(texture_ ? textureHandleOf(texture_) : TextureHandle{}, blendModeOf(blend_), vertices,
                      indices);
}

}  // namespace engine

#include "engine/nodes/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Linear change per second that carries one colour to the other over a life. Life must be above
// zero, which emitOne() has checked before it calls this. Red from 1 to 0 over 2 seconds gives
// -0.5.
ParticleColor perSecond(const ParticleColor& from, const ParticleColor& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

}  // namespace

// The body reads definition_ because the parameter has been moved from by then. drawsAfterLife()
// reads definition_ too, so that member must stay declared ahead of drawsAfterLife_. Reserving for
// maxParticles spares births a reallocation, as update() does not fill the pool beyond it.
ParticleEmitter::ParticleEmitter(ParticleDefinition definition, RandomSource random, RandomSkip skip)
    : definition_(std::move(definition)),
      random_(std::move(random)),
      skip_(std::move(skip)),
      drawsAfterLife_(drawsAfterLife()) {
    particles_.reserve(static_cast<size_t>(definition_.maxParticles));
    timesLeft_.reserve(static_cast<size_t>(definition_.maxParticles));
}

void ParticleEmitter::stopEmitting() {
    emitting_ = false;
    emitDebt_ = 0;
}

void ParticleEmitter::restart() {
    emitting_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    particles_.clear();
    timesLeft_.clear();
}

// Overwrites slot i with the last particle and shortens both vectors, so a caller's loop must look
// at slot i again rather than step past it.
void ParticleEmitter::removeAt(size_t i) {
    // Order does not matter, removal must be cheap.
    particles_[i] = particles_.back();
    particles_.pop_back();
    timesLeft_[i] = timesLeft_.back();
    timesLeft_.pop_back();
}

void ParticleEmitter::update(float dt, Point origin, bool moved) {
    if (dt <= 0) return;
    // The living age first, so a particle born in this step starts its life whole.
    if (moved) {
        for (size_t i = 0; i < particles_.size();) {
            timesLeft_[i] -= dt;
            if (timesLeft_[i] > 0) {
                step(particles_[i], dt);
                ++i;
            } else {
                removeAt(i);
            }
        }
    } else {
        // Ageing alone: one pass that touches nothing but the times, then the removals (the
        // same ones, in the same order, as the walk above makes).
        int dead = 0;  // a count, not a flag, so the pass vectorises
        for (float& t : timesLeft_) {
            t -= dt;
            dead += t <= 0;
        }
        if (dead > 0) {
            for (size_t i = 0; i < timesLeft_.size();) {
                if (timesLeft_[i] > 0)
                    ++i;
                else
                    removeAt(i);
            }
        }
    }

    if (emitting_ && definition_.emissionRate > 0) {
        const float interval = 1.0f / definition_.emissionRate;
        const auto limit = static_cast<size_t>(definition_.maxParticles);
        if (particles_.size() < limit) emitDebt_ += dt;
        // At most one try for each free place: a particle born dead takes no
        // place, and a rate so high that the interval vanishes against the
        // debt never pays it off, so counting places is what ends the loop.
        for (size_t tries = limit - std::min(limit, particles_.size()); tries > 0 && emitDebt_ >= interval;
             --tries) {
            if (moved)
                emitOne(origin);
            else
                emitUnmoved(origin);
            emitDebt_ -= interval;
        }
        // A full pool does not save up a burst for later.
        if (particles_.size() >= limit) emitDebt_ = std::min(emitDebt_, interval);
    }
    elapsed_ += dt;
    if (emitting_ && definition_.duration >= 0 && elapsed_ >= definition_.duration) stopEmitting();
}

void ParticleEmitter::emitOne(Point origin) {
    const ParticleDefinition& d = definition_;
    Particle p;
    // The life is drawn first, and nothing else is drawn for a particle born dead; emitUnmoved()
    // follows the same order to stay in step.
    const float life = std::max(0.0f, d.life + d.lifeVariance * spread());
    if (life <= 0) return;  // born dead: nothing to show

    p.origin = origin;
    p.position = {d.sourcePosition.x + d.sourcePositionVariance.x * spread(),
                  d.sourcePosition.y + d.sourcePositionVariance.y * spread()};

    auto vary = [&](const ParticleColor& c, const ParticleColor& v) {
        return ParticleColor{clamp01(c.r + v.r * spread()), clamp01(c.g + v.g * spread()),
                             clamp01(c.b + v.b * spread()), clamp01(c.a + v.a * spread())};
    };
    p.color = vary(d.startColor, d.startColorVariance);
    p.colorPerSecond = perSecond(p.color, vary(d.endColor, d.endColorVariance), life);

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * spread());
    if (d.endSize != ParticleDefinition::kSameAsStart)
        p.sizePerSecond = (std::max(0.0f, d.endSize + d.endSizeVariance * spread()) - p.size) / life;

    p.rotation = d.startSpin + d.startSpinVariance * spread();
    p.rotationPerSecond = (d.endSpin + d.endSpinVariance * spread() - p.rotation) / life;

    const float angle = (d.angle + d.angleVariance * spread()) * kRadiansPerDegree;
    if (d.mode == ParticleDefinition::Mode::Gravity) {
        const auto& g = d.gravity;
        const float speed = g.speed + g.speedVariance * spread();
        p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = g.radialAcceleration + g.radialAccelerationVariance * spread();
        p.tangentialAcceleration = g.tangentialAcceleration + g.tangentialAccelerationVariance * spread();
        // Angles run counter-clockwise but rotation runs clockwise, hence the minus: a particle
        // heading straight up has 90 degrees and gets -90. This replaces the start spin drawn
        // above.
        if (g.rotationIsDirection) p.rotation = -std::atan2(p.direction.y, p.direction.x) / kRadiansPerDegree;
    } else {
        const auto& r = d.radius;
        p.radius = r.startRadius + r.startRadiusVariance * spread();
        if (r.endRadius != ParticleDefinition::kSameAsStart)
            p.radiusPerSecond = (r.endRadius + r.endRadiusVariance * spread() - p.radius) / life;
        p.angle = angle;
        p.anglePerSecond = (r.rotatePerSecond + r.rotatePerSecondVariance * spread()) * kRadiansPerDegree;
        p.position = p.position + Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    particles_.push_back(p);
    timesLeft_.push_back(life);
}

int ParticleEmitter::drawsAfterLife() const {
    // As emitOne() draws them: place 2, start and end colours 4 each, size, spin 2, angle, then
    // the mode's own.
    const ParticleDefinition& d = definition_;
    // Must be changed together with emitOne(). A gravity definition with an end size takes 15
    // draws here and 3 more below, 18 in all.
    int draws = 2 + 4 + 4 + 1 + (d.endSize != ParticleDefinition::kSameAsStart ? 1 : 0) + 2 + 1;
    if (d.mode == ParticleDefinition::Mode::Gravity)
        draws += 3;
    else
        draws += 2 + (d.radius.endRadius != ParticleDefinition::kSameAsStart ? 1 : 0);
    return draws;
}

void ParticleEmitter::emitUnmoved(Point origin) {
    const ParticleDefinition& d = definition_;
    const float life = std::max(0.0f, d.life + d.lifeVariance * spread());
    if (life <= 0) return;
    if (skip_)
        skip_(drawsAfterLife_);
    else
        for (int k = 0; k < drawsAfterLife_; ++k) random_();
    // The change rates stay zero, so if motion resumes during its life, this particle keeps the
    // colour, size and rotation set here.
    Particle p;
    p.origin = origin;
    p.position = d.sourcePosition;
    p.color = d.startColor;
    p.size = std::max(0.0f, d.startSize);
    p.rotation = d.startSpin;
    particles_.push_back(p);
    timesLeft_.push_back(life);
}

void ParticleEmitter::step(Particle& p, float dt) const {
    if (definition_.mode == ParticleDefinition::Mode::Gravity) {
        Point acceleration = definition_.gravity.gravity;
        // Radial pushes away from the emitter, tangential turns about it. Most effects (the
        // battle's smoke among them) have neither, and the square root is the step's dearest part.
        if (p.radialAcceleration != 0 || p.tangentialAcceleration != 0) {
            Point offset = p.position - definition_.sourcePosition;
            float length = offset.length();
            // A particle exactly on the source has no outward direction; the zero vector avoids
            // dividing by zero.
            Point radial = length > 0 ? offset / length : Point();
            Point tangential(-radial.y, radial.x);
            acceleration =
                radial * p.radialAcceleration + tangential * p.tangentialAcceleration + acceleration;
        }
        // Velocity first, then place with the new velocity; swapping the two would change the
        // paths.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.position = definition_.sourcePosition + Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.colorPerSecond.r * dt;
    p.color.g += p.colorPerSecond.g * dt;
    p.color.b += p.colorPerSecond.b * dt;
    p.color.a += p.colorPerSecond.a * dt;
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
}

}  // namespace engine

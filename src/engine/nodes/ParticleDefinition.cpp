/*
 * Reads a particle effect from plist XML into a ParticleDefinition. The top dictionary is first
 * flattened into a map of strings, from which typed getters then take values, with fallbacks for
 * absent or unreadable ones. Parsing fails as a whole only when the XML does not load, the
 * dictionary is missing or it has no maxParticles key. The texture's path is resolved against the
 * plist's folder, but no picture is loaded.
 */
#include "engine/nodes/ParticleDefinition.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace {

// A plist dictionary flattened to numbers and strings; booleans read as 1 and 0.
class Dictionary {
public:
    explicit Dictionary(const pugi::xml_node& dict) {
        // Keys and values are siblings in turn, and pugixml's default parse drops whitespace-only
        // text, so the node after a key is its value. A last key without a value ends the walk; a
        // repeated key keeps its last value.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            pugi::xml_node value = key.next_sibling();
            if (!value) break;
            std::string_view type = value.name();
            std::string text = value.child_value();
            if (type == "true") text = "1";
            if (type == "false") text = "0";
            values_[key.child_value()] = text;
        }
    }

    bool has(const char* key) const { return values_.contains(key); }

    float number(const char* key, float fallback = 0.0f) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        // strtof leaves end at the start when it reads no number, so "abc" and an empty string
        // give the fallback, while "12px" gives 12.
        char* end = nullptr;
        float v = std::strtof(it->second.c_str(), &end);
        // An infinite or NaN value (or one past a float) is no value.
        return end == it->second.c_str() || !std::isfinite(v) ? fallback : v;
    }

    // A whole number within [low, high], as files give counts and GL factors.
    int whole(const char* key, int fallback, int low, int high) const {
        // Limits are tested before the cast, as casting a float outside int's range is undefined.
        // Fractions are cut off, so 3.9 gives 3. Going through float, whole numbers above 16777216
        // may be rounded.
        const float v = number(key, static_cast<float>(fallback));
        return v <= static_cast<float>(low)    ? low
               : v >= static_cast<float>(high) ? high
                                               : static_cast<int>(v);
    }

    std::string text(const char* key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }

    ParticleColor color(const char* prefix) const {
        // "startColor" reads startColorRed, startColorGreen and so on; a missing channel is 0.
        std::string p = prefix;
        return {number((p + "Red").c_str()), number((p + "Green").c_str()), number((p + "Blue").c_str()),
                number((p + "Alpha").c_str())};
    }

private:
    std::unordered_map<std::string, std::string> values_;
};

std::string directoryOf(const std::string& path) {
    // Keeps the slash so a file name can be appended: "tx/a.plist" gives "tx/", and a bare
    // "a.plist" gives an empty string.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::optional<ParticleDefinition> ParticleDefinition::fromPlist(const std::string& xml,
                                                                const std::string& plistPath) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return std::nullopt;
    // A missing plist element gives a null node whose child is null too, so one test covers both
    // levels.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return std::nullopt;
    Dictionary d(dict);
    if (!d.has("maxParticles")) return std::nullopt;

    ParticleDefinition def;
    // Held to 0..kMostParticles, so a file's -5 becomes 0.
    def.maxParticles = d.whole("maxParticles", 0, 0, kMostParticles);
    def.duration = d.number("duration", kEndless);
    def.life = d.number("particleLifespan");
    def.lifeVariance = d.number("particleLifespanVariance");
    // Files may name the rate; otherwise the pool is refilled once per lifespan.
    def.emissionRate = d.has("emissionRate") ? d.number("emissionRate")
                       : def.life > 0        ? static_cast<float>(def.maxParticles) / def.life
                                             : 0.0f;
    def.angle = d.number("angle");
    def.angleVariance = d.number("angleVariance");
    def.sourcePosition = {d.number("sourcePositionx"), d.number("sourcePositiony")};
    def.sourcePositionVariance = {d.number("sourcePositionVariancex"), d.number("sourcePositionVariancey")};
    def.startColor = d.color("startColor");
    def.startColorVariance = d.color("startColorVariance");
    def.endColor = d.color("finishColor");
    def.endColorVariance = d.color("finishColorVariance");
    def.startSize = d.number("startParticleSize");
    def.startSizeVariance = d.number("startParticleSizeVariance");
    // The fallback marks an absent size, which a plain 0 could not, since a file may ask for
    // particles that shrink to nothing.
    def.endSize = d.number("finishParticleSize", kSameAsStart);
    def.endSizeVariance = d.number("finishParticleSizeVariance");
    def.startSpin = d.number("rotationStart");
    def.startSpinVariance = d.number("rotationStartVariance");
    def.endSpin = d.number("rotationEnd");
    def.endSpinVariance = d.number("rotationEndVariance");
    // The full int range sets no limit of its own; the fallback is for a missing or unreadable
    // factor.
    def.blendSource = d.whole("blendFuncSource", 770, INT_MIN, INT_MAX);
    def.blendDestination = d.whole("blendFuncDestination", 771, INT_MIN, INT_MAX);
    // Anything but exactly 1, a missing key included, means Gravity. Both groups of settings below
    // are filled whichever mode is chosen.
    def.mode = d.number("emitterType") == 1.0f ? Mode::Radius : Mode::Gravity;

    def.gravity.gravity = {d.number("gravityx"), d.number("gravityy")};
    def.gravity.speed = d.number("speed");
    def.gravity.speedVariance = d.number("speedVariance");
    def.gravity.radialAcceleration = d.number("radialAcceleration");
    // The variance keys shorten the word to "Accel" while the base keys spell it out; a key that
    // does not match the file's spelling silently reads as 0.
    def.gravity.radialAccelerationVariance = d.number("radialAccelVariance");
    def.gravity.tangentialAcceleration = d.number("tangentialAcceleration");
    def.gravity.tangentialAccelerationVariance = d.number("tangentialAccelVariance");
    def.gravity.rotationIsDirection = d.number("rotationIsDir") != 0.0f;

    // Particles start at the file's maxRadius and end at its minRadius; without a minRadius the
    // end is marked as same as the start.
    def.radius.startRadius = d.number("maxRadius");
    def.radius.startRadiusVariance = d.number("maxRadiusVariance");
    def.radius.endRadius = d.number("minRadius", kSameAsStart);
    def.radius.endRadiusVariance = d.number("minRadiusVariance");
    def.radius.rotatePerSecond = d.number("rotatePerSecond");
    def.radius.rotatePerSecondVariance = d.number("rotatePerSecondVariance");

    // The path is worked out as text, without touching the disk: "tx/" + "../UI/dot.png" is
    // "tx/../UI/dot.png", which normalises to "UI/dot.png". Without a name texturePath keeps its
    // default.
    std::string texture = d.text("textureFileName");
    // "../UI/dot.png" beside "tx/a.plist" is "UI/dot.png": one cache entry per picture, however it is named.
    if (!texture.empty())
        def.texturePath =
            std::filesystem::path(directoryOf(plistPath) + texture).lexically_normal().generic_string();
    return def;
}

}  // namespace engine

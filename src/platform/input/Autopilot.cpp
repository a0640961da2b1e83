#include "platform/input/Autopilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace shark {

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float Step = Pi / 6.0f;  // 30 degrees

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

glm::vec2 FromAngle(float a) {
    return {std::sin(a), std::cos(a)};
}

float AngleOf(glm::vec2 d) {
    return std::atan2(d.x, d.y);
}

// Counter-clockwise as seen from above with X right and Z up.
glm::vec2 Rotate(glm::vec2 d, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

glm::vec2 UnitOr(glm::vec2 v, glm::vec2 fallback) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : fallback;
}
}  // namespace

void Autopilot::Reset() {
    *this = Autopilot(_settings);
}

bool Autopilot::Blocked(const Senses& senses, glm::vec2 dir) const {
    const glm::vec2 from = Flat(senses.SharkPosition);
    for (float d : _settings.Probes) {
        const glm::vec2 p = from + dir * d;
        if (senses.IsLand(glm::vec3(p.x, senses.SharkPosition.y, p.y))) return true;
    }
    return false;
}

glm::vec2 Autopilot::AvoidLand(const Senses& senses, glm::vec2 dir) {
    if (!Blocked(senses, dir)) return dir;
    for (int k = 1; k <= 6; ++k) {
        const float a = Step * static_cast<float>(k);
        const glm::vec2 same = Rotate(dir, a * static_cast<float>(_side));
        if (!Blocked(senses, same)) return same;
        const glm::vec2 other = Rotate(dir, -a * static_cast<float>(_side));
        if (!Blocked(senses, other)) {
            _side = -_side;
            return other;
        }
    }
    // Land on every side (a lagoon, or the shark pulled onto a coast): back the way it came.
    return -dir;
}

glm::vec2 Autopilot::Steer(const Senses& senses) {
    const float dt = std::isfinite(senses.Dt) && senses.Dt > 0.0f ? senses.Dt : 0.0f;
    _time += dt;
    const glm::vec2 here = Flat(senses.SharkPosition);
    const glm::vec2 heading = UnitOr(Flat(senses.SharkHeading), glm::vec2(0.0f, 1.0f));

    glm::vec2 flee(0.0f);
    for (const HunterSense& h : senses.Hunters) {
        if (h.Size < senses.SharkSize) continue;  // a smaller hunter is no danger
        const glm::vec2 away = here - Flat(h.Position);
        const float d = glm::length(away);
        const float reach = _settings.FleeRadius + 5.0f * h.Size;
        if (d >= reach) continue;
        // Right on top of it: any way out beats none; the heading's side is the cheapest turn.
        const glm::vec2 out = d > 1e-4f ? away / d : glm::vec2(heading.y, -heading.x);
        flee += out * (1.0f - d / reach);
    }

    glm::vec2 seek(0.0f);
    float best = std::numeric_limits<float>::max();
    bool bestDense = false;
    for (const FishCluster& c : senses.Fish) {
        if (c.Count <= 0) continue;
        const glm::vec2 to = Flat(c.Position) - here;
        const float d = glm::length(to);
        if (d < _settings.CloseEnough || d > _settings.SeekRadius) continue;
        const bool dense = c.Count >= _settings.DenseSchool;
        // A dense school anywhere in sight beats a few stragglers close by.
        if ((dense && !bestDense) || (dense == bestDense && d < best)) {
            best = d;
            bestDense = dense;
            seek = to / d;
        }
    }

    const bool threatened = glm::length(flee) > 0.0f;
    const bool seeking = glm::length(seek) > 0.0f;
    glm::vec2 dir;
    if (threatened || seeking) {
        _wandering = false;
        // When fleeing and feeding cancel out, turn across the threat rather than stop.
        dir = UnitOr(flee * _settings.FleeWeight + seek, glm::vec2(flee.y, -flee.x));
        dir = UnitOr(dir, heading);
    } else {
        if (!_wandering) {
            _wandering = true;
            _wanderAngle = AngleOf(heading);
        }
        _wanderAngle += _settings.WanderRate * std::sin(2.0f * Pi * _time / _settings.WanderPeriod) * dt;
        dir = FromAngle(_wanderAngle);
    }

    if (senses.IsLand) {
        _landTimer -= dt;
        if (_landTimer <= 0.0f) {
            _landTimer = _settings.LandCheckInterval;
            const glm::vec2 free = AvoidLand(senses, dir);
            _landOverride = free != dir;
            _landDir = free;
        }
        if (_landOverride) dir = _landDir;
    } else {
        _landOverride = false;
    }
    // The cruise goes on from wherever the coast sent it, instead of trying the coast again.
    if (_wandering) _wanderAngle = AngleOf(dir);
    return dir;
}

}  // namespace shark

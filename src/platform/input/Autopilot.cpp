#include "platform/input/Autopilot.h"

#include <algorithm>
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

namespace {
bool InsideArena(const Autopilot::Senses& senses, glm::vec2 p) {
    if (!senses.InArena) return true;
    const Autopilot::Arena& a = senses.Bounds;
    return p.x >= a.Min.x && p.x <= a.Max.x && p.y >= a.Min.y && p.y <= a.Max.y;
}
}  // namespace

bool Autopilot::InBarrenWater(glm::vec2 p) const {
    for (const Barren& b : _barren)
        if (b.Left > 0.0f && glm::distance(p, b.Centre) < _settings.BarrenRadius) return true;
    return false;
}

glm::vec2 Autopilot::KeepOffTheWalls(const Senses& senses, glm::vec2 dir, glm::vec2 heading) const {
    if (!senses.InArena) return dir;
    const Arena& a = senses.Bounds;
    const glm::vec2 here = Flat(senses.SharkPosition);
    const float m = _settings.WallMargin;
    glm::vec2 d = dir;
    if ((here.x >= a.Max.x - m && d.x > 0.0f) || (here.x <= a.Min.x + m && d.x < 0.0f)) d.x = 0.0f;
    if ((here.y >= a.Max.y - m && d.y > 0.0f) || (here.y <= a.Min.y + m && d.y < 0.0f)) d.y = 0.0f;
    if (d == dir) return dir;
    if (glm::length(d) > 0.2f) return glm::normalize(d);
    // Straight at a wall (or into a corner) there is nothing left to slide along: turn along a wall that
    // does not lead into another, to the side the answer and then the heading lean to. Turning back to
    // the middle instead would dither at the margin while a threat keeps pushing out.
    const auto outward = [&](glm::vec2 c) {
        return (here.x >= a.Max.x - m && c.x > 0.0f) || (here.x <= a.Min.x + m && c.x < 0.0f) ||
               (here.y >= a.Max.y - m && c.y > 0.0f) || (here.y <= a.Min.y + m && c.y < 0.0f);
    };
    const glm::vec2 along[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    glm::vec2 best = -dir;
    float bestScore = -std::numeric_limits<float>::max();
    for (const glm::vec2 c : along) {
        if (outward(c)) continue;
        const float score = glm::dot(c, dir) + 0.5f * glm::dot(c, heading);
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

bool Autopilot::Ahead(glm::vec2 to, float d) const {
    if (d > _settings.AheadRadius) return false;
    if (d < 1e-4f) return true;
    return glm::dot(to / d, FromAngle(_course)) >= std::cos(glm::radians(_settings.AheadDegrees));
}

glm::vec2 Autopilot::SeekFish(const Senses& senses, glm::vec2 here, bool travelling) const {
    glm::vec2 seek(0.0f);
    float best = std::numeric_limits<float>::max();
    bool bestDense = false;
    for (const FishCluster& c : senses.Fish) {
        if (c.Count <= 0) continue;
        const glm::vec2 to = Flat(c.Position) - here;
        const float d = glm::length(to);
        if (d < _settings.CloseEnough || d > _settings.SeekRadius) continue;
        if (!InsideArena(senses, Flat(c.Position))) continue;  // out of reach behind the wall
        if (InBarrenWater(Flat(c.Position))) continue;
        if (travelling && !Ahead(to, d)) continue;  // never back for a meal
        const bool dense = c.Count >= _settings.DenseSchool;
        // A dense school anywhere in sight beats a few stragglers close by.
        if ((dense && !bestDense) || (dense == bestDense && d < best)) {
            best = d;
            bestDense = dense;
            seek = to / d;
        }
    }
    return seek;
}

glm::vec2 Autopilot::SeekCombo(const Senses& senses, glm::vec2 here) const {
    // While it is eating, the run lives on the fish right around it: the most of them near, not a
    // bigger school further off (the gap on the way there would end the run).
    const bool eating = _sinceCatch < _settings.ComboRunSeconds;
    glm::vec2 seek(0.0f);
    float best = 0.0f;
    for (int pass = eating ? 0 : 1; pass < 2 && best <= 0.0f; ++pass) {
        for (const FishCluster& c : senses.Fish) {
            if (c.Count <= 0) continue;
            const glm::vec2 to = Flat(c.Position) - here;
            const float d = glm::length(to);
            if (d < _settings.CloseEnough || d > _settings.SeekRadius) continue;
            if (pass == 0 && d > _settings.ComboStayRadius) continue;
            if (!InsideArena(senses, Flat(c.Position))) continue;
            if (InBarrenWater(Flat(c.Position))) continue;
            const float score = static_cast<float>(c.Count) / (1.0f + d / _settings.ComboFalloff);
            if (score > best) {
                best = score;
                seek = to / d;
            }
        }
    }
    return seek;
}

glm::vec2 Autopilot::Steer(const Senses& senses) {
    const float dt = std::isfinite(senses.Dt) && senses.Dt > 0.0f ? senses.Dt : 0.0f;
    _time += dt;
    const glm::vec2 here = Flat(senses.SharkPosition);
    const glm::vec2 heading = UnitOr(Flat(senses.SharkHeading), glm::vec2(0.0f, 1.0f));

    if (_fishEaten >= 0 && senses.FishEaten != _fishEaten) {
        _sinceCatch = 0.0f;
    } else {
        _sinceCatch += dt;
    }

    // Seek: the nearest of the things to meet; with none in sight, on to new water.
    glm::vec2 target(0.0f);
    float nearestTarget = _settings.SeekRadius;
    if (senses.Goal == MissionGoal::Seek) {
        for (const glm::vec3& t : senses.Targets) {
            const glm::vec2 to = Flat(t) - here;
            const float d = glm::length(to);
            if (d > nearestTarget || !InsideArena(senses, Flat(t))) continue;
            nearestTarget = d;
            // Right on it the touch has happened or is about to; any way on will do.
            target = d > 1e-4f ? to / d : heading;
        }
    }
    const bool goalTarget = glm::length(target) > 0.0f;
    const bool travelling = !senses.InArena && (senses.Goal == MissionGoal::Travel ||
                                                (senses.Goal == MissionGoal::Seek && !goalTarget));
    if (travelling && !_travelling) _course = AngleOf(heading);
    _travelling = travelling;

    glm::vec2 flee(0.0f);
    glm::vec2 chase(0.0f);
    float nearestPrey = std::numeric_limits<float>::max();
    bool preyIsBoss = false;
    for (const HunterSense& h : senses.Hunters) {
        const glm::vec2 away = here - Flat(h.Position);
        const float d = glm::length(away);
        if (h.Size < senses.SharkSize) {
            // A smaller shark is a meal; the boss ends the level, so it comes first.
            if (d > _settings.ChaseRadius || d < 1e-4f || !InsideArena(senses, Flat(h.Position))) continue;
            if (goalTarget || (_travelling && !h.Boss && !Ahead(-away, d))) continue;
            if ((h.Boss && !preyIsBoss) || (h.Boss == preyIsBoss && d < nearestPrey)) {
                nearestPrey = d;
                preyIsBoss = h.Boss;
                chase = -away / d;
            }
            continue;
        }
        const float reach = h.Reach > 0.0f ? h.Reach : _settings.FleeRadius + 5.0f * h.Size;
        if (d >= reach) continue;
        // Right on top of it: any way out beats none; the heading's side is the cheapest turn.
        const glm::vec2 out = d > 1e-4f ? away / d : glm::vec2(heading.y, -heading.x);
        flee += out * (1.0f - d / reach);
    }

    glm::vec2 seek(0.0f);
    if (goalTarget) {
        // Fish would only keep it from what it came for.
    } else if (senses.Goal == MissionGoal::Combo) {
        seek = SeekCombo(senses, here);
    } else {
        seek = SeekFish(senses, here, _travelling);
    }

    // Fish that always get away: a catch resets the count, chasing without one runs it up.
    for (Barren& b : _barren) b.Left = std::max(0.0f, b.Left - dt);
    if (senses.FishEaten != _fishEaten) {
        _fishEaten = senses.FishEaten;
        _hungry = 0.0f;
    } else if (glm::length(seek) > 0.0f && !senses.InArena) {
        // (The boss fight's box is all the water there is, and every fish in it is needed.)
        _hungry += dt;
        if (_hungry >= _settings.GiveUpSeconds) {
            _hungry = 0.0f;
            _barren[_nextBarren] = {here, _settings.BarrenSeconds};
            _nextBarren = (_nextBarren + 1) % _barren.size();
        }
    }

    const bool threatened = glm::length(flee) > 0.0f;
    const bool chasing = glm::length(chase) > 0.0f;
    const bool seeking = glm::length(seek) > 0.0f;
    glm::vec2 dir;
    if (threatened || chasing || seeking || goalTarget || _travelling) {
        _wandering = false;
        const glm::vec2 goal = goalTarget    ? target
                               : chasing     ? chase
                               : seeking     ? seek
                               : _travelling ? FromAngle(_course)
                                             : glm::vec2(0.0f);
        // When fleeing and feeding cancel out, turn across the threat rather than stop.
        dir = UnitOr(flee * _settings.FleeWeight + goal, glm::vec2(flee.y, -flee.x));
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
    dir = KeepOffTheWalls(senses, dir, heading);
    // The cruise goes on from wherever the coast or the wall sent it, instead of trying it again.
    if (_wandering) _wanderAngle = AngleOf(dir);
    // A coast turns the course for good; going back to the old one would only meet the coast again.
    if (_travelling && _landOverride) _course = AngleOf(dir);
    return dir;
}

}  // namespace shark

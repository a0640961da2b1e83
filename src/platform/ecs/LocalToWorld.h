#pragma once
// The transform every entity in the fish world shares: a 4x4 local-to-world matrix whose columns are the
// right axis, the up axis, the forward axis (a fish's heading) and the position.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace shark {

struct LocalToWorld {
    glm::mat4 Value{1.0f};

    glm::vec3 Right() const { return glm::vec3(Value[0]); }
    glm::vec3 Up() const { return glm::vec3(Value[1]); }
    glm::vec3 Forward() const { return glm::vec3(Value[2]); }
    glm::vec3 Position() const { return glm::vec3(Value[3]); }

    // A rigid transform from its axes and position.
    static LocalToWorld FromAxes(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward,
                                 const glm::vec3& position) {
        LocalToWorld t;
        t.Value[0] = glm::vec4(right, 0.0f);
        t.Value[1] = glm::vec4(up, 0.0f);
        t.Value[2] = glm::vec4(forward, 0.0f);
        t.Value[3] = glm::vec4(position, 1.0f);
        return t;
    }
};

}  // namespace shark

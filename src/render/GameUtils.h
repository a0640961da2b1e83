#pragma once
// Small geometry helpers of the sprite renderer.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace shark {

// Triangle mesh data as the renderer uploads it: one normal and one texture coordinate per vertex,
// triangles as vertex index triples.
struct MeshData {
    std::vector<glm::vec3> Vertices;
    std::vector<int> Triangles;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> Uv;
};

class GameUtils {
public:
    // A width × height quad centred on the origin in the XY plane, facing +Z; texture coordinates run
    // from (0, 0) at the lower-left corner to (1, 1) at the upper-right one. Every sprite instance is
    // drawn on one of these. Both triangles wind clockwise seen from +Z: a renderer that culls faces
    // takes clockwise as the front (or draws the quad without culling).
    static MeshData GenerateQuadMesh(float width, float height);
};

}  // namespace shark

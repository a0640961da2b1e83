/*
 * Builds a four-corner, two-triangle quad whose vertices, normals and texture coordinates share
 * one corner order, so each triangle index picks matching entries from all three.
 */
#include "render/GameUtils.h"

namespace shark {

MeshData GameUtils::GenerateQuadMesh(float width, float height) {
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    MeshData mesh;
    mesh.Vertices = {{-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}};
    mesh.Triangles = {0, 2, 1, 2, 3, 1};
    mesh.Normals.assign(4, glm::vec3(0.0f, 0.0f, 1.0f));
    mesh.Uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    return mesh;
}

}  // namespace shark

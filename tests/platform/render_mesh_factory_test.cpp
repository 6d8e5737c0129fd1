/*
 * Builds meshes in code and checks their geometry by numbers, with nothing drawn. Helper functions
 * work on positions rather than indices: one pairs up directed edges, one compares winding with
 * the corner normals, and one sums a signed volume. A parameterised test runs all three over a
 * table of solids, after checking index and array sizes that the helpers rely on. Later tests
 * measure the sector's extents and normals, the quad's texture mapping, merging under a transform,
 * and the inverted shell.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/render/MeshFactory.h"

using namespace tw;

namespace {
using Key = std::tuple<long, long, long>;
// Corners split for different normals or uvs share a position but not an index, so edges are
// matched on a grid of 0.0001 units. A coordinate of 0.45 becomes 4500, which absorbs small float
// differences between such twins.
Key Quantise(const Vector3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Volume enclosed by the triangles (positive when they face outward).
double SignedVolume(const Mesh& m) {
    // Adds the tetrahedra between the origin and the triangles. Corners (1,0,0), (0,1,0), (0,0,1)
    // give 1/6, and reversing the winding gives -1/6. For a closed surface the parts outside it
    // cancel, so the origin may lie anywhere.
    double v = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                      c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Every directed edge (by position) is matched by exactly one opposite edge: the
// surface is closed and consistently wound. Degenerate triangles are skipped.
::testing::AssertionResult ClosedAndConsistent(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Key k[3] = {Quantise(m.positions[m.indices[i]]), Quantise(m.positions[m.indices[i + 1]]),
                          Quantise(m.positions[m.indices[i + 2]])};
        // A triangle A, A, B would add an edge from A to itself and count both A to B and B to A
        // again, failing a surface that is in fact closed.
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) continue;
        for (int e = 0; e < 3; ++e) ++edges[{k[e], k[(e + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges) {
        // A hole leaves an edge with no partner, while a flipped triangle runs the same way as its
        // neighbour and brings that edge's count to 2.
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return ::testing::AssertionFailure() << "edge used " << count << " times forward, "
                                                 << (back == edges.end() ? 0 : back->second) << " backward";
    }
    return ::testing::AssertionSuccess();
}

// Each triangle's winding agrees with the normals of its corners.
::testing::AssertionResult WindingFollowsNormals(const Mesh& m) {
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const Vector3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The cross product's length is twice the triangle's area. Near zero its direction is
        // rounding noise, so the sign test below would mean nothing.
        if (glm::length(face) < 1e-9f) continue;
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " is wound against its normals";
    }
    return ::testing::AssertionSuccess();
}

// Holds a builder rather than a mesh, so the shape is made inside the running test and not while
// the tests are being registered.
struct SolidCase {
    const char* name;
    std::function<std::unique_ptr<Mesh>()> make;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as SolidCase. It
// makes failures show the case's name.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class MeshFactorySolids : public ::testing::TestWithParam<SolidCase> {};
}  // namespace

TEST_P(MeshFactorySolids, AreClosedOutwardFacingSolidsWithValidIndices) {
    const auto mesh = GetParam().make();
    // These checks are ASSERTs because the helpers below index positions and normals without
    // bounds checks, three indices at a time.
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    for (std::uint32_t index : mesh->indices) ASSERT_LT(index, mesh->positions.size());
    for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_TRUE(ClosedAndConsistent(*mesh));
    EXPECT_TRUE(WindingFollowsNormals(*mesh));
    // Reversing all triangles and normals together would pass the two checks above. The sign of
    // the volume is what tells outside from inside.
    EXPECT_GT(SignedVolume(*mesh), 0.0);
}

// The last argument turns the case name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshFactorySolids,
    ::testing::Values(SolidCase{"RingSector", [] { return MeshFactory::RingSector(); }},
                      SolidCase{"WideRingSector",
                                [] {
                                    return MeshFactory::RingSector({0.45f, 2.1f, 100.0f, 0.3f});
                                }},
                      SolidCase{"Spike", [] { return MeshFactory::Spike(0.2f, 0.5f, 6); }},
                      SolidCase{"Wall", [] { return MeshFactory::Wall(1.4f, 0.7f, 0.2f); }},
                      SolidCase{"Sphere", [] { return MeshFactory::Sphere(0.3f, 24, 16); }},
                      SolidCase{"Cylinder", [] { return MeshFactory::Cylinder(0.35f, 2.0f, 32); }},
                      SolidCase{"Diamond", [] { return MeshFactory::Diamond(0.2f, 0.12f, 0.24f, 8); }},
                      SolidCase{"BoostArrow", [] { return MeshFactory::BoostArrow(0.5f, 0.32f, 0.14f, 0.1f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactory, RingSectorSpansItsSlotLikeTheTriggerVolume) {
    const RingSectorShape shape{0.45f, 2.1f, 20.0f, 0.3f};
    const auto mesh = MeshFactory::RingSector(shape);
    float minAngle = 1e9f, maxAngle = -1e9f, minR = 1e9f, maxR = 0;
    for (const Vector3& p : mesh->positions) {
        const float r = std::hypot(p.x, p.z);
        // Yaw measured as the trigger volumes do: (sin a, y, cos a) * r.
        const float a = std::atan2(p.x, p.z) * Mathf::Rad2Deg;
        minAngle = std::min(minAngle, a);
        maxAngle = std::max(maxAngle, a);
        minR = std::min(minR, r);
        maxR = std::max(maxR, r);
    }
    EXPECT_NEAR(minAngle, 0.0f, 1e-3f);
    EXPECT_NEAR(maxAngle, 20.0f, 1e-3f);
    EXPECT_NEAR(minR, 0.45f, 1e-4f);
    EXPECT_NEAR(maxR, 2.1f, 1e-4f);
    EXPECT_NEAR(mesh->boundsMax().y, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->boundsMin().y, -0.3f, 1e-5f);
}

TEST(MeshFactory, RingSectorNormalsPointOutOfTheSlab) {
    const auto mesh = MeshFactory::RingSector();
    int top = 0, rim = 0;
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vector3& p = mesh->positions[i];
        const Vector3& n = mesh->normals[i];
        const float r = std::hypot(p.x, p.z);
        const float a = std::atan2(p.x, p.z);
        // Vertices on the two end faces can share a radius or height with the top and rim but have
        // sideways normals. The 20 degrees must match the default shape's angle, or the far end is
        // not recognised.
        const bool onCap = std::fabs(a) < 1e-4f || std::fabs(a - 20.0f * Mathf::Deg2Rad) < 1e-4f;
        if (onCap) continue;
        if (std::fabs(p.y) < 1e-5f && r > 0.46f && r < 2.0f) {
            EXPECT_GT(n.y, 0.999f) << "top face";
            ++top;
        }
        if (std::fabs(r - 2.1f) < 1e-4f) {
            const Vector3 outward(std::sin(a), 0, std::cos(a));
            EXPECT_GT(glm::dot(n, outward), 0.999f) << "outermost point of the rounded edge";
            ++rim;
        }
    }
    // Without these counts the test would pass when no vertex matched the filters above.
    EXPECT_GT(top, 0);
    EXPECT_GT(rim, 0);
}

TEST(MeshFactory, QuadFacesTheViewerWithItsPictureUprightInEveryRow) {
    for (const int rows : {1, 4}) {
        SCOPED_TRACE(rows);
        const auto quad = MeshFactory::Quad(2.0f, 1.0f, rows);
        // Neighbouring rows share their vertices: 4 rows give 8 triangles on 10 vertices, in 5
        // pairs.
        ASSERT_EQ(quad->TriangleCount(), 2u * rows);
        ASSERT_EQ(quad->positions.size(), 2u * (rows + 1));
        EXPECT_TRUE(WindingFollowsNormals(*quad));
        for (std::size_t i = 0; i < quad->positions.size(); ++i) {
            EXPECT_EQ(quad->normals[i], Vector3(0, 0, 1));
            // v = 0 at the top edge: the first row of a picture shows at the top.
            EXPECT_FLOAT_EQ(quad->uvs[i].y, 0.5f - quad->positions[i].y);
            EXPECT_FLOAT_EQ(quad->uvs[i].x, quad->positions[i].x > 0 ? 1.0f : 0.0f);
        }
        EXPECT_EQ(quad->boundsMin(), Vector3(-1.0f, -0.5f, 0));
        EXPECT_EQ(quad->boundsMax(), Vector3(1.0f, 0.5f, 0));
    }
}

TEST(MeshFactory, AppendMovesTrianglesAndNormals) {
    const auto spike = MeshFactory::Spike(0.2f, 0.5f, 4);
    Mesh merged;
    merged.Append(*spike);
    // A half turn about x sends (x, y, z) to (x, -y, -z), so the tip at 0.5 lands at -0.5. Being a
    // rotation and not a mirror, it keeps the winding, and the volumes add up instead of
    // cancelling.
    const Matrix4 flip = glm::mat4_cast(EulerDegrees(180, 0, 0));
    merged.Append(*spike, flip);
    ASSERT_EQ(merged.TriangleCount(), spike->TriangleCount() * 2);
    EXPECT_NEAR(merged.boundsMax().y, 0.5f, 1e-5f);
    EXPECT_NEAR(merged.boundsMin().y, -0.5f, 1e-5f);
    EXPECT_TRUE(WindingFollowsNormals(merged));
    EXPECT_NEAR(SignedVolume(merged), 2 * SignedVolume(*spike), 1e-5);
}

// An outline shell: the same closed surface seen from inside (wound against the original,
// normals inward, so back-face culling keeps only its far side), grown along the normals.
TEST(MeshFactory, InsideOutFacesInwardAndGrowsAlongTheNormals) {
    const auto sphere = MeshFactory::Sphere(0.3f, 24, 16);
    const auto shell = MeshFactory::InsideOut(*sphere, 0.05f);
    ASSERT_EQ(shell->positions.size(), sphere->positions.size());
    EXPECT_TRUE(ClosedAndConsistent(*shell));
    EXPECT_TRUE(WindingFollowsNormals(*shell));
    EXPECT_LT(SignedVolume(*shell), 0.0);
    for (std::size_t i = 0; i < shell->positions.size(); ++i) {
        // 0.3 + 0.05: growth follows the source's outward normals. Using the flipped ones would
        // shrink the shell to 0.25.
        EXPECT_NEAR(glm::length(shell->positions[i]), 0.35f, 1e-4f);
        EXPECT_NEAR(glm::dot(shell->normals[i], sphere->normals[i]), -1.0f, 1e-4f);
    }
}

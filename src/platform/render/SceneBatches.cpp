/*
 * Turns the listed mesh renderers and particle systems into ordered draw calls for one camera.
 * Build stores the camera's matrices and axes, then runs three steps whose order matters: Gather
 * culls and records entries, a sort puts them in drawing order, and Emit writes the instance data
 * and merges neighbouring entries into batches. Entries point back at their renderers and particle
 * systems, which Emit reads again, so these must stay alive and unchanged until Build returns.
 * Each batch refers to its instances or billboards by a range of indices, so the lists belong
 * together and are replaced by the next Build.
 */
#include "platform/render/SceneBatches.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"

namespace tw {
namespace {

// The six planes of the view volume (inside where dot(plane, (p, 1)) >= 0).
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // Matrices are indexed column first, so these pick out the four rows. The clip test -w <= x <=
    // w then becomes two plane tests, with r3 + r0 and r3 - r0, and likewise for y and z.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<Vector4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Scaling each normal to unit length makes the plane test give a distance in world units,
    // which SphereVisible compares with a radius.
    for (Vector4& p : planes) p /= glm::length(Vector3(p));
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane. A sphere just outside a corner of
// the view may still pass, which costs a draw but loses nothing visible.
bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& centre, float radius) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    return true;
}

// The columns' lengths are the scales along the three axes. Taking the largest keeps the bounding
// sphere big enough under uneven scaling: with scale (1, 3, 1) a local radius of 2 becomes 6.
float MaxAxisScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

bool SceneBatches::Build(const Camera* camera, float aspect) {
    mEntries.clear();
    mBatches.clear();
    mInstances.clear();
    mBillboards.clear();
    // The lists are already empty here, so a frame without a camera cannot repeat the previous
    // frame's batches. The view values keep what they had.
    if (!camera) return false;

    view = camera->worldToCameraMatrix();
    projection = camera->ProjectionFor(aspect);
    const Quaternion rotation = glm::normalize(camera->transform()->rotation());
    cameraPosition = camera->transform()->position();
    cameraRight = rotation * Vector3(1, 0, 0);
    cameraUp = rotation * Vector3(0, 1, 0);
    clearColor = camera->backgroundColor;

    Gather(projection * view);
    // std::sort does not keep equal elements in place; Before ends on the unique order number, so
    // the result is still the same each time.
    std::sort(mEntries.begin(), mEntries.end(), Before);
    Emit();
    return true;
}

void SceneBatches::Gather(const Matrix4& viewProjection) {
    const auto planes = FrustumPlanes(viewProjection);
    // The third row of the view matrix points backwards from the camera in world space, hence the
    // minus. Depth is measured along this direction, not as straight-line distance.
    const Vector3 forward = -Vector3(view[0][2], view[1][2], view[2][2]);
    std::uint32_t order = 0;
    for (MeshRenderer* r : RenderList<MeshRenderer>::Items()) {
        // Counted before anything is skipped and carried on into the particle loop, so no two
        // entries share a number and meshes precede particles on a full tie.
        ++order;
        const Mesh* mesh = r->mesh;
        const Material* material = r->material;
        if (!mesh || !material || mesh->indices.empty()) continue;
        const Matrix4& m = r->transform()->localToWorldMatrix();
        const Vector3 localCentre = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
        const Vector3 centre = Vector3(m * Vector4(localCentre, 1.0f));
        // Half the diagonal of the local box, scaled to the world: a sphere around the box's
        // centre that holds all its corners.
        const float radius = glm::length(mesh->boundsMax() - localCentre) * MaxAxisScale(m);
        if (!SphereVisible(planes, centre, radius)) continue;
        const bool transparent = material->IsTransparent() || r->tint.a < 0.999f;
        // A backdrop tinted to alpha 0.5 goes to bucket 2, not 3, so it is still drawn before the
        // other see-through surfaces.
        const int bucket = material->IsBackground() ? (transparent ? 2 : 0) : transparent ? 3 : 1;
        mEntries.push_back({DrawBatch::Kind::Mesh, bucket, transparent, material->renderQueue, material->shader, mesh,
                            material->mainTexture, glm::dot(centre - cameraPosition, forward), order, r});
    }
    // Particle systems skip the plane test; only an empty one is left out. Depth comes from the
    // system's own position, so all its particles sort as one unit.
    for (ParticleSystem* ps : RenderList<ParticleSystem>::Items()) {
        ++order;
        if (ps->particleCount() == 0) continue;
        const Material* material = ps->material;
        const Vector3 centre = ps->transform()->position();
        mEntries.push_back({DrawBatch::Kind::Particles, 3, true,
                            material ? material->renderQueue : RenderQueue::Transparent, ShaderKind::Unlit, nullptr,
                            material ? material->mainTexture : nullptr, glm::dot(centre - cameraPosition, forward),
                            order, ps});
    }
}

// Buckets 0 and 2 ignore depth: backdrop layers stack by queue, then by registration order.
bool SceneBatches::Before(const Entry& a, const Entry& b) {
    if (a.bucket != b.bucket) return a.bucket < b.bucket;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.bucket == 3) {
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
        return a.order < b.order;
    }
    if (a.bucket == 1) {
        // Comparing pointers merely brings equal meshes and textures together, so that Emit can
        // merge them. Which group comes first has no meaning and may differ between runs.
        const auto ka = std::make_tuple(static_cast<int>(a.shader), a.mesh, a.texture);
        const auto kb = std::make_tuple(static_cast<int>(b.shader), b.mesh, b.texture);
        if (ka != kb) return std::less<>()(ka, kb);
        if (a.depth != b.depth) return a.depth < b.depth;  // near first: hidden pixels fail the depth test early
    }
    return a.order < b.order;
}

void SceneBatches::Emit() {
    for (const Entry& e : mEntries) {
        if (e.kind == DrawBatch::Kind::Particles) {
            // The source is an untyped pointer, so the kind check above is what makes this cast
            // valid; Gather stores the two together.
            const auto* ps = static_cast<const ParticleSystem*>(e.source);
            DrawBatch batch;
            batch.kind = DrawBatch::Kind::Particles;
            batch.shader = ShaderKind::Unlit;
            batch.texture = e.texture;
            batch.transparent = true;
            batch.tint = ps->material ? ps->material->color : Color::White();
            // Taken before the particles are added, so the count below is simply the growth of the
            // list.
            batch.first = static_cast<std::uint32_t>(mBillboards.size());
            for (const ParticleSystem::Particle& p : ps->particles()) {
                const ParticleSystem::Billboard b = ps->Look(p);
                mBillboards.push_back({Vector4(b.position, b.size), ToVector(b.color)});
            }
            batch.count = static_cast<std::uint32_t>(mBillboards.size()) - batch.first;
            batch.triangles = static_cast<std::size_t>(batch.count) * 2;
            mBatches.push_back(batch);
            continue;
        }
        const auto* r = static_cast<const MeshRenderer*>(e.source);
        const Material& material = *r->material;
        MeshInstance instance;
        instance.model = r->transform()->localToWorldMatrix();
        instance.color = ToVector(Multiply(material.color, r->tint));
        instance.params = material.ShaderParams();
        instance.uvTransform = Vector4(material.mainTextureOffset, material.mainTextureScale);
        // An opaque backdrop is drawn without blending: it replaces the cleared picture outright.
        const bool background = e.bucket == 0 || e.bucket == 2, transparent = e.blended;
        DrawBatch* last = mBatches.empty() ? nullptr : &mBatches.back();
        // Only the latest batch is considered, which keeps the sorted order. See-through meshes A,
        // A, B, A give three batches, because joining the last A to the first two would draw it
        // before B.
        const bool joins = last && last->kind == DrawBatch::Kind::Mesh && last->mesh == e.mesh &&
                           last->shader == e.shader && last->texture == e.texture && last->background == background &&
                           last->transparent == transparent;
        if (!joins) {
            DrawBatch batch;
            batch.mesh = e.mesh;
            batch.shader = e.shader;
            batch.texture = e.texture;
            batch.background = background;
            batch.transparent = transparent;
            // The instance is added further down, so this is its index: with five instances
            // stored, the batch starts at 5.
            batch.first = static_cast<std::uint32_t>(mInstances.size());
            mBatches.push_back(batch);
            // Adding a batch may move the vector's storage, so the pointer is fetched again.
            last = &mBatches.back();
        }
        mInstances.push_back(instance);
        ++last->count;
        last->triangles += e.mesh->TriangleCount();
    }
}

// Each batch's total already includes its copies: ten instances of a 12-triangle mesh add 120.
std::size_t SceneBatches::Triangles() const {
    std::size_t total = 0;
    for (const DrawBatch& b : mBatches) total += b.triangles;
    return total;
}

}  // namespace tw

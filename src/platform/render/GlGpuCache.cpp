/*
 * Uploads textures and meshes to one GL context when a draw asks for them, and keeps the resulting
 * ids on the assets themselves. An asset's stored context and version tell whether its id still
 * holds; a mismatch in either leads to a new upload. BindMesh checks a mesh and passes stale ones
 * to Upload, which also builds the vertex array, while TextureId does both steps for textures. The
 * calls go straight to GL, so this cache's context has to be current.
 */
#include "platform/render/GlGpuCache.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GlShaderSet.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace tw {
namespace {
std::string Named(const char* kind, const std::string& name) {
    return name.empty() ? kind : std::string(kind) + " '" + name + "'";
}

// The added half rounds to nearest instead of down: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
// 255.5, cut to 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

GlGpuCache::GlGpuCache() : mContext(GpuResources::OpenContext()) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &mWhite);
    gl::BindTexture(GL_TEXTURE_2D, mWhite);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlGpuCache::~GlGpuCache() {
    DeleteReleased();
    gl::DeleteTextures(1, &mWhite);
    GpuResources::CloseContext(mContext);
}

void GlGpuCache::DeleteReleased() {
    mReleased.clear();
    GpuResources::TakeReleased(mReleased);
    for (const auto& r : mReleased) {
        switch (r.kind) {
        case GpuResources::Kind::Buffer: gl::DeleteBuffers(1, &r.id); break;
        case GpuResources::Kind::VertexArray: gl::DeleteVertexArrays(1, &r.id); break;
        case GpuResources::Kind::Texture: gl::DeleteTextures(1, &r.id); break;
        }
    }
}

std::uint32_t GlGpuCache::TextureId(const Texture* t) {
    if (!t || t->width <= 0 || t->height <= 0) return mWhite;
    // Four bytes per pixel, so 64 x 64 needs 16384; widening before the multiplication keeps large
    // sizes from overflowing int. Too short a buffer would make TexImage2D read past its end.
    if (t->pixels.size() < static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4) {
        if (t->gpuVersion != t->version)
            Log::Error("[GlGpuCache] TextureId(): " + Named("a texture", t->name) + " has fewer pixels than its size");
        // Recording the version keeps the error from being logged again until the texture changes;
        // the size check still returns white on each call.
        t->gpuVersion = t->version;
        return mWhite;
    }
    if (t->gpuContext == mContext && t->gpuVersion == t->version && t->gpuId) return t->gpuId;
    if (t->gpuContext != mContext) t->gpuId = 0;  // an id from a context that has ended
    if (!t->gpuId) gl::GenTextures(1, &t->gpuId);
    t->gpuContext = mContext;
    t->gpuVersion = t->version;
    gl::BindTexture(GL_TEXTURE_2D, t->gpuId);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
    const GLint filter = t->linearFilter ? GL_LINEAR : GL_NEAREST;
    // Just level 0 is uploaded, and GL's default minifying filter expects mipmaps, so one without
    // them must be set. Filter and wrap are applied on upload, so changing them needs a new
    // version to show.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t->gpuId;
}

void GlGpuCache::BindMesh(const Mesh& mesh, std::uint32_t instanceBuffer) {
    Mesh::Gpu& g = mesh.gpu;
    if (g.context != mContext || g.version != mesh.version() || !g.vertexArray) Upload(mesh, instanceBuffer);
    gl::BindVertexArray(g.vertexArray);
}

void GlGpuCache::Upload(const Mesh& mesh, std::uint32_t instanceBuffer) {
    Mesh::Gpu& g = mesh.gpu;
    // Ids from another context mean nothing here, so they are dropped without being deleted.
    if (g.context != mContext) g = Mesh::Gpu{};
    if (!g.vertexArray) {
        gl::GenVertexArrays(1, &g.vertexArray);
        gl::GenBuffers(1, &g.vertexBuffer);
        gl::GenBuffers(1, &g.indexBuffer);
    }
    g.context = mContext;
    g.version = mesh.version();
    const std::size_t vertices = mesh.positions.size();
    // An index past the vertices would let the GPU read outside the buffer. With 4 vertices, 3 is
    // the highest index allowed; a single 4 makes indexCount 0, and the draw then has no
    // triangles.
    const bool indicesValid =
        mesh.indices.size() % 3 == 0 &&
        std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](std::uint32_t i) { return i < vertices; });
    if (!indicesValid)
        Log::Error("[GlGpuCache] BindMesh(): " + Named("a mesh", mesh.name) +
                   " has indices outside its vertices; not drawn");
    g.indexCount = indicesValid ? static_cast<std::uint32_t>(mesh.indices.size()) : 0;

    mPacked.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mPacked.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        // normals, uvs and colors may be shorter than positions; missing entries become straight
        // up, (0, 0) and white.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        mPacked[i] = {
            {p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    }
    // The vertex array records the attribute pointers and the index buffer binding made while it
    // is bound, so it has to come first.
    gl::BindVertexArray(g.vertexArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mPacked.size() * sizeof(PackedVertex)), mPacked.data(),
                   GL_STATIC_DRAW);
    constexpr std::size_t stride = sizeof(PackedVertex);
    for (unsigned slot : {GlAttribute::Position, GlAttribute::Normal, GlAttribute::Uv, GlAttribute::Color})
        gl::EnableVertexAttribArray(slot);
    gl::AttributePointer(GlAttribute::Position, 3, stride, offsetof(PackedVertex, position));
    gl::AttributePointer(GlAttribute::Normal, 3, stride, offsetof(PackedVertex, normal));
    gl::AttributePointer(GlAttribute::Uv, 2, stride, offsetof(PackedVertex, uv));
    gl::AttributePointer(GlAttribute::Color, 4, stride, offsetof(PackedVertex, color), GL_UNSIGNED_BYTE, true);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indexCount * sizeof(std::uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    // Per-instance attributes; their offsets are set for each batch.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The loop needs the slots from Model to InstanceUv to be consecutive. A divisor of 1 advances
    // them once per instance rather than per vertex.
    for (unsigned slot = GlAttribute::Model; slot <= GlAttribute::InstanceUv; ++slot) {
        gl::EnableVertexAttribArray(slot);
        gl::VertexAttribDivisor(slot, 1);
    }
}

}  // namespace tw

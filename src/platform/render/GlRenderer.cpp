/*
 * Draws a frame's 3D batches and then its interface with OpenGL 3.3 or ES 3.0. Create loads the GL
 * functions, and Init sets up shaders, cache and buffers before anything can be drawn. For a
 * frame, Draw picks the window itself or the offscreen mScreen, DrawFrame clears and calls
 * DrawScene and DrawUi, and PresentToWindow copies mScreen across when it was used. Instance and
 * interface data are streamed into shared buffers that the batches point into. mDrewInWindow
 * carries the choice made by Draw to ReadPixels and PresentToWindow.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/GlDriver.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

namespace tw {
namespace {
// MeshInstance holds a 4 x 4 float matrix of 64 bytes and three four-float vectors of 16, so 112.
// Changing the struct means changing the attribute setup in DrawMeshBatch and the shader together.
static_assert(sizeof(MeshInstance) == 112, "instance layout is read by the vertex shader");
static_assert(sizeof(BillboardInstance) == 32, "billboard layout is read by the vertex shader");
static_assert(sizeof(UiVertex) == 32, "interface vertex layout is read by the vertex shader");

constexpr std::size_t kMeshInstanceStride = sizeof(MeshInstance);
constexpr int kHardwareSamples = 4;

// The major and minor version at the start of a GL_VERSION string ("3.3 (Core Profile) Mesa"
// or "OpenGL ES 3.2 Mesa"); false when it does not read or is not of the kind asked for.
bool ReadVersion(const std::string& text, GlApi api, int& major, int& minor) {
    const std::string esPrefix = "OpenGL ES ";
    const bool es = text.rfind(esPrefix, 0) == 0;
    // A desktop string for an ES request, or the reverse, is refused before any number is read.
    // Past the prefix, "OpenGL ES 3.2 Mesa" is read from "3.2" on.
    if (es != (api == GlApi::Es3)) return false;
    return std::sscanf(text.c_str() + (es ? esPrefix.size() : 0), "%d.%d", &major, &minor) == 2;
}

const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

Vector3 Rgb(const Color& c, float scale = 1.0f) { return Vector3(c.r, c.g, c.b) * scale; }
}  // namespace

bool GlRenderer::ContextIsRecentEnough(const std::string& versionText, GlApi api, std::string& error) {
    const int wantMajor = 3, wantMinor = api == GlApi::Es3 ? 0 : 3;
    int major = 0, minor = 0;
    // The minor number matters only for the same major: on desktop, 4.0 passes although 0 is below
    // 3, while 3.1 fails.
    if (ReadVersion(versionText, api, major, minor) &&
        (major > wantMajor || (major == wantMajor && minor >= wantMinor)))
        return true;
    error = std::string(api == GlApi::Es3 ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context") +
            " (the driver gave '" + versionText + "')";
    return false;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(gl::ProcLoader load, const Options& options, std::string& error) {
    std::string missing;
    if (!gl::LoadFunctions(load, missing)) {
        error = "the OpenGL context lacks " + missing;
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(options, error)) return nullptr;
    return renderer;
}

bool GlRenderer::Init(const Options& options, std::string& error) {
    // GetString may return null, which becomes an empty string and fails the version check with a
    // message.
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    mVersionText = version ? version : "";
    if (!ContextIsRecentEnough(mVersionText, options.api, error)) return false;
    mRendererName = GlDriver::Name();
    mSoftware = GlDriver::IsSoftware(mRendererName);
    // The automatic choice gives 4 samples on hardware and none on a software renderer; drawing
    // straight into the window is possible only with none.
    mSamples = options.samples == Options::kAutomatic ? (mSoftware ? 0 : kHardwareSamples) : options.samples;
    mDrawInWindow = options.drawInWindow;
    if (!mShaders.Build(options.api, error)) return false;
    mCache = std::make_unique<GlGpuCache>();

    GLuint buffers[6];
    gl::GenBuffers(6, buffers);
    mInstanceBuffer = buffers[0];
    mBillboardBuffer = buffers[1];
    mCornerBuffer = buffers[2];
    mQuadIndexBuffer = buffers[3];
    mUiVertexBuffer = buffers[4];
    mUiIndexBuffer = buffers[5];

    // Particles: one quad's corners, instanced per particle.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    const std::uint32_t quad[] = {0, 1, 2, 0, 2, 3};
    gl::GenVertexArrays(1, &mBillboardArray);
    // The index buffer bound below becomes part of this vertex array, so later draws need only
    // bind the array.
    gl::BindVertexArray(mBillboardArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, mCornerBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(GlAttribute::Corner);
    gl::AttributePointer(GlAttribute::Corner, 2, 2 * sizeof(float), 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mQuadIndexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    gl::BindBuffer(GL_ARRAY_BUFFER, mBillboardBuffer);
    // The slots are enabled and stepped per instance here; DrawParticleBatch sets the pointers,
    // since batches begin at different places in the buffer.
    for (unsigned slot : {GlAttribute::BillboardPosition, GlAttribute::BillboardColor}) {
        gl::EnableVertexAttribArray(slot);
        gl::VertexAttribDivisor(slot, 1);
    }

    // Interface: four vertices per quad in list order.
    gl::GenVertexArrays(1, &mUiArray);
    gl::BindVertexArray(mUiArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, mUiVertexBuffer);
    // The buffer has no contents yet; DrawUi fills it through this binding when it first needs
    // indices.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mUiIndexBuffer);
    for (unsigned slot : {GlAttribute::UiPosition, GlAttribute::UiUv, GlAttribute::UiColor})
        gl::EnableVertexAttribArray(slot);
    gl::AttributePointer(GlAttribute::UiPosition, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    gl::AttributePointer(GlAttribute::UiUv, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    gl::AttributePointer(GlAttribute::UiColor, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    gl::BindVertexArray(0);

    // GL keeps an error until it is asked for, so this one check covers all the calls above.
    if (gl::GetError() != GL_NO_ERROR) {
        error = "OpenGL reported an error while setting up the renderer";
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    const GLuint arrays[] = {mBillboardArray, mUiArray};
    const GLuint buffers[] = {mInstanceBuffer,  mBillboardBuffer, mCornerBuffer,
                              mQuadIndexBuffer, mUiVertexBuffer,  mUiIndexBuffer};
    if (gl::DeleteVertexArrays) gl::DeleteVertexArrays(2, arrays);
    if (gl::DeleteBuffers) gl::DeleteBuffers(6, buffers);
}

void GlRenderer::Stream(std::uint32_t buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    // Grows to half as much again with a floor of 4096 and never shrinks: 5000 bytes reserve 7500,
    // 1000 reserve 4096. The caller keeps `capacity` between frames.
    if (bytes > capacity) capacity = std::max(bytes + bytes / 2, std::size_t{4096});
    // Orphan last frame's storage so the driver need not wait for it.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlRenderer::SetBlendAndDepth(bool blend, bool depthTest, bool depthWrite) {
    if (blend) {
        gl::Enable(GL_BLEND);
        // Alpha has its own factors so that drawing over an opaque target keeps it opaque: 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl::Disable(GL_BLEND);
    }
    if (depthTest)
        gl::Enable(GL_DEPTH_TEST);
    else
        gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

void GlRenderer::SetWindow(const Letterbox& view, int windowWidth, int windowHeight) {
    mView = view;
    mWindowWidth = windowWidth;
    mWindowHeight = windowHeight;
}

bool GlRenderer::FillsTheWindow(int width, int height) const {
    // Drawing directly needs a picture that covers the window exactly. A 1280 x 720 frame in a
    // 1280 x 800 window goes through mScreen, as do multisampled frames.
    return mDrawInWindow && mSamples == 0 && width == mWindowWidth && height == mWindowHeight &&
           mView == Letterbox{0, 0, width, height};
}

void GlRenderer::Draw(const Frame& frame) {
    // Straight into the window, the picture needs no copy there (nor bars beside it).
    mDrewInWindow = FillsTheWindow(frame.screenWidth, frame.screenHeight);
    if (mDrewInWindow) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Viewport(0, 0, frame.screenWidth, frame.screenHeight);
        DrawFrame(frame, 1.0f);
        return;
    }
    // On failure nothing is drawn and Ensure leaves mScreen empty, so ReadPixels then returns
    // false.
    if (!mScreen.Ensure(frame.screenWidth, frame.screenHeight, mSamples)) return;
    DrawInto(mScreen, frame, 1.0f);
}

bool GlRenderer::DrawImage(const Frame& frame, int scale, PixelImage& out) {
    // Already `scale` times the resolution: no multisampling needed, and it keeps
    // the memory of a large capture modest.
    GlRenderTarget capture;
    // The buffer grows by `scale` while the frame keeps its own size: 640 x 360 at 2 is drawn into
    // 1280 x 720. The factor is passed on for the clip rectangles, which GL takes in buffer
    // pixels.
    if (!capture.Ensure(frame.screenWidth * scale, frame.screenHeight * scale, 0)) return false;
    DrawInto(capture, frame, static_cast<float>(scale));
    return capture.Read(out);
}

void GlRenderer::DrawInto(GlRenderTarget& target, const Frame& frame, float uiScale) {
    target.BindForDrawing();
    DrawFrame(frame, uiScale);
    target.Resolve();
}

void GlRenderer::DrawFrame(const Frame& frame, float uiScale) {
    mCache->DeleteReleased();
    const Color clear = frame.hasScene ? frame.scene.clearColor : Color::Black();
    gl::ClearColor(clear.r, clear.g, clear.b, 1.0f);
    // Clear obeys the depth mask and the scissor test, so state left by the frame before could
    // keep parts from being cleared.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::ActiveTexture(GL_TEXTURE0);
    if (frame.hasScene) DrawScene(frame.scene);
    DrawUi(frame.ui, frame.screenWidth, frame.screenHeight, uiScale);
    gl::BindVertexArray(0);
}

void GlRenderer::PrepareScenePrograms(const SceneBatches& scene) {
    const RenderSettings& s = RenderSettings::Current();
    const Matrix4 viewProjection = scene.projection * scene.view;
    // Normalizing a zero vector would divide by zero, so a missing direction becomes straight
    // down.
    const Vector3 light = glm::length(s.lightDirection) > 0 ? glm::normalize(s.lightDirection) : Vector3(0, -1, 0);
    // Uniform values stay with their program, so they are written here once per scene and mesh
    // batches only need Use. Textured and untextured variants are both covered because a batch may
    // pick either.
    for (const bool textured : {true, false}) {
        for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Gradient, ShaderKind::Outline}) {
            const GlProgram& p = mShaders.ForMesh(kind, textured);
            p.Use();
            p.Set(GlUniform::ViewProjection, viewProjection);
            p.Set(GlUniform::Texture, 0);
            if (kind == ShaderKind::Lit || kind == ShaderKind::Outline)
                p.Set(GlUniform::CameraPosition, scene.cameraPosition);
            if (kind != ShaderKind::Lit) continue;
            p.Set(GlUniform::LightDirection, light);
            p.Set(GlUniform::LightColor, Rgb(s.lightColor, s.lightIntensity));
            p.Set(GlUniform::AmbientSky, Rgb(s.ambientSky));
            p.Set(GlUniform::AmbientGround, Rgb(s.ambientGround));
            p.Set(GlUniform::RimColor, Rgb(s.rimColor));
            p.Set(GlUniform::Lighting, Vector4(s.rimStrength, s.rimPower, s.specularStrength, s.shininess));
            p.Set(GlUniform::FogColor, Rgb(s.fogColor));
            p.Set(GlUniform::Fog, Vector4(s.fog ? 1.0f : 0.0f, s.fogStart, s.fogEnd, 0.0f));
        }
        const GlProgram& particles = mShaders.particles(textured);
        particles.Use();
        particles.Set(GlUniform::ViewProjection, viewProjection);
        particles.Set(GlUniform::CameraRight, scene.cameraRight);
        particles.Set(GlUniform::CameraUp, scene.cameraUp);
        particles.Set(GlUniform::Texture, 0);
    }
}

void GlRenderer::DrawScene(const SceneBatches& scene) {
    if (scene.batches().empty()) return;
    // Both buffers are filled before the loop, as batches refer to their data by instance index.
    Stream(mInstanceBuffer, mInstanceCapacity, scene.instances().data(),
           scene.instances().size() * kMeshInstanceStride);
    Stream(mBillboardBuffer, mBillboardCapacity, scene.billboards().data(),
           scene.billboards().size() * sizeof(BillboardInstance));
    PrepareScenePrograms(scene);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::DepthFunc(GL_LEQUAL);
    // See-through backdrop layers come after the solid geometry, at the far end of the depth
    // range: they pass the depth test only where the backdrop still shows, so the pixels the
    // tower hides are never shaded.
    bool far = false;
    for (const DrawBatch& batch : scene.batches()) {
        if (const bool layer = batch.background && batch.transparent; layer != far) {
            far = layer;
            // A range of 1 to 1 puts the whole layer at depth 1, the cleared value. With LEQUAL it
            // therefore shows only where nothing has written a nearer depth.
            gl::DepthRangef(far ? 1.0f : 0.0f, 1.0f);
        }
        if (batch.kind == DrawBatch::Kind::Particles)
            DrawParticleBatch(batch);
        else
            DrawMeshBatch(batch);
    }
    // The next scene starts with `far` false and assumes the full range, so it must be restored.
    if (far) gl::DepthRangef(0.0f, 1.0f);
    gl::Disable(GL_CULL_FACE);
}

void GlRenderer::DrawMeshBatch(const DrawBatch& batch) {
    mShaders.ForMesh(batch.shader, batch.texture != nullptr).Use();
    // Solid backdrops skip the depth buffer, leaving it at the cleared 1 for the layers that
    // follow. Solid foreground tests and writes depth; transparent batches test without writing,
    // so they don't hide what is drawn behind them later.
    SetBlendAndDepth(batch.transparent, !batch.background || batch.transparent,
                     !batch.background && !batch.transparent);
    gl::BindTexture(GL_TEXTURE_2D, mCache->TextureId(batch.texture));
    // Binds the vertex array that the pointers below are recorded in, so it must come before them.
    mCache->BindMesh(*batch.mesh, mInstanceBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    // Instanced draws in GL 3.3 and ES 3.0 can't begin at a later instance, so the pointers are
    // moved instead: `first` = 10 gives 1120 bytes, and matrix column 2 adds 32 more.
    const std::size_t base = batch.first * kMeshInstanceStride;
    for (unsigned column = 0; column < 4; ++column)
        gl::AttributePointer(GlAttribute::Model + column, 4, kMeshInstanceStride,
                             base + offsetof(MeshInstance, model) + column * 16);
    gl::AttributePointer(GlAttribute::InstanceColor, 4, kMeshInstanceStride, base + offsetof(MeshInstance, color));
    gl::AttributePointer(GlAttribute::InstanceParams, 4, kMeshInstanceStride, base + offsetof(MeshInstance, params));
    gl::AttributePointer(GlAttribute::InstanceUv, 4, kMeshInstanceStride, base + offsetof(MeshInstance, uvTransform));
    gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->gpu.indexCount), GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch.count));
}

void GlRenderer::DrawParticleBatch(const DrawBatch& batch) {
    const GlProgram& p = mShaders.particles(batch.texture != nullptr);
    p.Use();
    p.Set(GlUniform::Tint, batch.tint);
    p.Set(GlUniform::Round, batch.texture ? 0.0f : 1.0f);
    SetBlendAndDepth(true, true, false);
    gl::BindTexture(GL_TEXTURE_2D, mCache->TextureId(batch.texture));
    gl::BindVertexArray(mBillboardArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, mBillboardBuffer);
    const std::size_t base = batch.first * sizeof(BillboardInstance);
    gl::AttributePointer(GlAttribute::BillboardPosition, 4, sizeof(BillboardInstance),
                         base + offsetof(BillboardInstance, positionSize));
    gl::AttributePointer(GlAttribute::BillboardColor, 4, sizeof(BillboardInstance),
                         base + offsetof(BillboardInstance, color));
    gl::DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
}

void GlRenderer::DrawUi(const UiBatches& ui, int screenWidth, int screenHeight, float scale) {
    if (ui.batches().empty()) return;
    const std::size_t quads = ui.QuadCount();
    // Must be bound before the index upload, because the index buffer binding belongs to the
    // vertex array.
    gl::BindVertexArray(mUiArray);
    Stream(mUiVertexBuffer, mUiVertexCapacity, ui.vertices().data(), ui.vertices().size() * sizeof(UiVertex));
    if (quads > mUiIndexQuads) {
        // Indices depend only on a quad's number, so they are rewritten only when more quads are
        // needed: 300 quads make room for 600, and quad 1 gets 4, 5, 6, 4, 6, 7.
        mUiIndexQuads = std::max(quads * 2, std::size_t{256});
        std::vector<std::uint32_t> indices;
        indices.reserve(mUiIndexQuads * 6);
        for (std::uint32_t q = 0; q < mUiIndexQuads; ++q)
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                       indices.data(), GL_STATIC_DRAW);
    }
    for (const bool textured : {true, false}) {
        for (const bool gray : {false, true}) {
            const GlProgram& p = mShaders.ui(textured, gray);
            p.Use();
            p.Set(GlUniform::ScreenSize, Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
            p.Set(GlUniform::Texture, 0);
        }
    }
    SetBlendAndDepth(true, false, false);
    // Only what changes from one batch to the next is set again.
    bool blending = true, scissor = false;
    // The flags above start as the real GL state, with blending just turned on and the scissor
    // test off since DrawFrame. Null and 0 make the first batch set its program and texture.
    const GlProgram* program = nullptr;
    std::uint32_t texture = 0;
    for (const UiBatch& batch : ui.batches()) {
        const GlProgram& p = mShaders.ui(batch.texture != nullptr, batch.grayscale);
        if (&p != program) {
            p.Use();
            program = &p;
        }
        if (batch.opaque == blending) {
            // Opaque quads replace what is under them; unblended, a software rasteriser drops what they hide.
            blending = !batch.opaque;
            SetBlendAndDepth(blending, false, false);
        }
        if (batch.clipped != scissor) {
            scissor = batch.clipped;
            if (scissor)
                gl::Enable(GL_SCISSOR_TEST);
            else
                gl::Disable(GL_SCISSOR_TEST);
        }
        if (batch.clipped) {
            // GL rejects negative sizes, so those become 0. At scale 2 a clip of (10, 20, 30, 40)
            // becomes (20, 40, 60, 80).
            const Vector4 c = batch.clip * scale;
            gl::Scissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
                        std::max(0, static_cast<GLsizei>(std::ceil(c.z))),
                        std::max(0, static_cast<GLsizei>(std::ceil(c.w))));
        }
        const std::uint32_t id = mCache->TextureId(batch.texture);
        if (id != texture) {
            gl::BindTexture(GL_TEXTURE_2D, id);
            texture = id;
        }
        // Six 4-byte indices per quad, so `firstQuad` = 3 starts at byte 72.
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                         ByteOffset(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    // Left on, scissoring would also cut the blits in Resolve and PresentToWindow.
    gl::Disable(GL_SCISSOR_TEST);
}

bool GlRenderer::ReadPixels(PixelImage& out) {
    // mScreen has nothing of a frame drawn straight into the window, so that one is read from the
    // window.
    if (!mDrewInWindow) return mScreen.Read(out);
    GlRenderTarget::ReadWindow(mWindowWidth, mWindowHeight, out);
    return true;
}

void GlRenderer::Finish() { gl::Finish(); }

void GlRenderer::PresentToWindow() {
    if (mDrewInWindow) return;
    mBars.Draw(mScreen, mShaders.ui(true), mView, mWindowWidth, mWindowHeight);
    // The blit comes last, so the picture ends up on top inside mView.
    mScreen.PresentToWindow(mView);
}

}  // namespace tw

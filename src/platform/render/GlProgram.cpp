/*
 * Turns a vertex and a fragment source into one linked GL program and writes its uniforms by enum
 * value. Build compiles, links and then fills a table of locations that the Set overloads index.
 * Because GL writes uniforms to the program in use, Use has to be called before Set.
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlFunctions.h"

namespace tw {
namespace {
// The order must follow GlUniform, since Location uses the enum value as index: Fog is 11, and so
// is "uFog". The assert below compares the counts, not the order.
constexpr const char* kUniformNames[] = {"uViewProjection", "uCameraPosition", "uCameraRight", "uCameraUp",
                                         "uLightDirection", "uLightColor",     "uAmbientSky",  "uAmbientGround",
                                         "uRimColor",       "uLighting",       "uFogColor",    "uFog",
                                         "uTexture",        "uTint",           "uRound",       "uScreenSize"};
static_assert(std::size(kUniformNames) == static_cast<std::size_t>(GlUniform::Count));

// Returns 0 on failure, which GL never gives to a real shader, and leaves the log, cut to 1023
// characters, in `error`.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = gl::CreateShader(type);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    gl::DeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (mId) gl::DeleteProgram(mId);
}

bool GlProgram::Build(const std::string& vertex, const std::string& fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    mId = gl::CreateProgram();
    gl::AttachShader(mId, vs);
    gl::AttachShader(mId, fs);
    gl::LinkProgram(mId);
    // Attached shaders are just marked for deletion here; GL frees them with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(mId, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(mId, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    // Locations exist only after a successful link. A uniform the program lacks gets -1, which GL
    // ignores on writes.
    for (std::size_t i = 0; i < mLocations.size(); ++i) mLocations[i] = gl::GetUniformLocation(mId, kUniformNames[i]);
    return true;
}

void GlProgram::Use() const { gl::UseProgram(mId); }
void GlProgram::Set(GlUniform u, int v) const { gl::Uniform1i(Location(u), v); }
void GlProgram::Set(GlUniform u, float v) const { gl::Uniform1f(Location(u), v); }
void GlProgram::Set(GlUniform u, const Vector2& v) const { gl::Uniform2f(Location(u), v.x, v.y); }
void GlProgram::Set(GlUniform u, const Vector3& v) const { gl::Uniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(GlUniform u, const Vector4& v) const { gl::Uniform4fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(GlUniform u, const Color& c) const { Set(u, Vector4(c.r, c.g, c.b, c.a)); }
void GlProgram::Set(GlUniform u, const Matrix4& m) const {
    // glm stores matrices by column as GL expects, so no transpose is asked for.
    gl::UniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace tw

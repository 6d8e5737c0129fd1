/*
 * Keeps one list of OpenGL functions as a macro and turns it into function pointers that the
 * renderer calls as gl::Name. The list takes another macro as its argument and applies it to every
 * pair of pointer type and name, so declarations, and any other code that needs the whole set,
 * come from the same entries and cannot drift apart. The pointers are shared by the whole program
 * and belong to the context they were loaded from: a context must be current and LoadFunctions
 * must have succeeded before anything here is called, AttributePointer included.
 */
#pragma once
#include <cstddef>
#include <string>

#include <GL/glcorearb.h>

namespace tw::gl {

// The OpenGL entry points the renderer uses, loaded at run time from the current
// context. Only calls shared by OpenGL 3.3 core and OpenGL ES 3.0 are listed
// (glDepthRangef is OpenGL ES 2's, in desktop drivers since ARB_ES2_compatibility).
#define TW_GL_FUNCTIONS(X)                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                           \
    X(PFNGLGETERRORPROC, GetError)                                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
    X(PFNGLENABLEPROC, Enable)                                                 \
    X(PFNGLDISABLEPROC, Disable)                                               \
    X(PFNGLVIEWPORTPROC, Viewport)                                             \
    X(PFNGLSCISSORPROC, Scissor)                                               \
    X(PFNGLCLEARPROC, Clear)                                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
    X(PFNGLDEPTHRANGEFPROC, DepthRangef)                                       \
    X(PFNGLCULLFACEPROC, CullFace)                                             \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                         \
    X(PFNGLFINISHPROC, Finish)                                                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                           \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                         \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                   \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, CopyTexSubImage2D)                           \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                               \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)

// Makes one declaration from one list entry: X(PFNGLCLEARPROC, Clear) becomes "extern
// PFNGLCLEARPROC Clear;". Being extern, it reserves no storage, so the header can be included in
// many source files, while each pointer needs exactly one definition in the program. The macro is
// undefined right after use to keep it out of the files that include this header.
#define TW_GL_DECLARE(type, name) extern type name;
// A new function needs one more line in the list, with its pointer type from glcorearb.h and its
// name without the "gl" prefix. Every line but the last must end in a backslash, or the macro
// stops there. The short names, such as Enable or Finish, do not clash with others because they
// are declared inside tw::gl.
TW_GL_FUNCTIONS(TW_GL_DECLARE)
#undef TW_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Points a vertex attribute slot at `offset` bytes into the bound array buffer.
inline void AttributePointer(unsigned slot, int size, std::size_t stride, std::size_t offset, GLenum type = GL_FLOAT,
                             bool normalized = false) {
    // With an array buffer bound, OpenGL reads the last argument as a byte offset rather than an
    // address, hence the cast. With size 2, stride 32 and offset 12, vertex 3 is read as two
    // floats from byte 3 * 32 + 12 = 108. The call records the buffer bound at this moment in the
    // current vertex array, so both must be bound first, and binding another buffer later does not
    // change the slot. The slot still has to be enabled separately. With `normalized`, integer
    // data is scaled, so an unsigned byte of 255 reaches the shader as 1.0; a stride of 0 means
    // tightly packed values.
    VertexAttribPointer(slot, size, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

// Fills every entry point from `load` (SDL_GL_GetProcAddress with a current
// context). False, with the first missing name in `missing`, when one is absent.
bool LoadFunctions(ProcLoader load, std::string& missing);

}  // namespace tw::gl

/*
 * Keeps one list of GL functions and expands it wherever something has to be done for each of
 * them. Inside Api the list becomes the function pointer members; inside Api::Load it becomes the
 * lookups that fill them, so the two cannot drift apart. A function is added by writing one more
 * line in the list, with no other edit. Code that draws calls through a filled Api, as in
 * gl_.Clear(...), and not through linked GL symbols. Load has to succeed before the first such
 * call, because until then the members are null.
 */
#pragma once
// The OpenGL entry points the GL backend uses, loaded at run time through the context's own
// lookup (SDL or EGL), so one build drives desktop GL 3.3 core and GLES 3 alike.
#include <GL/glcorearb.h>

namespace engine::gl {

// Each X takes the pointer type from glcorearb.h and the function's name without its "gl" prefix;
// the name serves both as the member and, with the prefix put back, as the string looked up. Load
// fails if a single entry is absent, so an entry belongs here only if desktop GL 3.3 core and GLES
// 3.0 both have it: glMapBuffer, for one, is not in core GLES 3.0 and would stop the backend
// there. Each line but the last must end in a backslash, and a // comment inside the list would
// swallow the lines joined after it.
#define ENGINE_GL_FUNCTIONS(X)                                                                 \
    X(PFNGLGETSTRINGPROC, GetString)                                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                       \
    X(PFNGLGETERRORPROC, GetError)                                                             \
    X(PFNGLENABLEPROC, Enable)                                                                 \
    X(PFNGLDISABLEPROC, Disable)                                                               \
    X(PFNGLVIEWPORTPROC, Viewport)                                                             \
    X(PFNGLSCISSORPROC, Scissor)                                                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                         \
    X(PFNGLCLEARPROC, Clear)                                                                   \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                           \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                           \
    X(PFNGLCULLFACEPROC, CullFace)                                                             \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                           \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                         \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                               \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                       \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                   \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                             \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                       \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                 \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                   \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                   \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                 \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                       \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                         \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                     \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                         \
    X(PFNGLFINISHPROC, Finish)                                                                 \
    X(PFNGLFENCESYNCPROC, FenceSync)                                                           \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                                 \
    X(PFNGLDELETESYNCPROC, DeleteSync)

// A plain table of pointers that owns no GL object, so destroying it releases nothing and copying
// it copies just the addresses. Buffers, textures and programs made through it have to be deleted
// by whoever made them, with their context current. After a Load that returned false the table is
// partly filled: the entries before the missing one are set, the others are not, so the whole
// table should be treated as unusable.
struct Api {
// Turns X(PFNGLCLEARPROC, Clear) into the member "PFNGLCLEARPROC Clear = nullptr;". The null
// default gives a fresh table a known state instead of stray addresses, and the macro brings its
// own semicolon.
#define ENGINE_GL_MEMBER(type, name) type name = nullptr;
    // No semicolon follows because each expansion ends with one. Members are laid out in list
    // order, from GetString to DeleteSync, which is also the order Load asks for them, so the
    // first missing name is the earliest in the list.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_MEMBER)
#undef ENGINE_GL_MEMBER

    using ProcLoader = void* (*)(const char* name);
    // Fills every entry; false (and the name of the first missing one) when any is absent.
    bool Load(ProcLoader loader, const char** missing = nullptr);
};

}  // namespace engine::gl

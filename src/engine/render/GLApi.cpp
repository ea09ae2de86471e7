/*
 * Looks up each entry of the function list by its name with "gl" in front and stops at the first
 * null, leaving the entries after it as they were.
 */
#include "engine/render/GLApi.h"

namespace engine::gl {

bool Api::Load(ProcLoader loader, const char** missing) {
#define ENGINE_GL_LOAD(type, name)                                         \
    name = reinterpret_cast<type>(loader("gl" #name));                     \
    if (!name) {                                                           \
        if (missing) *missing = "gl" #name;                                \
        return false;                                                      \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

}  // namespace engine::gl

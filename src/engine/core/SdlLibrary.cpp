/*
 * Binds the SDL function table in a static initialiser, which C++ runs once even when threads race
 * for the first call.
 */
#include "engine/core/SdlLibrary.h"

namespace engine {

const SdlApi& Sdl() {
    static const SdlApi api = [] {
        static SharedLibrary lib("libSDL2-2.0.so.0");
        SdlApi api;
        bool ok = lib.Open();
        if (ok) { ARENA_SDL_FUNCTIONS(ARENA_LIBRARY_BIND) }
        api.ok = ok;
        return api;
    }();
    return api;
}

}  // namespace engine

#pragma once
// SDL2, opened at the first window or sound device instead of at process start: the distribution's
// SDL links the X11, Wayland, PulseAudio and ALSA client libraries (some fifty with theirs), which a
// headless run never needs. SDL_mixer, opened the same way, shares this one copy of SDL.
#include <SDL.h>

#include "engine/core/SharedLibrary.h"

#define ARENA_SDL_FUNCTIONS(X)                                                                          \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_GetCurrentVideoDriver)             \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_SetWindowSize)                  \
    X(SDL_GL_GetProcAddress) X(SDL_GL_ResetAttributes) X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext)   \
    X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent) X(SDL_GL_SwapWindow) X(SDL_GL_GetDrawableSize)        \
    X(SDL_GL_SetSwapInterval) X(SDL_GL_GetSwapInterval) X(SDL_PollEvent) X(SDL_GetKeyName)             \
    X(SDL_RWFromConstMem)

namespace engine {

struct SdlApi {
    ARENA_SDL_FUNCTIONS(ARENA_LIBRARY_FUNCTION)
    bool ok = false;  // every function was found
};

// SDL's functions, the library opened on the first call; ok is false (and logged once) when it is missing.
const SdlApi& Sdl();

}  // namespace engine

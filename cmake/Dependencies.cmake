# Libraries found through pkg-config. Each subsystem that needs one adds it here.
set(ARENA_ENGINE_LIBS "")

# Audio: SDL2_mixer on SDL2 (the imported target carries the include directories to arena_engine).
pkg_check_modules(ARENA_AUDIO REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
list(APPEND ARENA_ENGINE_LIBS PkgConfig::ARENA_AUDIO)

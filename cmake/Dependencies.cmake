# Libraries found through pkg-config. Each subsystem that needs one adds it here.
set(ARENA_ENGINE_LIBS "")

# Libraries found through pkg-config. Each subsystem that needs one adds it here.
set(ARENA_ENGINE_LIBS "")

# SDL2 and SDL2_mixer: headers only. Both are opened at their first use (engine/core/SdlLibrary,
# the sound device), so a headless run never maps them nor the fifty libraries under them.
pkg_check_modules(ARENA_SDL REQUIRED sdl2 SDL2_mixer)
include_directories(${ARENA_SDL_INCLUDE_DIRS})

# --- Rendering and text (engine/render, engine/text) -------------------------------------------
# zlib for PNG writing (tests read PNGs with Debian's libstb). Headers only for EGL (opened by the
# first offscreen context; GL entry points are loaded at run time, so no libGL link) and fontconfig
# (opened when the usual font file is missing). ARENA_EGL is for programs that call EGL themselves.
pkg_check_modules(ARENA_RENDER REQUIRED IMPORTED_TARGET stb zlib)
pkg_check_modules(ARENA_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(ARENA_FONT_HEADERS REQUIRED fontconfig freetype2)
# FreeType for glyphs, linked from its static archive with the PNG and Brotli readers it decodes
# fonts with: text is laid out in every run, headless too, and this way maps no library for it.
set(ARENA_FREETYPE_LIBS "")
foreach(lib freetype png16 brotlidec brotlicommon)
  find_library(ARENA_STATIC_${lib} NAMES lib${lib}.a REQUIRED)
  list(APPEND ARENA_FREETYPE_LIBS ${ARENA_STATIC_${lib}})
endforeach()
list(APPEND ARENA_ENGINE_LIBS ${ARENA_FREETYPE_LIBS} PkgConfig::ARENA_RENDER)
include_directories(${ARENA_RENDER_INCLUDE_DIRS} ${ARENA_EGL_INCLUDE_DIRS} ${ARENA_FONT_HEADERS_INCLUDE_DIRS})
# --- end rendering and text ----------------------------------------------------------------------

# --- Scripting (engine/script) --------------------------------------------------------------------
# Lua 5.4 through pkg-config (Debian's liblua5.4-dev); the host opens only the safe libraries.
pkg_check_modules(ARENA_LUA REQUIRED IMPORTED_TARGET lua5.4)
list(APPEND ARENA_ENGINE_LIBS PkgConfig::ARENA_LUA)
# --- end scripting --------------------------------------------------------------------------------

# --- Physics, navigation and behaviour trees (engine/physics, engine/nav, engine/bt) --------------
# Bullet 3 for bodies and queries, tinyxml2 for tree files, Recast and Detour (no .pc file: linked by
# name, headers under recastnavigation/).
pkg_check_modules(ARENA_PHYSICS REQUIRED IMPORTED_TARGET bullet tinyxml2)
list(APPEND ARENA_ENGINE_LIBS PkgConfig::ARENA_PHYSICS Recast Detour)
include_directories(SYSTEM ${ARENA_PHYSICS_INCLUDE_DIRS} /usr/include/recastnavigation)
# --- end physics, navigation and behaviour trees ---------------------------------------------------

# --- Hot update and network client (engine/net, engine/bundle) -----------------------------------
# libcurl for downloads, asio (header-only) for TCP, minizip for asset bundles, protobuf for message
# bodies. The protobuf runtime is linked here; game and test messages are generated with protoc.
pkg_check_modules(ARENA_NET REQUIRED IMPORTED_TARGET libcurl minizip protobuf)
list(APPEND ARENA_ENGINE_LIBS PkgConfig::ARENA_NET)
find_program(ARENA_PROTOC protoc REQUIRED)
find_path(ARENA_ASIO_INCLUDE asio.hpp REQUIRED)

# Generates <name>.pb.cc/.pb.h for each .proto into the build tree and returns the sources in OUT.
function(arena_protobuf_generate OUT)
  set(srcs "")
  foreach(proto ${ARGN})
    get_filename_component(abs ${proto} ABSOLUTE)
    get_filename_component(dir ${abs} DIRECTORY)
    get_filename_component(name ${abs} NAME_WE)
    set(outdir ${CMAKE_BINARY_DIR}/generated)
    add_custom_command(
      OUTPUT ${outdir}/${name}.pb.cc ${outdir}/${name}.pb.h
      COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
      COMMAND ${ARENA_PROTOC} --proto_path=${dir} --cpp_out=${outdir} ${abs}
      DEPENDS ${abs}
      COMMENT "protoc ${name}.proto")
    list(APPEND srcs ${outdir}/${name}.pb.cc)
  endforeach()
  set(${OUT} ${srcs} PARENT_SCOPE)
endfunction()
# --- end hot update and network client -----------------------------------------------------------

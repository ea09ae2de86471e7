#pragma once
// A system library opened at its first use instead of at process start, so a run that never needs
// it (a headless run never downloads or plays sound) never loads it nor the libraries under it.
// Its functions are bound into a table of pointers typed from the library's own header:
//
//     #define SOUND_FUNCTIONS(X) X(Mix_OpenAudio) X(Mix_CloseAudio)
//     struct SoundApi { SOUND_FUNCTIONS(ARENA_LIBRARY_FUNCTION) };
//     SharedLibrary lib("libSDL2_mixer-2.0.so.0"); SoundApi api; bool ok = lib.Open();
//     SOUND_FUNCTIONS(ARENA_LIBRARY_BIND)   // ok: every function was found
#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
public:
    // global: opened into the process's global scope and its symbols looked up there, as if the
    // program were linked with it, so a preloaded library that wraps one of them still does.
    explicit SharedLibrary(std::string soname, bool global = false) : soname_(std::move(soname)), global_(global) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library the first time (kept open for the process); false when it cannot be opened,
    // logged once with the loader's reason.
    bool Open();
    // The function or object named, null when the library is not open or lacks it (logged).
    void* Symbol(const char* name);
    template <class F>
    bool Bind(F*& fn, const char* name) {
        fn = reinterpret_cast<F*>(Symbol(name));
        return fn != nullptr;
    }
    const std::string& soname() const { return soname_; }

private:
    std::string soname_;
    void* handle_ = nullptr;
    bool tried_ = false;
    bool global_ = false;
};

}  // namespace engine

// A member of a function table: a pointer typed as the header declares the function.
#define ARENA_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
// Binds one member of table `api` from SharedLibrary `lib`, ANDing the result into `ok`.
#define ARENA_LIBRARY_BIND(name) ok = lib.Bind(api.name, #name) && ok;

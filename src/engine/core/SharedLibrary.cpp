/*
 * Wraps dlopen and dlsym, opening the library on the first Open or Symbol call and remembering the
 * outcome.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

bool SharedLibrary::Open() {
    // A failed open is remembered too and not tried again.
    if (tried_) return handle_ != nullptr;
    tried_ = true;
    // RTLD_NOW resolves undefined functions here, not at a later call.
    handle_ = ::dlopen(soname_.c_str(), RTLD_NOW | (global_ ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!handle_) {
        const char* why = ::dlerror();
        Log::Error("cannot load ", soname_, ": ", why ? why : "unknown reason");
    }
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) {
    if (!Open()) return nullptr;
    void* p = ::dlsym(global_ ? RTLD_DEFAULT : handle_, name);
    if (!p) Log::Error(soname_, " lacks ", name);
    return p;
}

}  // namespace engine

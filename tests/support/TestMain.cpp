// The test runner. A test process that loaded Mesa's GL driver (the picture tests) leaves without the
// leak checker's pass at exit: its tracer can crash on the driver threads' thread-local storage after
// every test has passed, depending on nothing but the environment's size. Other processes keep it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "content/GameSprites.h"

namespace {
bool MesaLoaded() {
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libgallium_dri.so", "swrast_dri.so"}) {
        if (void* h = dlopen(lib, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(h);
            return true;
        }
    }
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    RegisterGameSprites();  // as the game does at start: every screen built here looks as it plays
    const int result = RUN_ALL_TESTS();
    if (MesaLoaded()) {
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(result);
    }
    return result;
}

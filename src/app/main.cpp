#include <malloc.h>

#include "content/GameContent.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
    // Large blocks (physics pools, decoded sounds, meshes) come from the heap and stay there when
    // freed, so the next scene reuses their pages instead of mapping and faulting in fresh ones.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return engine::App::Main(argc, argv, GameHooks());
}

#include "content/GameContent.h"

#include "framework/FrameworkScenes.h"
#include "framework/SoundContent.h"

void RegisterGameContent(engine::World& world) {
    RegisterFrameworkScenes(world);
    RegisterSoundContent(world);
}

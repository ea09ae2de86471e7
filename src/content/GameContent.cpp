#include "content/GameContent.h"

#include "framework/FrameworkScenes.h"

void RegisterGameContent(engine::World& world) { RegisterFrameworkScenes(world); }

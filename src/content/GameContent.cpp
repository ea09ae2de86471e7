#include "content/GameContent.h"

void RegisterGameContent(engine::World&) {}

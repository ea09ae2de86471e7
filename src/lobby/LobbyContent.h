#pragma once
// The lobby's scenes and resources: the scene "GameMain" (the hall) and its templates, and the
// persistent menu root made the first time the lobby is reached.
namespace engine {
class World;
}

void RegisterLobbyContent(engine::World& world);

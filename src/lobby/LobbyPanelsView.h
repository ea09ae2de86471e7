#pragma once
// The lobby's panels as templates, in the game's look: the sign-in, the tasks tab and its rows,
// settings, the map choice, the strengthen offer, the free-gold award, the ad gift, the
// division-rules and rank popups.
namespace engine {
class Resources;
}

namespace LobbyPanelsView {
void Register(engine::Resources& resources);
}

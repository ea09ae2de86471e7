#pragma once
// The hall's ad gift, "Prefabs/Dialog/HallAdvertiseTipKuang".
namespace engine {
class GameObject;
}

namespace HallAdvertiseTipKuangView {
void Build(engine::GameObject& root);
}

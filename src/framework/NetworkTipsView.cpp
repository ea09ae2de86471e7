/*
 * Builds the network tips panel as an outer object carrying the component and an inner Root
 * holding the four visible parts.
 */
#include "framework/NetworkTipsView.h"

#include "framework/NetworkTipsPanel.h"

namespace FrameWork {

NetworkTipsPanel* NetworkTipsView::Build(engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("NetworkTipsPanel", parent);
    auto* box = engine::GameObject::Create("Root", go);
    // Only Root is hidden, so the outer object with the panel component stays active.
    box->SetActive(false);
    engine::GameObject::Create("Bg", box);
    engine::GameObject::Create("Title", box);
    engine::GameObject::Create("Content", box);
    engine::GameObject::Create("CloseBtn", box);
    auto* panel = go->AddComponent<NetworkTipsPanel>();
    panel->root = box;
    return panel;
}

}  // namespace FrameWork

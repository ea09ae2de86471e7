#include "tutorial/XinShouYinDaoOverlay.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/UIMgr.h"

using engine::GameObject;

namespace {

GameObject* Descendant(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i);
        if (child->name() == name && child->activeInHierarchy()) return child;
        if (auto* g = Descendant(child, name)) return g;
    }
    return nullptr;
}

}  // namespace

void XinShouYinDaoOverlay::OnEnable() {
    if (button) button->SetInteractable(true);
    Follow();
}

void XinShouYinDaoOverlay::LateUpdate() { Follow(); }

GameObject* XinShouYinDaoOverlay::Host() const {
    if (panelName.empty()) return nullptr;
    GameObject* g = UIMgr::Instance()->GetOpenUI(panelName);
    if (!g) g = GameObject::Find("HallCanvas/" + panelName);
    return g && g->activeInHierarchy() ? g : nullptr;
}

void XinShouYinDaoOverlay::Follow() {
    GameObject* host = Host();
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = host ? 1.0f : 0.0f;
        group->interactable = host != nullptr;
        group->blocksRaycasts = host != nullptr;
    }
    if (!button || targetName.empty()) return;
    // A path names the object itself; a bare name is looked for on the screen.
    GameObject* target = targetName.find('/') != std::string::npos ? GameObject::Find(targetName) : Descendant(host, targetName);
    if (target && !target->activeInHierarchy()) target = nullptr;
    if (!target) return;
    auto* from = static_cast<engine::RectTransform*>(target->transform());
    auto* to = static_cast<engine::RectTransform*>(button->transform());
    auto corners = from->GetWorldCorners();
    to->SetPosition((corners[0] + corners[2]) * 0.5f);
    if (ring) ring->transform()->SetPosition(to->position());
    // A button without a label of its own reads as the one it covers.
    auto* own = button->gameObject()->FindChild("Text");
    auto* ownText = own ? own->GetComponent<engine::Text>() : nullptr;
    auto* theirs = target->GetComponentInChildren<engine::Text>();
    if (ownText && theirs && (ownText->text().empty() || ownText->text() == copied_)) {
        copied_ = theirs->text();
        ownText->SetText(copied_);
    }
}

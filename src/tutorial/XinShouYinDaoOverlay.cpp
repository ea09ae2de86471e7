/*
 * Lays a guide button over one of a screen's own buttons and keeps it there while that screen is
 * open. Build makes the hidden tree and stores the panel and target names; enabling it, and then
 * each LateUpdate, runs Follow. Follow asks Host for the screen, shows or hides the overlay to
 * match, finds the target and moves the button and ring onto it. The overlay hides through its
 * CanvasGroup, not SetActive, because an inactive object would get no LateUpdate to bring it back.
 */
#include "tutorial/XinShouYinDaoOverlay.h"

#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/panels/UIMgr.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::UI;

namespace {


// Depth first: a child is tested before its own subtree, and a hidden namesake is passed over. A
// null root gives null, which Follow relies on when no screen is open.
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

GameObject* XinShouYinDaoOverlay::Build(GameObject* root, const std::string& name, const std::string& buttonName,
                                        const std::string& sprite, Vector2 buttonAt, Vector2 buttonSize, Vector2 cardAt, const std::string& panel, const std::string& target) {
    auto* dim = ui::CreateImage(name, root, "UI/Solid/#06101F", {750, 1334});
    dim->color = Color::Hex(0x06101F, 0.6f);
    dim->raycastTarget = false;  // a guide, not a lock: the screen's own buttons still work
    dim->gameObject()->AddComponent<engine::CanvasGroup>();
    RT(dim->gameObject())->SetAnchors({0, 0}, {1, 1});
    RT(dim->gameObject())->SetSizeDelta({0, 0});
    auto* card = ui::CreateImage("HintCard", dim->gameObject(), "UI/Panel/Hint", {620, 150});
    card->raycastTarget = false;
    RT(card->gameObject())->SetAnchoredPosition(cardAt);
    // The ring is 28 larger each way, leaving a rim of 14 around the button, and is created first
    // so that it draws behind it.
    auto* ring = ui::CreateImage("Ring", dim->gameObject(), "UI/Round/#FFB300", buttonSize + Vector2(28, 28));
    ring->color = Color::Hex(0xFFB300, 0.55f);
    ring->raycastTarget = false;
    RT(ring->gameObject())->SetAnchoredPosition(buttonAt);
    auto* button = ui::CreateButton(buttonName, dim->gameObject(), "", sprite, buttonSize);
    RT(button->gameObject())->SetAnchoredPosition(buttonAt);
    auto* overlay = dim->gameObject()->AddComponent<XinShouYinDaoOverlay>();
    overlay->button = button;
    overlay->ring = ring->gameObject();
    overlay->panelName = panel;
    overlay->targetName = target;
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}


void XinShouYinDaoOverlay::OnEnable() {
    if (button) button->SetInteractable(true);
    Follow();
}

void XinShouYinDaoOverlay::LateUpdate() { Follow(); }

// An open panel wins over a hall screen of the same name. A screen that is found but hidden counts
// as closed, so callers get either a visible object or null.
GameObject* XinShouYinDaoOverlay::Host() const {
    if (panelName.empty()) return nullptr;
    GameObject* g = UIMgr::Instance()->GetOpenUI(panelName);
    if (!g) {
        // Found once and kept while it stands where it was found (looked for again when gone).
        GameObject* kept = hallHost_.get();
        GameObject* parent = kept ? kept->parent() : nullptr;
        // The kept object must still sit directly under a root named HallCanvas and bear the same
        // name; otherwise the path is searched again. This spares a scene lookup on most frames.
        if (!parent || parent->parent() || parent->name() != "HallCanvas" || kept->name() != panelName)
            hallHost_ = GameObject::Find("HallCanvas/" + panelName);
        g = hallHost_.get();
    }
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
    // Kept once found, while it is shown on the same screen; looked for again when gone or hidden.
    GameObject* target = target_.get();
    size_t slash = targetName.rfind('/');
    bool bare = slash == std::string::npos;
    std::string_view name = bare ? std::string_view(targetName) : std::string_view(targetName).substr(slash + 1);
    // A bare name must also still belong to the current host, or the button could stick to a
    // namesake on another screen. For a path such as "A/B/Go" just the last part, "Go", is
    // compared.
    if (!target || !target->activeInHierarchy() || target->name() != name ||
        (bare && (!host || !target->IsChildOf(host)))) {
        target = bare ? Descendant(host, targetName) : GameObject::Find(targetName);
        if (target && !target->activeInHierarchy()) target = nullptr;
        target_ = target;
    }
    // Without a target the button and ring stay where they last were.
    if (!target) return;
    auto* from = static_cast<engine::RectTransform*>(target->transform());
    auto* to = static_cast<engine::RectTransform*>(button->transform());
    auto corners = from->GetWorldCorners();
    // Opposite corners average to the centre whatever the target's pivot: (100, 200) and (300,
    // 260) give (200, 230).
    to->SetPosition((corners[0] + corners[2]) * 0.5f);
    if (ring) ring->transform()->SetPosition(to->position());
    // A button without a label of its own reads as the one it covers.
    auto* own = button->gameObject()->FindChild("Text");
    auto* ownText = own ? own->GetComponent<engine::Text>() : nullptr;
    auto* theirs = target->GetComponentInChildren<engine::Text>();
    // copied_ tells a borrowed label from one set elsewhere: text equal to the last copy keeps
    // following the target, any other text is left alone.
    if (ownText && theirs && (ownText->text().empty() || ownText->text() == copied_)) {
        copied_ = theirs->text();
        ownText->SetText(copied_);
    }
}

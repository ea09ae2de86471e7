/*
 * Reacts to a touch by the player's car, known by tag and name together, by switching off the
 * child "ArrowsUI_1"; other cars leave it showing, and a missing child is ignored.
 */
#include "tutorial/guidance/HideArrowsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "tutorial/guidance/GuidenceDefine.h"

void HideArrowsUI::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other || !other->CompareTag("Car") || other->name() != GuidenceDefine::PlayerName) return;
    engine::Log::Debug("guidance: arrow of ", gameObject()->name(), " hidden");
    if (auto* arrow = gameObject()->FindChild("ArrowsUI_1")) arrow->SetActive(false);
}

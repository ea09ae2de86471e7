/*
 * Builds a car's name tag, star row and edge arrow, then places them each frame from the car's
 * projected position. Setup creates the objects hidden and links the row to the car's actor and
 * record. LateUpdate shows the tag and row while the point lies inside the visible rectangle, and
 * otherwise turns to the arrow. The objects normally hang under the shared display layer rather
 * than the car, so OnDestroy removes them.
 */
#include "battle/cars/SupprotView.h"

#include <algorithm>
#include <cmath>

#include "battle/cars/Actor.h"
#include "battle/cars/RefreshXingXingUI.h"
#include "data/profile/GameData.h"
#include "battle/cars/RefreshXingXingUI.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

GameObject* Make(const char* path, GameObject* parent) {
    const engine::Template* t = engine::LoadTemplate(path);
    // A missing template still gives a bare object, so callers get something to place; it lacks
    // the prefab's components, hence the checks in Setup.
    GameObject* g = t ? engine::Instantiate(t, parent) : GameObject::Create(path, parent);
    g->SetActive(false);
    return g;
}

}  // namespace

void SupprotView::Start() { Setup(); }

bool SupprotView::ToLayerPoint(engine::RectTransform* layer, engine::Vector3 world, engine::Vector2& out) {
    return ToLayerPoint(engine::Camera::main(), layer, world, out);
}

bool SupprotView::ToLayerPoint(const engine::Camera* cam, engine::RectTransform* layer, engine::Vector3 world,
                               engine::Vector2& out) {
    if (!cam || !layer) return false;
    engine::Vector3 sp = cam->WorldToScreenPoint(world);
    if (sp.z <= 0) sp = {-sp.x, -sp.y, -sp.z};  // behind the camera: mirrored, so it clamps to the far edge
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(layer, {sp.x, sp.y}, nullptr, out);
}

void SupprotView::Setup() {
    // Both the car's own start code and Start here call Setup; a second pass would build a second
    // tag and row.
    if (setUp_) return;
    setUp_ = true;
    GameObject* layer = GameObject::Find("Dialog/DialogRoot/NormalUI/BattlePanel/SupportView");
    if (layer) supportView = static_cast<engine::RectTransform*>(layer->transform());
    // Without the display (a bare arena in a test) the row still keeps the car's stars.
    GameObject* parent = layer ? layer : gameObject();
    carName = Make("Prefabs/SceneUI/Name", parent);
    xingxingPar = Make("Prefabs/SceneUI/XingXingPar", parent);
    if (auto* t = carName->GetComponentInChildren<engine::Text>(true)) {
        t->SetText(nameTxt);
        bool mine = Actor::IsPlayerCarObject(gameObject());
        t->color = mine ? engine::Color::Hex(0x2ECC71) : engine::Color::Hex(0xFF5A4E);
    }
    xingxingPar->SetName(nameTxt);
    // The player's own car needs no arrow.
    if (!Actor::IsPlayerCarObject(gameObject())) {
        arrow = Make("Prefabs/SceneUI/Arrow", parent);
        if (!img.empty())
            if (auto* i = arrow->GetComponent<engine::Image>()) i->sprite = img;
    }
    refreshXingXingUIInstance = xingxingPar->GetComponent<RefreshXingXingUI>();
    if (refreshXingXingUIInstance) {
        auto* actor = GetComponent<Actor>();
        refreshXingXingUIInstance->carActor = actor;
        // Borrowed from the actor, which owns the record: it must exist before Setup and must not
        // be replaced while the row uses it.
        refreshXingXingUIInstance->carData = actor ? actor->data.get() : nullptr;
    }
    if (layer)
        if (GameObject* lt = layer->FindChild("leftTop")) {
            // The corner's distance from the layer's origin serves as the half width and half
            // height; without this child the defaults stay.
            leftTopX = lt->transform()->localPosition().x;
            leftTopY = lt->transform()->localPosition().y;
        }
}

void SupprotView::LateUpdate() {
    if (!GameData::Instance()->IsStart || !supportView || !carName || !xingxingPar) return;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto toLocal = [&](engine::Vector3 world, engine::Vector2& out) { return ToLayerPoint(cam, supportView.get(), world, out); };
    engine::Vector2 p;
    if (!toLocal(transform()->position(), p)) return;
    float bx = std::fabs(leftTopX), by = std::fabs(leftTopY);
    // With bounds 375 by 667, a point at (400, 100) is outside, and its arrow is clamped to (375,
    // 100).
    bool outside = std::fabs(p.x) > bx || std::fabs(p.y) > by;
    carName->SetActive(!outside);
    xingxingPar->SetActive(!outside);
    if (!outside) {
        static_cast<engine::RectTransform*>(carName->transform())->SetAnchoredPosition({p.x, p.y + 100});
        // Sits 40 units above the name tag.
        static_cast<engine::RectTransform*>(xingxingPar->transform())->SetAnchoredPosition({p.x, p.y + 140});
    }
    if (!arrow) return;
    // The arrow sits on the edge, clamped into the visible area.
    bool clampedTop = p.y > by;
    // clampedTop had to be read before this clamp, since afterwards p.y can no longer exceed by.
    p.x = std::clamp(p.x, -bx, bx);
    p.y = std::clamp(p.y, -by, by);
    if (!player) player = GameObject::Find(Actor::PlayerCarName());
    if (player) {
        float z = player->transform()->position().z;
        // Written only at or past the upper bound and not lowered here, so the branch below can
        // still move top arrows to the bottom edge once the player's car is gone.
        if (z >= AccountData::yPosUpZ) upTopZ = z;
        if (z >= AccountData::yPosUpZ && clampedTop) p.y = -by;
    } else if (upTopZ >= AccountData::yPosUpZ && clampedTop) {
        p.y = -by;
    }
    float z = transform()->position().z;
    // Cars more than 10 units beyond either z bound get no arrow.
    bool inArena = z >= AccountData::yPosDownZ - 10 && z <= AccountData::yPosUpZ + 10;
    arrow->SetActive(inArena && !carName->activeSelf());
    auto* rt = static_cast<engine::RectTransform*>(arrow->transform());
    rt->SetAnchoredPosition(p);
    engine::Vector2 q;
    if (player && toLocal(player->transform()->position(), q)) {
        engine::Vector2 d{p.x - q.x, p.y - q.y};
        // Turns the arrow along the line from the player's point to its own place on the edge,
        // with straight up as zero. When the two points coincide there is no direction, and the
        // last rotation stays.
        if (d.sqrMagnitude() > 1e-6f) rt->SetLocalEulerAngles({0, 0, engine::Vector2::SignedAngle({0, 1}, d)});
    }
}

void SupprotView::OnDestroy() {
    // Any of these may be null: the player's car has no arrow, and Setup may not have run.
    if (carName) engine::Object::Destroy(carName.get());
    if (arrow) engine::Object::Destroy(arrow.get());
    if (xingxingPar) engine::Object::Destroy(xingxingPar.get());
}

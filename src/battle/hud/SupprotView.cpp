/*
 * Gives a car its name tag and star row on the display and keeps them above it. Setup creates both
 * once, hidden, under the SupportView layer; LateUpdate projects the car's position into that
 * layer, then shows, hides and moves them. They are not children of the car when the layer exists,
 * so OnDestroy removes them explicitly.
 */
#include "battle/hud/SupprotView.h"

#include "battle/cars/Actor.h"
#include "battle/hud/RefreshXingXingUI.h"
#include "battle/match/GameData.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

GameObject* Make(const char* path, GameObject* parent) {
    const engine::Template* t = engine::LoadTemplate(path);
    // Without a template an empty object takes its place, so callers get an object either way.
    GameObject* g = t ? engine::Instantiate(t, parent) : GameObject::Create(path, parent);
    g->SetActive(false);
    return g;
}

}  // namespace

void SupprotView::Start() { Setup(); }

void SupprotView::Setup() {
    // Setup may be called before Start; the guard prevents a second tag and row.
    if (setUp_) return;
    setUp_ = true;
    GameObject* layer = GameObject::Find("Dialog/DialogRoot/NormalUI/BattlePanel/SupportView");
    if (layer) supportView = static_cast<engine::RectTransform*>(layer->transform());
    // Without the display (a bare arena in a test) the row still keeps the car's stars.
    GameObject* parent = layer ? layer : gameObject();
    carName = Make("Prefabs/SceneUI/Name", parent);
    xingxingPar = Make("Prefabs/SceneUI/XingXingPar", parent);
    // The argument true includes inactive objects, which matters because Make has just switched
    // the tag off.
    if (auto* t = carName->GetComponentInChildren<engine::Text>(true)) {
        // The name is read once here, so nameTxt has to be set before Setup runs.
        t->SetText(nameTxt);
        bool mine = Actor::IsPlayerCarObject(gameObject());
        t->color = mine ? engine::Color::Hex(0x2ECC71) : engine::Color::Hex(0xFF5A4E);
    }
    xingxingPar->SetName(nameTxt);
    refreshXingXingUIInstance = xingxingPar->GetComponent<RefreshXingXingUI>();
    if (refreshXingXingUIInstance) {
        auto* actor = GetComponent<Actor>();
        refreshXingXingUIInstance->carActor = actor;
        refreshXingXingUIInstance->carData = actor ? actor->data.get() : nullptr;
    }
    if (layer)
        if (GameObject* lt = layer->FindChild("leftTop")) {
            // The corner's distances from the layer's origin serve as limits on both sides: with x
            // at -400, a car at 420 or -420 is outside.
            leftTopX = lt->transform()->localPosition().x;
            leftTopY = lt->transform()->localPosition().y;
        }
}

void SupprotView::LateUpdate() {
    if (!GameData::Instance()->IsStart || !supportView || !carName || !xingxingPar) return;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector3 sp = cam->WorldToScreenPoint(transform()->position());
    engine::Vector2 p;
    // A car behind the camera has z at or below 0; tag and row then keep their last state.
    if (sp.z <= 0 || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(supportView.get(), {sp.x, sp.y}, nullptr, p)) return;
    bool outside = std::fabs(p.x) > std::fabs(leftTopX) || std::fabs(p.y) > std::fabs(leftTopY);
    carName->SetActive(!outside);
    xingxingPar->SetActive(!outside);
    if (outside) return;
    static_cast<engine::RectTransform*>(carName->transform())->SetAnchoredPosition({p.x, p.y + 100});
    // The star row sits 40 above the name tag.
    static_cast<engine::RectTransform*>(xingxingPar->transform())->SetAnchoredPosition({p.x, p.y + 140});
}

void SupprotView::OnDestroy() {
    if (carName) engine::Object::Destroy(carName.get());
    if (arrow) engine::Object::Destroy(arrow.get());
    if (xingxingPar) engine::Object::Destroy(xingxingPar.get());
}

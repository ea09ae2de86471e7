/*
 * Creates the tutorial's markers on the interface panel and keeps them over points in the 3D
 * scene. Star rows are built straight onto a marker layer, while arrows are registered as a
 * template and copied when needed. FindPanel gives callers the rectangle to work in, and
 * FollowOnPanel turns a world point into a screen point and then into a local point of that
 * rectangle. It places a marker once per call, so a moving target needs a call each frame.
 */
#include "tutorial/TutorialMarkers.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tutorial/MyGuidanceArrowAnim.h"
#include "tutorial/MyGuidanceXinXinPar.h"
#include "tutorial/UpdateArrowPostion.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
namespace ui = engine::UI;

namespace {


void StarRow(GameObject* layer, const std::string& name, int icons, bool player, int enemy) {
    GameObject* row = ui::CreateUIObject(name, layer);
    RT(row)->SetSizeDelta({44.0f * float(icons), 44});
    auto* par = row->AddComponent<MyGuidanceXinXinPar>();
    par->playerCarIs = player;
    par->enemyCarIndex = enemy;
    for (int i = 0; i < icons; ++i) {
        auto* star = ui::CreateImage("XinXin" + std::to_string(i), row, "UI/Icon/Star", {40, 40});
        star->raycastTarget = false;
        // This centres the row on its parent: six icons run from 44 * (0 - 2.5) = -110 to 110, and
        // three sit at -44, 0 and 44.
        RT(star->gameObject())->SetAnchoredPosition({44.0f * (float(i) - float(icons - 1) / 2), 0});
        auto* shadow = star->gameObject()->AddComponent<engine::Shadow>();
        shadow->effectColor = engine::Color::Hex(0x06101F, 0.5f);
        shadow->effectDistance = {2, -2};
        // Icons start hidden, and the row's component gets them in order from left to right.
        star->gameObject()->SetActive(false);
        par->allXinXinIcons.emplace_back(star->gameObject());
    }
}

// A down-pointing amber arrow that bobs over what it shows.
void BuildArrow(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({72, 72});
    GameObject* holder = ui::CreateUIObject("arrowIcon", &root);
    RT(holder)->SetSizeDelta({64, 64});
    auto* img = ui::CreateImage("Arrow", holder, "UI/Icon/GuideArrow", {64, 64});
    img->raycastTarget = false;
    img->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* anim = root.AddComponent<MyGuidanceArrowAnim>();
    anim->arrowIcon = holder;
    anim->initPosY = 0;
    anim->targetPosY = 26;
}

}  // namespace

namespace TutorialMarkers {

// An existing marker layer is reused, but each call adds both rows anew, so it belongs once in the
// building of a panel.
void BuildStarIcons(GameObject* panelRoot) {
    GameObject* layer = panelRoot->FindChild(kLayer);
    if (!layer) {
        layer = ui::CreateUIObject(kLayer, panelRoot);
        RT(layer)->Stretch();
    }
    StarRow(layer, "PlayerXinXinPar", 6, true, 0);
    StarRow(layer, "EnemyXinXinPar", 3, false, 1);
}

void Register(engine::Resources& resources) { resources.RegisterTemplate(UpdateArrowPostion::kArrowTemplate, BuildArrow); }

// Only empty references are looked up, so repeated calls cost little and keep what was found. The
// marker layer is preferred, with the panel itself as the fallback.
void FindPanel(engine::Ref<GameObject>& uiCamera, engine::Ref<RectTransform>& panel) {
    if (!uiCamera) uiCamera = GameObject::Find("Dialog/UICamera");
    if (!panel)
        if (GameObject* g = GameObject::Find("Dialog/DialogRoot/NormalUI/MyGuidancePanel")) {
            GameObject* layer = g->FindChild(kLayer);
            panel = RT(layer ? layer : g);
        }
}

bool FollowOnPanel(engine::Transform* marker, RectTransform* panel, engine::Vector3 world) {
    auto* cam = engine::Camera::main();
    if (!marker || !panel || !cam) return false;
    engine::Vector3 sp = cam->WorldToScreenPoint(world);
    // A point behind the camera would still project to a screen position, mirrored, so it is
    // refused by its depth.
    if (sp.z <= 0) return false;
    auto* canvas = panel->gameObject()->GetComponentInParent<engine::Canvas>();
    const engine::CanvasCamera* uiCam = canvas ? canvas->rootCanvas()->worldCamera() : nullptr;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {sp.x, sp.y}, uiCam, local)) return false;
    if (auto* rt = dynamic_cast<RectTransform*>(marker)) rt->SetAnchoredPosition({local.x, local.y + 100});
    else marker->SetLocalPosition({local.x, local.y + 100, 0});
    return true;
}

}  // namespace TutorialMarkers

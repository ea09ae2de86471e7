/*
 * Keeps a row of star icons above one car by projecting the car's position onto the panel each
 * frame. The player's row grows through the hub event, while an enemy's row is worked out again
 * each frame from whether that car is active. Both re-centre the row whenever an icon changes.
 */
#include "tutorial/MyGuidanceXinXinPar.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"
#include "tutorial/MyGuidanceJoystick.h"
#include "tutorial/TutorialMarkers.h"

using engine::GameObject;

void MyGuidanceXinXinPar::Start() {
    started_ = true;
    FindCar();
    // Only the player's row listens; an enemy's row would otherwise gain icons from the player's
    // stars.
    if (playerCarIs) FrameWork::DelegateMgr::Instance()->myGuidance_UpdateXinXinIcon.Add(this, &MyGuidanceXinXinPar::UpdateXinXinIcon);
    TutorialMarkers::FindPanel(uiCamera, supportView);
}

void MyGuidanceXinXinPar::OnEnable() {
    // The panel outlives the scene: a new visit has new cars, and the player's starts with none.
    if (!started_ || (playerCarIs ? bool(player) : bool(enemyCar))) return;
    for (auto& icon : allXinXinIcons)
        if (icon) icon->SetActive(false);
    FindCar();
}

void MyGuidanceXinXinPar::FindCar() {
    if (playerCarIs) {
        player = GameObject::Find(MyGuidanceJoystick::PlayerCarName());
        return;
    }
    GameObject* all = GameObject::Find("AllEnemyCar");
    // Without the AllEnemyCar parent there is no car, and LateUpdate then hides this row.
    enemyCar = all ? all->FindChild("MyGuidanceEnemyCar_" + std::to_string(enemyCarIndex)) : nullptr;
    if (enemyCar) enemyCar->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void MyGuidanceXinXinPar::LateUpdate() {
    GameObject* car = playerCarIs ? player.get() : enemyCar.get();
    if (!playerCarIs) {
        bool shown = car && car->activeInHierarchy();
        for (size_t i = 0; i < allXinXinIcons.size(); ++i)
            if (allXinXinIcons[i] && allXinXinIcons[i]->activeSelf() != (shown && i < 3)) {
                // Reached only for an icon in the wrong state, so the row is laid out again on
                // changes and not each frame.
                allXinXinIcons[i]->SetActive(shown && i < 3);
                Arrange();
            }
        if (!shown) return;
    }
    if (car) TutorialMarkers::FollowOnPanel(transform(), supportView.get(), car->transform()->position());
}

// Shows the first hidden icon and stops; with all of them shown, a further request changes
// nothing.
void MyGuidanceXinXinPar::UpdateXinXinIcon() {
    for (auto& icon : allXinXinIcons)
        if (icon && !icon->activeSelf()) {
            icon->SetActive(true);
            Arrange();
            return;
        }
}

void MyGuidanceXinXinPar::Arrange() {
    std::vector<engine::RectTransform*> shown;
    for (auto& icon : allXinXinIcons)
        if (icon && icon->activeSelf())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(icon->transform())) shown.push_back(rt);
    for (size_t i = 0; i < shown.size(); ++i) {
        float step = shown[i]->sizeDelta().x + 4;
        // Positions are spread evenly about 0: three icons 40 wide have a step of 44 and stand at
        // -44, 0 and 44, two stand at -22 and 22.
        shown[i]->SetAnchoredPosition({step * (float(i) - float(shown.size() - 1) / 2), 0});
    }
}

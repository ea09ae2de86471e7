/*
 * Keeps a row of star icons in step with its actor's star level and raises the car's stats.
 * Enabling the row redraws it at once, while UpdateXingXingIcon animates the newest star. The
 * actor and record are handed in from outside, so both paths check them before use.
 */
#include "battle/cars/RefreshXingXingUI.h"

#include "battle/cars/Actor.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "data/tables/Table_car.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// Runs again when the overlay shows the row after hiding it, so the icons are rebuilt from the
// level: level 3 shows icons 0 to 2 at full size.
void RefreshXingXingUI::OnEnable() {
    for (auto& icon : allXingXingIcon)
        if (icon) icon->SetActive(false);
    if (!carActor) return;
    for (size_t i = 0; i < allXingXingIcon.size(); ++i) {
        if (int(i) >= carActor->carStarLevel || !allXingXingIcon[i]) continue;
        allXingXingIcon[i]->SetActive(true);
        allXingXingIcon[i]->transform()->SetLocalScale(engine::Vector3::one());
    }
}

void RefreshXingXingUI::OnDestroy() {
    carData = nullptr;
    for (auto& icon : allXingXingIcon)
        if (icon) icon->SetActive(false);
}

// Empty slots are skipped, so a row without icons counts as full.
bool RefreshXingXingUI::CurMaxIs() const {
    for (auto& icon : allXingXingIcon)
        if (icon && !icon->activeSelf()) return false;
    return true;
}

void RefreshXingXingUI::UpdateXingXingIcon() {
    if (!carActor) return;
    int level = carActor->carStarLevel;
    for (size_t i = 0; i < allXingXingIcon.size(); ++i) {
        if (!carActor) return;
        auto* icon = allXingXingIcon[i].get();
        if (!icon) continue;
        if (int(i) >= level) {
            if (carData) UpLevelSettingCarAttribute();
            return;
        }
        if (icon->activeSelf()) continue;
        icon->SetActive(true);
        if (int(i) == level - 1) {
            // The scale is read before it is zeroed, since it is the tween's target. With level 3
            // and two stars showing, icon 2 grows in over a second, and the return ends the call
            // before the bonus branch.
            engine::Vector3 s = icon->transform()->localScale();
            icon->transform()->SetLocalScale(engine::Vector3::zero());
            engine::Tweens::DOScale(icon->transform(), s, 1.0f);
            return;
        }
        icon->transform()->SetLocalScale(engine::Vector3::one());
    }
}

void RefreshXingXingUI::UpLevelSettingCarAttribute() {
    if (!carData) return;
    const auto* row = Table_car::data().Find(AccountData::playerCurCarIndex);
    if (!row) return;
    // Adds a share of the table's base value, not of the current one, so repeated levels on one
    // row do not compound.
    carData->Speed += row->car_speed_init * GameConst::carUplevelAddSpeed;
    carData->Impact += row->car_impact_init * GameConst::carUplevelAddImpact;
    carData->Resistance += row->car_resistance_init * GameConst::carUplevelAddResistance;
    if (carData->Name == AccountData::nickName) AccountData::playerLevel += 1;
}

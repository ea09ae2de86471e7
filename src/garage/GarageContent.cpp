/*
 * Makes the garage known to a world: sprites first, then car and box models, then one template per
 * dialog, named by UIPath::kDialogFolder plus the panel's name. The screens' builder functions are
 * handed over, not called.
 */
#include "garage/GarageContent.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/panels/UIPath.h"
#include "garage/BoxChouJiangView.h"
#include "garage/BoxTipView.h"
#include "garage/GarageModels.h"
#include "garage/GarageView.h"
#include "garage/SkinView.h"
#include "garage/UnLockDwView.h"
#include "garage/WatchADGetCarOrSkinView.h"
#include "garage/GarageUi.h"

void RegisterGarageContent(engine::World& world) {
    auto& res = world.resources();
    GarageUi::RegisterSprites();
    GarageModels::RegisterTemplates(res);
    // The lambda holds res by reference, so it must not outlive this call.
    auto panel = [&res](const char* name, engine::Template::Builder build) {
        res.RegisterTemplate(std::string(UIPath::kDialogFolder) + name, std::move(build));
    };
    panel("BoxChouJiang", BoxChouJiangView::Build);
    panel("BoxTipPanel", BoxTipView::Build);
    panel("GaragePanelNew", GarageView::Build);
    panel("SkinPanel", SkinView::Build);
    panel("UnLockDwPanel", UnLockDwView::Build);
    panel("WatchADGetCarOrSkinPanel", WatchADGetCarOrSkinView::Build);
}

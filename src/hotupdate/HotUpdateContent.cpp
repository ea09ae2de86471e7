/*
 * Registers the "StartUp" scene, which builds its screen first and then has the updater run
 * InitData before CheckExtractResource.
 */
#include "hotupdate/HotUpdateContent.h"

#include "engine/core/World.h"
#include "hotupdate/StartUpPanel.h"
#include "hotupdate/StartUpView.h"
#include "hotupdate/UpdateMgr.h"

void RegisterHotUpdateContent(engine::World& world) {
    world.scenes().Register("StartUp", [](engine::World&) {
        FrameWork::StartUpView::Build();
        auto* updater = FrameWork::UpdateMgr::Instance();
        updater->InitData();
        updater->CheckExtractResource();
    });
}

#pragma once
// The tasks tab: the five daily tasks and the six tiered achievements, one row each, made once
// from their templates and refreshed from the profile each time the panel is shown.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/panels/BaseUI.h"

class TaskPanelNew : public FrameWork::BaseUI {
public:
    static constexpr const char* kTaskRowPath = "Prefabs/UIPrefabs/TaskPrefabNew";
    static constexpr const char* kAchieveRowPath = "Prefabs/UIPrefabs/AchievementPrefabNew";
    static constexpr const char* kGoldPath = "Prefabs/UIPrefabs/GoldPrefab";
    static constexpr const char* kDiamondPath = "Prefabs/UIPrefabs/DiamondPreafb";

    engine::Ref<engine::Button> closeBtn, backBtn, yinDao_taskBtn, yinDao_backBtn, viewportBtn;
    engine::Ref<engine::GameObject> taskContentGrid, achieveContentGrid;
    engine::Ref<engine::Text> taskTitleTxt, achieveTitleTxt;
    // The claims' coin bursts fly between these, children of the panel's root.
    engine::Ref<engine::GameObject> goldTargetPoint, dialmondTargetPoint, goldFromPoint;

    void OnEnable() override;
    void Start() override;

private:
    bool made_ = false;
    void MakeRows();
};

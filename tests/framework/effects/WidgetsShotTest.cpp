// Renders a panel with the pulse, the spinner, the rolling number mid-roll and a coin burst
// mid-flight, for a look at the widgets.
#include <cstdlib>
#include <filesystem>

#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"
#include "base/DelegateMgr.h"
#include "framework/effects/FlyCoinAni.h"
#include "framework/widgets/JumpingNumberTextComponent.h"
#include "framework/effects/LoadAnim.h"
#include "framework/effects/SettingScaleAnim.h"
#include "support/OffscreenShot.h"

using namespace engine;

// Builds the whole panel by hand, starts the roll and the burst in the same moment, then steps a
// fixed number of frames so that the picture catches both halfway.
TEST(WidgetsShot, PanelMidRollAndMidFlight) {
    World world;
    OffscreenShot shot(world, ShotDir() + "/widgets.png");
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    UI::CreateImage("Sky", root, "UI/Solid/#8FD3FF", {750, 1334});
    Image* panel = UI::CreateImage("Panel", root, "UI/Panel/Reward", {620, 900});
    auto* header = UI::CreateImage("Header", panel->gameObject(), "UI/Header/Reward", {620, 110});
    static_cast<RectTransform*>(header->transform())->SetAnchoredPosition({0, 395});
    Text* title = UI::CreateText("Title", header->gameObject(), "Reward", 48, {600, 100});
    title->alignment = TextAnchor::MiddleCenter;

    // Gold reel: five columns, enough for any match gold and the developer roll.
    GameObject* reelObj = UI::CreateUIObject("Reel", panel->gameObject());
    // The reel stays inactive until its digit lists are filled, so the component wakes with all
    // its columns in place. The spinner below follows the same order for its image and sprites.
    reelObj->SetActive(false);
    static_cast<RectTransform*>(reelObj->transform())->SetAnchoredPosition({0, 180});
    auto* reel = reelObj->AddComponent<JumpingNumberTextComponent>();
    // The wider of the two needs decides the count. The roll limit is exclusive, hence the minus
    // one: the largest number rolled has to fit.
    int columns = std::max(JumpingNumberTextComponent::ColumnsFor(JumpingNumberTextComponent::MaxMatchGold(10)),
                           JumpingNumberTextComponent::ColumnsFor(JumpingNumberTextComponent::kDevRollLimit - 1));
    for (int i = 0; i < columns; ++i) {
        Image* cell = UI::CreateImage("Digit" + std::to_string(i), reelObj, "UI/Solid/#0B3C8C", {70, 96});
        // Column 0 is the rightmost. With five columns the centres are at 150, 75, 0, -75 and
        // -150, and cells 70 wide leave gaps of 5.
        static_cast<RectTransform*>(cell->transform())->SetAnchoredPosition({150.0f - 75.0f * float(i), 0});
        cell->gameObject()->AddComponent<RectMask2D>();  // hides the digits above and below
        // Every column gets two texts in the same place, N for _numbers and U for
        // _unactiveNumbers. One entry per column in each list keeps the same index on the same
        // column in both.
        for (int k = 0; k < 2; ++k) {
            Text* t = UI::CreateText(k ? "U" : "N", cell->gameObject(), "0", 64, {70, 96});
            t->alignment = TextAnchor::MiddleCenter;
            (k ? reel->_unactiveNumbers : reel->_numbers).emplace_back(t);
        }
    }
    reelObj->SetActive(true);

    Button* collect = UI::CreateButton("Collect", panel->gameObject(), "Collect", "UI/Button/Gold", {320, 100});
    static_cast<RectTransform*>(collect->transform())->SetAnchoredPosition({0, -330});
    collect->gameObject()->AddComponent<SettingScaleAnim>();

    Image* spinner = UI::CreateImage("Spinner", panel->gameObject(), "UI/Icon/Coin", {80, 80});
    static_cast<RectTransform*>(spinner->transform())->SetAnchoredPosition({0, -80});
    spinner->gameObject()->SetActive(false);
    auto* spin = spinner->gameObject()->AddComponent<LoadAnim>();
    spin->curImage = spinner;
    spin->allSprites = {"UI/Icon/Coin", "UI/Icon/Diamond", "UI/Icon/Star", "UI/Icon/Crown"};
    spinner->gameObject()->SetActive(true);

    Image* counter = UI::CreateImage("GoldCounter", root, "UI/Icon/Coin", {64, 64});
    static_cast<RectTransform*>(counter->transform())->SetAnchoredPosition({-280, 600});
    // The template has to be registered before LoadTemplate asks for it by name a few lines down.
    world.resources().RegisterTemplate("Prefabs/UIPrefabs/Coin", [](GameObject& g) {
        g.AddComponent<RectTransform>()->SetSizeDelta({48, 48});
        g.AddComponent<Image>()->sprite = "UI/Icon/Coin";
    });
    // The burst sits on the button, which is also its starting point; the counter at the upper
    // left is the target.
    auto* burst = collect->gameObject()->AddComponent<FlyCoinAni>();
    burst->coinObjPrefab = world.resources().LoadTemplate("Prefabs/UIPrefabs/Coin");
    burst->fromPosObj = collect->gameObject();
    burst->toPosObj = counter->gameObject();
    burst->parent = root;
    // The second argument keeps the button where it stands on screen while its parent changes from
    // the panel to the canvas root. Button, counter and coins are then siblings, so their local
    // positions can be compared directly.
    collect->transform()->SetParent(root->transform(), true);  // coins share the canvas space

    // The roll is started through the hub and not by a call on the reel, so the reel has to be
    // active by now. 357 has three digits, fewer than the columns built.
    FrameWork::DelegateMgr::Instance()->numberGunDongAnim.Invoke(357);
    burst->RunAni();
    // 28 frames are about 0.47 s. A coin needs at least 0.1 s of wait and about 0.5 s of travel,
    // so none has reached the counter yet.
    for (int i = 0; i < 28; ++i) world.Frame(1.0f / 60);  // mid-roll, coins waiting and flying
    // Only the saving is checked. What the picture shows is left to the person looking at it.
    EXPECT_TRUE(shot.Save(shot.options.screenshot));
}

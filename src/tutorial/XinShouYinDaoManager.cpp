/*
 * Builds the newcomer walkthrough's overlays over the hall, garage and car screens and runs its
 * last step, the guided start. Build makes the objects and collects thirteen texts in a fixed
 * order, and Start later fills each from the language table by the same index. A delegate then
 * shows the start overlay, and pressing its button hides the overlay and asks for the match
 * through another delegate.
 */
#include "tutorial/XinShouYinDaoManager.h"

#include <string>

#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "base/DelegateMgr.h"
#include "tutorial/XinShouYinDaoOverlay.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::UI;

namespace {

using FrameWork::Hub;

// The position here is the index in hintTexts, so both orders must change together. Index 11, for
// instance, is the label of the upgrade button on the car screen and gets "carlist_05".
const char* kHintIds[13] = {"other10", "other11", "other12", "other13", "other14", "other15", "other16",
                            "other17", "other18", "other19", "other20", "carlist_05", "other21"};

engine::Text* Hint(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, int fontSize, Color color) {
    auto* t = ui::CreateText(name, parent, "", fontSize, size);
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    RT(t->gameObject())->SetAnchoredPosition(at);
    return t;
}

// On the car screen the card lies over the lower half of the car's stage, between the skin
// arrows and above the page dots: the stat rows and the two buttons it talks about stay clear.
constexpr Vector2 kCarScreenCard{0, 30};
// Within the narrowed card of 520 by 150 this leaves a margin of 20 at each side and 10 above and
// below.
constexpr Vector2 kCarScreenHint{480, 130};
void NarrowCard(GameObject* overlay) { RT(overlay->FindChild("HintCard"))->SetSizeDelta({520, 150}); }

}  // namespace

// Does nothing when the tip root is not there yet or already holds the walkthrough, so repeated
// calls make no second copy.
void XinShouYinDaoManager::Build() {
    GameObject* tip = GameObject::Find("Dialog/TipDialogRoot");
    if (!tip || tip->FindChild("XinShouYinDao")) return;
    auto* root = ui::CreateUIObject("XinShouYinDao", tip);
    // Anchors at opposite corners with a size difference of 0 make the root fill its parent at any
    // screen size.
    RT(root)->SetAnchors({0, 0}, {1, 1});
    RT(root)->SetSizeDelta({0, 0});
    auto* mgr = root->AddComponent<XinShouYinDaoManager>();
    const Color ink = Color::Hex(0x23324D);
    std::vector<engine::Ref<engine::Text>> texts(13);
    // The overlay must have been built with this button name and have a "Text" child under it, as
    // the result is used without a check.
    auto label = [](GameObject* overlay, const std::string& button) {
        return overlay->FindChild(button + "/Text")->GetComponent<engine::Text>();
    };

    GameObject* hall = XinShouYinDaoOverlay::Build(root, "Uplevel", "upLevelBtn", "UI/Button/Blue", {250, -602}, {220, 110}, {0, -420}, "MainPanel",
                            "Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/skinMenuBtn");
    texts[0] = Hint("hintText1", hall->FindChild("HintCard"), {0, 0}, {580, 130}, 30, ink);
    texts[6] = label(hall, "upLevelBtn");

    GameObject* grid = XinShouYinDaoOverlay::Build(root, "GaragePanelNew", "Car_1", "UI/Button/Green", {0, 0}, {200, 200}, {0, 40}, "GaragePanelNew", "Car_1");
    texts[2] = Hint("hintText3", grid->FindChild("HintCard"), {0, 0}, {580, 130}, 30, ink);
    texts[9] = label(grid, "Car_1");

    GameObject* up = XinShouYinDaoOverlay::Build(root, "Uplevel_SkinPanel", "upLevelBtn", "UI/Button/Gold", {-165, -560}, {300, 110}, kCarScreenCard,
                             "SkinPanel", "UpLevelBtn");
    NarrowCard(up);
    texts[1] = Hint("hintText2", up->FindChild("HintCard"), {0, 0}, kCarScreenHint, 26, ink);
    texts[11] = label(up, "upLevelBtn");

    GameObject* use = XinShouYinDaoOverlay::Build(root, "Use_SkinPanel", "useBtn", "UI/Button/Confirm", {165, -560}, {300, 110}, kCarScreenCard,
                              "SkinPanel", "UseBtn");
    NarrowCard(use);
    texts[3] = Hint("hintText4", use->FindChild("HintCard"), {0, 0}, kCarScreenHint, 28, ink);
    texts[10] = label(use, "useBtn");

    // The guided start: "StartBtnParentBg/StartBtn" over the hall's Play button.
    auto* start = XinShouYinDaoOverlay::Build(root, "xinShou_startGame", "StartBtn", "UI/Button/Confirm", {-70, -480}, {400, 130}, {0, -250},
                          "MainPanel", "startBtn");
    auto* bg = ui::CreateUIObject("StartBtnParentBg", start);
    // The button keeps its place on screen while it moves under the new parent. Its path changes,
    // however, so the overlay's button reference is set again by the new path.
    start->FindChild("StartBtn")->transform()->SetParent(bg->transform(), true);
    start->GetComponent<XinShouYinDaoOverlay>()->button = start->FindChild("StartBtnParentBg/StartBtn")->GetComponent<engine::Button>();
    texts[4] = Hint("hintText5", start->FindChild("HintCard"), {0, 0}, {580, 130}, 30, ink);
    // Hints of screens that show no overlay here keep their texts on the manager alone.
    for (int i : {5, 7, 8, 12}) {
        auto* t = Hint("hintText" + std::to_string(i + 1), root, {0, 0}, {10, 10}, 22, ink);
        t->gameObject()->SetActive(false);
        texts[size_t(i)] = t;
    }
    // Hints made here already have at least 22, so this matters for the button labels, whose size
    // comes from the overlay.
    for (auto& t : texts)
        if (t) t->fontSize = std::max(t->fontSize, 22);
    mgr->hintTexts = std::move(texts);
    mgr->xinShou_startGame = start;
}

void XinShouYinDaoManager::Start() {
    // The double bound allows for a list that is empty or longer than the id table. The texts are
    // written once, in the language current at that time.
    for (size_t i = 0; i < hintTexts.size() && i < 13; ++i)
        if (hintTexts[i]) hintTexts[i]->SetText(AccountData::FromLanguageSettingTxt(kHintIds[i]));
    Hub()->xinShouYinDao_StartGame.Add(this, &XinShouYinDaoManager::XinShouYinDao_StartGame);
}

void XinShouYinDaoManager::XinShouYinDao_StartGame() {
    if (!xinShou_startGame) return;
    xinShou_startGame->SetActive(true);
    // One listener, however often the walkthrough reaches its end: a press starts one match.
    if (startListenerAdded_) return;
    if (auto* g = xinShou_startGame->FindChild("StartBtnParentBg/StartBtn"))
        if (auto* b = g->GetComponent<engine::Button>()) {
            b->onClick.AddListener(this, [this] { OnStartPressed(); });
            // The flag is set only once the button was really found, so a call that misses it
            // leaves the next call free to try again.
            startListenerAdded_ = true;
        }
}

void XinShouYinDaoManager::OnStartPressed() {
    // The overlay goes away before the delegate runs, so it no longer covers the hall while the
    // listeners start the match.
    if (xinShou_startGame) xinShou_startGame->SetActive(false);
    Hub()->startGoToMainGameScene.Invoke();
}

/*
 * Registers the builders that fill the start-up scenes and makes near-empty shells for the rest.
 * The Loading builder creates the dialogs, ad services and frame loop, then a LoadingScene whose
 * widgets are drawn here and reached through setter functions. The Login builder adds the login
 * step and hands it the music object. A shell is just one root object bearing the scene's name.
 */
#include "framework/flow/FrameworkScenes.h"

#include <array>
#include <string>
#include <vector>

#include "data/tables/ArenaCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/panels/DialogHierarchy.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/flow/LoadingScene.h"
#include "framework/flow/Login.h"
#include "base/Loom.h"
#include "framework/flow/MainLoop.h"
#include "framework/dev/MyTestAD.h"
#include "framework/dev/DevMode.h"
#include "framework/sound/SoundContent.h"
#include "framework/panels/NoADSTipsView.h"
#include "platform/AdServices.h"

using engine::GameObject;
using engine::World;

namespace {

namespace ui = engine::UI;
using engine::Color;
using engine::Ref;
using engine::Vector2;


// Anchored to the bottom edge, centred, at y above it (reference pixels).
void Bottom(engine::Component* c, float y, Vector2 size) {
    // Both anchors share one point, so the size is taken as given and does not follow the parent's
    // width.
    auto* rt = RT(c);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, y});
}

void Stretch(engine::Component* c, float bottom, float height) {
    auto* rt = RT(c);
    // With the anchors at x 0 and 1, a width delta of 0 means the parent's full width; the bottom
    // pivot makes the bottom value the strip's lower edge.
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, bottom});
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size, engine::TextAnchor align) {
    auto* t = ui::CreateText(name, parent, text, size);
    t->alignment = align;
    t->color = Color::white();
    t->raycastTarget = false;
    // White text over sky and water needs a dark edge to stay readable.
    auto* o = t->gameObject()->AddComponent<engine::Outline>();
    o->effectColor = Color::Hex(0x0B3C8C, 0.85f);
    o->effectDistance = {2, -2};
    return t;
}

// The developer's ad buttons, in a card along the top.
void BuildAdTestPanel(GameObject* root) {
    auto* card = ui::CreateImage("MyTestAD", root, "UI/Panel/DevCard", {640, 230});
    // Anchored to the top edge, so the card keeps its offset from it whatever the screen's height.
    RT(card)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(card)->SetAnchoredPosition({0, -190});
    auto* caption = ui::CreateText("Caption", card->gameObject(), "Developer: ads", 26, {600, 40});
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->color = Color::Hex(0x2B3442);
    caption->raycastTarget = false;
    RT(caption)->SetAnchoredPosition({0, 78});
    auto* play = ui::CreateButton("PlayAD", card->gameObject(), "Watch ad", "UI/Button/Ad", {280, 80});
    RT(play)->SetAnchoredPosition({-150, 10});
    auto* load = ui::CreateButton("LoadAD", card->gameObject(), "Interstitial", "UI/Button/Blue", {280, 80});
    RT(load)->SetAnchoredPosition({150, 10});
    auto* result = ui::CreateText("Result", card->gameObject(), "No reward yet", 26, {600, 40});
    result->alignment = engine::TextAnchor::MiddleCenter;
    result->color = Color::Hex(0x2B3442);
    result->raycastTarget = false;
    RT(result)->SetAnchoredPosition({0, -70});
    auto* panel = card->gameObject()->AddComponent<MyTestAD>();
    panel->playAD = play;
    panel->loadAD = load;
    panel->resultText = result;
}

// The loading screen: sky over a calm sea with the arena's sand ring on the horizon, the title
// above it and, in the lower third, the tip, the "LOADING" text and the bar.
void BuildLoadingLook(LoadingScene& scene) {
    auto* canvas = ui::CreateCanvas("Canvas", 0, scene.gameObject());
    GameObject* root = canvas->gameObject();

    auto* sky = ui::CreateImage("Background", root, "UI/Solid/#8FD3FF");
    RT(sky)->SetAnchors({0, 0}, {1, 1});
    RT(sky)->SetSizeDelta({0, 0});
    sky->raycastTarget = true;  // takes taps, so nothing behind the screen reacts
    // Later siblings draw over earlier ones: DeepSea covers the lowest 170 of the 470-high Sea,
    // and RingRim is placed at that same 470, on the horizon.
    Stretch(ui::CreateImage("Sea", root, "UI/Solid/#1E6FD9"), 0, 470);
    Stretch(ui::CreateImage("DeepSea", root, "UI/Solid/#0B3C8C"), 0, 170);
    Bottom(ui::CreateImage("RingRim", root, "UI/Circle/#E0B85A"), 470, {460, 140});
    Bottom(ui::CreateImage("Ring", root, "UI/Circle/#F2D27A"), 482, {400, 104});
    Bottom(ui::CreateImage("RingWater", root, "UI/Circle/#1E6FD9"), 500, {200, 44});
    // Each triple is x, y and width; the height is 0.42 of the width, so 220 gives 92.4.
    for (auto [x, y, w] : {std::array<float, 3>{-200, 1120, 220}, {190, 1010, 170}, {-60, 1230, 120}}) {
        auto* cloud = ui::CreateImage("Cloud", root, "UI/Circle/#FFFFFF", {w, w * 0.42f});
        cloud->color = Color::white().WithAlpha(0.85f);
        cloud->raycastTarget = false;
        Bottom(cloud, y, {w, w * 0.42f});
        // Bottom has just put x at 0, so the position is set again to move the cloud sideways.
        RT(cloud)->SetAnchoredPosition({x, y});
    }

    auto* title = Label("Title", root, "Ring Rumble", 52, engine::TextAnchor::MiddleCenter);
    Bottom(title, 820, {700, 80});

    auto* tips = Label("TipsText", root, "", 26, engine::TextAnchor::MiddleCenter);
    Bottom(tips, 300, {640, 84});
    auto* loading = Label("LoadingText", root, "LOADING", 30, engine::TextAnchor::MiddleLeft);
    Bottom(loading, 222, {600, 44});

    auto* track = ui::CreateImage("ProgressBar", root, "UI/Solid/#06101F");
    // The track is 8 larger than the fill both ways, 608 by 30 against 600 by 22, which leaves
    // room for a border of 4 on each side.
    Bottom(track, 176, {608, 30});
    auto* fill = ui::CreateImage("Fill", track->gameObject(), "UI/Solid/#FFB300", {600, 22});
    // A filled image shows a share of itself, so progress changes the fill amount and not the
    // width.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;

    if (FrameWork::DevMode::IsOn()) BuildAdTestPanel(root);

    // Each setter holds a Ref and tests it, so a call after the widget is gone does nothing.
    scene.loadingText = [t = Ref<engine::Text>(loading)](const std::string& s) { if (t) t->SetText(s); };
    scene.tipsText = [t = Ref<engine::Text>(tips)](const std::string& s) { if (t) t->SetText(s); };
    scene.progressbar = [f = Ref<engine::Image>(fill)](float v) { if (f) f->SetFillAmount(v); };
}

void BuildLoading(World&) {
    FrameWork::BuildDialogHierarchy();
    // The bridge and the ad services exist before the loading screen starts and for the rest of the run.
    AdServices::Create();
    NoADSTipsView::BuildPersistent();

    // Its Update also drives SceneMgr, without which the load that Login requests would never
    // reach its callback or the release of unused resources.
    GameObject::Create("MainLoop")->AddComponent<FrameWork::MainLoop>();
    Loom::Initialize();

    auto* screen = GameObject::Create("LoadingScene");
    // The component is added before its widgets exist; LoadingScene tests each setter before using
    // it, so an unset one is skipped.
    BuildLoadingLook(*screen->AddComponent<LoadingScene>());
}

void BuildLogin(World&) {
    auto* login = GameObject::Create("Login")->AddComponent<Login>();
    // The background music lives from here to the end of the run.
    login->musicController = engine::Instantiate(engine::LoadTemplate(kBgMusicPath));
}

void BuildShell(const char* name) { GameObject::Create(name); }

}  // namespace

void RegisterFrameworkScenes(World& world) {
    auto& s = world.scenes();
    s.Register("Loading", BuildLoading);
    s.Register("Login", BuildLogin);
    // The arena names come from the catalogue, so an arena added there gets a shell with no change
    // here.
    std::vector<std::string> shells = {"MyGuidanceScene", "GameMain"};
    for (const std::string& arena : ArenaCatalogue::Get().Scenes()) shells.push_back(arena);
    shells.push_back("GameOverScene");
    for (const std::string& name : shells) {
        // A scene registered earlier keeps its builder, since a shell is added only where the name
        // is free. The name is captured by value because the builder outlives the local list.
        if (!s.Has(name)) s.Register(name, [name](World&) { BuildShell(name.c_str()); });
    }
}

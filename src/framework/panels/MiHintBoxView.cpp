/*
 * Builds the consent box in code: a canvas, a shade stretched over it, and a card with title,
 * message and four buttons. The behaviour sits on the canvas object while its bg is the shade, so
 * agreeing hides everything visible but leaves the behaviour's own object active for the host's
 * reply. The buttons are wired last, once the behaviour exists.
 */
#include "framework/panels/MiHintBoxView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ButtonAnim.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/panels/MiHintBox.h"
#include "data/profile/AccountData.h"

using namespace engine;

namespace {

// The position is relative to whatever anchors CreateButton leaves in place, as they are not
// changed here.
Button* ButtonAt(const std::string& name, GameObject* parent, const std::string& label, const char* sprite, Vector2 size,
                 Vector2 at) {
    Button* b = UI::CreateButton(name, parent, label, sprite, size);
    RT(b->gameObject())->SetAnchoredPosition(at);
    b->gameObject()->AddComponent<ButtonAnim>();
    return b;
}
}  // namespace

MiHintBox* MiHintBoxView::Build(GameObject* parent) {
    // Language 0 picks the Chinese texts and any other value the English ones. The choice is made
    // once, so a box already built keeps its language.
    bool zh = AccountData::language == 0;
    Canvas* canvas = UI::CreateCanvas("MiHintBox", 800, parent, 0.0f);
    GameObject* go = canvas->gameObject();

    Image* shade = UI::CreateImage("Bg", go, "UI/Solid/#06101F");
    shade->color = Color(1, 1, 1, 0.6f);
    RT(shade->gameObject())->Stretch();
    GameObject* bg = shade->gameObject();

    GameObject* card = UI::CreateImage("Card", bg, FrameWork::DialogLook::kPanelSprite, {640, 720})->gameObject();
    Image* header = UI::CreateImage("Header", card, FrameWork::DialogLook::kHeaderSprite, {640, 96});
    // Anchors and pivot all sit at the top centre, so position 0,0 lays the header's top edge
    // exactly on the card's.
    RT(header->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(header->gameObject())->SetPivot({0.5f, 1});
    RT(header->gameObject())->SetAnchoredPosition({0, 0});
    Text* title = UI::CreateText("Title", header->gameObject(), zh ? "用户协议与隐私政策" : "Terms and privacy", 44, {600, 80});
    title->alignment = TextAnchor::MiddleCenter;
    title->color = Color::white();

    Text* content = UI::CreateText("Content", card,
                                   zh ? "欢迎来到游戏！请阅读并同意《用户协议》和《隐私政策》，我们将按照约定保护你的个人信息。"
                                      : "Welcome! Please read and accept the user agreement and the privacy policy; we protect "
                                        "your personal information as they describe.",
                                   28, {560, 220});
    content->alignment = TextAnchor::MiddleCenter;
    content->color = Color::Hex(0x2B3442);
    RT(content->gameObject())->SetAnchoredPosition({0, 140});

    // Two buttons 260 wide at -140 and 140 leave a gap of 20; the pair below, 240 wide at the same
    // offsets, leaves 40.
    Button* user = ButtonAt("UserProtocolBtn", card, zh ? "《用户协议》" : "User agreement", "UI/Button/Blue", {260, 72}, {-140, -20});
    Button* privacy = ButtonAt("PrivacyProtocolBtn", card, zh ? "《隐私政策》" : "Privacy policy", "UI/Button/Blue", {260, 72}, {140, -20});
    Button* refuse = ButtonAt("RefuseBtn", card, zh ? "不同意" : "Refuse", "UI/Button/Grey", {240, 88}, {-140, -240});
    Button* agree = ButtonAt("AgreeBtn", card, zh ? "同意" : "Agree", FrameWork::DialogLook::kConfirmSprite, {240, 88}, {140, -240});

    auto* box = go->AddComponent<MiHintBox>();
    box->bg = bg;
    // The callbacks hold box as a plain pointer, so the buttons must not outlive it; both belong
    // to the tree under go.
    agree->onClick.AddListener(box, [box] { box->OnAgreeBtn(); });
    refuse->onClick.AddListener(box, [box] { box->OnRefuseBtn(); });
    user->onClick.AddListener(box, [box] { box->OnUserProtocolBtn(); });
    privacy->onClick.AddListener(box, [box] { box->OnPrivacyProtocolBtn(); });
    return box;
}

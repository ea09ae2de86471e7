#include "garage/SkinView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "garage/AdvertiseTipKuang.h"
#include "garage/GarageModelArea.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"
#include "garage/SkinPanel.h"

using namespace engine;
using namespace GarageUi;

namespace {

// One stat row: its name (the text of its own id), the value with its gain, and the shade that
// turns into a glow when the upgrade is ready.
GameObject* StatRow(GameObject* card, const std::string& name, const std::string& textId, float y, float labelX = -190) {
    Image* row = UI::CreateImage(name, card, "UI/Panel/Row", {620, 70});
    row->type = Image::Type::Sliced;
    row->color = Color::Hex(0x3A7BFF);
    row->raycastTarget = false;
    Place(row->gameObject(), {0, y});
    Text* label = Label(row->gameObject(), textId, "", 30, {200, 60}, Color::white(), true);
    label->alignment = TextAnchor::MiddleLeft;
    Place(label->gameObject(), {labelX, 0});
    Text* info = Label(row->gameObject(), "InfoTxt", "", 32, {300, 60}, Color::white(), true);
    info->alignment = TextAnchor::MiddleRight;
    Place(info->gameObject(), {140, 0});
    Image* shadow = Icon(row->gameObject(), "shadow", "UI/Panel/Row", {620, 70});
    shadow->type = Image::Type::Sliced;
    shadow->color = Color(0, 0, 0, 0.12f);
    Image* glow = Icon(row->gameObject(), "shadowAnim", "UI/Panel/Row", {620, 70});
    glow->type = Image::Type::Sliced;
    glow->color = Color(1, 0.85f, 0.3f, 0.25f);
    glow->gameObject()->SetActive(false);
    return row->gameObject();
}

GameObject* Confirm(GameObject* parent, const std::string& name, float y) {
    GameObject* box = Card(parent, name, {560, 300}, 0, "");
    Place(box, {0, y});
    Text* t = Label(box, "TipText", "", 30, {500, 130}, kInk);
    Place(t->gameObject(), {0, 60});
    Button* yes = ActionButton(box, "yesBtn", "", "UI/Button/Confirm", {200, 80}, 32);
    Place(yes->gameObject(), {110, -80});
    Button* no = ActionButton(box, "NoBtn", "", "UI/Button/Grey", {200, 80}, 32);
    Place(no->gameObject(), {-110, -80});
    box->SetActive(false);
    return box;
}

}  // namespace

void SkinView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* panel = root.AddComponent<SkinPanel>();
    auto* names = root.AddComponent<NamedTexts>();

    Image* bg = UI::CreateImage("Bg", &root, "UI/Solid/#DCEBFA", {0, 0});
    Stretch(bg->gameObject());
    auto* bgBtn = bg->gameObject()->AddComponent<Button>();
    bgBtn->transition = Selectable::Transition::None;
    panel->bgBtn = bgBtn;
    // The stage the preview turns on.
    Image* stage = Icon(&root, "Stage", "UI/Circle/#BFD8F2", {560, 140});
    Place(stage->gameObject(), {0, 40});

    Text* title = nullptr;
    Button* back = nullptr;
    GameObject* header = Header(&root, "titleGarage_01", &title, "SkinBackBtn", &back);
    panel->titleGarage_01 = title;
    panel->skinBackBtn = back;
    Image* closeIcon = UI::CreateImage("CloseBtn", header, "UI/Icon/Close", {72, 72});
    auto* close = closeIcon->gameObject()->AddComponent<Button>();
    close->targetGraphic = closeIcon;
    RT(closeIcon->gameObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
    Place(closeIcon->gameObject(), {-60, 0});
    panel->closeBtn = close;

    Text* carName = Label(&root, "CarNameTxt", "", 46, {600, 70}, kInk);
    Place(carName->gameObject(), {0, 500});
    panel->carNameTxt = carName;

    // Level strip: level, fragment bar (a button that opens the fragments offer), counter.
    GameObject* levelStrip = UI::CreateUIObject("CarLevelParent", &root);
    Place(levelStrip, {0, 425});
    Text* lv = Label(levelStrip, "CarLevelTxt", "", 32, {120, 56}, kInk);
    Place(lv->gameObject(), {-240, 0});
    Image* barBg = UI::CreateImage("levelBG", levelStrip, "UI/Panel/Track", {380, 44});
    barBg->type = Image::Type::Sliced;
    barBg->color = Color::Hex(0xB9C7D8);
    Place(barBg->gameObject(), {40, 0});
    barBg->gameObject()->AddComponent<Button>()->targetGraphic = barBg;
    Image* barFill = Icon(barBg->gameObject(), "levelFillAmount", "UI/Button/Blue", {0, 0});
    Stretch(barFill->gameObject());
    barFill->type = Image::Type::Filled;
    barFill->fillMethod = Image::FillMethod::Horizontal;
    Image* debris = Icon(barBg->gameObject(), "CarDebrisIcon", DebrisSprite(0), {52, 52});
    Place(debris->gameObject(), {-200, 0});
    Text* debrisNum = Label(barBg->gameObject(), "CarDebrisNumTxt", "", 28, {300, 44}, Color::white(), true);
    (void)debrisNum;
    Image* plus = Icon(barBg->gameObject(), "Plus", "UI/Icon/Play", {40, 40});
    Place(plus->gameObject(), {210, 0});
    panel->carLevelParent = levelStrip;

    // Division badge at the stage's side.
    GameObject* dw = UI::CreateUIObject("CarDwParent", &root);
    Place(dw, {250, 320});
    Image* badge = Icon(dw, "carDw", "DuanWei/Black iron", {90, 90});
    Label(badge->gameObject(), "dWText", "", 28, {90, 40}, Color::white(), true);
    Image* crowns = Bar(dw, "BgKuang", "fillAmount", {150, 28}, Color::Hex(0xB9C7D8), "UI/Button/Gold");
    Place(crowns->gameObject()->parent(), {0, -70});
    Label(crowns->gameObject()->parent(), "expText", "", 22, {150, 28}, Color::white(), true);
    panel->carDwParent = dw;

    // Skin pages: arrows, dots, lock over the preview.
    Button* left = ActionButton(&root, "SkinLeftBtn", "‹", "UI/Button/Blue", {84, 110}, 56);
    Place(left->gameObject(), {-310, 150});
    Button* right = ActionButton(&root, "SkinRightBtn", "›", "UI/Button/Blue", {84, 110}, 56);
    Place(right->gameObject(), {310, 150});
    panel->skinLeftBtn = left;
    panel->skinRightBtn = right;
    for (int i = 0; i < 5; ++i) {
        Image* dot = Icon(&root, "Page_" + std::to_string(i), "UI/Circle/#9FB4CC", {26, 26});
        Place(dot->gameObject(), {-80.0f + 40.0f * float(i), -70});
        panel->allPageImages.emplace_back(dot);
    }
    panel->allPageSprite = {"UI/Circle/#9FB4CC", "UI/Circle/#3A7BFF"};
    Image* lock = Icon(&root, "SkinPanel_LockIcon", "Garage/Lock", {90, 90});
    Place(lock->gameObject(), {-270, 320});
    panel->lockIcon = lock->gameObject();

    // Description, stats and skill.
    Text* trait = Label(&root, "carlist_19", "", 28, {620, 40}, kMuted);
    Place(trait->gameObject(), {0, -110});
    Text* traitInfo = Label(trait->gameObject(), "skillInfo", "", 22, {640, 56}, kMuted);
    traitInfo->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    Place(traitInfo->gameObject(), {0, -40});
    panel->carSkillTipTitle = trait;
    panel->upSpeedBG = StatRow(&root, "UpSpeedBG", "upgrade_02", -200);
    panel->upImpactBG = StatRow(&root, "UpImpactBG", "upgrade_03", -280);
    panel->upResistanceBG = StatRow(&root, "UpResistanceBG", "upgrade_04", -360);
    GameObject* skill = StatRow(&root, "SkillBG", "title", -440, -130);
    Image* skillIconBg = Icon(skill, "IconKuang", "UI/Circle/#FFFFFF", {56, 56});
    Place(skillIconBg->gameObject(), {-275, 0});
    Icon(skillIconBg->gameObject(), "Icon", "UI/Icon/Star", {40, 40});
    Image* tipBtn = UI::CreateImage("skillUpTipIconBtn", skill, "UI/Circle/#FFB300", {48, 48});
    Place(tipBtn->gameObject(), {290, 0});
    tipBtn->gameObject()->AddComponent<Button>()->targetGraphic = tipBtn;
    Label(tipBtn->gameObject(), "Text", "?", 30, {48, 48}, Color::white());
    panel->skillBG = skill;
    panel->allSkillIconSprites = {"UI/Icon/Star", "UI/Icon/Pixel", "UI/Icon/Missile", "UI/Icon/Oil", "UI/Icon/Shield",
                                  "UI/Icon/ShieldTime", "UI/Icon/Crown", "UI/Icon/Ice", "UI/Icon/Dash", "UI/Icon/Impact"};

    // The buy strip and its confirmation.
    GameObject* strip = UI::CreateUIObject("UnlockMoneyShow", &root);
    Place(strip, {0, 40});
    Button* buy = ActionButton(strip, "skinBuyBtn", "", "UI/Button/Gold", {260, 84}, 32);
    Image* buyIcon = Icon(buy->gameObject(), "moneyIcon", "UI/Icon/Coin", {46, 46});
    Place(buyIcon->gameObject(), {-80, 0});
    Text* buyNum = Label(buy->gameObject(), "moneyNumTxt", "", 34, {160, 70}, Color::white(), true);
    Place(buyNum->gameObject(), {30, 0});
    if (GameObject* t = buy->gameObject()->FindChild("Text")) t->SetActive(false);
    // The car's preview, over the screen built so far and under its confirms, tips and offers.
    GarageModelArea::AddModelView(&root, "SkinModelCamera");
    GameObject* confirm = Confirm(&root, "UnLockSkinTipKuang", 40);
    names->texts.push_back(Label(confirm->FindChild("yesBtn"), "carlist_09", "", 32, {200, 80}, Color::white(), true));
    names->texts.push_back(Label(confirm->FindChild("NoBtn"), "carlist_10", "", 32, {200, 80}, Color::white(), true));
    panel->carInfoShowParent = strip;
    panel->skinBuyBtn = buy;
    panel->unLockSkinTipKuang = confirm;
    strip->SetActive(false);

    // Upgrade and use, in thumb reach.
    Button* up = ActionButton(&root, "UpLevelBtn", "", "UI/Button/Gold", {300, 110}, 34);
    Place(up->gameObject(), {-165, -560});
    if (GameObject* t = up->gameObject()->FindChild("Text")) t->SetActive(false);
    Text* upLabel = Label(up->gameObject(), "upgrade_01", "", 34, {200, 50}, Color::white(), true);
    Place(upLabel->gameObject(), {0, 20});
    Image* upIcon = Icon(up->gameObject(), "moneyIcon", "UI/Icon/Coin", {36, 36});
    Place(upIcon->gameObject(), {-50, -24});
    Text* upNum = Label(up->gameObject(), "moneyNumTxt", "", 28, {140, 40}, Color::white(), true);
    Place(upNum->gameObject(), {30, -24});
    panel->upLevelBtn = up;
    panel->upLevelBtnSprites = {"UI/Button/Gold", "UI/Button/Grey"};
    panel->unLockGoldSprites = {"UI/Icon/Coin", "UI/Icon/Diamond"};

    Button* use = ActionButton(&root, "UseBtn", "", "UI/Button/Confirm", {300, 110}, 34);
    Place(use->gameObject(), {165, -560});
    if (GameObject* t = use->gameObject()->FindChild("Text")) t->SetActive(false);
    GameObject* tipUse = UI::CreateUIObject("tipUse", use->gameObject());
    Text* useTxt = Label(tipUse, "tipUseTxt", "", 36, {260, 80}, Color::white(), true);
    GameObject* tipLock = UI::CreateUIObject("tipLock", use->gameObject());
    Icon(tipLock, "moneyIcon", "UI/Icon/Coin", {40, 40});
    Text* lockGold = Label(tipLock, "moneyNumTxt", "", 30, {150, 50}, Color::white(), true);
    Place(lockGold->gameObject(), {70, 0});
    tipLock->SetActive(false);
    panel->useBtn = use;
    panel->tipUseTxt = useTxt;
    panel->lockGoldTxt = lockGold;
    panel->useBtnSprites = {"UI/Button/Confirm", "UI/Button/Lock", "UI/Button/Grey"};

    GameObject* getTip = Card(&root, "GetCarTip", {620, 110}, 0, "");
    Place(getTip, {0, -560});
    Label(getTip, "Text", "", 32, {580, 90}, kGoldInk);
    getTip->SetActive(false);
    panel->getCarTip = getTip;

    // Skill tip box.
    GameObject* skillTip = Card(&root, "SkillUpTipKuang", {460, 120}, 0, "");
    Place(skillTip, {120, -360});
    Label(skillTip, "skillUpTipInfoTxt", "", 26, {420, 100}, kInk);
    skillTip->SetActive(false);
    panel->skillUpTipKuang = skillTip;
    panel->allTipObj = {skillTip};

    panel->carDebrisSprites.clear();
    for (int c = 0; c < 10; ++c) panel->carDebrisSprites.push_back(DebrisSprite(c));

    // The fragments offer.
    GameObject* offer = UI::CreateUIObject("AdvertiseTipKuang", &root);
    Stretch(offer);
    Dimmer(offer, "Dim", 0.55f);
    Text* offerTitle = nullptr;
    GameObject* card = Card(offer, "Card", {620, 640}, 110, "main_17", &offerTitle);
    Place(card, {0, 40});
    names->texts.push_back(offerTitle);
    Image* offerIcon = Icon(card, "CarIcon", DebrisSprite(0), {160, 160});
    Place(offerIcon->gameObject(), {0, 120});
    Text* num = Label(card, "NumTxt", "", 44, {300, 60}, kInk);
    Place(num->gameObject(), {0, 10});
    Text* need = Label(card, "TipTxt_1", "", 30, {560, 50}, kGoldInk);
    Place(need->gameObject(), {0, -50});
    Text* times = Label(card, "GetTimesTipTxt", "", 26, {560, 40}, kMuted);
    Place(times->gameObject(), {0, -100});
    Button* ad = ActionButton(card, "AdvertiseBtn", "", "UI/Button/Ad", {360, 104}, 36);
    Place(ad->gameObject(), {0, -200});
    Icon(ad->gameObject(), "Play", "UI/Icon/Play", {52, 52})->transform()->SetLocalPosition({-120, 0, 0});
    if (GameObject* t = ad->gameObject()->FindChild("Text")) t->SetActive(false);
    names->texts.push_back(Label(ad->gameObject(), "common_01", "", 36, {220, 70}, Color::white(), true));
    Button* offerClose = CloseCross(card, "CloseBtn");
    auto* kuang = offer->AddComponent<AdvertiseTipKuang>();
    kuang->closeBtn = offerClose;
    kuang->advertiseBtn = ad;
    kuang->tipTxt_1 = need;
    kuang->numTxt = num;
    kuang->getTimesTipTxt = times;
    kuang->carIcon = offerIcon;
    for (int c = 0; c < 10; ++c) kuang->allCarIcons.push_back(DebrisSprite(c));
    kuang->carInfoShowParent = strip;
    offer->SetActive(false);
    panel->advertiseTipKuang = offer;
    names->texts.push_back(trait);
}

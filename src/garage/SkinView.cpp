/*
 * Creates the car screen in code: it puts the panel on the root, builds the widgets from back to
 * front and stores them in the panel's fields. Siblings created later are drawn over earlier ones,
 * so the order of the blocks is also the layering: background, stage, controls, 3D preview, then
 * confirmation, tips and the fragments offer. Labels mostly start blank and carry a text id or a
 * lookup name as their object name, which makes those strings part of the contract. Boxes that
 * open on demand are built complete and then switched off.
 */
#include "garage/SkinView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/AdvertiseTipKuang.h"
#include "garage/GarageModelArea.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"
#include "garage/SkinPanel.h"
#include "garage/UnlockSkinTipAnim.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

// One stat row: its name (the text of its own id), the value with its gain, and the shade that
// turns into a glow when the upgrade is ready.
GameObject* StatRow(GameObject* card, const std::string& name, const std::string& textId, float y, float labelX = -190) {
    // The row is passed around as a plain object and its parts are found by name. Build itself
    // looks up "InfoTxt" and "title" in the skill row, so a renamed child must be renamed there
    // too.
    Image* row = UI::CreateImage(name, card, "UI/Panel/Row", {620, 70});
    row->type = Image::Type::Sliced;
    row->color = Color::Hex(0x3A7BFF);
    // Lets touches pass through the row to whatever lies behind it.
    row->raycastTarget = false;
    SB::Place(row->gameObject(), {0, y});
    Text* label = SB::Label(textId, row->gameObject(), "", 30, {0, 0}, {200, 60}, true, Color::white());
    label->alignment = TextAnchor::MiddleLeft;
    // The row is 620 wide and runs from -310 to 310. With the default labelX of -190 the 200 wide
    // label covers -290 to -90, and the 300 wide value at 140 covers -10 to 290, so both keep 20
    // units from the edge and never meet.
    SB::Place(label->gameObject(), {labelX, 0});
    Text* info = SB::Label("InfoTxt", row->gameObject(), "", 32, {0, 0}, {300, 60}, true, Color::white());
    info->alignment = TextAnchor::MiddleRight;
    SB::Place(info->gameObject(), {140, 0});
    // The shade and the glow are created after the texts and therefore lie over them. Their low
    // alphas, 0.12 and 0.25, keep the words readable.
    Image* shadow = SB::Picture("shadow", row->gameObject(), "UI/Panel/Row", {0, 0}, {620, 70});
    shadow->type = Image::Type::Sliced;
    shadow->color = Color(0, 0, 0, 0.12f);
    Image* glow = SB::Picture("shadowAnim", row->gameObject(), "UI/Panel/Row", {0, 0}, {620, 70});
    glow->type = Image::Type::Sliced;
    glow->color = Color(1, 0.85f, 0.3f, 0.25f);
    glow->gameObject()->SetActive(false);
    return row->gameObject();
}

// Builds a yes/no box centred at height y and returns it hidden. The buttons are 200 wide at 110
// and -110, which leaves a gap of 20 between them. Captions are left blank for the caller to add,
// and no click actions are attached here.
GameObject* Confirm(GameObject* parent, const std::string& name, float y) {
    GameObject* box = SB::Card(parent, name, {560, 300}, 0, "");
    SB::Place(box, {0, y});
    Text* t = SB::Label("TipText", box, "", 30, {0, 0}, {500, 130}, false, SB::kInk);
    SB::Place(t->gameObject(), {0, 60});
    Button* yes = SB::ActionButton(box, "yesBtn", "", "UI/Button/Confirm", {200, 80}, 32);
    SB::Place(yes->gameObject(), {110, -80});
    Button* no = SB::ActionButton(box, "NoBtn", "", "UI/Button/Grey", {200, 80}, 32);
    SB::Place(no->gameObject(), {-110, -80});
    box->SetActive(false);
    return box;
}

}  // namespace

// Expects a fresh root and should run once on it, since each call adds the components and the
// whole widget tree again.
void SkinView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    // The panel is added before its widgets exist and its fields are filled step by step below.
    // Code that runs during AddComponent cannot count on them yet.
    auto* panel = root.AddComponent<SkinPanel>();
    // Collects labels whose object name is a text id, such as carlist_09 or common_01.
    auto* names = root.AddComponent<NamedTexts>();

    // The zero size does not matter because the image is stretched over the root. As the first
    // child it lies behind everything else, so its button gets the taps that no widget above
    // takes.
    Image* bg = UI::CreateImage("Bg", &root, "UI/Solid/#DCEBFA", {0, 0});
    SB::Stretch(bg->gameObject());
    auto* bgBtn = bg->gameObject()->AddComponent<Button>();
    // Without this the whole background would change its tint on a press.
    bgBtn->transition = Selectable::Transition::None;
    panel->bgBtn = bgBtn;
    // The stage the preview turns on.
    Image* stage = SB::Picture("Stage", &root, "UI/Circle/#BFD8F2", {0, 0}, {560, 140});
    SB::Place(stage->gameObject(), {0, 40});

    // Header hands its title and back button out through these pointers, so they can be stored in
    // the panel only after the call.
    Text* title = nullptr;
    Button* back = nullptr;
    GameObject* header = SB::Header(&root, "titleGarage_01", &title, "SkinBackBtn", &back, true);
    panel->titleGarage_01 = title;
    panel->skinBackBtn = back;
    Image* closeIcon = UI::CreateImage("CloseBtn", header, "UI/Icon/Close", {72, 72});
    auto* close = closeIcon->gameObject()->AddComponent<Button>();
    close->targetGraphic = closeIcon;
    // Both anchors sit at the middle of the header's right edge, so the offset of -60 is measured
    // from there and holds for any screen width. The 72 wide icon ends 24 units before the edge.
    engine::RT(closeIcon->gameObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
    SB::Place(closeIcon->gameObject(), {-60, 0});
    panel->closeBtn = close;

    Text* carName = SB::Label("CarNameTxt", &root, "", 46, {0, 0}, {600, 70}, false, SB::kInk);
    SB::Place(carName->gameObject(), {0, 420});
    panel->carNameTxt = carName;

    // Level strip: level, fragment bar (a button that opens the fragments offer), counter.
    GameObject* levelStrip = UI::CreateUIObject("CarLevelParent", &root);
    SB::Place(levelStrip, {0, 360});
    Text* lv = SB::Label("CarLevelTxt", levelStrip, "", 32, {0, 0}, {120, 56}, false, SB::kInk);
    SB::Place(lv->gameObject(), {-240, 0});
    Image* barBg = UI::CreateImage("levelBG", levelStrip, "UI/Panel/Track", {380, 44});
    barBg->type = Image::Type::Sliced;
    barBg->color = Color::Hex(0xB9C7D8);
    SB::Place(barBg->gameObject(), {40, 0});
    // The button sits on the bar's background, which makes the bar itself the touch area and the
    // part that reacts to a press.
    barBg->gameObject()->AddComponent<Button>()->targetGraphic = barBg;
    Image* barFill = SB::Picture("levelFillAmount", barBg->gameObject(), "UI/Button/Blue", {0, 0}, {0, 0});
    SB::Stretch(barFill->gameObject());
    // A filled image shows a share of itself, so progress is set through the fill amount and the
    // stretched size stays that of the bar.
    barFill->type = Image::Type::Filled;
    barFill->fillMethod = Image::FillMethod::Horizontal;
    // Positions here are relative to the bar, whose half width is 190. The icon at -200 straddles
    // the left end, while the 40 wide plus at 210 begins exactly at the right end.
    Image* debris = SB::Picture("CarDebrisIcon", barBg->gameObject(), GarageUi::DebrisSprite(0), {0, 0}, {52, 52});
    SB::Place(debris->gameObject(), {-200, 0});
    Text* debrisNum = SB::Label("CarDebrisNumTxt", barBg->gameObject(), "", 28, {0, 0}, {300, 44}, true, Color::white());
    (void)debrisNum;
    Image* plus = SB::Picture("Plus", barBg->gameObject(), "UI/Icon/Play", {0, 0}, {40, 40});
    SB::Place(plus->gameObject(), {210, 0});
    panel->carLevelParent = levelStrip;

    // Division badge at the stage's side.
    GameObject* dw = UI::CreateUIObject("CarDwParent", &root);
    SB::Place(dw, {250, 300});
    Image* badge = SB::Picture("carDw", dw, "DuanWei/Black iron", {0, 0}, {90, 90});
    SB::BadgeNumeral("dWText", badge->gameObject(), 90, 20);
    Image* crowns = SB::TrackBar("BgKuang", dw, "fillAmount", {150, 28}, Color::Hex(0xB9C7D8), "UI/Button/Gold");
    // TrackBar returns an image inside the bar, so the bar is moved through its parent. Moving the
    // image alone would pull it out of its track. The text also goes on the parent, after the
    // fill, and is drawn over it.
    SB::Place(crowns->gameObject()->parent(), {0, -70});
    SB::Label("expText", crowns->gameObject()->parent(), "", 22, {0, 0}, {150, 28}, true, Color::white());
    panel->carDwParent = dw;

    // Skin pages: arrows, dots, lock over the preview.
    Button* left = SB::ActionButton(&root, "SkinLeftBtn", "‹", "UI/Button/Blue", {84, 110}, 56);
    SB::Place(left->gameObject(), {-310, 150});
    Button* right = SB::ActionButton(&root, "SkinRightBtn", "›", "UI/Button/Blue", {84, 110}, 56);
    SB::Place(right->gameObject(), {310, 150});
    panel->skinLeftBtn = left;
    panel->skinRightBtn = right;
    for (int i = 0; i < 5; ++i) {
        Image* dot = SB::Picture("Page_" + std::to_string(i), &root, "UI/Circle/#9FB4CC", {0, 0}, {26, 26});
        // Five dots, 40 apart and centred on the screen: i = 0 gives -80, i = 2 gives 0 and i = 4
        // gives 80. They are stored in the same order, so entry i of allPageImages is page i.
        SB::Place(dot->gameObject(), {-80.0f + 40.0f * float(i), -70});
        panel->allPageImages.emplace_back(dot);
    }
    // Entry 0 is the sprite the dots are created with; entry 1 is the blue one for a dot that
    // stands out.
    panel->allPageSprite = {"UI/Circle/#9FB4CC", "UI/Circle/#3A7BFF"};
    Image* lock = SB::Picture("SkinPanel_LockIcon", &root, "Garage/Lock", {0, 0}, {90, 90});
    SB::Place(lock->gameObject(), {-262, 262});  // under the level text, above the page arrow
    panel->lockIcon = lock->gameObject();

    // Description, stats and skill.
    Text* trait = SB::Label("carlist_19", &root, "", 28, {0, 0}, {620, 40}, false, SB::kMuted);
    SB::Place(trait->gameObject(), {0, -110});
    // A child of the trait label, so it moves and hides with it. Its centre is at -110 - 38 =
    // -148, and with a height of 50 it ends at -173, just above the first stat row, whose top is
    // at -175.
    Text* traitInfo = SB::Label("skillInfo", trait->gameObject(), "", 20, {0, 0}, {660, 50}, false, SB::kMuted);
    traitInfo->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    traitInfo->lineSpacing = 0.9f;
    SB::Place(traitInfo->gameObject(), {0, -38});
    panel->carSkillTipTitle = trait;
    // The rows are 70 high and 80 apart, which leaves 10 between them. A taller row needs a larger
    // step in all four calls.
    panel->upSpeedBG = StatRow(&root, "UpSpeedBG", "upgrade_02", -210);
    panel->upImpactBG = StatRow(&root, "UpImpactBG", "upgrade_03", -290);
    panel->upResistanceBG = StatRow(&root, "UpResistanceBG", "upgrade_04", -370);
    GameObject* skill = StatRow(&root, "SkillBG", "title", -450, -130);
    // The skill's name is long ("Additional missile launches"): two smaller lines between its
    // icon and a shorter value that leaves the "?" free.
    if (auto* name = SB::TextOf(skill, "title")) {
        name->fontSize = 24;
        name->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
        name->lineSpacing = 0.9f;
        // The widths are fitted to each other: the icon's circle ends at -247, the name covers
        // -245 to 55, the value 60 to 240, and the "?" button starts at 266. Widening one of them
        // means moving its neighbour.
        engine::RT(name->gameObject())->SetSizeDelta({300, 64});
        SB::Place(name->gameObject(), {-95, 0});
    }
    if (GameObject* value = skill->FindChild("InfoTxt")) {
        engine::RT(value)->SetSizeDelta({180, 60});
        SB::Place(value, {150, 0});
    }
    Image* skillIconBg = SB::Picture("IconKuang", skill, "UI/Circle/#FFFFFF", {0, 0}, {56, 56});
    SB::Place(skillIconBg->gameObject(), {-275, 0});
    SB::Picture("Icon", skillIconBg->gameObject(), "UI/Icon/Star", {0, 0}, {40, 40});
    Image* tipBtn = UI::CreateImage("skillUpTipIconBtn", skill, "UI/Circle/#FFB300", {48, 48});
    SB::Place(tipBtn->gameObject(), {290, 0});
    tipBtn->gameObject()->AddComponent<Button>()->targetGraphic = tipBtn;
    SB::Label("Text", tipBtn->gameObject(), "?", 30, {0, 0}, {48, 48}, false, Color::white());
    panel->skillBG = skill;
    // The position in this list is all that identifies an icon, so reordering it changes which
    // picture a given index shows.
    panel->allSkillIconSprites = {"UI/Icon/Star", "UI/Icon/Pixel", "UI/Icon/Missile", "UI/Icon/Oil", "UI/Icon/Shield",
                                  "UI/Icon/ShieldTime", "UI/Icon/Crown", "UI/Icon/Ice", "UI/Icon/Dash", "UI/Icon/Impact"};

    // The buy strip and its confirmation.
    GameObject* strip = UI::CreateUIObject("UnlockMoneyShow", &root);
    SB::Place(strip, {0, 40});
    Button* buy = SB::ActionButton(strip, "skinBuyBtn", "", "UI/Button/Gold", {260, 84}, 32);
    Image* buyIcon = SB::Picture("moneyIcon", buy->gameObject(), "UI/Icon/Coin", {0, 0}, {46, 46});
    SB::Place(buyIcon->gameObject(), {-80, 0});
    buyIcon->gameObject()->AddComponent<UnlockSkinTipAnim>()->targetScale = 1.2f;
    Text* buyNum = SB::Label("moneyNumTxt", buy->gameObject(), "", 34, {0, 0}, {160, 70}, true, Color::white());
    SB::Place(buyNum->gameObject(), {30, 0});
    // The icon and the number label take the place of the button's own caption, which is switched
    // off here so that it cannot show between them.
    if (GameObject* t = buy->gameObject()->FindChild("Text")) t->SetActive(false);
    // The car's preview, over the screen built so far and under its confirms, tips and offers.
    GarageModelArea::AddModelView(&root, "SkinModelCamera");
    GameObject* confirm = Confirm(&root, "UnLockSkinTipKuang", 40);
    // The names must match those Confirm gives its buttons, because the captions are attached to
    // whatever these lookups return.
    names->texts.push_back(SB::Label("carlist_09", confirm->FindChild("yesBtn"), "", 32, {0, 0}, {200, 80}, true, Color::white()));
    names->texts.push_back(SB::Label("carlist_10", confirm->FindChild("NoBtn"), "", 32, {0, 0}, {200, 80}, true, Color::white()));
    panel->carInfoShowParent = strip;
    panel->skinBuyBtn = buy;
    panel->unLockSkinTipKuang = confirm;
    strip->SetActive(false);

    // Upgrade and use, in thumb reach.
    Button* up = SB::ActionButton(&root, "UpLevelBtn", "", "UI/Button/Gold", {300, 110}, 34);
    // The upgrade and use buttons are 300 wide at -165 and 165, so they cover -315 to -15 and 15
    // to 315 with a gap of 30.
    SB::Place(up->gameObject(), {-165, -560});
    if (GameObject* t = up->gameObject()->FindChild("Text")) t->SetActive(false);
    Text* upLabel = SB::Label("upgrade_01", up->gameObject(), "", 34, {0, 0}, {200, 50}, true, Color::white());
    SB::Place(upLabel->gameObject(), {0, 20});
    Image* upIcon = SB::Picture("moneyIcon", up->gameObject(), "UI/Icon/Coin", {0, 0}, {36, 36});
    SB::Place(upIcon->gameObject(), {-50, -24});
    Text* upNum = SB::Label("moneyNumTxt", up->gameObject(), "", 28, {0, 0}, {140, 40}, true, Color::white());
    SB::Place(upNum->gameObject(), {30, -24});
    panel->upLevelBtn = up;
    // The first path is the sprite the button was created with, and the grey one is its
    // alternative. The currency list below follows the same idea, with the coin first and the
    // diamond second.
    panel->upLevelBtnSprites = {"UI/Button/Gold", "UI/Button/Grey"};
    panel->unLockGoldSprites = {"UI/Icon/Coin", "UI/Icon/Diamond"};

    Button* use = SB::ActionButton(&root, "UseBtn", "", "UI/Button/Confirm", {300, 110}, 34);
    SB::Place(use->gameObject(), {165, -560});
    if (GameObject* t = use->gameObject()->FindChild("Text")) t->SetActive(false);
    // The use button has two sets of content, each under its own empty object: a caption, and a
    // coin with a price. Switching these two objects changes the button's face without rebuilding
    // it. The caption is the one shown at first.
    GameObject* tipUse = UI::CreateUIObject("tipUse", use->gameObject());
    Text* useTxt = SB::Label("tipUseTxt", tipUse, "", 36, {0, 0}, {260, 80}, true, Color::white());
    GameObject* tipLock = UI::CreateUIObject("tipLock", use->gameObject());
    SB::Picture("moneyIcon", tipLock, "UI/Icon/Coin", {0, 0}, {40, 40});
    Text* lockGold = SB::Label("moneyNumTxt", tipLock, "", 30, {0, 0}, {150, 50}, true, Color::white());
    SB::Place(lockGold->gameObject(), {70, 0});
    tipLock->SetActive(false);
    panel->useBtn = use;
    panel->tipUseTxt = useTxt;
    panel->lockGoldTxt = lockGold;
    panel->useBtnSprites = {"UI/Button/Confirm", "UI/Button/Lock", "UI/Button/Grey"};

    GameObject* getTip = SB::Card(&root, "GetCarTip", {620, 110}, 0, "");
    // Has the same centre and height as the upgrade and use buttons and is 620 wide, so it covers
    // the place of both. Shown together with them, it would hide them.
    SB::Place(getTip, {0, -560});
    SB::Label("Text", getTip, "", 32, {0, 0}, {580, 90}, false, SB::kGoldInk);
    getTip->SetActive(false);
    panel->getCarTip = getTip;

    // Skill tip box.
    GameObject* skillTip = SB::Card(&root, "SkillUpTipKuang", {460, 120}, 0, "");
    // Opens just above the skill row and, being created after the stats, lies over part of the
    // resistance row while it is visible.
    SB::Place(skillTip, {120, -360});
    SB::Label("skillUpTipInfoTxt", skillTip, "", 26, {0, 0}, {420, 100}, false, SB::kInk);
    skillTip->SetActive(false);
    panel->skillUpTipKuang = skillTip;
    panel->allTipObj = {skillTip};

    panel->carDebrisSprites.clear();
    // Entry c holds the sprite for index c. The offer below gets its own list from the same loop
    // range, so both must grow together.
    for (int c = 0; c < 10; ++c) panel->carDebrisSprites.push_back(GarageUi::DebrisSprite(c));

    // The fragments offer.
    GameObject* offer = UI::CreateUIObject("AdvertiseTipKuang", &root);
    SB::Stretch(offer);
    SB::Dimmer(offer, "Dim", 0.55f);
    Text* offerTitle = nullptr;
    // Card returns the box and writes its title label to offerTitle, which is why the label is
    // added to the named texts only after this call.
    GameObject* card = SB::Card(offer, "Card", {620, 640}, 110, "main_17", &offerTitle);
    SB::Place(card, {0, 40});
    names->texts.push_back(offerTitle);
    Image* offerIcon = SB::Picture("CarIcon", card, GarageUi::DebrisSprite(0), {0, 0}, {160, 160});
    SB::Place(offerIcon->gameObject(), {0, 120});
    Text* num = SB::Label("NumTxt", card, "", 44, {0, 0}, {300, 60}, false, SB::kInk);
    SB::Place(num->gameObject(), {0, 10});
    Text* need = SB::Label("TipTxt_1", card, "", 30, {0, 0}, {560, 50}, false, SB::kGoldInk);
    SB::Place(need->gameObject(), {0, -50});
    Text* times = SB::Label("GetTimesTipTxt", card, "", 26, {0, 0}, {560, 40}, false, SB::kMuted);
    SB::Place(times->gameObject(), {0, -100});
    Button* ad = SB::ActionButton(card, "AdvertiseBtn", "", "UI/Button/Ad", {360, 104}, 36);
    SB::Place(ad->gameObject(), {0, -200});
    SB::Picture("Play", ad->gameObject(), "UI/Icon/Play", {0, 0}, {52, 52})->transform()->SetLocalPosition({-120, 0, 0});
    if (GameObject* t = ad->gameObject()->FindChild("Text")) t->SetActive(false);
    names->texts.push_back(SB::Label("common_01", ad->gameObject(), "", 36, {0, 0}, {220, 70}, true, Color::white()));
    Button* offerClose = SB::CloseCross(card, "CloseBtn");
    // The component sits on the same object that is switched on and off. Its widgets are assigned
    // before the offer is hidden, so the first opening finds them in place.
    auto* kuang = offer->AddComponent<AdvertiseTipKuang>();
    kuang->closeBtn = offerClose;
    kuang->advertiseBtn = ad;
    kuang->tipTxt_1 = need;
    kuang->numTxt = num;
    kuang->getTimesTipTxt = times;
    kuang->carIcon = offerIcon;
    for (int c = 0; c < 10; ++c) kuang->allCarIcons.push_back(GarageUi::DebrisSprite(c));
    // The offer and the panel share this one buy strip, so a change of its visibility by either is
    // seen by both.
    kuang->carInfoShowParent = strip;
    offer->SetActive(false);
    panel->advertiseTipKuang = offer;
    // The trait label is both the panel's carSkillTipTitle and a named text, with carlist_19 as
    // its id. Its child skillInfo is not in the list, so its wording has to be set separately.
    names->texts.push_back(trait);
}

/*
 * Assembles the draw screen's object tree in code and hands the widgets to BoxChouJiangPanel
 * through its public fields. Build adds the panel component first, then creates the children from
 * back to front, because later siblings are drawn over earlier ones. Labels start without text and
 * the explanations start hidden, so nothing here depends on the result of a draw.
 */
#include "garage/BoxChouJiangView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/BoxChouJiangPanel.h"
#include "garage/GarageModelArea.h"

using namespace engine;
using SB = ScreenBuild;

void BoxChouJiangView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* panel = root.AddComponent<BoxChouJiangPanel>();

    Image* bg = SB::Dimmer(&root, "Bg", 0.93f);
    (void)bg;
    // Taps beside the rewards close their explanations.
    Image* closeArea = UI::CreateImage("CloseBtn", &root, "", {0, 0});
    // Alpha zero keeps the tap area invisible. It is created before the reward tiles and so lies
    // behind them, which leaves taps on a tile to the tile's own button.
    closeArea->color = Color(0, 0, 0, 0);
    SB::Stretch(closeArea->gameObject());
    auto* close = closeArea->gameObject()->AddComponent<Button>();
    // Without a transition, pressing the button changes no colour, so the full-screen area stays
    // invisible.
    close->transition = Selectable::Transition::None;
    panel->closeBtn = close;

    Image* glow = SB::Picture("LightBg", &root, "Garage/Glow", {0, 0}, {760, 760});
    SB::Place(glow->gameObject(), {0, 150});
    panel->lightBg = glow->gameObject();

    Image* box = SB::Picture("BoxPicture", &root, "Garage/Box/0", {0, 0}, {260, 220});
    SB::Place(box->gameObject(), {0, 160});
    panel->boxPicture = box->gameObject();

    Text* title = SB::Label("TitleTxt", &root, "", 42, {0, 0}, {720, 80}, true, Color::Hex(0xFFE36B));
    SB::Place(title->gameObject(), {0, 520});
    panel->titleTxt = title;
    Text* name = SB::Label("CarNameTxt", &root, "", 40, {0, 0}, {600, 64}, true, Color::white());
    SB::Place(name->gameObject(), {0, 440});
    panel->carNameTxt = name;

    Text* got = SB::Label("box_01", &root, "", 44, {0, 0}, {600, 70}, true, Color::white());
    SB::Place(got->gameObject(), {0, -150});
    panel->titleTxt_1 = got;

    // The box and what it gave, under the reward tiles and their explanations.
    GarageModelArea::AddModelView(&root, "BoxModelCamera");
    // The index is shared with the panel: tile i and explanation i are appended in the same pass,
    // so reordering one list breaks the pairing. Tiles stand at x = -230, 0 and 230; being 190
    // wide, they leave gaps of 40.
    for (int i = 0; i < 3; ++i) {
        Image* tile = UI::CreateImage("ShowIcon_" + std::to_string(i), &root, "UI/Panel/Reward", {190, 200});
        tile->type = Image::Type::Sliced;
        SB::Place(tile->gameObject(), {-230.0f + 230.0f * float(i), -300});
        auto* b = tile->gameObject()->AddComponent<Button>();
        b->targetGraphic = tile;
        Image* icon = SB::Picture("Icon", tile->gameObject(), "UI/Icon/Coin", {0, 0}, {110, 110});
        SB::Place(icon->gameObject(), {0, 22});
        Text* num = SB::Label("NumTxt", tile->gameObject(), "", 36, {0, 0}, {180, 50}, false, SB::kInk);
        SB::Place(num->gameObject(), {0, -66});
        panel->allShowIcons.emplace_back(tile->gameObject());

        Image* tip = UI::CreateImage("TipKuang_" + std::to_string(i), &root, "UI/Panel/Tip", {420, 220});
        tip->type = Image::Type::Sliced;
        // Explanations stand 160 apart rather than 230, so the right one ends at 160 + 210 = 370
        // instead of 440. At 420 wide they overlap when more than one is active.
        SB::Place(tip->gameObject(), {-160.0f + 160.0f * float(i), -60});
        Text* tipText = SB::Label("tipTxt", tip->gameObject(), "", 26, {0, 0}, {380, 190}, false, SB::kInk);
        tipText->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
        tip->gameObject()->SetActive(false);
        panel->allTipKuang.emplace_back(tip->gameObject());
    }

    Text* bonus = SB::Label("box_02", &root, "", 34, {0, 0}, {700, 60}, true, Color::white());
    SB::Place(bonus->gameObject(), {0, -450});
    panel->titleTxt_2 = bonus;

    Button* get = SB::ActionButton(&root, "GetBtn", "", "UI/Button/Gold", {320, 104}, 38);
    SB::Place(get->gameObject(), {0, -570});
    panel->getBtn = get;
}

#include "garage/BoxChouJiangView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "garage/BoxChouJiangPanel.h"
#include "garage/GarageModelArea.h"
#include "garage/GarageUi.h"

using namespace engine;
using namespace GarageUi;

void BoxChouJiangView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* panel = root.AddComponent<BoxChouJiangPanel>();

    Image* bg = Dimmer(&root, "Bg", 0.93f);
    (void)bg;
    // Taps beside the rewards close their explanations.
    Image* closeArea = UI::CreateImage("CloseBtn", &root, "", {0, 0});
    closeArea->color = Color(0, 0, 0, 0);
    Stretch(closeArea->gameObject());
    auto* close = closeArea->gameObject()->AddComponent<Button>();
    close->transition = Selectable::Transition::None;
    panel->closeBtn = close;

    Image* glow = Icon(&root, "LightBg", "Garage/Glow", {760, 760});
    Place(glow->gameObject(), {0, 150});
    panel->lightBg = glow->gameObject();

    Image* box = Icon(&root, "BoxPicture", "Garage/Box/0", {260, 220});
    Place(box->gameObject(), {0, 160});
    panel->boxPicture = box->gameObject();

    Text* title = Label(&root, "TitleTxt", "", 42, {720, 80}, Color::Hex(0xFFE36B), true);
    Place(title->gameObject(), {0, 520});
    panel->titleTxt = title;
    Text* name = Label(&root, "CarNameTxt", "", 40, {600, 64}, Color::white(), true);
    Place(name->gameObject(), {0, 440});
    panel->carNameTxt = name;

    Text* got = Label(&root, "box_01", "", 44, {600, 70}, Color::white(), true);
    Place(got->gameObject(), {0, -150});
    panel->titleTxt_1 = got;

    // The box and what it gave, under the reward tiles and their explanations.
    GarageModelArea::AddModelView(&root, "BoxModelCamera");
    for (int i = 0; i < 3; ++i) {
        Image* tile = UI::CreateImage("ShowIcon_" + std::to_string(i), &root, "UI/Panel/Reward", {190, 200});
        tile->type = Image::Type::Sliced;
        Place(tile->gameObject(), {-230.0f + 230.0f * float(i), -300});
        auto* b = tile->gameObject()->AddComponent<Button>();
        b->targetGraphic = tile;
        Image* icon = Icon(tile->gameObject(), "Icon", "UI/Icon/Coin", {110, 110});
        Place(icon->gameObject(), {0, 22});
        Text* num = Label(tile->gameObject(), "NumTxt", "", 36, {180, 50}, kInk);
        Place(num->gameObject(), {0, -66});
        panel->allShowIcons.emplace_back(tile->gameObject());

        Image* tip = UI::CreateImage("TipKuang_" + std::to_string(i), &root, "UI/Panel/Tip", {420, 220});
        tip->type = Image::Type::Sliced;
        Place(tip->gameObject(), {-160.0f + 160.0f * float(i), -60});
        Text* tipText = Label(tip->gameObject(), "tipTxt", "", 26, {380, 190}, kInk);
        tipText->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
        tip->gameObject()->SetActive(false);
        panel->allTipKuang.emplace_back(tip->gameObject());
    }

    Text* bonus = Label(&root, "box_02", "", 34, {700, 60}, Color::white(), true);
    Place(bonus->gameObject(), {0, -450});
    panel->titleTxt_2 = bonus;

    Button* get = ActionButton(&root, "GetBtn", "", "UI/Button/Gold", {320, 104}, 38);
    Place(get->gameObject(), {0, -570});
    panel->getBtn = get;
}

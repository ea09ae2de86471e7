/*
 * Keeps a chosen index into the options and builds the popup list from scratch each time it opens.
 * Show creates a full-screen blocker under the root canvas and the list under the dropdown, each
 * with its own sorting canvas. Clicks on either come back through an owner reference, to Hide or
 * OnItemClicked. Value changes go through Set, which clamps, updates the caption and then
 * notifies; ClearOptions resets the index directly and without notice.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace engine {

namespace {
// Items take the press themselves, so it does not bubble to the dropdown above them.
class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override {}
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData&) override {
        if (auto* d = owner.get()) d->OnItemClicked(index);
    }
};

class DropdownBlocker : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override {}
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData&) override {
        if (auto* d = owner.get()) d->Hide();
    }
};

// Deactivating first takes the object out of use whenever Destroy actually frees it. Resetting the
// reference makes IsExpanded false at once and a second call harmless.
void Discard(Ref<GameObject>& r) {
    if (GameObject* g = r.get()) {
        g->SetActive(false);
        Object::Destroy(g);
    }
    r.reset();
}
}  // namespace

void Dropdown::Set(int v, bool notify) {
    int hi = int(options.size()) - 1;
    v = hi < 0 ? 0 : std::clamp(v, 0, hi);
    // Compared after clamping: with three options and value 2, SetValue(7) becomes 2 and notifies
    // nobody. With no options the value is 0.
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// Since options is a public field, code that edits it directly must call this itself. An index out
// of range shows an empty caption.
void Dropdown::RefreshShownValue() {
    if (auto* t = captionText.get())
        t->SetText(value_ >= 0 && value_ < int(options.size()) ? options[size_t(value_)].text : std::string());
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) return;
    Canvas* root = canvas->rootCanvas();
    auto* self = ComponentAs<RectTransform>(transform());
    float h = itemHeight > 0 ? itemHeight : (self ? self->rect().height : 60);

    GameObject* blocker = UI::CreateUIObject("Blocker", root->gameObject());
    static_cast<RectTransform*>(blocker->transform())->Stretch();
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list's 30000, so the blocker covers canvases of lower order but stays under
    // the items.
    bc->sortingOrder = 29999;
    blocker->AddComponent<Image>()->color = Color::clear();
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = blocker;

    GameObject* list = UI::CreateUIObject("Dropdown List", gameObject());
    auto* lrt = static_cast<RectTransform*>(list->transform());
    // Anchored to the dropdown's bottom edge with the pivot at its own top, the list hangs below
    // at the same width. Three options of height 60 make it 180 tall.
    lrt->SetAnchors({0, 0}, {1, 0});
    lrt->SetPivot({0.5f, 1});
    lrt->SetSizeDelta({0, h * float(options.size())});
    lrt->SetAnchoredPosition({0, 0});
    auto* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = 30000;
    auto* bg = list->AddComponent<Image>();
    bg->sprite = listSprite;
    bg->type = Image::Type::Sliced;
    list_ = list;

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = UI::CreateUIObject("Item " + std::to_string(i) + ": " + options[i].text, list);
        auto* irt = static_cast<RectTransform*>(item->transform());
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({0, h});
        // Items stack down from the list's top edge: at height 60, item 2 sits at -120.
        irt->SetAnchoredPosition({0, -h * float(i)});
        auto* hi = item->AddComponent<Image>();
        // The highlight is fixed when the list is built; a value set from code while it is open
        // does not move it.
        hi->color = int(i) == value_ ? Color::Hex(0x3A7BFF, 0.25f) : Color::clear();
        auto* di = item->AddComponent<DropdownItem>();
        di->owner = this;
        di->index = int(i);
        Text* label = UI::CreateText("Item Label", item, options[i].text, 28);
        auto* trt = static_cast<RectTransform*>(label->transform());
        trt->Stretch();
        trt->SetOffsetMin({20, 0});
        label->alignment = TextAnchor::MiddleLeft;
        label->color = Color::Hex(0x333A45);
        label->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    Discard(list_);
    Discard(blocker_);
}

void Dropdown::OnItemClicked(int index) {
    // Closing comes first, so listeners run with the list already gone and may open it again or
    // change the options. The index was passed by value and outlives the item.
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under the dropdown, so it would stay behind and
    // cover the screen if it were not removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

std::string Dropdown::Describe() const {
    std::string s = "value=" + std::to_string(value_);
    if (value_ >= 0 && value_ < int(options.size())) s += " \"" + options[size_t(value_)].text + "\"";
    return s + (list_ ? " open" : "");
}

}  // namespace engine

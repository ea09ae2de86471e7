#pragma once
// A caption showing the chosen option; pressing it opens a list of the options on top of
// everything ("Dropdown List", with a "Blocker" behind it that closes the list when pressed
// outside). Picking an item sets the value and closes the list.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite path, may be empty
    };
    std::vector<OptionData> options;
    Ref<Text> captionText;
    float itemHeight = 0;  // 0: the dropdown's own height
    std::string listSprite = "UI/Panel/DropdownList";
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return bool(list_); }
    GameObject* list() const { return list_.get(); }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;
    std::string Describe() const override;

    // The list calls these.
    void OnItemClicked(int index);

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine

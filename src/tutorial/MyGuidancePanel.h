#pragma once
// The tutorial's panel: the goal line at the top, the dialogue box that types the lesson's lines
// one after another, the first island's countdown and the joystick. Each line's completion, or
// an event in the scene, decides the next line.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine { class Text; }

class MyGuidancePanel : public engine::Behaviour {
public:
    // The panel's object tree (template "Prefabs/Dialog/MyGuidancePanel").
    static void Build(engine::GameObject& root);

    void Awake() override;
    void Start() override;

    void UptateTitleTxt(const std::string& txtContent);
    void UpdateDialogueTipTxt(const std::string& txtContent, float delayTime);
    void SettingTimerState(bool timerState);

    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> dialogueTipTxt;
    engine::Ref<engine::GameObject> timerManager;
    engine::TweenHandle tipTxtAnim;
    std::vector<std::string> dialogueTip_0;
    std::string lastContent;
    float txtShowTime = 20;

    // Ids of the tutorial lines typed to their end since the start of the run, in order (for scenarios).
    static inline std::vector<std::string> typedLines;

    // The line being typed (or waiting for its delay); empty when the box is idle.
    const std::string& typingLine() const { return typingLine_; }

private:
    void Type(const std::string& txt, float delayTime, int stage);
    void OnTyped(const std::string& id, int stage);
    // The id of a tutorial line's text in the current language; empty for any other text.
    static std::string IdOf(const std::string& txt);
    // Lines whose completion the next step of the lesson waits for.
    static bool IsGating(const std::string& txt);
    // The line a line's completion leads to, if any.
    static std::string SuccessorOf(const std::string& txt);
    // Types again a gating line that another line cut off, once the box is free.
    void ResumeCutOff();
    void EndTutorial();

    std::string typingLine_;
    std::vector<std::string> cutOff_;
};

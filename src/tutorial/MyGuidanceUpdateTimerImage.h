#pragma once
// The first island's countdown: each time it is shown it steps through its pictures one a
// second; a second after the last it sinks the island and hides itself. Hiding it cancels it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine { class Text; }

class MyGuidanceUpdateTimerImage : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Text> curTimerImage;
    // The pictures in order; each is drawn as its label on the red badge.
    std::vector<std::string> allTimerSprites;
    int curTimerImageIndex = 0;

private:
    engine::Routine Run();
    void Show(int index);
    engine::RoutineHandle run_;
};

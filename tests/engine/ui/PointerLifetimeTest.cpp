// Pointer events whose objects or event system go away mid-gesture, and repeated clicks.
#include <functional>

#include "engine/ui/EventInterfaces.h"
#include "UiFixture.h"

using namespace engine;

namespace {
// Keeps handles to every object an event hands it (building a handle reads the object).
struct Watcher : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IScrollHandler {
    std::function<void()> onClick;
    int ups = 0, clicks = 0, scrolls = 0, lastClickCount = 0;
    Ref<GameObject> pressRaycast, currentRaycast, rawPress;
    void Keep(PointerEventData& e) {
        pressRaycast = e.pointerPressRaycast;
        currentRaycast = e.pointerCurrentRaycast;
        rawPress = e.rawPointerPress;
    }
    void OnPointerDown(PointerEventData& e) override { Keep(e); }
    void OnPointerUp(PointerEventData& e) override { ++ups; Keep(e); }
    void OnPointerClick(PointerEventData& e) override {
        ++clicks;
        lastClickCount = e.clickCount;
        Keep(e);
        if (onClick) onClick();
    }
    void OnScroll(PointerEventData& e) override { ++scrolls; Keep(e); }
};
}  // namespace

class PointerLifetime : public UiTest {
protected:
    // A panel that handles the events, with a plain image on it that the pointer hits.
    void SetUp() override {
        panel = Box("Panel", {0, 0}, {600, 600});
        watcher = panel->gameObject()->AddComponent<Watcher>();
        spot = Box("Spot", {0, 0}, {200, 200}, panel->gameObject());
        at = Screen({0, 0});
    }
    Image* panel = nullptr;
    Image* spot = nullptr;
    Watcher* watcher = nullptr;
    Vector2 at;
};

TEST_F(PointerLifetime, ObjectPressedAndDestroyedBeforeTheReleaseReadsAsGone) {
    Press(at);
    Frames(1);
    ASSERT_EQ(watcher->pressRaycast.get(), spot->gameObject());
    Object::Destroy(spot->gameObject());
    Frames(1);
    Release(at);
    Frames(1);
    EXPECT_EQ(watcher->ups, 1);
    EXPECT_EQ(watcher->clicks, 1);  // the panel took the press and is still under the finger
    EXPECT_FALSE(watcher->pressRaycast);
    EXPECT_FALSE(watcher->rawPress);
    EXPECT_EQ(watcher->currentRaycast.get(), panel->gameObject());
}

TEST_F(PointerLifetime, WheelOverAnObjectDestroyedSinceTheLastMove) {
    MoveTo(at);
    Frames(1);
    Object::Destroy(spot->gameObject());
    Frames(1);
    Input::InjectScroll({0, -1});
    Frames(1);
    EXPECT_EQ(watcher->scrolls, 1);
    EXPECT_EQ(watcher->currentRaycast.get(), panel->gameObject());
    EXPECT_FALSE(watcher->pressRaycast);
}

TEST_F(PointerLifetime, EventSystemTurnedOffByAClickHandlerEndsTheGesture) {
    watcher->onClick = [this] { events->SetEnabled(false); };
    Press(at);
    Release(at);
    Press(at);  // arrives after the system went off: ignored
    Release(at);
    Frames(1);
    EXPECT_EQ(watcher->clicks, 1);
    events->SetEnabled(true);
    Tap(at);
    EXPECT_EQ(watcher->clicks, 2);
}

TEST_F(PointerLifetime, QuickTapsCountUpAndAPauseStartsAgain) {
    std::vector<int> counts;
    for (int i = 0; i < 3; ++i) {
        Tap(at);  // two frames each: well inside the double-click time
        counts.push_back(watcher->lastClickCount);
    }
    Seconds(0.5);
    Tap(at);
    counts.push_back(watcher->lastClickCount);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));
}

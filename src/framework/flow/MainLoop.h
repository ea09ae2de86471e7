#pragma once
// Once per frame: the frame hooks (the match tick, registered by the battle's content), then the
// scene switcher. Lives on the persistent "MainLoop".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace FrameWork {

class MainLoop : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Runs hook every frame before the scene switcher, in the order of first registration. The
    // same name again replaces its hook (content is registered once per world).
    static void SetFrameHook(const std::string& name, std::function<void()> hook);

    // Shaped like the platform's log callback; nothing registers it.
    void HandleMessage(const std::string& logString, const std::string& logStackTrace, int logType);

    enum LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

private:
    static inline std::vector<std::pair<std::string, std::function<void()>>> frameHooks_;

    std::string lastLogString;
    std::string lastLogStackTrace;
    int lastLogType = Log;
};

// Marks its object to survive scene changes when it starts.
class KeepAcrossScenes : public engine::Component {
public:
    void Start() override;
};

}  // namespace FrameWork

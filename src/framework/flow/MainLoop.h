#pragma once
// Once per frame: the match tick, then the scene switcher. Lives on the persistent "MainLoop".
#include <string>

#include "engine/core/Component.h"

namespace FrameWork {

class MainLoop : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Shaped like the platform's log callback; nothing registers it.
    void HandleMessage(const std::string& logString, const std::string& logStackTrace, int logType);

    enum LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

private:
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

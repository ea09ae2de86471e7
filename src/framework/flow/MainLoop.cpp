/*
 * Runs the registered hooks and then SceneMgr each frame, filters repeated log messages and keeps
 * marked objects alive across scene changes.
 */
#include "framework/flow/MainLoop.h"

#include "engine/core/GameObject.h"
#include "framework/flow/SceneMgr.h"

namespace FrameWork {

void MainLoop::Start() { gameObject()->DontDestroyOnLoad(); }

void MainLoop::SetFrameHook(const std::string& name, std::function<void()> hook) {
    for (auto& [n, h] : frameHooks_)
        if (n == name) {
            // Replaced in place, so the name keeps its turn in the frame order.
            h = std::move(hook);
            return;
        }
    frameHooks_.emplace_back(name, std::move(hook));
}

void MainLoop::Update() {
    // An empty hook is skipped but holds its slot, so a later one under that name runs at the same
    // position.
    for (std::size_t i = 0; i < frameHooks_.size(); ++i)
        if (frameHooks_[i].second) frameHooks_[i].second();
    SceneMgr::Instance()->Update();
}

void MainLoop::HandleMessage(const std::string& logString, const std::string& logStackTrace, int logType) {
    if (logString.empty() && logStackTrace.empty()) return;
    if (logType == Warning || logType == Log) return;
    // Compares with the last accepted message only, so A, B, A is accepted three times.
    if (logString == lastLogString && logStackTrace == lastLogStackTrace && logType == lastLogType) return;
    lastLogString = logString;
    lastLogStackTrace = logStackTrace;
    lastLogType = logType;
    // The report was meant for a crash service that the game does not have; it is dropped.
}

void KeepAcrossScenes::Start() { gameObject()->DontDestroyOnLoad(); }

}  // namespace FrameWork

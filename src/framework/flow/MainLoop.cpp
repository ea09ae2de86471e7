#include "framework/flow/MainLoop.h"

#include "battle/match/GameMgr.h"
#include "engine/core/GameObject.h"
#include "framework/flow/SceneMgr.h"

namespace FrameWork {

void MainLoop::Start() { gameObject()->DontDestroyOnLoad(); }

void MainLoop::Update() {
    GameMgr::Instance()->Update();
    SceneMgr::Instance()->Update();
}

void MainLoop::HandleMessage(const std::string& logString, const std::string& logStackTrace, int logType) {
    if (logString.empty() && logStackTrace.empty()) return;
    if (logType == Warning || logType == Log) return;
    if (logString == lastLogString && logStackTrace == lastLogStackTrace && logType == lastLogType) return;
    lastLogString = logString;
    lastLogStackTrace = logStackTrace;
    lastLogType = logType;
    // The report was meant for a crash service that the game does not have; it is dropped.
}

void KeepAcrossScenes::Start() { gameObject()->DontDestroyOnLoad(); }

}  // namespace FrameWork

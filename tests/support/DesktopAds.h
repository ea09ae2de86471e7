#pragma once
// The game's ad services of a headless world on the desktop stand-in of the phone's host: the
// host's answers arrive at the start of each frame, as in the game.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/JavaHost.h"
#include "base/Loom.h"
#include "framework/panels/NoADSTipsView.h"
#include "platform/AdServices.h"

namespace test_support {

inline engine::DesktopHost* StartDesktopAds(engine::World& world) {
    auto h = std::make_unique<engine::DesktopHost>();
    engine::DesktopHost* host = h.get();
    engine::JavaHost::SetCurrent(std::move(h));
    world.AddSystem(engine::FramePhase::Input, [] { engine::JavaHost::DeliverAnswers(); });
    Loom::Initialize();
    AdServices::Create();
    NoADSTipsView::BuildPersistent();
    return host;
}

// Calls of "Class.Method" the host has seen (with or without arguments).
inline int HostCalls(const engine::DesktopHost& host, const std::string& classMethod) {
    int n = 0;
    for (const auto& c : host.calls()) n += c == classMethod || c.rfind(classMethod + " ", 0) == 0;
    return n;
}

}  // namespace test_support

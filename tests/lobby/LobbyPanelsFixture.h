#pragma once
// The lobby with the garage's box draw and prompt registered, as the game has them, and helpers
// to reach the lobby's panels and read the newest toast.
#include <string>

#include "LobbyFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/panels/DialogHierarchy.h"
#include "garage/GarageContent.h"

class LobbyPanelsTest : public LobbyTest {
protected:
    LobbyPanelsTest() {
        RegisterGarageContent(world);
        FrameWork::RegisterDialogTemplates(world.resources());  // the draw and the prompt are real screens now
    }
    static engine::GameObject* Panel(const std::string& path) { return Find("Dialog/DialogRoot/NormalUI/" + path); }
    static engine::GameObject* HallPart(const std::string& path) { return Find("HallCanvas/MainPanel/" + path); }
    static std::string TextOf(engine::GameObject* g) {
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    static std::string TextAt(const std::string& path) { return TextOf(Find(path)); }
    static bool Active(const std::string& path) {
        engine::GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    static std::string LastToast() {
        engine::GameObject* layer = Find("Dialog/TipDialogRoot/TipsUI");
        if (!layer || layer->childCount() == 0) return "";
        engine::GameObject* last = layer->GetChild(layer->childCount() - 1);
        engine::GameObject* text = last->FindChild("Text");
        return text ? TextOf(text) : "";
    }
    void TapPath(const std::string& path) {
        engine::GameObject* g = Find(path);
        ASSERT_NE(g, nullptr) << path;
        Tap(g);
    }
};

// Pictures of the hall's car under what opens above the hall: a dialog's dim, the division popup
// and the walkthrough's overlay darken the car, and a full screen opened over the hall hides it.
// The garage's model area is made first, as the first box draw does, so the panels draw through
// the interface camera as they do in play.
#include <functional>
#include <memory>

#include "support/OffscreenShot.h"

#include "LobbyPanelsFixture.h"
#include "engine/render/Camera.h"
#include "garage/GarageModelArea.h"
#include "tutorial/XinShouYinDaoManager.h"

namespace {

class HallModelCover : public LobbyPanelsTest {
protected:
    void SetUp() override { shot = std::make_unique<OffscreenShot>(world); }
    void TearDown() override { shot.reset(); }

    // The frame now, as RGB per pixel with y up.
    std::vector<engine::Color> Picture() {
        Frames(1);
        auto& r = shot->display.renderer();
        r.afterFrame = nullptr;
        r.Render(engine::Screen::width(), engine::Screen::height());
        std::vector<uint8_t> px;
        w = h = 0;
        std::vector<engine::Color> out;
        if (!r.device().ReadPixels(px, w, h)) return out;
        out.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &px[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
                out[size_t(y) * size_t(w) + size_t(x)] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
            }
        return out;
    }
    int w = 0, h = 0;
    std::unique_ptr<OffscreenShot> shot;
};

bool Same(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.03f; }

TEST_F(HallModelCover, WhatOpensAboveTheHallCoversItsCar) {
    EnterLobby();
    ASSERT_NE(GarageModelArea::Prepare(), nullptr);
    XinShouYinDaoManager::Build();
    engine::GameObject* car = Find("ModelGroup/HallCar_0");
    ASSERT_NE(car, nullptr);
    // The car's pixels: where the hall's picture changes when the car is hidden.
    std::vector<engine::Color> hall = Picture();
    car->SetActive(false);
    std::vector<engine::Color> empty = Picture();
    car->SetActive(true);
    ASSERT_FALSE(hall.empty());
    std::vector<size_t> carPixels;
    for (size_t i = 0; i < hall.size(); i += 7)
        if (!Same(hall[i], empty[i])) carPixels.push_back(i);
    ASSERT_GT(carPixels.size(), 500u) << "the hall shows its car";

    struct Row {
        const char* what;
        std::function<void(bool)> show;
        bool opaque;  // hides the car altogether
    };
    auto panel = [](const char* name) {
        return [name](bool on) {
            if (on) UIMgr::Instance()->OpenUI(name, false, false);
            else UIMgr::Instance()->CloseUI(name);
        };
    };
    auto object = [](const char* path) {
        return [path](bool on) { Find(path)->SetActive(on); };
    };
    const Row rows[] = {
        {"the sign-in dialog", panel("SingInPanel"), false},
        {"the division popup", object("NormalUI_Other/UpLevelAnim"), false},
        {"the walkthrough's overlay", object("Dialog/TipDialogRoot/XinShouYinDao/Uplevel"), false},
        {"the garage grid", panel("GaragePanelNew"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.show(true);
        std::vector<engine::Color> covered = Picture();
        shot->Save(ShotDir() + "/hall_model_cover_" + std::to_string(&row - rows) + ".png");
        car->SetActive(false);
        std::vector<engine::Color> coveredEmpty = Picture();
        car->SetActive(true);
        row.show(false);
        // Every one of them dims the whole screen at least, so the car's pixels change (a stray
        // few may meet a colour of the popup by chance; drawn over it, all would stay).
        int asInHall = 0, showing = 0;
        for (size_t i : carPixels) {
            if (Same(covered[i], hall[i])) ++asInHall;
            if (!Same(covered[i], coveredEmpty[i])) ++showing;
        }
        EXPECT_LT(asInHall, int(carPixels.size() / 50)) << "car pixels drawn over " << row.what;
        if (row.opaque) {
            EXPECT_EQ(showing, 0) << "car pixels showing through";
        }
    }
}

}  // namespace

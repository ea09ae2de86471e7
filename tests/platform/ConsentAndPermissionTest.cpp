// The consent box, shown by this test scene only, and the runtime-permission requester.
#include <unistd.h>

#include <filesystem>

#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/device/Permission.h"
#include "engine/ui/Button.h"
#include "platform/AdFixture.h"
#include "platform/AndroidPermissionMgr.h"
#include "platform/AndroidPermissionMgrNew.h"
#include "framework/panels/MiHintBox.h"
#include "framework/panels/MiHintBoxView.h"
#include "platform/MyAD.h"

using engine::Application;
using engine::Permission;

namespace {

// Presses the consent box's buttons and watches what leaves the game: calls to the host, the
// stored flag, the quit request and the addresses handed to the opener, which are collected in
// this list instead of being opened. Agreement is a round trip, with the flag written only when
// the host's answer is delivered in a later frame. The permission tests need no ad services: they
// set what is granted and read back the list of requests.
std::vector<std::string> g_opened;

// Builds on the ad fixture because agreeing goes through the desktop host and its answers. The
// address list is global, so it is emptied for each test, and the replaced opener is taken out
// again at the end.
class Consent : public AdTest {
protected:
    Consent() {
        g_opened.clear();
        Application::SetUrlOpener([](const std::string& url) { g_opened.push_back(url); });
        box = MiHintBoxView::Build();
        Frames(1);
    }
    ~Consent() override { Application::SetUrlOpener(nullptr); }
    // Runs the button's press directly, by its name under the card, without a screen tap.
    void Press(const char* name) { box->bg->FindChild(std::string("Card/") + name)->GetComponent<engine::Button>()->Press(); }
    MiHintBox* box = nullptr;
};

const char* kPhone = "android.permission.READ_PHONE_STATE";
const char* kLocation = "android.permission.ACCESS_COARSE_LOCATION";
const char* kStorage = "android.permission.READ_EXTERNAL_STORAGE";

// Grants, requests and the older requester's index and list are static, so they are reset here;
// otherwise one test's state would decide what the next one asks for.
class Permissions : public WorldTest {
protected:
    ~Permissions() override {
        Permission::SetGranted({});
        Permission::ClearRequests();
        AndroidPermissionMgr::index_ = 0;
        AndroidPermissionMgr::permissionList.clear();
    }
};

}  // namespace

TEST_F(Consent, AgreeingHidesTheBoxAndTheFlagIsSavedOnlyOnTheHostsCallback) {
    Press("AgreeBtn");
    EXPECT_FALSE(box->bg->activeSelf());
    EXPECT_EQ(HostCalls("GameActivity.OnUserAgree"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(MiHintBox::kProtocolKey)) << "saved before the host answered";
    // The host's answer is delivered in this frame's input phase.
    Frames(1);
    EXPECT_EQ(GetInt(MiHintBox::kProtocolKey), 1);
}

TEST_F(Consent, RefusingQuitsWithTheStoreCommitted) {
    auto dir = std::filesystem::temp_directory_path() / ("arena-consent-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto file = engine::PreferenceStore::OpenFile((dir / "prefs.db").string());
    // The store is passed as a raw pointer, so the file object has to stay alive while it is
    // current.
    engine::PlayerPrefs::SetStore(file.get());
    engine::PlayerPrefs::SetInt("marker", 7);
    Press("RefuseBtn");
    EXPECT_TRUE(world.quitRequested());
    {
        // A second reader on the same file, opened while the first store is still open, sees only
        // what has been committed. Finding 7 here shows that quitting did not leave the value in a
        // pending write.
        auto reader = engine::PreferenceStore::OpenFile((dir / "prefs.db").string());
        EXPECT_EQ(reader->GetInt("marker", 0), 7);
    }
    EXPECT_EQ(HostCalls("GameActivity.OnUserAgree"), 0);
    // The fixture's own store goes back before the file store is destroyed, so the preferences do
    // not keep a pointer to a dead object.
    engine::PlayerPrefs::SetStore(store.get());
    file.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(Consent, TheDocumentsOpenOnlyOverHttps) {
    Press("UserProtocolBtn");
    Press("PrivacyProtocolBtn");
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0], std::string(MiHintBox::kDefaultPolicyHost) + "/yhxy/");
    EXPECT_EQ(g_opened[1], std::string(MiHintBox::kDefaultPolicyHost) + "/qrvt/");
    // A search for the prefix at position 0 only, which means "starts with".
    EXPECT_EQ(g_opened[0].rfind("https://", 0), 0u);
    // Plain http, a local file, shell text and an empty address: none reaches the opener, so the
    // count stays at the two opened above.
    for (const char* url : {"http://policy.example/yhxy/", "file:///etc/passwd", "; rm -rf /", ""}) {
        box->userProtocolUrl = url;
        Press("UserProtocolBtn");
    }
    EXPECT_EQ(g_opened.size(), 2u);
    EXPECT_TRUE(box->bg->activeSelf());
}

// The box as a player would see it (the picture goes beside the build's other pictures).
TEST_F(Consent, Picture) {
    const char* env = std::getenv("ARENA_SHOT_DIR");
    std::string dir = env ? env : std::string(ARENA_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    engine::AppOptions o;
    o.headless = true;
    o.screenshot = dir + "/consent_box.png";
    engine::Display display(o, true);
    engine::FontTextMeasurer::Install();
    display.renderer().Install(world);
    display.UpdateScreenSize();
    Frames(2);
    // The after-frame hook is removed before the explicit render, so it does not run for the frame
    // that is saved.
    display.renderer().afterFrame = nullptr;
    display.renderer().Render(engine::Screen::width(), engine::Screen::height());
    EXPECT_TRUE(display.renderer().SaveLastFrame(o.screenshot));
}

TEST_F(Permissions, TheRequesterAsksOnlyForWhatIsNotGranted) {
    // The expected list is ordered: with only the location granted, the phone state is asked for
    // first and then the storage.
    struct Case {
        std::set<std::string> granted;
        std::vector<std::string> asked;
    } cases[] = {
        {{}, {kPhone, kLocation, kStorage}},
        {{kLocation}, {kPhone, kStorage}},
        {{kPhone, kLocation, kStorage}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.size());
        Permission::SetGranted(c.granted);
        Permission::ClearRequests();
        auto* go = engine::GameObject::Create("MyAD");
        // The requester is already on the object when MyAD is initialised.
        auto* mgr = go->AddComponent<AndroidPermissionMgrNew>();
        go->AddComponent<MyAD>()->Init();
        EXPECT_EQ(Permission::requests(), c.asked);
        // The list keeps all three permissions whatever is granted; only the requests shrink.
        EXPECT_EQ(mgr->permissionList.size(), 3u);
        engine::Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(Permissions, TheOlderRequesterAsksForTheFirstNotGrantedFromItsIndex) {
    AndroidPermissionMgr::permissionList = {kPhone, kLocation, kStorage};
    // Entries 0 and 1 are granted, so the check moves on to entry 2, requests it and leaves the
    // index there.
    Permission::SetGranted({kPhone, kLocation});
    AndroidPermissionMgr::StartCheckPermission(0.02f);
    EXPECT_EQ(Permission::requests(), std::vector<std::string>{kStorage});
    EXPECT_EQ(AndroidPermissionMgr::index_, 2);
    Permission::SetGranted({kPhone, kLocation, kStorage});
    AndroidPermissionMgr::StartCheckPermission(0.02f);  // at the last entry, all granted: nothing
    // Still the one request from the first check, since the list was not cleared in between.
    EXPECT_EQ(Permission::requests().size(), 1u);
}

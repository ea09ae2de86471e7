/*
 * Points the updater's static settings at a temporary folder and a loopback peer, then steps it
 * frame by frame and shows a test what it did. Package and Serve publish a set of files together
 * with a matching md5 list, one on disk and the other on the peer. StartUp builds the screen,
 * subscribes to the updater and runs its check, so files meant for that check must be in place
 * before it, and panel and mgr are usable after it. Notifications collect in vectors, while
 * Fetched, Snapshot and TempFiles read the request log and the disk.
 */
#pragma once
// A headless world with the start-up screen, a packaged-files folder, a data folder in a fresh
// temporary folder and an update server on loopback.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "base/Utils.h"
#include "hotupdate/AppConst.h"
#include "hotupdate/StartUpPanel.h"
#include "hotupdate/StartUpView.h"
#include "hotupdate/UpdateMgr.h"
#include "support/HttpPeer.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}
// Builds one "path|md5" line per file, in the map's sorted path order; an empty map gives an empty
// list. The hash helper takes a path, so the bytes go through a scratch file, named by process id
// to keep test processes running side by side apart.
inline std::string ListOf(const Files& files) {
    std::string text;
    for (const auto& [path, bytes] : files) {
        std::string tmp = ::testing::TempDir() + "/md5_" + std::to_string(getpid());
        WriteBytes(tmp, bytes);
        text += path + "|" + FrameWork::Utils::md5file(tmp) + "\n";
        fs::remove(tmp);
    }
    return text;
}

class UpdaterTest : public WorldTest {
protected:
    // Members are initialised before this body runs, so root and peer are ready to use. The limits
    // are cut to 1500 ms and less so that a stalled transfer can fail well within RunUntil's
    // default 5 seconds.
    UpdaterTest() {
        FrameWork::AppConst::streamingAssetsOverride = (root / "packaged").string();
        FrameWork::AppConst::BaseUrl = peer.base();
        FrameWork::AppConst::ResetWebUrl();
        FrameWork::AppConst::ConnectTimeoutMs = 2000;
        FrameWork::AppConst::StallTimeoutMs = 400;
        FrameWork::AppConst::MinBytesPerSecond = 200;
        FrameWork::AppConst::RateWindowMs = 600;
        FrameWork::AppConst::ListDeadlineMs = 1500;
        FrameWork::AppConst::FileDeadlineMs = 1500;
        FrameWork::AppConst::MaxFileBytes = 1u << 20;
        prefix = "/AssetBundlesAndroid" + engine::Application::version() + "/";
        data = FrameWork::UpdateMgr::DataPath();
    }
    // These settings are static and outlive the test, so ordinary values go back for whatever runs
    // next in the process.
    ~UpdaterTest() override {
        FrameWork::AppConst::streamingAssetsOverride.clear();
        FrameWork::AppConst::BaseUrl = "https://update.invalid";
        FrameWork::AppConst::ResetWebUrl();
        FrameWork::AppConst::ConnectTimeoutMs = 10000;
        FrameWork::AppConst::StallTimeoutMs = 15000;
        FrameWork::AppConst::MinBytesPerSecond = 1024;
        FrameWork::AppConst::RateWindowMs = 10000;
        FrameWork::AppConst::ListDeadlineMs = 30000;
        FrameWork::AppConst::FileDeadlineMs = 300000;
        FrameWork::AppConst::MaxFileBytes = 64u << 20;
    }

    void Package(const Files& files) {
        for (const auto& [p, b] : files) WriteBytes(root / "packaged" / p, b);
        WriteBytes(root / "packaged" / "files.txt", ListOf(files));
    }
    void Serve(const Files& files) {
        for (const auto& [p, b] : files) peer.Put(prefix + p, b);
        peer.Put(prefix + "files.txt", ListOf(files));
    }
    // Publishes the list text as given, so it may disagree with the files served or be malformed.
    void ServeList(const std::string& text) { peer.Put(prefix + "files.txt", text); }

    // Steps frames (sleeping a little between them, so the network gets real time) until pred
    // holds or wallSeconds pass. Returns whether pred held; frames counts the frames stepped.
    template <class P>
    bool RunUntil(P pred, double wallSeconds = 5.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        frames = 0;
        while (!pred()) {
            // The deadline is tested after pred, so a condition met during the last frame still
            // counts, and one that holds from the start returns true with frames at 0.
            if (std::chrono::steady_clock::now() > end) return false;
            world.Frame(kFrame);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Idle() { return RunUntil([&] { return !mgr->busy(); }); }

    // The start-up screen and the updater's set-up and check, as a build that uses them does.
    void StartUp() {
        panel = FrameWork::StartUpView::Build();
        mgr = FrameWork::UpdateMgr::Instance();
        // Subscribed before InitData and the check, so notifications sent during either are
        // recorded.
        mgr->canUpdateNotify.Add([this](bool can) { canUpdateCalls.push_back(can); });
        mgr->updateFileNotify.Add([this](float p, const std::string& f) { progress.emplace_back(p, f); });
        mgr->updateFailNotify.Add([this](const std::string& r) { failures.push_back(r); });
        mgr->InitData();
        mgr->CheckExtractResource();
        ASSERT_TRUE(Idle());
        Frames(1);
    }
    engine::GameObject* Screen(const std::string& path) { return panel->gameObject()->FindChild(path); }
    bool Shown(const std::string& path) { return Screen(path) && Screen(path)->activeInHierarchy(); }
    void Tap(const std::string& path) { Screen(path)->GetComponent<engine::Button>()->onClick.Invoke(); }
    std::string ScreenText(const std::string& path) { return Screen(path)->GetComponent<engine::Text>()->text(); }

    // Paths the server was asked for below the update folder, without the description.
    std::vector<std::string> Fetched() {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Request order and repeats are kept.
        for (const auto& p : peer.log())
            if (p.rfind(prefix, 0) == 0 && p != prefix + "desc.txt") out.push_back(p.substr(prefix.size()));
        return out;
    }
    // Every file of the data folder but temporaries, by relative path.
    Files Snapshot() {
        Files out;
        for (const auto& e : fs::recursive_directory_iterator(data))
            if (e.is_regular_file() && e.path().filename().string().find(".part~") == std::string::npos)
                out[fs::relative(e.path(), data).generic_string()] = ReadBytes(e.path());
        return out;
    }
    // Temporary files left anywhere below the persistent folder.
    int TempFiles() {
        int n = 0;
        // Walks the whole persistent folder rather than data, so strays outside the data folder
        // count too; each match adds 1.
        for (const auto& e : fs::recursive_directory_iterator(root / "persistent"))
            n += e.path().filename().string().find(".part~") != std::string::npos;
        return n;
    }

    TempDataFolder folder{"hotupdate"};
    // Copied from folder, which must stay declared above it because members are initialised in
    // declaration order.
    fs::path root = folder.root;
    HttpPeer peer;
    std::string prefix;
    std::string data;
    FrameWork::StartUpPanel* panel = nullptr;
    FrameWork::UpdateMgr* mgr = nullptr;
    std::vector<bool> canUpdateCalls;
    std::vector<std::pair<float, std::string>> progress;
    std::vector<std::string> failures;
    int frames = 0;
};

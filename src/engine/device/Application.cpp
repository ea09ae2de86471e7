/*
 * Keeps the process-wide settings behind the static Application calls in file-level variables:
 * language override, data path, sleep value, URL opener and focus state. Getters answer from these
 * variables, and the language and path queries fall back to the environment or the running
 * binary's location. Quit only sets a request on the current world, if there is one. Focus changes
 * go to the registered listeners, each known by the number it got when added.
 */
#include "engine/device/Application.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
bool g_langSet = false;
SystemLanguage g_lang = SystemLanguage::English;
std::string g_dataPath;
int g_sleep = 0;
void (*g_opener)(const std::string&) = nullptr;
bool g_focused = true;
int g_nextFocusId = 1;
std::vector<std::pair<int, std::function<void(bool)>>> g_focusListeners;

// Looks only at the spelling of the locale: "zh_HK.UTF-8" gives traditional Chinese, "zh_CN.UTF-8"
// simplified, "de_DE" Other.
SystemLanguage FromLocale(std::string v) {
    if (v.empty() || v == "C" || v == "POSIX") return SystemLanguage::English;
    if (v.rfind("zh", 0) == 0) {
        if (v.find("TW") != std::string::npos || v.find("HK") != std::string::npos || v.find("Hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (v.rfind("en", 0) == 0) return SystemLanguage::English;
    return SystemLanguage::Other;
}
}  // namespace

SystemLanguage Application::systemLanguage() {
    if (g_langSet) return g_lang;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (v && *v) return FromLocale(v);
    }
    return SystemLanguage::English;
}

void Application::SetSystemLanguage(SystemLanguage l) {
    g_langSet = true;
    g_lang = l;
}

std::string Application::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/arena";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/arena";
}

std::string Application::streamingAssetsPath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link the path is relative to the working directory.
    if (ec || exe.empty()) return "assets";
    // Tools and benchmarks live one folder below the game.
    for (auto dir : {exe.parent_path(), exe.parent_path().parent_path()})
        if (std::filesystem::is_directory(dir / "assets", ec)) return (dir / "assets").string();
    // Neither folder exists here, so callers get a path that may not be there.
    return (exe.parent_path() / "assets").string();
}

std::string Application::persistentDataPath() {
    // Resolved once and kept; later changes to the environment have no effect.
    if (g_dataPath.empty()) g_dataPath = DefaultDataPath();
    return g_dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) { g_dataPath = path; }

int Application::sleepTimeout() { return g_sleep; }
void Application::SetSleepTimeout(int t) { g_sleep = t; }

void Application::Quit() {
    if (auto* w = World::CurrentOrNull()) w->RequestQuit();
}

void Application::SetUrlOpener(void (*opener)(const std::string&)) { g_opener = opener; }

void Application::OpenURL(const std::string& url) {
    Log::Info("open url ", url);
    if (g_opener) g_opener(url);
}

bool Application::isFocused() { return g_focused; }

void Application::SetFocused(bool focused) {
    if (focused == g_focused) return;
    // Stored before the calls, so a listener that asks isFocused() gets the new state.
    g_focused = focused;
    auto listeners = g_focusListeners;  // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        if (fn) fn(focused);
}

int Application::AddFocusListener(std::function<void(bool)> listener) {
    g_focusListeners.emplace_back(g_nextFocusId, std::move(listener));
    return g_nextFocusId++;
}

void Application::RemoveFocusListener(int id) {
    std::erase_if(g_focusListeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine

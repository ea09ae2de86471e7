#pragma once
// Device services of the application: language, paths, version, keep-awake, quit, URLs.
#include <functional>
#include <string>

namespace engine {

enum class SystemLanguage { ChineseSimplified, ChineseTraditional, Chinese, English, Other };

class Application {
public:
    static SystemLanguage systemLanguage();           // from LANGUAGE / LC_ALL / LC_MESSAGES / LANG
    static void SetSystemLanguage(SystemLanguage l);  // override (tests)

    static std::string persistentDataPath();          // the data folder
    static void SetPersistentDataPath(const std::string& path);
    static std::string DefaultDataPath();             // $XDG_DATA_HOME/arena or ~/.local/share/arena
    // The read-only data files the build copies beside the binary ("<binary dir>/assets").
    static std::string streamingAssetsPath();

    static std::string version() { return "1.0.0"; }
    static std::string productName() { return "Ring Rumble"; }
    static bool isPlaying() { return true; }

    // Screen sleep: the platform layer reads it (the desktop disables its screen saver).
    static constexpr int NeverSleep = -1;
    static int sleepTimeout();
    static void SetSleepTimeout(int t);

    // Ends the run at the end of the current frame (preferences are committed first).
    static void Quit();
    // Hands the address to the desktop's browser (a window run) or logs it (headless).
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(void (*opener)(const std::string&));

    // Foreground and background: the window having the input focus stands for the app being in
    // the foreground. Listeners hear each change (not a repeat), on the main thread.
    static bool isFocused();
    static void SetFocused(bool focused);
    static int AddFocusListener(std::function<void(bool)> listener);
    static void RemoveFocusListener(int id);
};

}  // namespace engine

#pragma once
// Drives the game from a scenario file, one command a line, as a person would, and checks
// what is on screen. Lines starting with '#' and blank lines are skipped.
//
//   wait S | frames N | expect scene NAME | expect active PATH | expect inactive PATH
//   expect pref KEY VALUE | set pref KEY VALUE | focus lost|gained | dump [PATH]
// and the commands other layers add (tap, drag, key, ...). tests/scenarios/README.md describes them all.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

class ScenarioRunner {
public:
    struct Step {
        bool ok = true;
        std::string failure;     // what was found, when not ok
        double waitSeconds = 0;  // game time to run before the next command
        long long waitFrames = 0;
        // Run once the wait is over (a screenshot checks its file was written): a non-empty answer
        // fails the line with it.
        std::function<std::string()> check = nullptr;
    };
    using Command = std::function<Step(const std::vector<std::string>& args)>;

    ScenarioRunner();
    bool LoadFile(const std::string& path, std::string& error);
    void LoadText(const std::string& text);

    // A command by its first word (or first two, as "expect text").
    void AddCommand(const std::string& name, Command command);
    // The names of every command added, sorted ("expect text" as two words).
    std::vector<std::string> CommandNames() const;

    // Called before each frame: runs commands until one asks for frames to pass. False once the
    // scenario has ended (finished() tells) or failed (failed() tells).
    bool BeforeFrame();
    bool finished() const { return next_ >= lines_.size() && waitFrames_ <= 0 && !waiting_ && !check_; }
    bool failed() const { return failed_; }
    // The line running (waiting, or about to be checked) or next to run; "" once finished.
    std::string CurrentLine() const;
    // Whether any line of the loaded scenario runs this command (the app renders real pixels
    // for a scenario that takes screenshots).
    bool Mentions(const std::string& command) const;

    // Splits a line into words; "quoted text" is one word (quotes kept, so a value can be
    // told to be a string).
    static std::vector<std::string> Split(const std::string& line);
    static std::string Unquote(const std::string& s);
    // Prints the object tree from path (all roots when empty).
    static std::string Dump(const std::string& path);

private:
    Step Run(const std::vector<std::string>& words);
    void Fail(const std::string& line, const std::string& why);
    bool PassesCheck(const std::string& line);  // runs the pending check of line, if any

    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::map<std::string, Command> commands_;
    bool waiting_ = false;
    double waitUntil_ = 0;
    long long waitFrames_ = 0;
    bool failed_ = false;
    std::function<std::string()> check_;  // of the line waited on
};

}  // namespace engine

/*
 * Runs a scenario as a table of named commands fed line by line. The constructor registers the
 * built-in commands, and each command answers with a Step: passed or not, how long to wait, what
 * to check afterwards. BeforeFrame runs lines until a Step asks for time to pass, keeps that wait
 * in the members and resumes from them on the next call. One failed line sets failed_, after which
 * BeforeFrame runs nothing more.
 */
#include "engine/app/ScenarioRunner.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace {
// Text that reads as a whole number (it must then fit an int) or as a decimal one (a float).
bool IsInteger(const std::string& s) {
    // A lone "-" is no integer, and neither is "+5", which IsDecimal then accepts, so set pref
    // stores it as a float.
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
// strtod also accepts "inf" and "nan"; asking for a digit leaves those words as strings.
bool IsDecimal(const std::string& s) {
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && s.find_first_of("0123456789") != std::string::npos;
}
// Puts one blank between words, so a run of blanks outside quotes shrinks to one, while blanks
// inside quotes are part of a word and survive.
std::string Join(const std::vector<std::string>& w, size_t from) {
    std::string out;
    for (size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
    return out;
}
// Writes a parent before its children, one line each. The mark shows the object's own switch, so a
// child of an inactive parent can still read [on].
void DumpTree(const GameObject* g, std::ostringstream& out) {
    out << g->Path() << (g->activeSelf() ? " [on]" : " [off]");
    for (auto& c : g->components()) {
        std::string type = TypeName(typeid(*c));
        std::string d = c->Describe();
        out << " " << type;
        if (!d.empty()) out << "{" << d << "}";
    }
    out << "\n";
    for (int i = 0; i < g->childCount(); ++i) DumpTree(g->GetChild(i), out);
}
}  // namespace

ScenarioRunner::ScenarioRunner() {
    AddCommand("wait", [](const std::vector<std::string>& a) {
        Step s;
        // "wait 0" is valid and costs no frame, since BeforeFrame pauses only for a wait above 0.
        if (a.size() != 1 || !ParseSeconds(a[0], s.waitSeconds))
            return Step{false, "wait takes seconds from 0 to " + MaxSecondsText()};
        return s;
    });
    AddCommand("frames", [](const std::vector<std::string>& a) {
        Step s;
        if (a.size() != 1 || !ParseWhole(a[0], 0, kMaxFrames, s.waitFrames))
            return Step{false, "frames takes a whole count from 0 to " + std::to_string(kMaxFrames)};
        return s;
    });
    AddCommand("expect scene", [](const std::vector<std::string>& a) {
        // Joining the arguments lets a name with single blanks go unquoted.
        std::string want = a.empty() ? "" : Unquote(Join(a, 0));
        const std::string& now = World::Current().scenes().activeSceneName();
        if (now == want) return Step{};
        return Step{false, "scene is " + now};
    });
    AddCommand("expect active", [](const std::vector<std::string>& a) {
        std::string path = a.empty() ? "" : Unquote(Join(a, 0));
        GameObject* g = GameObject::Find(path);
        if (!g) return Step{false, "no object at " + path};
        if (!g->activeInHierarchy()) return Step{false, path + " is inactive"};
        return Step{};
    });
    AddCommand("expect inactive", [](const std::vector<std::string>& a) {
        std::string path = a.empty() ? "" : Unquote(Join(a, 0));
        GameObject* g = GameObject::Find(path);
        // A path that finds no object passes too, whereas expect active fails on it.
        if (g && g->activeInHierarchy()) return Step{false, path + " is active"};
        return Step{};
    });
    AddCommand("expect pref", [](const std::vector<std::string>& a) {
        if (a.size() < 2) return Step{false, "expect pref takes KEY VALUE"};
        std::string key = Unquote(a[0]);
        std::string want = Unquote(Join(a, 1));
        auto& store = PlayerPrefs::Store();
        if (!store.HasKey(key)) return Step{false, "pref " + key + " is absent"};
        std::string have = store.ValueText(key);
        // Compared as text, so a wanted 1.0 does not match a stored value that prints as 1.
        if (have == want) return Step{};
        return Step{false, "pref " + key + " is " + have};
    });
    AddCommand("set pref", [](const std::vector<std::string>& a) {
        if (a.size() < 2) return Step{false, "set pref takes KEY VALUE"};
        std::string key = Unquote(a[0]);
        std::string raw = Join(a, 1);
        // Split keeps the quotes, and they decide the type here: 5 is stored as an int, 5.0 as a
        // float and "5" in quotes as a string.
        bool quoted = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
        if (!quoted && IsInteger(raw)) {
            long long n = 0;
            // Whole numbers beyond an int, such as 3000000000, fail here and do not fall through
            // to the float branch.
            if (!ParseWhole(raw, INT_MIN, INT_MAX, n)) return Step{false, raw + " does not fit an int"};
            PlayerPrefs::SetInt(key, int(n));
        } else if (!quoted && IsDecimal(raw)) {
            double d = std::strtod(raw.c_str(), nullptr);
            // Tested before the cast, as converting a double outside float's range is undefined:
            // 1e39 is a finite double but above FLT_MAX.
            if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return Step{false, raw + " does not fit a float"};
            PlayerPrefs::SetFloat(key, float(d));
        } else {
            PlayerPrefs::SetString(key, Unquote(raw));
        }
        return Step{};
    });
    // The window losing and regaining the focus, as when the player switches to another app.
    AddCommand("focus", [](const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained")) return Step{false, "focus takes lost or gained"};
        Application::SetFocused(a[0] == "gained");
        return Step{};
    });
    AddCommand("dump", [](const std::vector<std::string>& a) {
        std::printf("%s", Dump(a.empty() ? "" : Unquote(Join(a, 0))).c_str());
        std::fflush(stdout);
        return Step{};
    });
}

// A second command under the same name replaces the first.
void ScenarioRunner::AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

std::vector<std::string> ScenarioRunner::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : commands_) names.push_back(name);
    return names;
}

bool ScenarioRunner::LoadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // On some platforms a directory opens as a stream and fails only when read, which would pass
    // for an empty scenario. The overload with ec does not throw, so a missing path goes on to the
    // open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read scenario " + path + ": it is a directory";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read scenario " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    LoadText(ss.str());
    return true;
}

void ScenarioRunner::LoadText(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        // A '#' counts only as the first character after the indent; later in a line it is
        // ordinary text.
        if (start == std::string::npos || line[start] == '#') continue;
        lines_.push_back(line.substr(start));
    }
    next_ = 0;
}

bool ScenarioRunner::Mentions(const std::string& command) const {
    for (const auto& line : lines_) {
        auto words = Split(line);
        // Looks at the first word alone, so a two-word name such as "expect text" finds nothing.
        if (!words.empty() && words[0] == command) return true;
    }
    return false;
}

// A quote toggles inQuote and stays in the word: set pref k "a b" gives four words, the last with
// its quotes. An unclosed quote takes in the rest of the line.
std::vector<std::string> ScenarioRunner::Split(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuote = false, any = false;
    for (char c : line) {
        if (c == '"') {
            inQuote = !inQuote;
            cur += c;
            any = true;
        } else if ((c == ' ' || c == '\t') && !inQuote) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

std::string ScenarioRunner::Unquote(const std::string& s) {
    // The length test stops a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

std::string ScenarioRunner::Dump(const std::string& path) {
    std::ostringstream out;
    if (path.empty()) {
        for (auto* r : World::Current().Roots()) DumpTree(r, out);
    } else if (auto* g = GameObject::Find(path)) {
        DumpTree(g, out);
    } else {
        out << "no object at " << path << "\n";
    }
    return out.str();
}

// Tries the two-word name first: "expect scene Menu" finds "expect scene" and passes on just Menu.
// The words must not be empty, which LoadText ensures by dropping blank lines.
ScenarioRunner::Step ScenarioRunner::Run(const std::vector<std::string>& words) {
    if (words.size() >= 2) {
        auto it = commands_.find(words[0] + " " + words[1]);
        if (it != commands_.end()) return it->second(std::vector<std::string>(words.begin() + 2, words.end()));
    }
    auto it = commands_.find(words[0]);
    if (it != commands_.end()) return it->second(std::vector<std::string>(words.begin() + 1, words.end()));
    return Step{false, "unknown command " + words[0]};
}

std::string ScenarioRunner::CurrentLine() const {
    // BeforeFrame has already moved next_ past the line being waited on, hence the step back.
    if (waitFrames_ > 0 || waiting_ || check_) return next_ > 0 ? lines_[next_ - 1] : "";
    return next_ < lines_.size() ? lines_[next_] : "";
}

void ScenarioRunner::Fail(const std::string& line, const std::string& why) {
    std::fprintf(stderr, "scenario failed at line \"%s\": %s\n", line.c_str(), why.c_str());
    std::printf("FAIL %s: %s\n", line.c_str(), why.c_str());
    std::fflush(stdout);
    failed_ = true;
}

bool ScenarioRunner::PassesCheck(const std::string& line) {
    if (!check_) return true;
    auto check = std::move(check_);
    // A moved-from std::function has an unspecified value, so it is cleared by hand; otherwise
    // finished() could still see a pending check.
    check_ = nullptr;
    std::string why = check();
    if (why.empty()) return true;
    Fail(line, why);
    return false;
}

bool ScenarioRunner::BeforeFrame() {
    if (failed_) return false;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    if (waiting_) {
        // The small tolerance keeps rounding in the clock from costing one more frame.
        if (Time::unscaledTime() + 1e-9 < waitUntil_) return true;
        waiting_ = false;
    }
    if (check_ && !PassesCheck(lines_[next_ - 1])) return false;  // set only once a line ran
    while (next_ < lines_.size()) {
        // next_ advances before the command runs, so during a wait next_ - 1 is the line that
        // asked for it.
        const std::string& line = lines_[next_++];
        Trace::Emit("step", line);
        auto words = Split(line);
        Step s = Run(words);
        if (!s.ok) {
            Fail(line, s.failure);
            return false;
        }
        check_ = std::move(s.check);
        if (s.waitFrames > 0) {
            // Returning true already lets one frame pass. For "frames 3" this stores 2, the next
            // two calls count down to 0, and the fourth goes on. A Step with both waits set uses
            // only this one.
            waitFrames_ = s.waitFrames - 1;
            return true;
        }
        if (s.waitSeconds > 0) {
            waiting_ = true;
            waitUntil_ = Time::unscaledTime() + s.waitSeconds;
            return true;
        }
        // With no wait asked for, the check runs at once, before the next line.
        if (!PassesCheck(line)) return false;
    }
    // The last line ends the scenario without a further frame, unless it asked to wait.
    return false;
}

}  // namespace engine

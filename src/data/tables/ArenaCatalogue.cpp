/*
 * Reads a line-based text of map choices into a vector whose position is the arena number, and
 * answers lookups from it. Get loads the text once through Load, which hands it to Parse; Parse
 * appends an entry only after its whole line has passed, and one bad line empties the result, so
 * the caller sees a complete list or none. Load turns such a failure into the Builtin list.
 * ArenaColumn holds no rows and goes through Get on each access, so it shares that single
 * catalogue.
 */
#include "data/tables/ArenaCatalogue.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/math/Color.h"

namespace {

std::string Trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r");
    // A blank string has to leave here: substr with a start of npos would throw.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A scene names files under assets/arenas/: letters, digits, '_' and '-' only.
bool IsSceneName(const std::string& s) {
    // '.' and '/' fail this test, so a name cannot step into another folder.
    return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Nine digits at most, so the largest accepted text, 999999999, still fits a 32-bit int. An empty
// text or a sign fails.
bool IsCount(const std::string& s) {
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "NAME | NAME_EN", both present.
bool SplitNames(const std::string& rest, ArenaEntry& e) {
    auto bar = rest.find('|');
    // A second bar is refused, so "A | B | C" fails instead of putting "B | C" in the English
    // name.
    if (bar == std::string::npos || rest.find('|', bar + 1) != std::string::npos) return false;
    e.name = Trim(rest.substr(0, bar));
    e.name_EN = Trim(rest.substr(bar + 1));
    return !e.name.empty() && !e.name_EN.empty();
}

}  // namespace

bool ArenaCatalogue::Parse(const std::string& text, const std::string& source, ArenaCatalogue& out) {
    out.entries.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Captures by reference, so the message shows the line being read at the moment of the call.
    // It returns false to let a check log, empty the result and leave in one statement.
    auto bad = [&](const char* why) {
        engine::Log::Error(source, ":", lineNo, ": ", why, ": ", line);
        out.entries.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::istringstream in(t);
        std::string kind;
        in >> kind;
        ArenaEntry e;
        if (kind == "random") {
            // Any earlier entry blocks this one, which covers both a second random line and one
            // placed after an arena.
            if (!out.entries.empty()) return bad("the random entry must come first, once");
        } else if (kind == "arena") {
            if (out.entries.empty()) return bad("an arena before the random entry");
            if (!(in >> e.scene) || !IsSceneName(e.scene)) return bad("bad scene name");
            if (!(in >> e.crowns) || !IsCount(e.crowns)) return bad("bad crowns");
            // The random entry's empty scene cannot match here, since IsSceneName has already
            // refused an empty name.
            for (const ArenaEntry& o : out.entries)
                if (o.scene == e.scene) return bad("scene listed twice");
        } else {
            return bad("unknown line");
        }
        // A successful extraction holds at least one character, so tint[0] exists.
        if (!(in >> e.tint) || e.tint[0] != '#' || !engine::Color::Parse(e.tint)) return bad("bad tint");
        std::string rest;
        // Takes all that follows the tint, so names may contain spaces: "#1E6FD9 A B | C D" gives
        // "A B" and "C D".
        std::getline(in, rest);
        if (!SplitNames(rest, e)) return bad("names must read NAME | NAME_EN");
        out.entries.push_back(std::move(e));
    }
    // The random entry is always first, so a size of 1 means that no arena followed it.
    if (out.entries.size() < 2) {
        engine::Log::Error(source, ": needs the random entry and at least one arena");
        out.entries.clear();
        return false;
    }
    return true;
}

ArenaCatalogue ArenaCatalogue::Builtin() {
    ArenaCatalogue c;
    c.entries = {{"", "", "#6B7686", "随机地图", "RandomMap"},
                 {"MyMap_1", "110", "#F28C28", "万圣节派对", "halloweenParty"},
                 {"MyMap_2", "370", "#1E6FD9", "海滨小镇", "SeasideTown"},
                 {"MyMap_3", "770", "#7A8596", "机械工厂", "RobotFactory"}};
    return c;
}

ArenaCatalogue ArenaCatalogue::Load(const std::string& path) {
    ArenaCatalogue c;
    std::ifstream f(path);
    if (!f) {
        engine::Log::Error("arenas: cannot read ", path, "; using the built-in three arenas");
        return Builtin();
    }
    std::stringstream text;
    text << f.rdbuf();
    if (Parse(text.str(), path, c)) return c;
    engine::Log::Error("arenas: ", path, " is damaged; using the built-in three arenas");
    return Builtin();
}

const ArenaCatalogue& ArenaCatalogue::Get() {
    // Read once per run: later changes to the file are not seen, and references into the catalogue
    // stay valid.
    static const ArenaCatalogue catalogue = Load(engine::Application::streamingAssetsPath() + "/arenas/arenas.txt");
    return catalogue;
}

const ArenaEntry& ArenaCatalogue::Entry(int index) const {
    // Static, so the returned reference outlives the call when the catalogue holds no entries.
    static const ArenaEntry none;
    if (entries.empty()) return none;
    if (index < 0 || index >= EntryCount()) index = 0;
    return entries[std::size_t(index)];
}

// With no entries ArenaCount() is -1, so every n fails the test and nothing is indexed.
std::string ArenaCatalogue::SceneOf(int n) const { return n >= 1 && n <= ArenaCount() ? entries[std::size_t(n)].scene : std::string(); }

std::vector<std::string> ArenaCatalogue::Scenes() const {
    std::vector<std::string> out;
    for (int n = 1; n <= ArenaCount(); ++n) out.push_back(SceneOf(n));
    return out;
}

const std::string& ArenaColumn::operator[](std::size_t i) const {
    const ArenaEntry& e = ArenaCatalogue::Get().Entry(int(i));
    return kind == Name ? e.name : kind == Name_EN ? e.name_EN : e.crowns;
}

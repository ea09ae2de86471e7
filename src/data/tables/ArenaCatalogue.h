#pragma once
// The map choices, read from assets/arenas/arenas.txt: entry 0 is the random choice, entries 1, 2, ...
// the arenas in the order the screens show them. Every place that needs the count, a name, a scene
// or a card's look asks this catalogue, so a new arena is one line there plus its own files.
#include <string>
#include <vector>

struct ArenaEntry {
    std::string scene;    // the arena's scene and the stem of its files; empty for the random entry
    std::string crowns;   // the crowns the map panel says the entry needs, as text; empty for the random entry
    std::string tint;     // "#RRGGBB", the water of its card on the map panel
    std::string name;     // Chinese
    std::string name_EN;  // English
};

class ArenaCatalogue {
public:
    // The game's catalogue, read on first use. A missing or damaged file logs why and gives the
    // built-in one (the random entry and the three arenas).
    static const ArenaCatalogue& Get();
    static ArenaCatalogue Load(const std::string& path);
    static ArenaCatalogue Builtin();
    // False when a line is damaged or the random entry or every arena is missing; the first
    // fault is logged with its line.
    static bool Parse(const std::string& text, const std::string& source, ArenaCatalogue& out);

    int EntryCount() const { return int(entries.size()); }
    int ArenaCount() const { return EntryCount() - 1; }
    // Out of range gives entry 0, the random choice.
    const ArenaEntry& Entry(int index) const;
    // The scene of arena number n (1 to ArenaCount()); empty for any other n.
    std::string SceneOf(int n) const;
    std::vector<std::string> Scenes() const;

private:
    std::vector<ArenaEntry> entries;
};

// One column of the catalogue read as a list of texts (the profile's map names and crowns).
class ArenaColumn {
public:
    enum Kind { Name, Name_EN, Crowns };
    constexpr explicit ArenaColumn(Kind k) : kind(k) {}
    std::size_t size() const { return std::size_t(ArenaCatalogue::Get().EntryCount()); }
    const std::string& operator[](std::size_t i) const;

private:
    Kind kind;
};

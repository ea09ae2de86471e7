// The battle's folders stack: each imports only the folders below it, so that no two of them
// import each other. Read from the sources, so that a new include that closes a loop fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom to top; src/battle's own files (the content registration) sit above them all.
const std::vector<std::string> kOrder = {"core", "cars", "arena", "props", "drivers", "match", "hud", "result"};
const std::string kTop = "(battle)";

// From folder, to folder: the include lines that make the step ("file -> header").
using Graph = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

// "battle/cars/Actor.h" -> "cars"; a file of src/battle itself -> kTop.
std::string FolderOf(const std::string& path) {
    auto first = path.find('/'), second = path.find('/', first + 1);
    return second == std::string::npos ? kTop : path.substr(first + 1, second - first - 1);
}

Graph ReadImports(const fs::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\s+"(battle/[^"]+)")re");
    Graph g;
    for (auto& e : fs::recursive_directory_iterator(src / "battle")) {
        auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::string file = fs::relative(e.path(), src).generic_string();
        g[FolderOf(file)];  // every folder is a node, even one that imports nothing of the battle
        std::ifstream in(e.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, m, include)) continue;
            std::string from = FolderOf(file), to = FolderOf(m[1]);
            if (from != to) g[from][to].push_back(file + " -> " + m[1].str());
        }
    }
    return g;
}

// One loop of folders importing each other, as "a -> b -> a"; empty when there is none.
std::string FindCycle(const Graph& g) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        state[v] = 1;
        path.push_back(v);
        if (auto it = g.find(v); it != g.end())
            for (auto& [w, lines] : it->second) {
                if (!found.empty()) break;
                if (state[w] == 1) {
                    auto at = std::find(path.begin(), path.end(), w);
                    for (; at != path.end(); ++at) found += *at + " -> ";
                    found += w + " (" + lines.front() + ")";
                } else if (state[w] == 0) {
                    visit(w);
                }
            }
        path.pop_back();
        state[v] = 2;
    };
    for (auto& [v, out] : g)
        if (found.empty() && state[v] == 0) visit(v);
    return found;
}

}  // namespace

TEST(BattleImports, TheLoopFinderSeesALoop) {
    Graph loop{{"a", {{"b", {"a/X.h -> b/Y.h"}}}}, {"b", {{"c", {"b/Y.h -> c/Z.h"}}}}, {"c", {{"a", {"c/Z.cpp -> a/X.h"}}}}};
    EXPECT_EQ(FindCycle(loop), "a -> b -> c -> a (c/Z.cpp -> a/X.h)");
    loop["c"].clear();
    EXPECT_EQ(FindCycle(loop), "");
}

TEST(BattleImports, NoFoldersImportEachOtherAndEveryImportPointsDown) {
    Graph g = ReadImports(fs::path(ARENA_SOURCE_DIR) / "src");
    ASSERT_GE(g.size(), kOrder.size()) << "src/battle was not read";
    EXPECT_EQ(FindCycle(g), "");
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < kOrder.size(); ++i) rank[kOrder[i]] = i;
    rank[kTop] = kOrder.size();
    for (auto& [from, out] : g) {
        ASSERT_TRUE(rank.count(from)) << "src/battle/" << from << " has no place in the order";
        for (auto& [to, lines] : out) {
            ASSERT_TRUE(rank.count(to)) << "src/battle/" << to << " has no place in the order";
            if (rank[to] > rank[from]) ADD_FAILURE() << "points up: " << lines.front() << " (and " << lines.size() - 1 << " more)";
        }
    }
}

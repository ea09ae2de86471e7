// Analytics events of the game as the desktop host keeps them: one JSON object a line in
// analytics.jsonl in the data folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

#include "engine/device/Application.h"
#include "platform/AdFixture.h"

namespace fs = std::filesystem;
using Object = std::map<std::string, std::string>;

namespace {

// A flat JSON object of string values, or nothing when the text is not one.
std::optional<Object> ParseObject(const std::string& s) {
    // One cursor shared by both helpers below: each leaves it just past what it has read.
    size_t i = 0;
    // Line breaks are not skipped, since an object has to fit on one line.
    auto ws = [&] { while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i; };
    // Reads one quoted string and leaves the cursor after the closing quote. A missing opening or
    // closing quote gives nothing.
    auto str = [&]() -> std::optional<std::string> {
        if (i >= s.size() || s[i] != '"') return std::nullopt;
        std::string out;
        for (++i; i < s.size(); ++i) {
            char c = s[i];
            if (c == '"') { ++i; return out; }
            // Control characters must arrive escaped. The cast matters where char is signed: the
            // bytes of Chinese text would be negative there and wrongly fall below 0x20.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') { out += c; continue; }
            if (++i >= s.size()) return std::nullopt;
            switch (s[i]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    // The cursor is on the "u" and the four digits take i + 1 to i + 4, so i + 4
                    // has to be a valid index.
                    if (i + 4 >= s.size()) return std::nullopt;
                    int v = std::stoi(s.substr(i + 1, 4), nullptr, 16);
                    if (v >= 0x80) return std::nullopt;  // the log escapes control characters only
                    out += char(v);
                    // Stops on the last digit; the loop's own increment steps past it.
                    i += 4;
                    break;
                }
                default: return std::nullopt;
            }
        }
        return std::nullopt;
    };
    Object o;
    ws();
    if (i >= s.size() || s[i++] != '{') return std::nullopt;
    ws();
    // The closing brace must be the last character, so "{}" passes and "{} x" does not.
    if (i < s.size() && s[i] == '}') return ++i == s.size() ? std::optional(o) : std::nullopt;
    while (true) {
        ws();
        auto k = str();
        ws();
        if (!k || i >= s.size() || s[i++] != ':') return std::nullopt;
        ws();
        auto v = str();
        // A repeated key is refused rather than letting the later value win.
        if (!v || o.count(*k)) return std::nullopt;
        o[*k] = *v;
        ws();
        // After a comma another key is required, so a trailing comma before the brace is refused
        // by the string reader.
        if (i < s.size() && s[i] == ',') { ++i; continue; }
        if (i < s.size() && s[i] == '}') return ++i == s.size() ? std::optional(o) : std::nullopt;
        return std::nullopt;
    }
}

// Points the data folder and the log at a temporary folder for one test and puts the data path
// back afterwards. AdTest's constructor, with its first frame, has already run by the time the
// folder changes.
class AnalyticsLog : public AdTest {
protected:
    AnalyticsLog() {
        oldData_ = engine::Application::persistentDataPath();
        // The process id keeps test processes running side by side out of each other's folder;
        // whatever an earlier run left there is removed first.
        dir_ = fs::temp_directory_path() / ("arena-analytics-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        logPath_ = (dir_ / "test.log").string();
        engine::Log::SetFile(logPath_);
    }
    ~AnalyticsLog() override {
        // The log leaves its file before the folder holding it is deleted.
        engine::Log::SetFile("");
        engine::Application::SetPersistentDataPath(oldData_);
        fs::remove_all(dir_);
    }
    // A file that cannot be opened gives an empty list, not an error.
    std::vector<std::string> Lines(const fs::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    fs::path dir_;
    std::string logPath_;

private:
    std::string oldData_;
};

}  // namespace

TEST_F(AnalyticsLog, StarMilestonesAndParametersAreJsonLinesThatRoundTrip) {
    AccountData::ChangeStarCnt(5);
    AccountData::ChangeStarCnt(25);
    AccountData::ChangeStarCnt(1);  // no milestone
    // Quotes, backslashes, a line break, a tab and multi-byte text in one pair, so the line only
    // parses back equal if each was written correctly.
    const std::string key = "say \"hi\" \\ there", value = "C:\\games\\\"ring\"\n\t中文 end";
    AllSdkManager::Ins->SendEventWithParameter("ab12cd", "readable", key, value);

    auto lines = Lines(dir_ / "analytics.jsonl");
    // Two milestones and the explicit event make three; the change by 1 adds no line. Stops here
    // on a mismatch because the entries are indexed below.
    ASSERT_EQ(lines.size(), 3u);
    std::vector<Object> objects;
    for (const auto& l : lines) {
        auto o = ParseObject(l);
        ASSERT_TRUE(o) << "not a JSON object: " << l;
        EXPECT_TRUE(std::regex_match((*o)["time"], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << (*o)["time"];
        objects.push_back(*o);
    }
    EXPECT_EQ(objects[0]["token"], "qa2mzr");
    EXPECT_EQ(objects[1]["token"], "wb3nys");
    // Time and token only: a milestone carries no key or value.
    EXPECT_EQ(objects[0].size(), 2u);
    EXPECT_EQ(objects[2]["token"], "ab12cd");
    EXPECT_EQ(objects[2]["key"], key);
    EXPECT_EQ(objects[2]["value"], value);
    EXPECT_EQ(objects[0]["time"].substr(0, 19), "2024-05-01T10:00:00");  // the pinned local clock, in UTC
}

TEST_F(AnalyticsLog, AnUnwritableLogGivesOneErrorLineAndPlayGoesOn) {
    // A folder in the file's place: no user, root included, can write there.
    fs::create_directories(dir_ / "analytics.jsonl");
    // Three events meet the same obstacle: the error is logged once, yet each event still reaches
    // the host, as the call count below shows.
    for (int i = 0; i < 3; ++i) AllSdkManager::Ins->SendEvent2Sdk("qa2mzr", "star5");
    Frames(2);
    int errors = 0;
    for (const auto& l : Lines(logPath_)) errors += l.find("analytics: cannot write") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(HostCalls("AdjustAnalytics.SendEvent"), 3);
    // The ads still work.
    Request(ADPosType::AD_MenuPanel_GetGold);
    EXPECT_NE(host->overlay(), nullptr);
}

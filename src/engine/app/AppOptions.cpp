/*
 * Turns the words of the command line into one set of options, stopping at the first bad word with
 * a message in error. App::Main enters through ParseWithScript, which parses the real arguments
 * once to learn the scenario's name, has ScriptArgs split that file's first line, then parses the
 * file's words and the real arguments together. Precedence rests on order alone: a later value
 * overwrites an earlier one. A failure yields nothing rather than half-filled options.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/app/NumberText.h"

namespace engine {

// App::Main prints this after the error message. The text is kept by hand, so a new branch in
// Parse needs its entry here as well.
const char* AppOptions::Usage() {
    return "usage: arena [--headless] [--seconds S] [--frames N] [--data-dir DIR] [--seed N]\n"
           "             [--clock \"YYYY-MM-DD HH:MM:SS\"] [--script FILE] [--screenshot FILE]\n"
           "             [--window WxH] [--font FILE] [--network none|lan|carrier] [--trace] [--dev]\n"
           "             [--ads grant|refuse|fail] [--log error|warn|info|debug]\n";
}

// A repeated option keeps its last value, which ParseWithScript relies on. The plain flags can be
// turned on but have no spelling that turns them off again.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    // Takes i by reference and moves it onto the value, so the loop's own ++i then lands on the
    // next option. The next word is taken whatever it looks like: "--script --dev" names a script
    // called "--dev".
    auto need = [&](size_t& i) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return nullptr;
        }
        // Points into args, so it holds as long as the caller's vector is unchanged.
        return &args[++i];
    };
    // A value that names something (a file, a folder, a time): never empty.
    auto text = [&](size_t& i, std::string& out) {
        const std::string* v = need(i);
        if (!v) return false;
        if (v->empty()) {
            // need() has already moved i onto the value, so the option's name is one back.
            error = args[i - 1] + " takes a non-empty value";
            return false;
        }
        out = *v;
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--headless") o.headless = true;
        else if (a == "--trace") o.trace = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--seconds") {
            if (!(v = need(i))) return std::nullopt;
            double d = 0;
            if (!ParseSeconds(*v, d)) {
                error = "--seconds takes a number of seconds from 0 to " + MaxSecondsText();
                return std::nullopt;
            }
            o.seconds = d;
        } else if (a == "--frames") {
            if (!(v = need(i))) return std::nullopt;
            long long n = 0;
            // Zero is a real limit, distinct from an absent option: with --frames 0, App::Main
            // leaves its loop before the first world frame.
            if (!ParseWhole(*v, 0, kMaxFrames, n)) {
                error = "--frames takes a whole number of frames from 0 to " + std::to_string(kMaxFrames);
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!(v = need(i))) return std::nullopt;
            long long n = 0;
            // The upper bound is the largest 32-bit unsigned value, so the cast below keeps every
            // accepted seed intact.
            if (!ParseWhole(*v, 0, 4294967295LL, n)) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = unsigned(n);
        } else if (a == "--data-dir") {
            if (!text(i, o.dataDir)) return std::nullopt;
        } else if (a == "--clock") {
            if (!text(i, o.clock)) return std::nullopt;
        } else if (a == "--script") {
            if (!text(i, o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!text(i, o.screenshot)) return std::nullopt;
        } else if (a == "--font") {
            if (!text(i, o.font)) return std::nullopt;
        } else if (a == "--network") {
            if (!(v = need(i))) return std::nullopt;
            // An empty value is refused here too, so an empty network field means the option was
            // not given, and App::Main then sets no override.
            if (*v != "none" && *v != "lan" && *v != "carrier") { error = "--network takes none, lan or carrier"; return std::nullopt; }
            o.network = *v;
        } else if (a == "--ads") {
            if (!(v = need(i))) return std::nullopt;
            if (*v != "grant" && *v != "refuse" && *v != "fail") { error = "--ads takes grant, refuse or fail"; return std::nullopt; }
            o.ads = *v;
        } else if (a == "--log") {
            if (!(v = need(i))) return std::nullopt;
            auto level = Log::ParseLevel(*v);
            if (!level) { error = "--log takes error, warn, info or debug"; return std::nullopt; }
            o.logLevel = *level;
        } else if (a == "--window") {
            if (!(v = need(i))) return std::nullopt;
            size_t x = v->find_first_of("xX");
            long long w = 0, h = 0;
            // "800x600" splits at index 3 into "800" and "600". The npos test has to come first,
            // because npos + 1 wraps to 0 and the height would be read from the whole text.
            if (x == std::string::npos || !ParseWhole(v->substr(0, x), 64, 8192, w) ||
                !ParseWhole(v->substr(x + 1), 64, 8192, h)) {
                error = "--window takes WxH, each from 64 to 8192";
                return std::nullopt;
            }
            o.windowWidth = int(w);
            o.windowHeight = int(h);
        } else {
            // There are no positional arguments: a stray word ends the parse just as a misspelt
            // option does.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

// Walks the line once with two pieces of state: quote is the open quote character or 0, and inWord
// tells an empty word from no word. The line # args: --seed 7 --font "my font.ttf" gives four
// words, the last one with its space kept.
bool AppOptions::ScriptArgs(const std::string& firstLine, std::vector<std::string>& out, std::string& error) {
    out.clear();
    static const std::string kPrefix = "# args:";
    // Matches at position 0 alone, so an ordinary first line is a success with no words.
    if (firstLine.rfind(kPrefix, 0) != 0) return true;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = kPrefix.size(); i < firstLine.size(); ++i) {
        char c = firstLine[i];
        // Tested before the backslash branch, so within single quotes a backslash is an ordinary
        // character.
        if (quote == '\'') {
            if (c == '\'') quote = 0;
            else word += c;
        } else if (c == '\\' && i + 1 < firstLine.size() && (!quote || firstLine[i + 1] == '"' || firstLine[i + 1] == '\\')) {
            // Outside quotes a backslash makes any next character literal; within double quotes it
            // does so for a double quote or another backslash. In other cases, and at the very end
            // of the line, the backslash itself is kept.
            word += firstLine[++i];
            inWord = true;
        } else if (quote == '"') {
            if (c == '"') quote = 0;
            else word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            // Set at the opening quote, so a bare pair of quotes still yields an empty word.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // A carriage return counts as a blank, so a file with Windows line endings does not
            // leave one stuck to the last word.
            if (inWord) out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote) {
        error = "a quote is left open";
        return false;
    }
    // The last word has no blank after it to push it.
    if (inWord) out.push_back(word);
    return true;
}

std::optional<AppOptions> AppOptions::ParseWithScript(const std::vector<std::string>& args, std::string& error) {
    // The command line must be valid by itself before the file is opened, so its own mistakes are
    // reported without the file's name.
    auto o = Parse(args, error);
    if (!o || o->script.empty()) return o;
    std::ifstream in(o->script);
    std::string first;
    if (!in || !std::getline(in, first)) return o;
    std::vector<std::string> fromFile;
    std::optional<AppOptions> merged;
    if (ScriptArgs(first, fromFile, error)) {
        if (fromFile.empty()) return o;
        // File words go first: with "--seed 1" in the file and "--seed 2" typed, the seed is 2. A
        // --script in the file loses to the typed one in the same way, so no second file is
        // followed.
        fromFile.insert(fromFile.end(), args.begin(), args.end());
        merged = Parse(fromFile, error);
    }
    // Reached with error set by either ScriptArgs or Parse. The typed arguments already passed
    // alone, so the fault lies in the file's words and the message names the file.
    if (!merged) error = o->script + ", \"# args:\" line: " + error;
    return merged;
}

}  // namespace engine

#include "engine/app/AppOptions.h"

#include <cstdlib>

namespace engine {

const char* AppOptions::Usage() {
    return "usage: arena [--headless] [--seconds S] [--frames N] [--data-dir DIR] [--seed N]\n"
           "             [--clock \"YYYY-MM-DD HH:MM:SS\"] [--script FILE] [--screenshot FILE]\n"
           "             [--window WxH] [--font FILE] [--network none|lan|carrier] [--trace] [--dev]\n"
           "             [--ads grant|refuse|fail]\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    auto need = [&](size_t& i) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    auto number = [&](const std::string& v, double& out) {
        char* end = nullptr;
        out = std::strtod(v.c_str(), &end);
        return end && *end == '\0' && !v.empty() && out >= 0;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        double d = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--trace") o.trace = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--seconds") {
            if (!(v = need(i))) return std::nullopt;
            if (!number(*v, d)) { error = "--seconds takes a number"; return std::nullopt; }
            o.seconds = d;
        } else if (a == "--frames") {
            if (!(v = need(i))) return std::nullopt;
            if (!number(*v, d)) { error = "--frames takes a number"; return std::nullopt; }
            o.frames = (long long)d;
        } else if (a == "--seed") {
            if (!(v = need(i))) return std::nullopt;
            if (!number(*v, d) || d > 4294967295.0) { error = "--seed takes a whole number"; return std::nullopt; }
            o.seed = unsigned(d);
        } else if (a == "--data-dir") {
            if (!(v = need(i))) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--clock") {
            if (!(v = need(i))) return std::nullopt;
            o.clock = *v;
        } else if (a == "--script") {
            if (!(v = need(i))) return std::nullopt;
            o.script = *v;
        } else if (a == "--screenshot") {
            if (!(v = need(i))) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--font") {
            if (!(v = need(i))) return std::nullopt;
            o.font = *v;
        } else if (a == "--network") {
            if (!(v = need(i))) return std::nullopt;
            if (*v != "none" && *v != "lan" && *v != "carrier") { error = "--network takes none, lan or carrier"; return std::nullopt; }
            o.network = *v;
        } else if (a == "--ads") {
            if (!(v = need(i))) return std::nullopt;
            if (*v != "grant" && *v != "refuse" && *v != "fail") { error = "--ads takes grant, refuse or fail"; return std::nullopt; }
            o.ads = *v;
        } else if (a == "--window") {
            if (!(v = need(i))) return std::nullopt;
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v->c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--window takes WxH";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine

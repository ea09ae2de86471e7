#include "battle/props/PropKind.h"

#include "data/profile/AccountData.h"
#include "engine/core/Log.h"

namespace PropKind {

const char* Word(int kind) {
    static const char* words[Count] = {"HuDun", "DiLei", "DaoDan", "UpSpeed", "BinDan", "YouQiTong", "YanWuDan"};
    return Valid(kind) ? words[kind] : "";
}

const char* TraceName(int kind) {
    static const char* names[Count] = {"shield", "mine", "missile", "dash", "icebomb", "oil", "smoke"};
    return Valid(kind) ? names[kind] : "none";
}

std::vector<int> Unlocked() {
    std::vector<int> out;
    for (int k : AccountData::GetUnlockKillIndex()) {
        if (Valid(k)) out.push_back(k);
        else engine::Log::Warn("props: unlocked kind ", k, " is no prop; dropped");
    }
    if (out.empty()) out.push_back(Missile);
    return out;
}

}  // namespace PropKind

/*
 * Holds the rows of the prop kinds, defined in the kinds' own files, and answers lookups by kind
 * number. Each lookup checks the number against the table first, so a bad number never indexes the
 * array.
 */
#include "battle/props/PropKind.h"

#include "data/profile/AccountData.h"
#include "engine/core/Log.h"

#define PROP_KIND_DECLARE(name) extern const PropKind::Row name;
PROP_KIND_ROWS(PROP_KIND_DECLARE)
#undef PROP_KIND_DECLARE

namespace PropKind {

namespace {
#define PROP_KIND_ENTRY(name) &name,
// Expanded from the same list as Count, so position and kind number stay in step.
const Row* const kRows[Count] = {PROP_KIND_ROWS(PROP_KIND_ENTRY)};
#undef PROP_KIND_ENTRY
}  // namespace

const Row* Find(int kind) { return Valid(kind) ? kRows[kind] : nullptr; }

const char* Word(int kind) { return Valid(kind) ? kRows[kind]->word : ""; }

const char* TraceName(int kind) { return Valid(kind) ? kRows[kind]->traceName : "none"; }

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

/*
 * Runs Lua patterns for the string functions find, match, gmatch and gsub with a backtracking
 * matcher that counts its own work and charges it to the script's budget. Each entry point reads
 * its arguments, sets up a MatchState and tries Match at one start position after another. Match
 * walks the pattern and calls helpers for captures and repeats, and these call Match again for the
 * rest of the pattern, so a failed branch is undone on the way back. PrepState must run before the
 * first try, and RePrepState before each one, while the step count runs on across tries. Results
 * leave through PushCaptures, or through a buffer in gsub.
 */
#include "engine/script/LuaPatterns.h"

#include <cstddef>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

// Everything here is plain data: Lua errors leave these frames with a long jump, so no object
// with a destructor may live on them.
namespace engine {

namespace {

constexpr int kMaxCaptures = 32;
constexpr int kMaxDepth = 200;  // nesting of the matcher's recursion ("pattern too complex")
// Work is handed over in batches so that the budget is not consulted at every step. With nothing
// but matcher entries at 3 units each, the 342nd entry brings the sum to 1026 and triggers a
// charge.
constexpr long long kChargeEvery = 1024;
// One entry of the matcher costs about what three instructions of the interpreter do, so a budget
// stops a runaway pattern after about as long as it stops a runaway loop.
constexpr long long kUnitsPerMatch = 3;
constexpr char kEsc = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
// Both markers are negative, so they can share the len field with real lengths, which are zero or
// more.
constexpr std::ptrdiff_t kCapUnfinished = -1;
constexpr std::ptrdiff_t kCapPosition = -2;

// Everything one match needs, shared by the whole recursion. The pointers go into Lua strings, so
// those strings must stay reachable for as long as the state is used.
struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    const char* pEnd;
    lua_State* L;
    // Counts down from kMaxDepth. Match takes one on entry and gives it back on return.
    int depth;
    // Number of captures begun so far, finished or not. Only entries of capture below this index
    // mean anything.
    int level;
    long long steps;
    struct {
        const char* init;
        std::ptrdiff_t len;
    } capture[kMaxCaptures];
};

// The count is cleared before the charge because ChargeScriptWork may raise a Lua error and not
// come back.
void Tick(MatchState* ms, long long units = 1) {
    ms->steps += units;
    if (ms->steps >= kChargeEvery) {
        long long n = ms->steps;
        ms->steps = 0;
        ChargeScriptWork(ms->L, n);
    }
}

// The pattern byte at p, or 0 at its end (as the stock matcher reads the terminating zero).
char At(const MatchState* ms, const char* p) { return p < ms->pEnd ? *p : '\0'; }

const char* Match(MatchState* ms, const char* s, const char* p);

// Turns the digit of a back reference into an index: '1' becomes 0. The capture must exist and be
// closed, so '%1' inside the first group is an error, and so is '%0', which gives -1.
int CheckCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

// Searches from the newest capture down, so a ')' closes the innermost open group. In '((a)b)' the
// first ')' finds capture 1 and the second finds capture 0.
int CaptureToClose(MatchState* ms) {
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the position just past one single-character item, where a repeat suffix may stand. It
// also rejects items cut off by the end of the pattern, which lets the later set matching read up
// to the closing bracket without checks of its own.
const char* ClassEnd(MatchState* ms, const char* p) {
    switch (*p++) {
    case kEsc:
        if (p == ms->pEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (At(ms, p) == '^') p++;
        // The first byte of a set is consumed before ']' is looked for, so '[]]' is a set holding
        // one ']'. At the pattern's end At gives 0, which keeps the loop going into the error
        // above.
        do {  // look for a ']'
            if (p == ms->pEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == kEsc && p < ms->pEnd) p++;  // skip escapes (e.g. '%]')
        } while (At(ms, p) != ']');
        return p + 1;
    default: return p;
    }
}

// The classes of the C locale, which the game never leaves, as a table: the libc calls from C++
// are out of line and cost a third of the matcher's time.
enum : unsigned short { kAlpha = 1, kCntrl = 2, kDigit = 4, kGraph = 8, kLower = 16, kPunct = 32, kSpace = 64, kUpper = 128, kAlnum = 256, kXDigit = 512 };

// Works for one byte value. Values from 128 up get no bits, so they belong to no class and match
// every negated one. The underscore is graphic but not alphanumeric, so it counts as punctuation.
constexpr unsigned short ClassBits(int c) {
    bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    bool graph = c > 0x20 && c < 0x7F;
    unsigned short b = 0;
    if (lower || upper) b |= kAlpha;
    if (c < 0x20 || c == 0x7F) b |= kCntrl;
    if (digit) b |= kDigit;
    if (graph) b |= kGraph;
    if (lower) b |= kLower;
    if (graph && !lower && !upper && !digit) b |= kPunct;
    if (c == ' ' || (c >= '\t' && c <= '\r')) b |= kSpace;
    if (upper) b |= kUpper;
    if (lower || upper || digit) b |= kAlnum;
    if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) b |= kXDigit;
    return b;
}

struct ClassTable {
    unsigned short bits[256];
    constexpr ClassTable() : bits() {
        for (int c = 0; c < 256; ++c) bits[c] = ClassBits(c);
    }
};
// Built at compile time, so a class test at run time is one lookup and one mask.
constexpr ClassTable kClasses;

// An upper case class letter negates the result: for c '5', 'd' gives true and 'D' gives false. A
// letter that names no class, or a punctuation mark, stands for itself, which is how '%.' matches
// a dot.
bool MatchClass(int c, int cl) {
    unsigned short bit;
    switch (cl) {
    case 'a': case 'A': bit = kAlpha; break;
    case 'c': case 'C': bit = kCntrl; break;
    case 'd': case 'D': bit = kDigit; break;
    case 'g': case 'G': bit = kGraph; break;
    case 'l': case 'L': bit = kLower; break;
    case 'p': case 'P': bit = kPunct; break;
    case 's': case 'S': bit = kSpace; break;
    case 'u': case 'U': bit = kUpper; break;
    case 'w': case 'W': bit = kAlnum; break;
    case 'x': case 'X': bit = kXDigit; break;
    case 'z': return c == 0;  // deprecated, still understood
    case 'Z': return c != 0;
    default: return cl == c;
    }
    bool res = (kClasses.bits[c & 0xFF] & bit) != 0;
    return (cl >= 'A' && cl <= 'Z') ? !res : res;
}

// p is at '[', ec at the set's closing ']'.
bool MatchBracketClass(int c, const char* p, const char* ec) {
    bool sig = true;
    // A '^' negates the set only in first place. Stepping p onto it makes the loop start at the
    // byte after it.
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == kEsc) {
            p++;
            if (MatchClass(c, (unsigned char)*p)) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            // A range needs an end before the closing bracket. In '[a-c]' p jumps to 'c' and the
            // byte is compared with both ends, while in '[a-]' the test p + 2 < ec fails, so 'a'
            // and '-' are two plain members.
            p += 2;
            if ((unsigned char)*(p - 2) <= c && c <= (unsigned char)*p) return sig;
        } else if ((unsigned char)*p == c) {
            return sig;
        }
    }
    return !sig;
}

// Tests one subject byte against the item between p and ep, without moving. The end of the subject
// matches nothing, not even '.', and this is what stops the repeat loops.
bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
    if (s >= ms->srcEnd) return false;
    int c = (unsigned char)*s;
    switch (*p) {
    case '.': return true;
    case kEsc: return MatchClass(c, (unsigned char)At(ms, p + 1));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return (unsigned char)*p == c;
    }
}

// p is at the two delimiters after '%b'. For '%b()' on '(a(b))' cont goes 1, 2, 1, 0, and the
// result is the position after the last ')'.
const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
    if (p >= ms->pEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms->srcEnd || *s != *p) return nullptr;
    int b = *p, e = *(p + 1), cont = 1;
    while (++s < ms->srcEnd) {
        Tick(ms);
        // The closing delimiter is tested first, so when both delimiters are the same byte the
        // next occurrence closes the run instead of nesting deeper.
        if (*s == e) {
            if (--cont == 0) return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

// Greedy repeat. For 'a*' on 'aaab' the first loop counts 3, then the rest of the pattern is tried
// after 3, 2, 1 and 0 bytes. For '+' the caller has already passed one matched byte, so falling
// back to 0 here still leaves one.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    std::ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        Tick(ms);
        i++;
    }
    while (i >= 0) {  // try the longest run first
        if (const char* res = Match(ms, s + i, ep + 1)) return res;
        i--;
    }
    return nullptr;
}

// Lazy repeat: the rest of the pattern is tried first, and one more byte is taken only when that
// fails. The work is counted by the Match call in each round.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* res = Match(ms, s, ep + 1)) return res;
        if (!SingleMatch(ms, s, p, ep)) return nullptr;
        s++;
    }
}

// Opens a capture and matches the rest of the pattern inside this call, so that a failure can take
// the capture back before another branch is tried. For a position capture, what is already the
// final marker and no ')' will close it.
const char* StartCapture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what) {
    int level = ms->level;
    if (level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = Match(ms, s, p);
    if (!res) ms->level--;
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    int l = CaptureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = Match(ms, s, p);
    // Reopens the capture, since an earlier repeat may still backtrack and reach the same ')' at
    // another place.
    if (!res) ms->capture[l].len = kCapUnfinished;
    return res;
}

// Compares the subject with the text captured before. The length is checked first so that memcmp
// stays inside the subject. A position capture's -2 becomes a huge unsigned length, so a reference
// to one does not match.
const char* MatchCapture(MatchState* ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    std::size_t len = std::size_t(ms->capture[l].len);
    if (std::size_t(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
    return nullptr;
}

// Returns the end of the match, or null. Plain items loop without recursion; captures, greedy and
// lazy repeats and a taken '?' recurse and return the final result of the whole remaining pattern.
const char* Match(MatchState* ms, const char* s, const char* p) {
    // The limit bounds the use of the C stack. An error here leaves depth unrestored, which
    // RePrepState makes up for before the next try.
    if (ms->depth-- == 0) luaL_error(ms->L, "pattern too complex");
    Tick(ms, kUnitsPerMatch);
    for (;;) {  // each "continue" is a tail call of the matcher on the rest of the pattern
        // A used-up pattern is a success, and s is then the end of the match.
        if (p == ms->pEnd) break;
        switch (*p) {
        case '(':
            if (At(ms, p + 1) == ')') s = StartCapture(ms, s, p + 2, kCapPosition);
            else s = StartCapture(ms, s, p + 1, kCapUnfinished);
            break;
        case ')': s = EndCapture(ms, s, p + 1); break;
        case '$':
            if (p + 1 != ms->pEnd) goto dflt;  // not at the end: an ordinary character
            s = (s == ms->srcEnd) ? s : nullptr;
            break;
        case kEsc:
            switch (At(ms, p + 1)) {
            case 'b':
                s = MatchBalance(ms, s, p + 2);
                if (s) {
                    p += 4;
                    Tick(ms);
                    continue;
                }
                break;
            case 'f': {
                p += 2;
                if (At(ms, p) != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // The places before the start and after the end count as a zero byte. So '%f[%W]'
                // matches at the end of 'ab': 'b' is outside the set and the zero is inside it.
                int previous = (s == ms->srcInit) ? 0 : (unsigned char)*(s - 1);
                int current = (s < ms->srcEnd) ? (unsigned char)*s : 0;
                if (!MatchBracketClass(previous, p, ep - 1) && MatchBracketClass(current, p, ep - 1)) {
                    p = ep;
                    Tick(ms);
                    continue;
                }
                s = nullptr;
                break;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                s = MatchCapture(ms, s, (unsigned char)*(p + 1));
                if (s) {
                    p += 2;
                    Tick(ms);
                    continue;
                }
                break;
            default: goto dflt;
            }
            break;
        default:
        dflt: {
            const char* ep = ClassEnd(ms, p);
            char next = At(ms, ep);
            if (!SingleMatch(ms, s, p, ep)) {
                if (next == '*' || next == '?' || next == '-') {  // accept an empty match
                    p = ep + 1;
                    Tick(ms);
                    continue;
                }
                s = nullptr;
            } else {
                switch (next) {
                case '?':
                    // Taking the byte is preferred. Only if the rest fails after it does the loop
                    // go on without it, at the same s.
                    if (const char* res = Match(ms, s + 1, ep + 1)) {
                        s = res;
                    } else {
                        p = ep + 1;
                        Tick(ms);
                        continue;
                    }
                    break;
                case '+': s = MaxExpand(ms, s + 1, p, ep); break;
                case '*': s = MaxExpand(ms, s, p, ep); break;
                case '-': s = MinExpand(ms, s, p, ep); break;
                default:
                    s++;
                    p = ep;
                    Tick(ms);
                    continue;
                }
            }
            break;
        }
        }
        break;
    }
    ms->depth++;
    return s;
}

void PrepState(MatchState* ms, lua_State* L, const char* s, std::size_t ls, const char* p, std::size_t lp) {
    ms->L = L;
    ms->depth = kMaxDepth;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->pEnd = p + lp;
    ms->level = 0;
    ms->steps = 0;
}

// Clears what one try leaves behind. The steps stay, so many short failing tries still add up to a
// charge.
void RePrepState(MatchState* ms) {
    ms->level = 0;
    ms->depth = kMaxDepth;
}

// The length of capture i, pushing a position capture's value; the whole match when there are no
// captures and i is 0.
std::ptrdiff_t GetOneCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap) {
    // With no captures, index 0 means the whole match, so '%1' in a gsub replacement works without
    // a group. Higher indexes are errors.
    if (i >= ms->level) {
        if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        *cap = s;
        return e - s;
    }
    std::ptrdiff_t capl = ms->capture[i].len;
    *cap = ms->capture[i].init;
    if (capl == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
    else if (capl == kCapPosition) lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
    return capl;
}

// Leaves one value on the stack: GetOneCapture has already pushed a position as an integer, and
// text is pushed here.
void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
    const char* cap;
    std::ptrdiff_t l = GetOneCapture(ms, i, s, e, &cap);
    if (l != kCapPosition) lua_pushlstring(ms->L, cap, std::size_t(l));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
    // A null s tells that the caller does not want the whole match in place of missing captures.
    // find uses this, since it returns positions first.
    int n = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, n, "too many captures");
    for (int i = 0; i < n; i++) PushOneCapture(ms, i, s, e);
    return n;
}

bool NoSpecials(const char* p, std::size_t l) {
    // The zero byte needs its own test because strchr would find the terminator of kSpecials and
    // report it as special.
    for (std::size_t i = 0; i < l; ++i)
        if (p[i] != '\0' && std::strchr(kSpecials, p[i])) return false;
    return true;
}

const char* MemFind(lua_State* L, const char* s1, std::size_t l1, const char* s2, std::size_t l2) {
    if (l2 == 0) return s1;
    if (l2 > l1) return nullptr;
    long long work = 0;
    // From here l2 is the length after the first byte and l1 the number of places where a match
    // can start. For 'cab' in 'abcab' that makes 2 and 3, so memchr never proposes a place where
    // the comparison would run past the end.
    l2--;
    l1 = l1 - l2;
    const char* init;
    while (l1 > 0 && (init = static_cast<const char*>(std::memchr(s1, *s2, l1))) != nullptr) {
        init++;
        // Each candidate costs one unit plus one per 32 bytes that may have to be compared.
        work += 1 + (long long)(l2 / 32);
        if (work >= kChargeEvery) {
            ChargeScriptWork(L, work);
            work = 0;
        }
        if (std::memcmp(init, s2 + 1, l2) == 0) return init - 1;
        l1 -= std::size_t(init - s1);
        s1 = init;
    }
    return nullptr;
}

// Turns a Lua start position into one that is at least 1. With length 5, -2 gives 4, while 0 and
// -9 give 1. A positive value is not cut off, so callers compare it with the length.
std::size_t PosRelatI(lua_Integer pos, std::size_t len) {
    if (pos > 0) return std::size_t(pos);
    if (pos == 0) return 1;
    if (pos < -(lua_Integer)len) return 1;
    return len + std::size_t(pos) + 1;
}

int FindAux(lua_State* L, bool find) {
    std::size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    std::size_t init = PosRelatI(luaL_optinteger(L, 3, 1), ls) - 1;
    // A start just past the last byte is allowed, so an empty pattern can still match there. For
    // 'abc' position 4 works and position 5 returns nil.
    if (init > ls) {
        lua_pushnil(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        if (const char* s2 = MemFind(L, s + init, ls - init, p, lp)) {
            lua_pushinteger(L, (s2 - s) + 1);
            lua_pushinteger(L, lua_Integer((s2 - s) + lp));
            return 2;
        }
    } else {
        MatchState ms;
        const char* s1 = s + init;
        bool anchor = lp > 0 && *p == '^';
        if (anchor) {
            p++;
            lp--;
        }
        PrepState(&ms, L, s, ls, p, lp);
        // The loop body also runs at the end of the subject, so 'x*' finds an empty match in an
        // empty string. An anchored pattern gets one try.
        do {
            RePrepState(&ms);
            if (const char* res = Match(&ms, s1, p)) {
                if (find) {
                    // Lua positions start at 1 and the end is inclusive, so the end offset needs
                    // no correction: 'l+' in 'hello' has offsets 2 and 4 and returns 3 and 4.
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, res - s);
                    return PushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L) { return FindAux(L, true); }
int MatchFn(lua_State* L) { return FindAux(L, false); }

// Lives in a Lua userdata between calls of the iterator. It holds offsets, which do not depend on
// where the strings are.
struct GMatchState {
    std::size_t src;        // offset of the next try
    std::ptrdiff_t last;    // end offset of the last match, -1 before the first
    MatchState ms;
};

int GMatchAux(lua_State* L) {
    std::size_t ls, lp;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    // Work below the charging threshold is carried over, so a loop of many cheap iterator calls is
    // still counted.
    long long steps = gm->ms.steps;
    PrepState(&gm->ms, L, s, ls, p, lp);  // the strings stay where they are; the state is made anew
    gm->ms.steps = steps;
    for (std::size_t src = gm->src; src <= ls; src++) {
        RePrepState(&gm->ms);
        const char* e = Match(&gm->ms, s + src, p);
        // A match ending where the last one ended is skipped. For '%w*' on 'ab' the first call
        // returns 'ab', and the empty match at offset 2 is then refused, which ends the loop.
        if (e && (e - s) != gm->last) {
            gm->src = std::size_t(e - s);
            gm->last = e - s;
            return PushCaptures(&gm->ms, s + src, e);
        }
    }
    // Any later call finds src past the end and returns nothing at once.
    gm->src = ls + 1;
    return 0;
}

// A leading '^' is not stripped here, so in gmatch it matches a literal '^'.
int GMatch(lua_State* L) {
    std::size_t ls, lp;
    luaL_checklstring(L, 1, &ls);
    luaL_checklstring(L, 2, &lp);
    std::size_t init = PosRelatI(luaL_optinteger(L, 3, 1), ls) - 1;
    lua_settop(L, 2);  // the strings live on as the iterator's upvalues
    auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
    if (init > ls) init = ls + 1;
    gm->src = init;
    gm->last = -1;
    gm->ms.steps = 0;
    lua_pushcclosure(L, GMatchAux, 3);
    return 1;
}

// Expands the replacement text: '%%' gives a percent sign, '%0' the whole match and '%1' to '%9' a
// capture. A lone '%' at the end meets the string's terminating zero and raises the error.
void AddS(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    std::size_t l;
    lua_State* L = ms->L;
    const char* news = lua_tolstring(L, 3, &l);
    const char* p;
    while ((p = static_cast<const char*>(std::memchr(news, kEsc, l))) != nullptr) {
        luaL_addlstring(b, news, std::size_t(p - news));
        p++;  // skip the escape
        if (*p == kEsc) {
            luaL_addchar(b, *p);
        } else if (*p == '0') {
            luaL_addlstring(b, s, std::size_t(e - s));
        } else if (*p >= '0' && *p <= '9') {
            const char* cap;
            std::ptrdiff_t resl = GetOneCapture(ms, *p - '1', s, e, &cap);
            // GetOneCapture left the position on top of the stack, where luaL_addvalue takes it
            // from.
            if (resl == kCapPosition) luaL_addvalue(b);
            else luaL_addlstring(b, cap, std::size_t(resl));
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEsc);
        }
        l -= std::size_t(p + 1 - news);
        news = p + 1;
    }
    luaL_addlstring(b, news, l);
}

// Appends the replacement for one match and tells whether the text was replaced. A table is looked
// up with the first capture, or with the whole match if there is none.
bool AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int tr) {
    lua_State* L = ms->L;
    switch (tr) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        int n = PushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:  // a number or a string
        AddS(ms, b, s, e);
        return true;
    }
    if (!lua_toboolean(L, -1)) {  // nil or false: keep the original text
        lua_pop(L, 1);
        luaL_addlstring(b, s, std::size_t(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
    return true;
}

int GSub(lua_State* L) {
    std::size_t srcl, lp;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastmatch = nullptr;
    int tr = lua_type(L, 3);
    // The default limit is the length plus one, the most matches there can be: one empty match
    // before each byte and one at the end.
    lua_Integer maxS = luaL_optinteger(L, 4, lua_Integer(srcl) + 1);
    bool anchor = lp > 0 && *p == '^';
    lua_Integer n = 0;
    bool changed = false;
    MatchState ms;
    luaL_Buffer b;
    luaL_argexpected(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                     "string/function/table");
    luaL_buffinit(L, &b);
    if (anchor) {
        p++;
        lp--;
    }
    PrepState(&ms, L, src, srcl, p, lp);
    while (n < maxS) {
        RePrepState(&ms);
        const char* e = Match(&ms, src, p);
        // As in gmatch, a match ending where the last one ended is refused. For '%w*' on 'abc' the
        // first match takes everything, the empty one at the end is refused and the count is 1.
        if (e && e != lastmatch) {
            n++;
            changed = AddValue(&ms, &b, src, e, tr) || changed;
            src = lastmatch = e;
        } else if (src < ms.srcEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor) break;
    }
    // With no replacement made, the original string is returned and the buffer's content is
    // dropped.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, std::size_t(ms.srcEnd - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, n);
    return 2;
}

}  // namespace

// The string library must be open already, since its functions are overwritten in place. Without a
// string table nothing happens.
void OpenBoundedPatterns(lua_State* L) {
    static const luaL_Reg fns[] = {{"find", Find}, {"match", MatchFn}, {"gmatch", GMatch}, {"gsub", GSub}, {nullptr, nullptr}};
    lua_getglobal(L, "string");
    if (lua_istable(L, -1)) luaL_setfuncs(L, fns, 0);
    lua_pop(L, 1);
}

}  // namespace engine

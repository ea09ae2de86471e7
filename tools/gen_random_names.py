#!/usr/bin/env python3
"""Writes src/data/tables/Table_random_name.cpp: the opponents' display names.

Deterministic (own PRNG, fixed seed, no outside word lists): running it again gives the same file.
535 English given names built from our own syllables, then 1758 Chinese nicknames built from our own
two-character given names set into playful patterns. The quotas below fix the lengths and affixes:
English 2/3/4/5 letters: 2/52/181/300; Chinese 3/4/5/6 characters: 519/482/428/329; 267 with a Latin
affix ("Sama", "baby", "mio", "mm丶"); 61 with "丶".
Run from anywhere: python3 tools/gen_random_names.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "src", "data", "tables", "Table_random_name.cpp")

FIRST_KEY = 100001
DOT = "丶"


class Rng:
    """xorshift32: the same sequence on every Python version."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def below(self, n):
        return self.next() % n

    def pick(self, seq):
        return seq[self.below(len(seq))]

    def shuffle(self, seq):
        for i in range(len(seq) - 1, 0, -1):
            j = self.below(i + 1)
            seq[i], seq[j] = seq[j], seq[i]


# ---- English -----------------------------------------------------------------------------------

ONSETS = list("bdfghjklmnprstvwz") + ["br", "cl", "dr", "fl", "gr", "kr", "pr", "st", "tr", "sh", "ch", "th"]
SINGLE_ONSETS = list("bdfghjklmnprstvz")
VOWELS = list("aeiou") + ["a", "e", "i", "o"]  # a little more weight on the common ones
CODAS = list("nlrsmkdtx")
END_CLUSTERS = ["nd", "rt", "ll", "nn", "ss", "rk", "ns", "th", "rn", "ld"]
MEDIALS = ["nd", "nt", "rl", "rk", "lv", "rd", "ss", "ll", "nn", "mm", "rt", "ng", "st", "lm", "rn", "ns"]
INITIAL_VOWELS = list("aeio")
VOWEL_PAIRS = ["ia", "eo", "ea", "io", "ie", "ai", "ay", "ey"]
# Letter runs a name must not hold (crude words and awkward spellings).
BANNED = ["ass", "fag", "nig", "fuk", "fuc", "cum", "tit", "sex", "gay", "dik", "dic", "cok", "poo", "pee",
          "nazi", "rap", "shit", "anal", "anus", "cunt", "porn", "hoe", "homo", "slut", "puta", "kil",
          "die", "dead", "hel", "sat", "pis", "crap", "jiz", "wank", "twat", "fart", "uu", "ii", "aa",
          "yy", "ww", "vv", "hh", "jj", "kk", "aha"]
# Whole words that read as something other than a name.
NOT_NAMES = {"One", "Ex", "Os", "Ham", "Hum", "Pun", "Tik", "Bak", "Chile", "Ven", "Nans", "Afi", "Ofu", "Oba"}


def english_candidate(rng, length):
    c, v, k = (lambda: rng.pick(SINGLE_ONSETS)), (lambda: rng.pick(VOWELS)), (lambda: rng.pick(CODAS))
    o = lambda: rng.pick(ONSETS)  # noqa: E731
    m = lambda: rng.pick(MEDIALS)  # noqa: E731
    i = lambda: rng.pick(INITIAL_VOWELS)  # noqa: E731
    shapes = {
        2: [lambda: c() + v(), lambda: i() + rng.pick("lnrsx")],
        3: [lambda: c() + v() + k(), lambda: i() + c() + v(), lambda: c() + rng.pick(VOWEL_PAIRS)],
        4: [lambda: c() + v() + c() + v(), lambda: c() + v() + rng.pick(END_CLUSTERS),
            lambda: i() + c() + v() + k(), lambda: o() + v() + k(), lambda: c() + v() + c() + "y"],
        5: [lambda: c() + v() + c() + v() + k(), lambda: o() + v() + c() + v(),
            lambda: c() + v() + m() + v(), lambda: i() + c() + v() + c() + v(),
            lambda: c() + v() + c() + rng.pick(VOWEL_PAIRS), lambda: o() + v() + rng.pick(END_CLUSTERS)],
    }
    while True:
        s = rng.pick(shapes[length])()
        name = s[0].upper() + s[1:]
        if len(s) == length and not any(b in s for b in BANNED) and name not in NOT_NAMES:
            return name


def english_names(rng):
    quotas = [(2, 2), (3, 52), (4, 181), (5, 300)]
    names, seen = [], set()
    for length, count in quotas:
        made = 0
        while made < count:
            s = english_candidate(rng, length)
            if s not in seen:
                seen.add(s)
                names.append(s)
                made += 1
    rng.shuffle(names)
    return names


# ---- Chinese -----------------------------------------------------------------------------------

DOUBLED = "糖果豆乐甜萌团圆丫朵贝琪毛球点悠晶欢笑妞可宝星月雪花叮咚嘟咪兜多米菲皮奇桃蛋丸沫彤琳安"
WORDS = ("布丁 奶茶 可乐 芒果 橘子 柚子 栗子 芋圆 麻薯 年糕 汤圆 饺子 包子 饼干 奶糖 蛋挞 西瓜 草莓 樱桃 蜜桃 "
         "星辰 月光 云朵 清风 晨曦 白菜 土豆 番茄 豆腐 馒头 花卷 薯条 汉堡 咖啡 抹茶 可可 奶昔 果冻 棉花 糯米 "
         "红豆 芝麻 核桃 花生 瓜子 橙子 柠檬 葡萄 椰子 菠萝 海盐 焦糖 奶油 熊猫 考拉 企鹅 海豚 松鼠 兔子 狐狸 "
         "橘猫 柴犬 仓鼠 鲸鱼 海豹 刺猬 浣熊 老虎 狮子 流星 彩虹 极光 雪花 樱花 晚风 微风 细雨 星河 银河 南风 "
         "北斗 山茶 茉莉 薄荷 向阳 落雪 初夏 暖阳 青柠 蓝莓 雪糕 冰棍 泡芙 酥饼 豆包 烧卖 春卷 饭团 寿司 "
         "风铃 纸鸢 木棉 海棠 桂花 丁香 芦荟 芦苇 萤火 星光 白露 霜降 清明 夏至 冬至 立春").split()
SMALL_PREFIX = {"小": "鱼白黑七九熊猫虎龙兔狐星月风雪米糖豆果桃橙柠葵鸭鹅鹿羊猪狗牛马",
                "阿": "宝飞星福杰楠乐毛呆瓜狸布哲强明飘萌",
                "大": "熊白壮宝米福头橘胖喵"}


def given_names():
    pool = [ch + ch for ch in DOUBLED] + WORDS
    for head, tails in SMALL_PREFIX.items():
        pool += [head + t for t in tails]
    seen, out = set(), []
    for g in pool:
        if len(g) == 2 and g not in seen:
            seen.add(g)
            out.append(g)
    return out


def pattern(before, after):
    return (before, after)


# (pattern, count): each pattern frames a two-character given name.
CHINESE_PATTERNS = (
    # 3 characters: 519
    [(pattern("", s), n) for s, n in zip("桑酱君喵呀哒鸭仔宝哥姐", [52, 52, 48, 48, 46, 46, 44, 44, 48, 46, 45])]
    # 4 characters without the mark: 474
    + [(pattern("", s), n) for s, n in [("殿下", 48), ("大人", 46), ("同学", 42), ("宝宝", 44), ("少女", 40),
                                          ("少年", 38), ("队长", 36), ("选手", 34)]]
    + [(pattern(b, a), n) for b, a, n in [("一只", "", 50), ("小", "酱", 32), ("超级", "", 32), ("我是", "", 32)]]
    # 5 characters without a Latin affix or the mark: 330
    + [(pattern("", s), n) for s, n in [("小姐姐", 50), ("小哥哥", 46), ("大魔王", 40), ("本大人", 34)]]
    + [(pattern(b, a), n) for b, a, n in [("一只", "呀", 44), ("一只", "酱", 40), ("超级", "酱", 38),
                                          ("我是", "呀", 38)]]
    # 6 characters without a Latin affix: 152
    + [(pattern(b, a), n) for b, a, n in [("一只", "宝宝", 34), ("一只", "殿下", 30), ("可爱的", "酱", 30),
                                          ("", "的小可爱", 30), ("超级", "大人", 28)]]
    # the mark without a Latin affix: 8 of 4 characters, 8 of 5
    + [(pattern(DOT, "酱"), 8), (pattern("", DOT + "殿下"), 8)]
    # Latin affixes: 267, 45 of them with the mark
    + [(pattern("", "Sama"), 72), (pattern("", "baby"), 72), (pattern("", "mio"), 60), (pattern("小", "mio"), 18),
       (pattern("mm" + DOT, ""), 30), (pattern("mm" + DOT, "酱"), 15)]
)


def chinese_names(rng):
    given = given_names()
    names, seen = [], set()
    for (before, after), count in CHINESE_PATTERNS:
        order = given[:]
        rng.shuffle(order)
        made = 0
        for g in order:
            if before == "小" and g[0] in "小阿大":
                continue  # "小大喵" reads badly
            s = before + g + after
            if s in seen:
                continue
            seen.add(s)
            names.append(s)
            made += 1
            if made == count:
                break
        if made < count:
            sys.exit("too few given names for a pattern")
    rng.shuffle(names)
    return names


def check(en, cn):
    from collections import Counter
    assert Counter(len(s) for s in en) == {2: 2, 3: 52, 4: 181, 5: 300}
    assert Counter(len(s) for s in cn) == {3: 519, 4: 482, 5: 428, 6: 329}
    latin = [s for s in cn if any(ch.isascii() for ch in s)]
    assert len(latin) == 267 and sum(DOT in s for s in cn) == 61
    assert len(set(en) | set(cn)) == 2293


def c_string(s):
    assert '"' not in s and "\\" not in s
    return '"' + s + '"'


def main():
    rng = Rng(20240611)
    en, cn = english_names(rng), chinese_names(rng)
    check(en, cn)
    rows = [("en", s) for s in en] + [("cn", s) for s in cn]
    lines = ["    {%d, \"%s\", %s}," % (FIRST_KEY + i, lang, c_string(s)) for i, (lang, s) in enumerate(rows)]
    src = """// Generated by tools/gen_random_names.py; edit that and run it again.
#include "data/tables/Table_random_name.h"

#include <iterator>

namespace {

struct Row {
    int name_id;
    const char* language;
    const char* content;
};

const Row kRows[] = {
%s
};

}  // namespace

const TableMap<int, Table_random_name::Data>& Table_random_name::data() {
    static const TableMap<int, Data> table = [] {
        TableMap<int, Data> t("Table_random_name");
        for (const Row& r : kRows) t.Add(r.name_id, Data{r.name_id, r.language, r.content});
        return t;
    }();
    return table;
}

const char* Table_random_name::Content(int key) {
    const int i = key - kFirstKey;
    if (i < 0 || i >= int(std::size(kRows)) || kRows[i].name_id != key) return nullptr;
    return kRows[i].content;
}
""" % "\n".join(lines)
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(src)
    print("wrote %s: %d English, %d Chinese names" % (os.path.normpath(OUT), len(en), len(cn)))


if __name__ == "__main__":
    main()

#pragma once
// What a finished match pays and how its crowns climb the player level and the car's division.
// The result screen animates these numbers; the changes themselves are made and stored at once,
// so a crash never pays a step twice or half of it.
//
// A match in payment is kept under "endPanelPayout" as "gold_crowns_stage_times": stage 0 before
// the crowns are credited, 1 once they are, 2 once the collect gold is paid (the "Rank" credit still
// due); times is 3 once the tripled payout was granted for a watched ad, else 1. The key goes when
// the payment ends. SettleUnfinished() finishes a payment a crash cut short, once, at the next start.
#include <string>

class EndPanelPayout {
public:
    static inline const std::string kRecordKey = "endPanelPayout";

    // crowns = cars - place + 1; gold = ((kills x 10 + 10) x (kills + crowns)) / 4 + 30.
    static int Crowns(int playerNum, int place);
    static int Gold(int kills, int crowns);
    // "Ranked 1st" / "第1名".
    static std::string PlaceText(int place, int language);

    // The player level after curExp has grown by the match's crowns: at most one level a match,
    // the rest stays in curExp ("CurExp" stored); at the top level nothing is stored.
    struct LevelStep {
        bool touched = false;    // below the top level: the bar moves and "CurExp" is stored
        bool leveledUp = false;
        float fillBefore = 0;    // the bar's end before a level-up (1 when the level went up)
        float fillAfter = 1;     // where the bar ends
    };
    static LevelStep CreditPlayerLevel();

    // The current car's division after gaining crowns ("skinCarDwLevel_" and
    // "skinCarDwLevelExp_" + car stored): at most one division a match, the rest kept.
    struct DivisionStep {
        int level = 1;          // after
        int crowns = 0;         // after, toward the next division
        int need = 0;           // crowns of the next division (that of the top one at the top)
        bool leveledUp = false;
        bool atTop = false;     // the bar shows full
        float fill = 0;
    };
    static DivisionStep CreditCarDivision(int crowns);
    // The division display of a stored level and crowns, without changing anything.
    static DivisionStep DivisionOf(int level, int crowns);
    // The stored division of a car (level clamped to 1..31, crowns at least 0).
    static int StoredDivisionLevel(int car);
    static int StoredDivisionCrowns(int car);

    // Crowns needed to reach level + 1 from level (level 31 gives the top row's own).
    static int NeedAbove(int level);

    // ---- the payment record
    struct Record {
        int gold = 0, crowns = 0, stage = 0, times = 1;
    };
    static void Begin(int gold, int crowns);
    static void SetStage(int stage);
    // The tripled payout was granted: gold and "Rank" are paid three times over.
    static void Triple();
    static int Tripled(int v);  // 3 x v, held to the int range
    static void End();
    static bool Read(Record& out);
    // Finishes a payment left by a crash: credits what its stage had not; true when one was due.
    static bool SettleUnfinished();
};

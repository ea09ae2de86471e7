#pragma once
// A car's stored progress as the garage screens read and write it. Every read is put back in
// range where it is used (level 1..top, division 1..31, counts not below 0, a skin string of
// exactly five "0"/"1" characters) and a value that had to be mended is written back in its
// proper form, so a damaged store heals at the first look.
#include <string>
#include <vector>

#include "data/tables/Table_car.h"

class CarStore {
public:
    static constexpr int kSkins = 5;

    // The design row of a car, or null for a number the table lacks.
    static const Table_car::Data* Row(int car);
    // The car's top level (10), or 10 when the car has no row.
    static int MaxLevel(int car);

    // "Car_" + car holds a non-zero value. Car 0 counts as owned by the screens that say so.
    static bool StoredOwned(int car);
    static bool Owned(int car) { return car == 0 || StoredOwned(car); }
    static void SetOwned(int car);

    static int Level(int car);
    static void SetLevel(int car, int level);
    static int Fragments(int car);
    static void SetFragments(int car, int fragments);
    // Adds to the stored fragments without passing the top of the int range.
    static void AddFragments(int car, int amount);
    static int Division(int car);
    static int DivisionCrowns(int car);

    // The three stat gains summed over the car's upgrades.
    static float SpeedUp(int car);
    static float ImpactUp(int car);
    static float ResistanceUp(int car);
    static void SetGains(int car, float speed, float impact, float resistance);

    static std::string Skins(int car);
    static void SetSkins(int car, const std::string& skins);
    static bool SkinOwned(const std::string& skins, int skin);
    // The skin string in its five-character form: characters other than '0' read as owned,
    // missing ones as not owned, extra ones dropped.
    static std::string NormalSkins(const std::string& stored);

    // The step index a car's fragment bar and price are measured against: the level itself
    // below the top, the last step at it.
    static int StepIndex(int car, int level);

    // The car's name in the current language (the design name where no text exists).
    static std::string DisplayName(int car);
    // A division step's name in the current language: the design name ("白银3") in Chinese, the
    // tier's word and the step's number ("Silver 3") otherwise; empty for a level the table lacks.
    static std::string DivisionName(int level);

    // Skins still to win, in car order then skin order, of the owned cars: car 0 counts as owned
    // only when stored so unless carZeroAlways.
    struct SkinSlot {
        int car, skin;
    };
    static std::vector<SkinSlot> SkinsToWin(bool carZeroAlways);

    // The car number after the '_' of a name such as "Car_3"; false when there is none.
    static bool ParseCarName(const std::string& name, int& car);
};

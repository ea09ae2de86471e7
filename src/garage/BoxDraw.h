#pragma once
// What a treasure box holds, decided and saved in the frame the box opens. The draw screen only
// shows the result afterwards, so closing it early, a crash or a late animation callback can
// neither lose nor repeat a reward.
//
//   BoxDraw::Result r = BoxDraw::Open();   // every reward is in the profile now
//
// Box kinds: 0 gold, 1 silver, 2 bronze, 3 limited-time, -1 the day-7 sign-in box; a box won at a
// match end (AccountData::otherBoxGet) opens as its own kind.
#include <string>

class BoxDraw {
public:
    enum class Prize { None = -1, Car = 0, Skin = 1 };

    struct Result {
        int boxType = 0;
        bool firstBox = false;  // the first box in the life of the profile
        float winPercent1 = -1;  // above 0.5: second fragments were drawn
        bool money = false;      // false only when nothing was drawn at all
        bool gold = true;        // gold, else diamonds
        int moneyAmount = 0;
        Prize prize = Prize::None;
        int prizeCar = -1;   // car won, or the car of the skin won
        int prizeSkin = -1;  // skin won
        int debrisCar1 = 0, debrisAmount1 = 0;
        int debrisCar2 = -1, debrisAmount2 = 0;  // -1: no second fragments
        bool HasSecond() const { return debrisCar2 >= 0; }
    };

    // Opens the box named by the profile's hand-over fields and saves every reward.
    static Result Open();

    // A uniform int from lo to hi, both included.
    static int Between(int lo, int hi);
};

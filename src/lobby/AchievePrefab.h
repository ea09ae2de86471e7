#pragma once
// One achievement row: a cumulative counter through three tiers, each paid once when claimed.
#include "lobby/TaskRow.h"

class AchievePrefab : public TaskRow {
public:
    int indexMoneyNum = 0;  // the tier shown, 0..2

    void Refresh() override;
    void Claim();

    void Start() override;
};

#pragma once
// One daily-task row: today's counter against the target, claimable once a day.
#include "lobby/TaskRow.h"

class TaskPrefab : public TaskRow {
public:
    void Refresh() override;
    void Claim();
    // The walkthrough's claim of task 0, without the checks of a tap; pays only while unclaimed.
    void GetTaskGold();

    void Start() override;
    void OnDestroy() override;

private:
    void PayAndClose();
};

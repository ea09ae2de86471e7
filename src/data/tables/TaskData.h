#pragma once
// A goal's display record (text, progress, target and reward). Kept with the goal tables; the task
// panel reads the tables directly and builds none of these.
#include <string>
#include <utility>

class TaskData {
public:
    std::string taskName;
    int curNum = 0;
    int targetNum = 0;
    int moneyType = 0;
    int moneyNum = 0;

    TaskData(std::string taskname, int curnum, int targetnum, int moneytype, int moneynum)
        : taskName(std::move(taskname)), curNum(curnum), targetNum(targetnum), moneyType(moneytype), moneyNum(moneynum) {}
};

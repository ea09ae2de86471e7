#pragma once
// One step of the guidance level: its goal line, its speech lines taken in turn, its respawn
// point, and the start / per-frame / end hooks the step machine calls.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

class GuidenceStateControl;

class IGuidanceStep {
public:
    virtual ~IGuidanceStep() = default;

    const std::string& StateName() const { return mStateName; }
    virtual void StateStart() {}
    virtual void StateUpdate() {}
    virtual void StateEnd() {}
    GuidenceStateControl* mController() const;

    // The next of the step's lines; the turn is kept by the step's class for the whole run.
    std::string RandomString();

    std::string passString;
    std::vector<std::string> dialogArray;
    std::string dialogString;
    engine::Vector3 dialogPos;
    engine::Vector3 BornPos;

protected:
    explicit IGuidanceStep(std::string name) : mStateName(std::move(name)) {}
    // Each step class's own index into its lines.
    virtual int& LineIndex() = 0;

    std::string mStateName;
};

#pragma once
// A behaviour tree on an object. An object may carry several, each with its own tree and
// variables. The tree starts when the component is enabled, is ticked once a frame (in Update),
// pauses while the component is disabled and goes on where it was when enabled again.
//
// Each tick first re-checks the conditions that conditional aborts watch (see AbortType); a
// changed answer stops the running branch and runs again from that condition. The re-check only
// looks (Task::OnLook), so a condition that takes what it tests loses nothing to it. The tree's
// shape is read once, when its root is set: add no tasks to a tree that has its root.
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/SharedVariables.h"
#include "engine/bt/Task.h"
#include "engine/core/Component.h"

namespace engine::bt {

class ParentTask;

class BehaviorTree : public MonoBehaviour {
public:
    BehaviorTree();
    ~BehaviorTree() override;

    // A tree file (XML, see BehaviorTreeFile); false and a log line with the file, line and name
    // on a fault, and the component then does nothing.
    bool Load(const std::string& path);
    bool LoadFromText(const std::string& xml, const std::string& sourceName);
    void SetRoot(std::unique_ptr<Task> root);
    Task* root() const { return root_.get(); }

    std::string behaviorName;
    // Start again after the root finished (else the tree stays done until Restart).
    bool restartWhenComplete = false;

    SharedVariables& variables() { return variables_; }
    // Success or Failure once the root finished, Running while it runs, Inactive before.
    TaskStatus ExecutionStatus() const { return status_; }
    // Ends the running tasks and starts from the root.
    void Restart();
    int ticks() const { return ticks_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string Describe() const override;

    // One tick (Update calls it); tests and tools may tick a tree themselves.
    void Tick();

private:
    bool CheckAborts();

    std::unique_ptr<Task> root_;
    std::vector<ParentTask*> parents_;  // every task with children, in tree order
    std::vector<Task*> leaves_;         // CheckAborts' running leaves, kept to reuse its storage
    SharedVariables variables_;
    TaskStatus status_ = TaskStatus::Inactive;
    bool paused_ = false;
    int ticks_ = 0;
};

}  // namespace engine::bt

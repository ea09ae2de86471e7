#pragma once
// A task with children: the composites (Sequence, Selector, Parallel) and the decorators
// (Repeater, Inverter, UntilSuccess, UntilFailure, one child each).
#include <memory>
#include <vector>

#include "engine/bt/Task.h"

namespace engine::bt {

class ParentTask : public Task {
public:
    ParentTask();
    // -1: any number of children.
    virtual int MaxChildren() const { return -1; }
    bool IsComposite() const { return MaxChildren() < 0; }

    Task* AddChild(std::unique_ptr<Task> child);
    template <class T, class... A> T* Add(A&&... args) {
        return static_cast<T*>(AddChild(std::make_unique<T>(std::forward<A>(args)...)));
    }
    int childCount() const { return int(children_.size()); }
    Task* child(int i) const { return children_.at(size_t(i)).get(); }

    AbortType abortType() const { return AbortType(abortType_); }
    void SetAbortType(AbortType a) { abortType_ = int(a); }

    std::string Describe() const override;

    // ---- used by the tree's abort checks
    // The child through which t is reached (t itself or one of its ancestors), or -1.
    int BranchOf(const Task* t) const;
    // What child i answered when it last finished in this run (Inactive if it has not).
    TaskStatus LastResult(int i) const;
    // What an abort check compares child i's fresh look with: its last result, or for a
    // condition that takes what it tests, what it saw right after it took it.
    TaskStatus WatchedResult(int i) const;
    // Continue from child i: for a running composite the current child becomes i; otherwise
    // its next start begins there.
    void ResumeAt(int i);
    // Only a single-lane composite (not Parallel) can be steered by aborts.
    virtual bool CanResume() const { return true; }

protected:
    void Begin() override;
    void AbortChildren() override;
    void AwakeChildren(BehaviorTree* owner) override;
    void PauseChildren(bool paused) override;
    // Runs child i for this tick and keeps its result.
    TaskStatus RunChild(int i);
    void ClearResultsFrom(size_t i);

    std::vector<std::unique_ptr<Task>> children_;
    std::vector<TaskStatus> results_;
    std::vector<TaskStatus> watched_;
    int current_ = 0;
    int resumeAt_ = -1;
    int abortType_ = 0;
};

}  // namespace engine::bt

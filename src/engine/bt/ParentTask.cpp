/*
 * Holds the children and, under the same indexes, their last results and the values abort checks
 * compare with. RunChild fills both lists; Begin and ResumeAt clear them from the child where the
 * run goes on, leaving earlier answers in place.
 */
#include "engine/bt/ParentTask.h"

namespace engine::bt {

ParentTask::ParentTask() {
    asParent_ = this;
    Parameter("abortType", abortType_, {"None", "Self", "LowerPriority", "Both"});
}

Task* ParentTask::AddChild(std::unique_ptr<Task> child) {
    child->parent_ = this;
    child->index_ = int(children_.size());
    children_.push_back(std::move(child));
    results_.push_back(TaskStatus::Inactive);
    watched_.push_back(TaskStatus::Inactive);
    return children_.back().get();
}

std::string ParentTask::Describe() const {
    std::string out = Task::Describe() + "[";
    for (size_t i = 0; i < children_.size(); ++i) {
        if (i) out += ';';
        out += children_[i]->Describe();
    }
    return out + "]";
}

// Climbs from t until a task's parent is this one, so a grandchild gives the index of the child
// above it.
int ParentTask::BranchOf(const Task* t) const {
    for (; t; t = t->parent())
        if (t->parent() == this) return t->indexInParent();
    return -1;
}

TaskStatus ParentTask::LastResult(int i) const {
    return i >= 0 && size_t(i) < results_.size() ? results_[size_t(i)] : TaskStatus::Inactive;
}

TaskStatus ParentTask::WatchedResult(int i) const {
    return i >= 0 && size_t(i) < watched_.size() ? watched_[size_t(i)] : TaskStatus::Inactive;
}

void ParentTask::ClearResultsFrom(size_t i) {
    for (size_t k = i; k < results_.size(); ++k) results_[k] = watched_[k] = TaskStatus::Inactive;
}

// A running Sequence at child 2 sent to 0 runs child 0 next and forgets the results from 0 on. If
// it is not running, Begin picks the index up once and resets it to -1.
void ParentTask::ResumeAt(int i) {
    ClearResultsFrom(size_t(i));
    if (isRunning())
        current_ = i;
    else
        resumeAt_ = i;
}

void ParentTask::Begin() {
    current_ = resumeAt_ >= 0 ? resumeAt_ : 0;
    ClearResultsFrom(size_t(current_));
    resumeAt_ = -1;
}

TaskStatus ParentTask::RunChild(int i) {
    Task* c = children_[size_t(i)].get();
    TaskStatus s = c->Run();
    // Running is kept as Inactive, meaning no answer yet, which Parallel and the check below rely
    // on.
    results_[size_t(i)] = s == TaskStatus::Running ? TaskStatus::Inactive : s;
    // What an abort check compares with: for a condition that took what it tested, what it sees now.
    watched_[size_t(i)] = results_[size_t(i)];
    if (watched_[size_t(i)] != TaskStatus::Inactive && abortType_ != int(AbortType::None) && c->IsConditional() &&
        c->TakesWhatItTests())
        watched_[size_t(i)] = c->Look();
    return s;
}

void ParentTask::AbortChildren() {
    for (auto& c : children_) c->Abort();
}

void ParentTask::AwakeChildren(BehaviorTree* owner) {
    for (auto& c : children_) c->Awake(owner);
}

void ParentTask::PauseChildren(bool paused) {
    for (auto& c : children_) c->Pause(paused);
}

}  // namespace engine::bt

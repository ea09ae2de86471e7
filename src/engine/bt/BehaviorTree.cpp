/*
 * Runs a task tree, with one Run of the root per Tick, and lets conditions that have already
 * answered interrupt the branch now running. SetRoot collects the tree's parents into parents_,
 * and CheckAborts scans them before each run, comparing watched conditions with their last
 * results. Disabling pauses the tree and enabling continues it. A finished tree keeps its status
 * until it is restarted, or begins again on the next Tick when restartWhenComplete is set.
 */
#include "engine/bt/BehaviorTree.h"

#include <sstream>
#include <vector>

#include "engine/bt/BehaviorTreeFile.h"
#include "engine/bt/ParentTask.h"
#include "engine/core/Log.h"

namespace engine::bt {

namespace {
// Collects the deepest running tasks. A parent adds itself only if its children added nothing,
// which shows in the unchanged size of the list; two running children thus give two entries and no
// parent.
void RunningLeaves(Task* t, std::vector<Task*>& out) {
    if (!t || !t->isRunning()) return;
    auto* p = t->asParent();
    size_t before = out.size();
    if (p)
        for (int i = 0; i < p->childCount(); ++i) RunningLeaves(p->child(i), out);
    if (out.size() == before) out.push_back(t);
}

// Lists a parent before those beneath it and earlier branches before later ones. CheckAborts acts
// on the first change it finds, so this order decides which condition wins.
void Parents(Task* t, std::vector<ParentTask*>& out) {
    auto* p = t ? t->asParent() : nullptr;
    if (!p) return;
    out.push_back(p);
    for (int i = 0; i < p->childCount(); ++i) Parents(p->child(i), out);
}

bool Has(AbortType a, AbortType part) { return a == part || a == AbortType::Both; }
}  // namespace

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

bool BehaviorTree::Load(const std::string& path) {
    BehaviorTreeFile file;
    if (!file.Read(path)) {
        // A failed load leaves no tree, not the previous one, and Tick then does nothing.
        root_.reset();
        parents_.clear();
        return false;
    }
    file.ApplyTo(*this);
    return true;
}

bool BehaviorTree::LoadFromText(const std::string& xml, const std::string& sourceName) {
    BehaviorTreeFile file;
    if (!file.Parse(xml, sourceName)) {
        root_.reset();
        parents_.clear();
        return false;
    }
    file.ApplyTo(*this);
    return true;
}

void BehaviorTree::SetRoot(std::unique_ptr<Task> root) {
    if (root_) root_->Abort();
    root_ = std::move(root);
    status_ = TaskStatus::Inactive;
    parents_.clear();
    // parents_ holds raw pointers into the tree, so it must be rebuilt whenever the root changes.
    Parents(root_.get(), parents_);
    if (root_ && isActiveAndEnabled()) root_->Awake(this);
}

void BehaviorTree::Restart() {
    if (root_) root_->Abort();
    status_ = TaskStatus::Inactive;
}

void BehaviorTree::OnEnable() {
    if (!root_) return;
    root_->Awake(this);
    if (paused_) {
        paused_ = false;
        root_->Pause(false);
    }
}

void BehaviorTree::OnDisable() {
    if (!root_ || paused_) return;
    paused_ = true;
    root_->Pause(true);
}

void BehaviorTree::OnDestroy() {
    if (root_) root_->Abort();
}

void BehaviorTree::Update() { Tick(); }

void BehaviorTree::Tick() {
    if (!root_ || paused_) return;
    if (status_ == TaskStatus::Success || status_ == TaskStatus::Failure) {
        if (!restartWhenComplete) return;
        status_ = TaskStatus::Inactive;
    }
    if (status_ == TaskStatus::Inactive) root_->Awake(this);
    // Must come before Run, so that an interrupted tree continues from the changed condition in
    // this same tick.
    CheckAborts();
    status_ = root_->Run();
    ++ticks_;
}

bool BehaviorTree::CheckAborts() {
    std::vector<Task*>& leaves = leaves_;
    leaves.clear();
    RunningLeaves(root_.get(), leaves);
    if (leaves.empty()) return false;
    for (ParentTask* c : parents_) {
        AbortType type = c->abortType();
        if (type == AbortType::None) continue;
        for (int k = 0; k < c->childCount(); ++k) {
            Task* cond = c->child(k);
            TaskStatus last = c->WatchedResult(k);
            if (!cond->IsConditional() || last == TaskStatus::Inactive) continue;
            for (Task* leaf : leaves) {
                ParentTask* at = nullptr;  // where the running branch is stopped
                int branch = c->BranchOf(leaf);
                if (branch >= 0) {
                    // Within its own parent, a condition can stop only a later branch: condition 0
                    // may interrupt a leaf in branch 1, but condition 2 may not.
                    if (!Has(type, AbortType::Self) || !c->isRunning() || branch <= k || !c->CanResume()) continue;
                    at = c;
                } else {
                    if (!Has(type, AbortType::LowerPriority) || c->isRunning()) continue;
                    // The condition's parent is no longer running, so climb to the nearest
                    // ancestor that also holds the leaf. There the leaf must lie in a later branch
                    // than the condition: 2 against 0 passes, 0 against 2 does not.
                    ParentTask* a = c->parent();
                    while (a && a->BranchOf(leaf) < 0) a = a->parent();
                    if (!a || !a->CanResume() || a->BranchOf(leaf) <= a->BranchOf(c)) continue;
                    at = a;
                    branch = a->BranchOf(leaf);
                }
                // Only a look: the condition takes what it tests when its branch runs again.
                TaskStatus now = cond->Look();
                // Leaves the loop over leaves, since the condition's answer would be the same for
                // the others.
                if (now == TaskStatus::Running || now == last) break;
                // The answer changed: stop the running branch, go on from the condition.
                at->child(branch)->Abort();
                if (at != c) {
                    // Every parent between the condition and the common ancestor is pointed at the
                    // branch leading down to it, so the next Run reaches the condition.
                    for (ParentTask* n = c->parent(); n && n != at; n = n->parent()) n->ResumeAt(n->BranchOf(c));
                    at->ResumeAt(at->BranchOf(c));
                }
                c->ResumeAt(k);
                // Stop after one interruption, as the collected leaves no longer describe the
                // tree.
                return true;
            }
        }
    }
    return false;
}

std::string BehaviorTree::Describe() const {
    std::ostringstream s;
    s << "BehaviorTree " << behaviorName << " " << ToString(status_);
    if (root_) s << " " << root_->Describe();
    return s.str();
}

}  // namespace engine::bt

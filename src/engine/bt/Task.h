#pragma once
// A node of a behaviour tree. Game tasks derive from Action (does something over ticks) or
// Conditional (answers a question at once; composites may re-check it for aborts), override the
// hooks and declare their parameters in the constructor, so tree files can set them:
//
//   class Chase : public Action {
//   public:
//       Chase() { Parameter("speed", speed); }
//       TaskStatus OnUpdate() override { ... return TaskStatus::Running; }
//       float speed = 5;
//   };
//
// Hooks: OnAwake once when the tree is first started, OnStart each time the task begins, OnUpdate
// each tick while it runs (Success by default), OnEnd when it finishes or is aborted, OnPause
// when the tree's component is disabled or enabled again. An exception in a hook is logged with
// the tree and task and counts as Failure.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/bt/TaskStatus.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace engine::bt {

class BehaviorTree;
class ParentTask;
class SharedVariables;

class Task {
public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual bool IsConditional() const { return false; }
    // A conditional that takes what it tests when it runs (a queued order, say) answers here
    // without taking it, and says so with TakesWhatItTests. The tree's abort checks only look,
    // and after such a task ran they remember what it sees then, so that what it took does not
    // count as still there and the next order is a change. Plain conditionals need neither.
    virtual bool TakesWhatItTests() const { return false; }
    virtual TaskStatus OnLook() { return OnUpdate(); }

    // The owner: the tree's component, its object and that object's components.
    BehaviorTree* owner() const { return owner_; }
    GameObject* gameObject() const;
    Transform* transform() const;
    template <class T> T* GetComponent() const { return gameObject() ? gameObject()->GetComponent<T>() : nullptr; }
    SharedVariables& variables() const;

    // The last answer: Running while it runs, Inactive before it first ran or after an abort.
    TaskStatus status() const { return status_; }
    bool isRunning() const { return running_; }
    ParentTask* parent() const { return parent_; }
    int indexInParent() const { return index_; }

    // The type name tree files use (the registered name, or the class name).
    std::string typeName() const;
    void SetTypeName(std::string n) { typeName_ = std::move(n); }
    // Sets a declared parameter from its text; false for an unknown name or a value that does
    // not read as the parameter's type.
    bool SetParameter(const std::string& name, const std::string& value, std::string* error = nullptr);
    bool HasParameter(const std::string& name) const;
    // "Type(a=1,b=x)[child;child]": the tree's shape and settings, for comparisons and logs.
    virtual std::string Describe() const;

    // ---- used by the tree
    TaskStatus Run();
    // OnLook, guarded: Failure when it throws.
    TaskStatus Look();
    void Abort();
    void Awake(BehaviorTree* owner);
    void Pause(bool paused);
    // Calls fn, turning an escaping exception into a log line; false when one escaped. A
    // template: a hook runs every tick, and a std::function around it costs more than the hook.
    template <class F> bool Guard(const char* hook, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            ReportException(hook, e.what());
        } catch (...) {
            ReportException(hook, nullptr);
        }
        return false;
    }
    // This task as a parent, or null for a leaf (no cast: the tree asks every tick).
    ParentTask* asParent() const { return asParent_; }

protected:
    void Parameter(const std::string& name, float& v);
    void Parameter(const std::string& name, int& v);
    void Parameter(const std::string& name, bool& v);
    void Parameter(const std::string& name, std::string& v);
    // An int chosen by name among choices (its value is the index).
    void Parameter(const std::string& name, int& v, std::vector<std::string> choices);
    // Runs the task's own logic for one tick (parents run their children here).
    virtual TaskStatus Execute();
    virtual void Begin() {}
    virtual void AbortChildren() {}
    virtual void AwakeChildren(BehaviorTree*) {}
    virtual void PauseChildren(bool) {}

private:
    friend class ParentTask;
    struct Param {
        std::string name;
        std::variant<float*, int*, bool*, std::string*> target;
        std::vector<std::string> choices;
    };
    std::string ParameterText(const Param& p) const;
    void ReportException(const char* hook, const char* what) const;
    std::vector<Param> params_;
    std::string typeName_;
    BehaviorTree* owner_ = nullptr;
    ParentTask* parent_ = nullptr;
    ParentTask* asParent_ = nullptr;
    int index_ = -1;
    TaskStatus status_ = TaskStatus::Inactive;
    bool running_ = false;
    bool awoken_ = false;
};

class Action : public Task {};

class Conditional : public Task {
public:
    bool IsConditional() const override { return true; }
};

}  // namespace engine::bt

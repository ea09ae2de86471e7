/*
 * Drives the life of a task and its parameters. Run starts a task that is not running, executes
 * one tick and ends it once the answer is not Running; Abort ends it early. The flag running_
 * decides which of these steps apply. Hooks go through Guard, so an exception is logged and does
 * not reach the parent. Begin, Execute and the methods for children are virtual, which is how
 * ParentTask and its composites join in. The parameter methods work on pointers to the task's own
 * fields.
 */
#include "engine/bt/Task.h"

#include <charconv>
#include <exception>
#include <sstream>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/Log.h"

namespace engine::bt {

const char* ToString(TaskStatus s) {
    switch (s) {
        case TaskStatus::Inactive: return "Inactive";
        case TaskStatus::Failure: return "Failure";
        case TaskStatus::Success: return "Success";
        case TaskStatus::Running: return "Running";
    }
    return "?";
}

GameObject* Task::gameObject() const { return owner_ ? owner_->gameObject() : nullptr; }
Transform* Task::transform() const { return owner_ ? owner_->transform() : nullptr; }
SharedVariables& Task::variables() const {
    static SharedVariables none;  // a task outside any tree reads nothing
    return owner_ ? owner_->variables() : none;
}

std::string Task::typeName() const { return typeName_.empty() ? TypeName(typeid(*this)) : typeName_; }

void Task::ReportException(const char* hook, const char* what) const {
    if (what)
        Log::Error("exception in ", hook, " of task ", typeName(), (owner_ ? " in " + owner_->DebugName() : std::string()), ": ",
                   what);
    else
        Log::Error("exception in ", hook, " of task ", typeName(), (owner_ ? " in " + owner_->DebugName() : std::string()));
}

void Task::Awake(BehaviorTree* owner) {
    owner_ = owner;
    // owner_ is set before OnAwake so the hook can reach the object and variables. The flag is set
    // before the call, so a hook that throws is not tried again, while a later Awake still passes
    // the owner down.
    if (!awoken_) {
        awoken_ = true;
        Guard("OnAwake", [this] { OnAwake(); });
    }
    AwakeChildren(owner);
}

void Task::Pause(bool paused) {
    if (!running_) return;
    Guard("OnPause", [this, paused] { OnPause(paused); });
    PauseChildren(paused);
}

TaskStatus Task::Execute() {
    TaskStatus s = TaskStatus::Failure;
    Guard("OnUpdate", [this, &s] { s = OnUpdate(); });
    // Parents read Inactive as not finished, so it must not get out as an answer.
    if (s == TaskStatus::Inactive) s = TaskStatus::Success;
    return s;
}

TaskStatus Task::Run() {
    if (!running_) {
        running_ = true;
        status_ = TaskStatus::Running;
        // Parents reset their position and results here, before OnStart can run.
        Begin();
        // A failed start skips Execute but still calls OnEnd, so what OnStart had set up before it
        // threw can be released.
        if (!Guard("OnStart", [this] { OnStart(); })) {
            running_ = false;
            status_ = TaskStatus::Failure;
            Guard("OnEnd", [this] { OnEnd(); });
            return status_;
        }
    }
    TaskStatus s = Execute();
    // If the task was aborted during its own Execute, running_ is already false and Abort has
    // called OnEnd; the test keeps it from running twice.
    if (s != TaskStatus::Running && running_) {
        running_ = false;
        status_ = s;
        Guard("OnEnd", [this] { OnEnd(); });
    }
    return s;
}

TaskStatus Task::Look() {
    TaskStatus s = TaskStatus::Failure;
    Guard("OnLook", [this, &s] { s = OnLook(); });
    return s;
}

void Task::Abort() {
    if (!running_) return;
    // Children end first, while this task still counts as running. Those not running return at
    // once from their own Abort.
    AbortChildren();
    running_ = false;
    status_ = TaskStatus::Inactive;
    Guard("OnEnd", [this] { OnEnd(); });
}

// ---- parameters

void Task::Parameter(const std::string& name, float& v) { params_.push_back({name, &v, {}}); }
// The address of v is kept, so v must live as long as the task, as a member of it does.
void Task::Parameter(const std::string& name, int& v) { params_.push_back({name, &v, {}}); }
void Task::Parameter(const std::string& name, bool& v) { params_.push_back({name, &v, {}}); }
void Task::Parameter(const std::string& name, std::string& v) { params_.push_back({name, &v, {}}); }
void Task::Parameter(const std::string& name, int& v, std::vector<std::string> choices) {
    params_.push_back({name, &v, std::move(choices)});
}

bool Task::HasParameter(const std::string& name) const {
    for (auto& p : params_)
        if (p.name == name) return true;
    return false;
}

bool Task::SetParameter(const std::string& name, const std::string& value, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The field is written after its text was accepted, so a refused value leaves the old one in
    // place.
    for (auto& p : params_) {
        if (p.name != name) continue;
        const char* b = value.data();
        const char* e = b + value.size();
        if (auto f = std::get_if<float*>(&p.target)) {
            float x = 0;
            auto r = std::from_chars(b, e, x);
            // The whole text must be used up: "12x" stops at the x and is refused.
            if (value.empty() || r.ec != std::errc() || r.ptr != e) return fail("\"" + value + "\" is not a number");
            **f = x;
        } else if (auto i = std::get_if<int*>(&p.target)) {
            // The position of the name is stored: for abortType, "LowerPriority" gives 2. The
            // match is exact, including case, and a plain "2" is refused.
            if (!p.choices.empty()) {
                for (size_t k = 0; k < p.choices.size(); ++k)
                    if (p.choices[k] == value) {
                        **i = int(k);
                        return true;
                    }
                return fail("\"" + value + "\" is not one of its choices");
            }
            int x = 0;
            auto r = std::from_chars(b, e, x);
            if (value.empty() || r.ec != std::errc() || r.ptr != e) return fail("\"" + value + "\" is not a whole number");
            **i = x;
        } else if (auto bo = std::get_if<bool*>(&p.target)) {
            if (value == "true" || value == "1") **bo = true;
            else if (value == "false" || value == "0") **bo = false;
            else return fail("\"" + value + "\" is not true or false");
        } else {
            *std::get<std::string*>(p.target) = value;
        }
        return true;
    }
    return fail("no parameter named \"" + name + "\"");
}

std::string Task::ParameterText(const Param& p) const {
    std::ostringstream s;
    if (auto f = std::get_if<float*>(&p.target)) s << **f;
    else if (auto i = std::get_if<int*>(&p.target)) {
        // An index outside the choices, which code can set directly, is printed as a number.
        if (!p.choices.empty() && **i >= 0 && size_t(**i) < p.choices.size()) s << p.choices[size_t(**i)];
        else s << **i;
    } else if (auto b = std::get_if<bool*>(&p.target)) s << (**b ? "true" : "false");
    else s << *std::get<std::string*>(p.target);
    return s.str();
}

// Parameters come in the order they were declared, base class first: a default Parallel starts
// with abortType=None, then successPolicy=All and failurePolicy=One.
std::string Task::Describe() const {
    std::string out = typeName();
    if (!params_.empty()) {
        out += "(";
        for (size_t i = 0; i < params_.size(); ++i) {
            if (i) out += ',';
            out += params_[i].name;
            out += '=';
            out += ParameterText(params_[i]);
        }
        out += ")";
    }
    return out;
}

}  // namespace engine::bt

/*
 * Keeps one map from task type name to factory and makes tasks through it. The map is a
 * function-local static, filled with the built-in types on first use, so a Register call made
 * during static initialisation elsewhere still finds it ready. Registering a name again replaces
 * its factory.
 */
#include "engine/bt/TaskRegistry.h"

#include <map>

#include "engine/bt/Inverter.h"
#include "engine/bt/Parallel.h"
#include "engine/bt/Repeater.h"
#include "engine/bt/Selector.h"
#include "engine/bt/Sequence.h"
#include "engine/bt/UntilFailure.h"
#include "engine/bt/UntilSuccess.h"

namespace engine::bt {

namespace {
std::map<std::string, TaskRegistry::Factory>& Factories() {
    static std::map<std::string, TaskRegistry::Factory> f = [] {
        std::map<std::string, TaskRegistry::Factory> m;
        // The pointer argument only lets T be deduced; it is null and not read.
        auto add = [&m]<class T>(const char* name, T*) { m[name] = [] { return std::unique_ptr<Task>(std::make_unique<T>()); }; };
        add("Sequence", static_cast<Sequence*>(nullptr));
        add("Selector", static_cast<Selector*>(nullptr));
        add("Parallel", static_cast<Parallel*>(nullptr));
        add("Repeater", static_cast<Repeater*>(nullptr));
        add("Inverter", static_cast<Inverter*>(nullptr));
        add("UntilSuccess", static_cast<UntilSuccess*>(nullptr));
        add("UntilFailure", static_cast<UntilFailure*>(nullptr));
        return m;
    }();
    return f;
}
}  // namespace

void TaskRegistry::Register(const std::string& name, Factory make) { Factories()[name] = std::move(make); }

std::unique_ptr<Task> TaskRegistry::Create(const std::string& name) {
    auto it = Factories().find(name);
    if (it == Factories().end()) return nullptr;
    auto t = it->second();
    // The name comes from the lookup, so one class registered under two names gives tasks with
    // different type names.
    if (t) t->SetTypeName(name);
    return t;
}

bool TaskRegistry::Has(const std::string& name) { return Factories().count(name) != 0; }

}  // namespace engine::bt

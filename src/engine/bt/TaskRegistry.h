#pragma once
// Task types by the names tree files use. The built-in composites and decorators are always
// there; the game registers its actions and conditionals once at start-up:
//
//   TaskRegistry::Register<Chase>("Chase");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/Task.h"

namespace engine::bt {

class TaskRegistry {
public:
    using Factory = std::function<std::unique_ptr<Task>()>;
    static void Register(const std::string& name, Factory make);
    template <class T> static void Register(const std::string& name) {
        Register(name, [] { return std::unique_ptr<Task>(std::make_unique<T>()); });
    }
    // A new task of that type (its type name set), or null for an unknown name.
    static std::unique_ptr<Task> Create(const std::string& name);
    static bool Has(const std::string& name);
};

}  // namespace engine::bt

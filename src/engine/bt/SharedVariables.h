#pragma once
// The variables one tree's tasks share (a target, a flag, a speed), by name.
#include <any>
#include <string>
#include <unordered_map>

namespace engine::bt {

class SharedVariables {
public:
    template <class T> void Set(const std::string& name, T value) { values_[name] = std::move(value); }
    // The value, or fallback when it is unset or of another type.
    template <class T> T Get(const std::string& name, T fallback = T()) const {
        auto it = values_.find(name);
        if (it == values_.end()) return fallback;
        if (auto p = std::any_cast<T>(&it->second)) return *p;
        return fallback;
    }
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    void Remove(const std::string& name) { values_.erase(name); }
    void Clear() { values_.clear(); }
    int Count() const { return int(values_.size()); }

private:
    std::unordered_map<std::string, std::any> values_;
};

}  // namespace engine::bt

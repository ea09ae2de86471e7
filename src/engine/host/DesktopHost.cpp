#include "engine/host/DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

std::string DesktopHost::MakeObject(const std::string& className) {
    std::string handle = "obj" + std::to_string(next_++);
    objects_[handle] = className;
    return handle;
}

void DesktopHost::CallStatic(const std::string& handle, const std::string& method, const std::vector<std::string>& args) {
    auto it = objects_.find(handle);
    std::string cls = it == objects_.end() ? "?" : it->second;
    auto dot = cls.find_last_of('.');
    std::string shortName = dot == std::string::npos ? cls : cls.substr(dot + 1);
    std::string line = shortName + "." + method;
    std::string joined;
    for (auto& a : args) joined += (joined.empty() ? "" : " ") + a;
    calls_.push_back(joined.empty() ? line : line + " " + joined);
    Log::Info("host call ", cls, ".", method, "(", joined, ")");
    Trace::Emit("host", joined.empty() ? line : line + " " + joined);
    if (auto a = answers_.find(line); a != answers_.end()) PostAnswer(a->second.objectName, a->second.method, a->second.arg);
}

void DesktopHost::SetAnswer(const std::string& classMethod, Answer answer) { answers_[classMethod] = std::move(answer); }
void DesktopHost::ClearAnswer(const std::string& classMethod) { answers_.erase(classMethod); }

}  // namespace engine

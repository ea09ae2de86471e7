#pragma once
// Stand-in for the phone's host on the desktop: logs every call (and traces it as
// "host CLASS.METHOD ARGS"), and answers the calls that expect an answer, as the host would.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/JavaHost.h"

namespace engine {

class DesktopHost : public JavaHost {
public:
    std::string MakeObject(const std::string& className) override;
    void CallStatic(const std::string& handle, const std::string& method, const std::vector<std::string>& args) override;

    // An answer to give when CLASS.METHOD is called (CLASS without its package): the host then
    // calls method on the scene object named objectName with arg.
    struct Answer {
        std::string objectName, method, arg;
    };
    void SetAnswer(const std::string& classMethod, Answer answer);
    void ClearAnswer(const std::string& classMethod);

    // Every call made so far, as "Class.Method arg1 arg2" (tests read it).
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::map<std::string, std::string> objects_;  // handle -> class name
    std::map<std::string, Answer> answers_;
    std::vector<std::string> calls_;
    int next_ = 1;
};

}  // namespace engine

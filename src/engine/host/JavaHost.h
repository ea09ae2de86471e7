#pragma once
// The bridge to the phone's host application (Java classes of the application package).
// The game calls static methods of host classes through objects it makes of them; the host
// answers later by calling a method, by name with one string argument, on a scene object.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class JavaHost {
public:
    virtual ~JavaHost() = default;
    // Makes an object of the class with its constructor without arguments; a handle, or "" when
    // the class does not exist.
    virtual std::string MakeObject(const std::string& className) = 0;
    virtual void CallStatic(const std::string& handle, const std::string& method, const std::vector<std::string>& args) = 0;

    // The host in use; never null (a host that answers nothing when none was set).
    static JavaHost& Current();
    static void SetCurrent(std::unique_ptr<JavaHost> host);

    // Answers of the host, delivered on the main thread at the start of the next frame:
    // finds the active scene object by name and calls its method with the argument.
    static void PostAnswer(const std::string& objectName, const std::string& method, const std::string& arg);
    static void DeliverAnswers();  // the world runs this in its input phase
};

}  // namespace engine

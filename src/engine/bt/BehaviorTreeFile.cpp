/*
 * Turns XML text into a tree of tasks held in root, then hands it to a component. Read passes a
 * file's text to Parse, which checks the document, keeps the variables as text and lets Build
 * create the tasks recursively. The first fault goes through Fail, which leaves error set and root
 * empty, and the methods above it unwind with false or null. ApplyTo comes last, after a true
 * result: it moves root out and converts the variables, relying on ReadVariables having checked
 * their text.
 */
#include "engine/bt/BehaviorTreeFile.h"

#include <tinyxml2.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/ParentTask.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Log.h"

namespace engine::bt {

// Resets root as well, so a failed read does not leave the tree of an earlier one behind. It
// returns false so that callers can report and leave in one statement; Build, which returns a
// pointer, returns null itself.
bool BehaviorTreeFile::Fail(int line, const std::string& what) {
    error = source_ + ":" + std::to_string(line) + ": " + what;
    Log::Error("behaviour tree ", error);
    root.reset();
    return false;
}

bool BehaviorTreeFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        source_ = path;
        return Fail(0, "cannot read the file");
    }
    std::ostringstream s;
    s << in.rdbuf();
    return Parse(s.str(), path);
}

bool BehaviorTreeFile::Parse(const std::string& xml, const std::string& sourceName) {
    source_ = sourceName;
    error.clear();
    variables_.clear();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return Fail(doc.ErrorLineNum(), std::string("bad XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?"));
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (!top || std::string(top->Name()) != "BehaviorTree")
        return Fail(top ? top->GetLineNum() : 1, "the root element must be BehaviorTree");
    if (const char* n = top->Attribute("name")) name = n;
    restartWhenComplete = top->BoolAttribute("restartWhenComplete", false);
    const tinyxml2::XMLElement* task = nullptr;
    // Variables may stand before or after the root task, and several lists add up. Other elements
    // count as tasks, so a second one is a fault.
    for (auto* e = top->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == "Variables") {
            if (!ReadVariables(e)) return false;
            continue;
        }
        if (task) return Fail(e->GetLineNum(), "a tree has one root task; found another: " + std::string(e->Name()));
        task = e;
    }
    if (!task) return Fail(top->GetLineNum(), "the tree has no task");
    root = Build(task);
    return root != nullptr;
}

bool BehaviorTreeFile::ReadVariables(const tinyxml2::XMLElement* list) {
    for (auto* v = list->FirstChildElement(); v; v = v->NextSiblingElement()) {
        const char* n = v->Attribute("name");
        const char* t = v->Attribute("type");
        const char* val = v->Attribute("value");
        if (std::string(v->Name()) != "Variable" || !n || !t)
            return Fail(v->GetLineNum(), "a variable needs name and type: " + std::string(v->Name()));
        std::string type = t, value = val ? val : "";
        // A string takes any text, even a missing value, which reads as empty. An unlisted type
        // such as "double" leaves ok false and is reported below.
        bool ok = type == "string";
        if (type == "bool") ok = value == "true" || value == "false" || value == "1" || value == "0";
        if (type == "int") {
            int x;
            // from_chars stops at the first character it cannot use, so the end pointer must be
            // checked too: "6.5" as an int reads 6 and stops at the point, which is a fault. A
            // number too large for int sets r.ec.
            auto r = std::from_chars(value.data(), value.data() + value.size(), x);
            ok = !value.empty() && r.ec == std::errc() && r.ptr == value.data() + value.size();
        }
        if (type == "float") {
            float x;
            auto r = std::from_chars(value.data(), value.data() + value.size(), x);
            ok = !value.empty() && r.ec == std::errc() && r.ptr == value.data() + value.size();
        }
        if (!ok) return Fail(v->GetLineNum(), "variable " + std::string(n) + ": \"" + value + "\" is not a " + type);
        variables_.push_back({n, type, value});
    }
    return true;
}

// Builds depth first: a task gets its parameters, then its finished children, and is handed up to
// its parent last. Attributes of a parent include abortType, which ParentTask declares.
std::unique_ptr<Task> BehaviorTreeFile::Build(const tinyxml2::XMLElement* e) {
    const std::string type = e->Name();
    auto task = TaskRegistry::Create(type);
    if (!task) {
        Fail(e->GetLineNum(), "unknown task \"" + type + "\"");
        return nullptr;
    }
    for (auto* a = e->FirstAttribute(); a; a = a->Next()) {
        std::string why;
        if (!task->SetParameter(a->Name(), a->Value(), &why)) {
            Fail(e->GetLineNum(), "task " + type + ", parameter " + a->Name() + ": " + why);
            return nullptr;
        }
    }
    auto* parent = dynamic_cast<ParentTask*>(task.get());
    int children = 0;
    for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (!parent) {
            Fail(c->GetLineNum(), "task " + type + " takes no children; found " + std::string(c->Name()));
            return nullptr;
        }
        auto child = Build(c);
        // The nested call has already logged the fault with its own line; calling Fail again would
        // overwrite error with a less exact place.
        if (!child) return nullptr;
        parent->AddChild(std::move(child));
        ++children;
    }
    // Composites answer -1 from MaxChildren and pass with no children at all.
    if (parent && parent->MaxChildren() == 1 && children != 1) {
        Fail(e->GetLineNum(), "decorator " + type + " needs exactly one child, has " + std::to_string(children));
        return nullptr;
    }
    return task;
}

void BehaviorTreeFile::ApplyTo(BehaviorTree& tree) {
    tree.behaviorName = name;
    tree.restartWhenComplete = restartWhenComplete;
    // Of two variables with the same name the later wins, since Set overwrites.
    for (auto& v : variables_) {
        if (v.type == "bool") tree.variables().Set<bool>(v.name, v.value == "true" || v.value == "1");
        else if (v.type == "int") tree.variables().Set<int>(v.name, std::stoi(v.value));
        else if (v.type == "float") tree.variables().Set<float>(v.name, std::stof(v.value));
        else tree.variables().Set<std::string>(v.name, v.value);
    }
    // root is null from here on, so another ApplyTo needs a new Parse first.
    tree.SetRoot(std::move(root));
}

}  // namespace engine::bt

#pragma once
// Reads a behaviour tree from XML:
//
//   <BehaviorTree name="Patrol" restartWhenComplete="true">
//     <Variables>
//       <Variable name="range" type="float" value="6"/>   <!-- bool, int, float or string -->
//     </Variables>
//     <Selector>
//       <Sequence abortType="LowerPriority">
//         <SeeTarget range="6"/>
//         <Chase speed="12"/>
//       </Sequence>
//       <Patrol/>
//     </Selector>
//   </BehaviorTree>
//
// Element names are registered task types (TaskRegistry), attributes their parameters. A fault
// (bad XML, unknown task, unknown parameter or bad value, a decorator without exactly one child,
// children under a plain task) is logged as "file:line: ..." naming what was wrong.
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/Task.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine::bt {

class BehaviorTree;

class BehaviorTreeFile {
public:
    bool Read(const std::string& path);
    bool Parse(const std::string& xml, const std::string& sourceName);
    // Hands the tree, its name, restart flag and variables to the component.
    void ApplyTo(BehaviorTree& tree);

    std::string name;
    bool restartWhenComplete = false;
    std::unique_ptr<Task> root;
    // The last fault ("file:line: ..."), empty when there was none.
    std::string error;

private:
    struct Variable {
        std::string name, type, value;
    };
    std::unique_ptr<Task> Build(const tinyxml2::XMLElement* e);
    bool ReadVariables(const tinyxml2::XMLElement* e);
    bool Fail(int line, const std::string& what);

    std::string source_;
    std::vector<Variable> variables_;
};

}  // namespace engine::bt

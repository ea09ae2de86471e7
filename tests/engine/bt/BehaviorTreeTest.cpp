// Behaviour trees on a headless world: one tick per frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeFile.h"
#include "engine/bt/Parallel.h"
#include "engine/bt/Repeater.h"
#include "engine/bt/Selector.h"
#include "engine/bt/Sequence.h"
#include "engine/bt/TaskRegistry.h"
#include "support/WorldFixture.h"

using namespace engine;
using namespace engine::bt;

namespace {

// True while the tree's variable "seen" is set.
class SeeTarget : public Conditional {
public:
    // Ties the name to the field itself, so a tree file's range attribute sets it and Describe can
    // show it. The value takes no part in the answer below.
    SeeTarget() { Parameter("range", range); }
    TaskStatus OnUpdate() override { return variables().Get<bool>("seen") ? TaskStatus::Success : TaskStatus::Failure; }
    float range = 5;
};

// Drives towards +x for a number of ticks, then forgets the target.
class Chase : public Action {
public:
    Chase() {
        Parameter("ticks", ticks);
        Parameter("speed", speed);
    }
    void OnStart() override {
        // Reloaded at each start, so a chase that begins again gets its full number of ticks.
        left = ticks;
        // An int variable that was not set before reads as 0, so the counters need no setup.
        variables().Set<int>("chases", variables().Get<int>("chases") + 1);
    }
    TaskStatus OnUpdate() override {
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x + speed, p.y, p.z});
        // With ticks = 3 the answers are Running, Running, Success. The move above comes first, so
        // the last tick drives too and the total is 3 times speed.
        if (--left > 0) return TaskStatus::Running;
        // Makes SeeTarget fail in the next round, which lets the selector get to its later child.
        variables().Set<bool>("seen", false);
        return TaskStatus::Success;
    }
    int ticks = 3;
    float speed = 1;
    int left = 0;
};

// Runs until stopped; counts its starts and ends in the tree's variables.
class Patrol : public Action {
public:
    void OnStart() override { variables().Set<int>("patrolStarts", variables().Get<int>("patrolStarts") + 1); }
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
    void OnEnd() override { variables().Set<int>("patrolEnds", variables().Get<int>("patrolEnds") + 1); }
};

// Finishes in a single tick. The count is kept in the tree's variables, so it goes on rising when
// a repeater starts the task again.
class Count : public Action {
public:
    TaskStatus OnUpdate() override {
        int n = variables().Get<int>("count") + 1;
        variables().Set<int>("count", n);
        return n == failAt ? TaskStatus::Failure : TaskStatus::Success;
    }
    // The count starts at 1, so -1 matches no round and the task succeeds each time.
    int failAt = -1;
};

// Answers result after a number of ticks; records an abort.
class Wait : public Action {
public:
    Wait() {
        Parameter("ticks", ticks);
        Parameter("succeed", succeed);
    }
    void OnStart() override { left = ticks; }
    TaskStatus OnUpdate() override {
        if (--left > 0) return TaskStatus::Running;
        return succeed ? TaskStatus::Success : TaskStatus::Failure;
    }
    // Set at a normal end as well as at an abort; a test has to look at the status too to tell
    // them apart.
    void OnEnd() override { ended = true; }
    int ticks = 1;
    bool succeed = true;
    int left = 0;
    bool ended = false;
};

// Takes one of the tree's "queued" orders when it runs; a look only says whether one waits.
class TakeOrder : public Conditional {
public:
    TaskStatus OnUpdate() override {
        int n = variables().Get<int>("queued");
        if (n == 0) return TaskStatus::Failure;
        // Running this task uses up an order, so running it merely to check the condition would
        // lose one.
        variables().Set<int>("queued", n - 1);
        variables().Set<int>("taken", variables().Get<int>("taken") + 1);
        return TaskStatus::Success;
    }
    // Tells the tree that OnUpdate has an effect, so abort checks ask OnLook, which leaves the
    // queue alone.
    bool TakesWhatItTests() const override { return true; }
    TaskStatus OnLook() override { return variables().Get<int>("queued") > 0 ? TaskStatus::Success : TaskStatus::Failure; }
};

class BehaviorTreeTest : public WorldTest {
protected:
    BehaviorTreeTest() {
        // Tree files name their tasks, so these have to be registered before one is read. The
        // constructor runs for each test, so the same names are registered repeatedly. Tasks that
        // are built only in code are left out.
        TaskRegistry::Register<SeeTarget>("SeeTarget");
        TaskRegistry::Register<Chase>("Chase");
        TaskRegistry::Register<Patrol>("Patrol");
        TaskRegistry::Register<Wait>("Wait");
    }
    // Puts a new object with its own tree into the world and hands the root over to it. Task
    // pointers taken earlier from Add stay usable while the tree lives.
    BehaviorTree* Tree(std::unique_ptr<Task> root) {
        auto* g = GameObject::Create("GameCar_2");
        auto* bt = g->AddComponent<BehaviorTree>();
        bt->SetRoot(std::move(root));
        return bt;
    }
    // Repeater(forever)[Selector[Sequence(LowerPriority)[SeeTarget, Chase], Patrol]]
    static std::unique_ptr<Task> PatrolTree() {
        // Built afresh at each call, because a tree takes ownership of its root.
        auto root = std::make_unique<Repeater>();
        root->repeatForever = true;
        auto* sel = root->Add<Selector>();
        auto* seq = sel->Add<Sequence>();
        // Lets the sequence's condition be checked again while the later child, Patrol, is
        // running.
        seq->SetAbortType(AbortType::LowerPriority);
        seq->Add<SeeTarget>()->range = 8;
        auto* chase = seq->Add<Chase>();
        chase->ticks = 3;
        chase->speed = 2;
        sel->Add<Patrol>();
        return root;
    }
};

TEST_F(BehaviorTreeTest, LowerPriorityAbortInterruptsPatrolRunsTheChaseAndReentersPatrol) {
    auto* bt = Tree(PatrolTree());
    auto& v = bt->variables();
    // With no target the sequence fails and Patrol starts once, then stays running over all five
    // ticks.
    Frames(5);
    EXPECT_EQ(v.Get<int>("patrolStarts"), 1);
    EXPECT_EQ(v.Get<int>("patrolEnds"), 0);
    EXPECT_EQ(v.Get<int>("chases"), 0);

    v.Set<bool>("seen", true);
    // In this one tick the condition turns true, the patrol ends, and the chase starts and makes
    // its first move.
    Frames(1);
    EXPECT_EQ(v.Get<int>("patrolEnds"), 1) << "the patrol was stopped";
    EXPECT_EQ(v.Get<int>("chases"), 1) << "the chase started in the same tick";
    // Two more ticks complete the chase: 3 moves of 2 give x = 6. The patrol waits for the
    // repeater's next round, one tick later.
    Frames(2);
    EXPECT_FLOAT_EQ(bt->transform()->position().x, 6) << "three chase ticks moved the owner";
    EXPECT_EQ(v.Get<int>("patrolStarts"), 1);
    Frames(1);
    EXPECT_EQ(v.Get<int>("patrolStarts"), 2) << "back on patrol once the chase ended";
    Frames(5);
    EXPECT_EQ(v.Get<int>("chases"), 1);
    EXPECT_EQ(v.Get<int>("patrolStarts"), 2);
    EXPECT_EQ(bt->ExecutionStatus(), TaskStatus::Running);
}

TEST_F(BehaviorTreeTest, SelfAbortStopsItsOwnBranchWhenTheConditionTurnsFalse) {
    auto root = std::make_unique<Sequence>();
    root->SetAbortType(AbortType::Self);
    root->Add<SeeTarget>();
    root->Add<Patrol>();
    auto* bt = Tree(std::move(root));
    bt->variables().Set<bool>("seen", true);
    Frames(3);
    EXPECT_EQ(bt->ExecutionStatus(), TaskStatus::Running);
    // Patrol is the running task here, so the change is noticed only because the sequence checks
    // its earlier condition again.
    bt->variables().Set<bool>("seen", false);
    Frames(1);
    EXPECT_EQ(bt->variables().Get<int>("patrolEnds"), 1);
    EXPECT_EQ(bt->ExecutionStatus(), TaskStatus::Failure);
    // There is no repeater and restartWhenComplete was not set, so nothing starts the tree again.
    Frames(3);
    EXPECT_EQ(bt->variables().Get<int>("patrolStarts"), 1) << "a finished tree stays finished";
}

TEST_F(BehaviorTreeTest, AConditionThatTakesWhatItTestsLosesNothingToTheAbortChecks) {
    // Selector[Sequence(abort)[TakeOrder, Wait(2 ticks, fails)], Patrol]: each order is carried
    // out once, also one queued after an earlier order's branch has ended.
    for (AbortType type : {AbortType::LowerPriority, AbortType::Both}) {
        auto root = std::make_unique<Selector>();
        auto* seq = root->Add<Sequence>();
        seq->SetAbortType(type);
        seq->Add<TakeOrder>();
        auto* work = seq->Add<Wait>();
        work->ticks = 2;
        work->succeed = false;
        root->Add<Patrol>();
        auto* bt = Tree(std::move(root));
        auto& v = bt->variables();
        Frames(3);
        EXPECT_EQ(v.Get<int>("patrolStarts"), 1);
        // Later orders arrive after the branch has failed once, so they show that the abort check
        // still works for a branch that already ended.
        for (int order = 1; order <= 3; ++order) {
            v.Set<int>("queued", 1);
            Frames(1);
            EXPECT_EQ(v.Get<int>("taken"), order) << "the order interrupts the patrol at once";
            EXPECT_EQ(v.Get<int>("patrolEnds"), order);
            // Enough ticks for the wait to fail at its second one and for the patrol to start,
            // with spare ticks in which nothing more may happen.
            Frames(4);
            EXPECT_EQ(v.Get<int>("patrolStarts"), order + 1) << "back on patrol, and left there while nothing waits";
        }
        // An order queued while another one's branch runs: at once with a self abort, else right after.
        v.Set<int>("queued", 1);
        Frames(1);
        v.Set<int>("queued", 1);
        Frames(1);
        // Three orders came from the loop and the fourth was taken a tick ago. With Both, the
        // waiting fifth cuts the running branch short at once; with LowerPriority, this tick goes
        // to finishing the wait.
        EXPECT_EQ(v.Get<int>("taken"), type == AbortType::Both ? 5 : 4);
        Frames(4);
        // Both types reach five, so the second order was only delayed and not lost.
        EXPECT_EQ(v.Get<int>("taken"), 5);
        EXPECT_EQ(v.Get<int>("queued"), 0);
    }
}

TEST_F(BehaviorTreeTest, RepeaterCountsRoundsOnePerTick) {
    // The second case fails in round 2 and still runs all three rounds to Success, as endOnFailure
    // is off. The third has it on and stops at round 2 with Failure, although count allows five.
    struct Case {
        int count;
        bool endOnFailure;
        int failAt;
        int expectedCount;
        TaskStatus expected;
    } cases[] = {{3, false, -1, 3, TaskStatus::Success},
                 {3, false, 2, 3, TaskStatus::Success},
                 {5, true, 2, 2, TaskStatus::Failure}};
    for (auto& c : cases) {
        auto root = std::make_unique<Repeater>();
        root->count = c.count;
        root->endOnFailure = c.endOnFailure;
        root->Add<Count>()->failAt = c.failAt;
        auto* bt = Tree(std::move(root));
        // A single frame must give a count of 1: the rounds are spread over ticks and do not all
        // run in the first.
        Frames(1);
        EXPECT_EQ(bt->variables().Get<int>("count"), 1);
        // Ten ticks are more than any case needs, so a repeater that ran on would show a higher
        // count.
        Frames(9);
        EXPECT_EQ(bt->variables().Get<int>("count"), c.expectedCount) << c.count << "," << c.failAt;
        EXPECT_EQ(bt->ExecutionStatus(), c.expected) << c.count << "," << c.failAt;
    }
}

TEST_F(BehaviorTreeTest, ParallelEndsByItsRuleAndAbortsTheRest) {
    // A answers at tick 2 and B, if left alone, at tick 5. With failurePolicy One, A's failure
    // ends the parallel at tick 2 and stops B. In the last case both policies are All and the
    // answers are mixed, so neither is met; it runs to tick 5 and counts as Failure.
    struct Case {
        int successPolicy, failurePolicy;
        int ticksA;
        bool succeedA;
        int ticksB;
        bool succeedB;
        int endTick;
        TaskStatus expected;
        bool bAborted;
    } cases[] = {
        {Parallel::All, Parallel::One, 2, true, 5, true, 5, TaskStatus::Success, false},
        {Parallel::All, Parallel::One, 2, false, 5, true, 2, TaskStatus::Failure, true},
        {Parallel::One, Parallel::One, 2, true, 5, true, 2, TaskStatus::Success, true},
        {Parallel::All, Parallel::All, 2, false, 5, true, 5, TaskStatus::Failure, false},
    };
    for (auto& c : cases) {
        auto root = std::make_unique<Parallel>();
        root->successPolicy = c.successPolicy;
        root->failurePolicy = c.failurePolicy;
        auto* a = root->Add<Wait>();
        a->ticks = c.ticksA;
        a->succeed = c.succeedA;
        auto* b = root->Add<Wait>();
        b->ticks = c.ticksB;
        b->succeed = c.succeedB;
        auto* bt = Tree(std::move(root));
        // Stops one tick short to show that the parallel does not end early.
        Frames(c.endTick - 1);
        // The loop variable is a reference into the array, so the subtraction gives the index of
        // the case for the message.
        EXPECT_EQ(bt->ExecutionStatus(), TaskStatus::Running) << &c - cases;
        Frames(1);
        EXPECT_EQ(bt->ExecutionStatus(), c.expected) << &c - cases;
        // An aborted task goes back to Inactive after OnEnd, while one that finished keeps its
        // result. Checking ended as well rules out a task that had not started.
        EXPECT_EQ(b->status() == TaskStatus::Inactive && b->ended, c.bAborted) << &c - cases;
    }
}

TEST_F(BehaviorTreeTest, TreeFromXmlEqualsTheOneBuiltInCode) {
    // The text begins right after the bracket because an XML declaration is only allowed at the
    // very start.
    const char* xml = R"(<?xml version="1.0"?>
<BehaviorTree name="EnemyDrive" restartWhenComplete="true">
  <Variables>
    <Variable name="seen" type="bool" value="false"/>
    <Variable name="range" type="float" value="8.5"/>
  </Variables>
  <Repeater repeatForever="true">
    <Selector>
      <Sequence abortType="LowerPriority">
        <SeeTarget range="8"/>
        <Chase ticks="3" speed="2"/>
      </Sequence>
      <Patrol/>
    </Selector>
  </Repeater>
</BehaviorTree>
)";
    auto* g = GameObject::Create("GameCar_3");
    auto* fromFile = g->AddComponent<BehaviorTree>();
    ASSERT_TRUE(fromFile->LoadFromText(xml, "EnemyDrive.xml"));
    auto* inCode = Tree(PatrolTree());
    // Describe writes out the tasks with their parameters, so equal text means the same shape and
    // settings. The next check makes sure the parameters really appear in it.
    EXPECT_EQ(fromFile->root()->Describe(), inCode->root()->Describe());
    EXPECT_NE(fromFile->root()->Describe().find("Chase(ticks=3,speed=2)"), std::string::npos) << fromFile->root()->Describe();
    EXPECT_EQ(fromFile->behaviorName, "EnemyDrive");
    EXPECT_TRUE(fromFile->restartWhenComplete);
    EXPECT_FLOAT_EQ(fromFile->variables().Get<float>("range"), 8.5f);
    // And it runs the same way.
    Frames(3);
    // Both trees live in one world and are changed between the same frames, so their positions can
    // be compared exactly.
    fromFile->variables().Set<bool>("seen", true);
    inCode->variables().Set<bool>("seen", true);
    // Three ticks of chase and one more for the repeater to start the patrol a second time.
    Frames(4);
    EXPECT_EQ(fromFile->transform()->position(), inCode->transform()->position());
    EXPECT_EQ(fromFile->variables().Get<int>("patrolStarts"), 2);
}

TEST_F(BehaviorTreeTest, BadTreeFileReportsFileLineAndNameAndDoesNothing) {
    struct Case {
        const char* xml;
        const char* expected;  // part of the error
    } cases[] = {
        {"<BehaviorTree>\n  <Selector>\n    <Patrol>\n  </Selector>\n</BehaviorTree>\n", "bad.xml:3: bad XML"},
        {"<BehaviorTree>\n  <Selector>\n    <Patrol/>\n    <Fly height=\"3\"/>\n  </Selector>\n</BehaviorTree>\n",
         "bad.xml:4: unknown task \"Fly\""},
        {"<BehaviorTree>\n\n  <Chase speed=\"fast\"/>\n</BehaviorTree>\n", "bad.xml:3: task Chase, parameter speed"},
        {"<BehaviorTree>\n  <Chase colour=\"red\"/>\n</BehaviorTree>\n", "bad.xml:2: task Chase, parameter colour: no parameter"},
        {"<BehaviorTree>\n  <Inverter/>\n</BehaviorTree>\n", "bad.xml:2: decorator Inverter needs exactly one child"},
        {"<BehaviorTree>\n  <Sequence abortType=\"Sometimes\"/>\n</BehaviorTree>\n", "bad.xml:2: task Sequence, parameter abortType"},
    };
    std::string path = ::testing::TempDir() + "bad.xml";
    for (auto& c : cases) {
        {
            // The inner block closes the stream, so the whole text is in the file before it is
            // read.
            std::ofstream out(path);
            out << c.xml;
        }
        BehaviorTreeFile file;
        EXPECT_FALSE(file.Read(path));
        EXPECT_NE(file.error.find(c.expected), std::string::npos) << file.error;
        // A tree that breaks partway, such as after a good Patrol, must not leave a half-built
        // root behind.
        EXPECT_EQ(file.root, nullptr);
    }
    int errors = Log::ErrorCount();
    auto* g = GameObject::Create("GameCar_4");
    auto* bt = g->AddComponent<BehaviorTree>();
    EXPECT_FALSE(bt->Load(path));
    // Loading through the component logs the error once and leaves no tree to run, so later frames
    // keep it Inactive.
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    Frames(3);
    EXPECT_EQ(bt->ExecutionStatus(), TaskStatus::Inactive);
    EXPECT_FALSE(bt->Load(path + ".missing"));
    std::remove(path.c_str());
}

TEST_F(BehaviorTreeTest, DisablePausesEnableResumesAndRestartBeginsAgain) {
    auto* bt = Tree(PatrolTree());
    auto* second = bt->gameObject()->AddComponent<BehaviorTree>();  // a second tree on the same car
    auto count = std::make_unique<Repeater>();
    count->repeatForever = true;
    count->Add<Count>();
    second->SetRoot(std::move(count));

    Frames(3);
    bt->SetEnabled(false);
    // The first tree stands still for these five frames while the second counts on: 3 + 5 = 8, one
    // round a tick.
    Frames(5);
    EXPECT_EQ(bt->variables().Get<int>("patrolEnds"), 0) << "paused, not stopped";
    EXPECT_EQ(second->variables().Get<int>("count"), 8) << "each tree runs on its own";
    // Variables belong to one tree component, even when two share an object.
    EXPECT_FALSE(bt->variables().Has("count"));
    bt->SetEnabled(true);
    Frames(1);
    // Still one start: the patrol went on from where it was paused.
    EXPECT_EQ(bt->variables().Get<int>("patrolStarts"), 1);
    // Ends the running task within the call, before any frame passes; the new start waits for the
    // next tick.
    bt->Restart();
    EXPECT_EQ(bt->variables().Get<int>("patrolEnds"), 1);
    Frames(1);
    EXPECT_EQ(bt->variables().Get<int>("patrolStarts"), 2);
}

}  // namespace

TEST_F(BehaviorTreeTest, AHookThatThrowsIsLoggedAndCountsAsFailure) {
    struct Throws : Action {
        explicit Throws(bool inStart) : inStart(inStart) {}
        void OnStart() override {
            if (inStart) throw std::runtime_error("no start");
        }
        // Throws an int, which a handler for std::exception would not catch.
        TaskStatus OnUpdate() override { throw 7; }
        void OnEnd() override { ++ends; }
        bool inStart;
        int ends = 0;
    };
    for (bool inStart : {true, false}) {
        SCOPED_TRACE(inStart ? "OnStart throws" : "OnUpdate throws");
        auto root = std::make_unique<Selector>();
        // Add passes its arguments on to the task's constructor.
        auto* bad = root->Add<Throws>(inStart);
        root->Add<Count>();
        BehaviorTree* bt = Tree(std::move(root));
        int errors = Log::ErrorCount();
        // One tick covers it all: the throw, the failed task's end and the selector's move to
        // Count.
        Frames(1);
        // The selector went on to its next child; the failed task still ended once.
        EXPECT_EQ(bt->variables().Get<int>("count"), 1);
        EXPECT_EQ(bt->ExecutionStatus(), TaskStatus::Success);
        EXPECT_EQ(bad->status(), TaskStatus::Failure);
        EXPECT_EQ(bad->ends, 1);
        // One throw gives one log entry, even though OnEnd still runs after it.
        EXPECT_EQ(Log::ErrorCount(), errors + 1);
    }
}

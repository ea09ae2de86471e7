#pragma once
// What a task answers each tick, and which running branches a composite's conditions may stop.
namespace engine::bt {

enum class TaskStatus { Inactive, Failure, Success, Running };

// Conditional aborts of a composite. Self: while one of its later children runs, its conditions
// are checked again each tick and a change restarts it from that condition. LowerPriority: while
// a branch after it (under a common parent) runs, a change of its conditions stops that branch
// and runs the composite from the condition. Both: either.
enum class AbortType { None, Self, LowerPriority, Both };

const char* ToString(TaskStatus s);

}  // namespace engine::bt

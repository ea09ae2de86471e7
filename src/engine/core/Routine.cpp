/*
 * Runs coroutines as a series of waits. An awaiter's await_suspend records in the promise what the
 * routine waits for, and RoutineState::Step later checks that record and resumes the body up to
 * its next wait. A routine that awaits another holds it as a child state, which is stepped first,
 * so a nested chain advances from the innermost outward. Timed, frame and predicate waits end only
 * in steps with endOfFrame false, end-of-frame waits only in the others.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        // Emptied so that the two destructors do not both destroy one coroutine frame.
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    auto child = std::make_shared<RoutineState>();
    // The child state takes over the coroutine frame, leaving this Routine empty. An exception
    // thrown before the child's first wait surfaces at the co_await in the awaiting body.
    child->handle = Release();
    child->RunToFirstWait();
    if (child->finished) return false;  // finished at once: go on without suspending
    awaiting.promise().wait = WaitKind::Child;
    awaiting.promise().child = std::move(child);
    return true;
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void RoutineState::RunToFirstWait() {
    // An empty Routine counts as finished, so awaiting one goes on at once.
    if (!handle) { finished = true; return; }
    handle.resume();
    if (handle.done()) {
        // Set before the rethrow: a coroutine at its final suspend point must not be resumed
        // again.
        finished = true;
        if (auto e = handle.promise().error) {
            handle.promise().error = nullptr;
            std::rethrow_exception(e);
        }
    }
}

bool RoutineState::WaitSatisfied(bool endOfFrame) {
    auto& p = handle.promise();
    switch (p.wait) {
        case WaitKind::None: return !endOfFrame;
        case WaitKind::Seconds: return !endOfFrame && Time::time() >= p.until;
        case WaitKind::RealSeconds: return !endOfFrame && Time::realtimeSinceStartup() >= p.until;
        // Strictly greater: a wait begun in frame 7 ends in frame 8.
        case WaitKind::Frame: return !endOfFrame && Time::frameCount() > p.frame;
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::Until: return !endOfFrame && p.predicate && p.predicate();
        case WaitKind::Child: return false;
    }
    return false;
}

bool RoutineState::Step(bool endOfFrame) {
    if (finished || stopped || !handle) return false;
    auto& p = handle.promise();
    if (p.wait == WaitKind::Child) {
        auto child = p.child;
        bool running = child->Step(endOfFrame);
        if (running) return true;
        p.child.reset();
        // None is satisfied in the next normal step, which is how the parent resumes when its
        // child ended in the end-of-frame phase.
        p.wait = WaitKind::None;
        if (endOfFrame) return true;  // go on in the normal phase
    } else if (!WaitSatisfied(endOfFrame)) {
        return true;
    }
    // Cleared before resuming, because the body records its next wait while it runs.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    RunToFirstWait();
    return !finished;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = WaitKind::Seconds;
    h.promise().until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = Time::realtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = WaitKind::Frame;
    h.promise().frame = Time::frameCount();
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = WaitKind::EndOfFrame;
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = predicate;
}

void WaitWhile::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = WaitKind::Until;
    auto p = predicate;
    h.promise().predicate = [p] { return !p(); };
}

}  // namespace engine

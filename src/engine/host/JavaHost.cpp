/*
 * Holds the current host and the queue of its replies to the scene. PostAnswer adds a reply under
 * a lock, and DeliverAnswers later takes the whole queue and calls the named method on the
 * components of the named object.
 */
#include "engine/host/JavaHost.h"

#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"

namespace engine {
namespace {
// The desktop host is created on first use, unless SetCurrent replaces it.
std::unique_ptr<JavaHost>& Host() {
    static std::unique_ptr<JavaHost> host = std::make_unique<DesktopHost>();
    return host;
}
struct Pending {
    std::string objectName, method, arg;
};
std::mutex g_mutex;
std::vector<Pending> g_answers;
}  // namespace

JavaHost& JavaHost::Current() { return *Host(); }

void JavaHost::SetCurrent(std::unique_ptr<JavaHost> host) {
    // Null brings back a fresh desktop host, so Current has an object to return.
    Host() = host ? std::move(host) : std::make_unique<DesktopHost>();
}

void JavaHost::PostAnswer(const std::string& objectName, const std::string& method, const std::string& arg) {
    std::lock_guard lock(g_mutex);
    g_answers.push_back({objectName, method, arg});
}

void JavaHost::DeliverAnswers() {
    std::vector<Pending> batch;
    {
        std::lock_guard lock(g_mutex);
        // Swapping under the lock and calling handlers outside it lets a handler post a new answer
        // without deadlock; that answer waits for the next delivery.
        batch.swap(g_answers);
    }
    for (auto& a : batch) {
        // The name is looked up at delivery, so the object may be created after the answer was
        // posted.
        GameObject* target = GameObject::Find(a.objectName);
        if (!target) {
            Log::Warn("host answer ", a.method, " for missing object ", a.objectName);
            continue;
        }
        bool handled = false;
        // Does not stop at the first match: each component that has the method gets the call.
        for (auto& c : target->components())
            if (c->HasMethod(a.method)) {
                World::Guard(c.get(), a.method.c_str(), [&] { c->CallMethod(a.method, a.arg); });
                handled = true;
            }
        if (!handled) Log::Warn("host answer ", a.method, " has no receiver on ", a.objectName);
    }
}

}  // namespace engine

#pragma once
// A multicast delegate: an ordered list of handlers of one signature.
//
//   hub->updateMenuGoldNumTxt.Add(this, &TopIconParentManager::UpdateGoldNumTxt);
//   hub->updateMenuGoldNumTxt.Remove(this, &TopIconParentManager::UpdateGoldNumTxt);
//   hub->updateMenuGoldNumTxt.Invoke(gold);               // nothing happens without handlers
//
// A handler bound to an object is identified by (target, method), so the same pair removes it.
// A free callable is identified by the token Add returns. When the target is an engine object
// (a behaviour, a scene object), its handler leaves the list once the object is destroyed: no
// raise reaches a destroyed target, and an empty test afterwards sees the list without it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace FrameWork {

// Identifies a handler added as a free callable; pass it to Remove.
struct DelegateToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const DelegateToken&) const = default;
};

namespace detail {

// The bytes of a member-function pointer together with its type: two keys are equal exactly when
// they name the same method of the same class.
struct MethodKey {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes), "member pointer larger than expected");
        MethodKey k;
        k.type = &typeid(M);
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }
    bool operator==(const MethodKey& o) const {
        return type && o.type && *type == *o.type && bytes == o.bytes;
    }
};

std::uint64_t NextDelegateToken();

}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Result = R;
    using Handler = std::function<R(A...)>;

    Delegate() = default;
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;

    // Appends target->method. Raw member pointers of T or of one of its bases are accepted.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* target, M method) {
        Entry e;
        e.target = static_cast<const void*>(target);
        e.method = detail::MethodKey::Of(method);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (target) e.life = static_cast<const engine::Object*>(target)->Life();
        }
        e.fn = [target, method](A... a) -> R { return (target->*method)(std::forward<A>(a)...); };
        Append(std::move(e));
    }

    // Removes the last entry with the same target and method; nothing when there is none.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* target, M method) {
        const void* t = static_cast<const void*>(target);
        auto key = detail::MethodKey::Of(method);
        RemoveLastWhere([&](const Entry& e) { return e.token == 0 && e.target == t && e.method == key; });
    }

    // Appends a free callable; the token identifies this entry for Remove.
    template <class F>
        requires std::is_invocable_r_v<R, F&, A...>
    DelegateToken Add(F&& fn) {
        return AddCallable(nullptr, Handler(std::forward<F>(fn)));
    }
    // Appends a callable that belongs to owner: it leaves the list when owner is destroyed.
    template <class F>
        requires std::is_invocable_r_v<R, F&, A...>
    DelegateToken Add(const engine::Object* owner, F&& fn) {
        return AddCallable(owner, Handler(std::forward<F>(fn)));
    }
    void Remove(DelegateToken token) {
        if (!token) return;
        RemoveLastWhere([&](const Entry& e) { return e.token == token.id; });
    }

    // True while at least one live handler is in the list (the field is "set").
    bool IsSet() const {
        PruneDead();
        return list_ && !list_->empty();
    }
    bool IsEmpty() const { return !IsSet(); }
    explicit operator bool() const { return IsSet(); }
    // Live handlers in the list, duplicates counted.
    int Count() const {
        PruneDead();
        return list_ ? int(list_->size()) : 0;
    }

    // Calls every handler that was in the list when the raise began, in order. Adds and removes
    // made by a handler take effect from the next raise. A handler that throws ends the raise and
    // the exception reaches the caller. Returns the last handler's result, or R{} with none.
    R Invoke(A... args) const {
        std::shared_ptr<const List> snapshot = list_;  // keeps this raise's list whatever handlers do
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const Entry& e : *snapshot)
                if (e.Alive()) e.fn(args...);
        } else {
            R result{};
            if (!snapshot) return result;
            for (const Entry& e : *snapshot)
                if (e.Alive()) result = e.fn(args...);
            return result;
        }
    }
    R operator()(A... args) const { return Invoke(std::forward<A>(args)...); }

private:
    struct Entry {
        const void* target = nullptr;
        detail::MethodKey method;
        std::uint64_t token = 0;                   // non-zero for free callables
        bool owned = false;                        // life was taken from an engine object
        std::shared_ptr<engine::ObjectLife> life;
        Handler fn;
        bool Alive() const { return !owned || life->object != nullptr; }
    };
    using List = std::vector<Entry>;

    DelegateToken AddCallable(const engine::Object* owner, Handler fn) {
        Entry e;
        e.token = detail::NextDelegateToken();
        e.target = owner;
        if (owner) e.life = owner->Life();
        e.fn = std::move(fn);
        DelegateToken t{e.token};
        Append(std::move(e));
        return t;
    }

    void Append(Entry e) {
        PruneDead();  // subscribers that never leave must not pile up dead entries
        e.owned = e.life != nullptr;
        Writable().push_back(std::move(e));
    }

    template <class Pred>
    void RemoveLastWhere(Pred pred) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if (pred((*list_)[i])) {
                List& l = Writable();
                l.erase(l.begin() + std::ptrdiff_t(i));
                if (l.empty()) list_.reset();
                return;
            }
        }
    }

    // Copy-on-write: a raise in progress holds the old list, so edits go to a fresh copy.
    List& Writable() const {
        if (!list_) list_ = std::make_shared<List>();
        else if (list_.use_count() > 1) list_ = std::make_shared<List>(*list_);
        return *list_;
    }

    void PruneDead() const {
        if (!list_) return;
        bool anyDead = false;
        for (const Entry& e : *list_)
            if (!e.Alive()) { anyDead = true; break; }
        if (!anyDead) return;
        List& l = Writable();
        std::erase_if(l, [](const Entry& e) { return !e.Alive(); });
        if (l.empty()) list_.reset();
    }

    mutable std::shared_ptr<List> list_;  // none while empty
};

}  // namespace FrameWork

#pragma once
// A hook through which a control or class raises an event to its owner. The owner fills it
// in; firing an empty hook returns the value-initialised default (false, nullptr, "", 0).
#include <functional>
#include <utility>

template <typename Signature> class Event;

template <typename R, typename... Args> class Event<R(Args...)> {
public:
    Event() = default;
    template <typename F> Event& operator=(F&& f) {
        handler_ = std::forward<F>(f);
        return *this;
    }
    void clear() { handler_ = nullptr; }
    // True when the owner handles the event.
    bool isHandled() const { return static_cast<bool>(handler_); }
    explicit operator bool() const { return isHandled(); }
    R operator()(Args... args) const {
        if (!handler_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return handler_(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> handler_;
};

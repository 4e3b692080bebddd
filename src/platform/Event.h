#pragma once
// A hook through which a control or class raises an event to its owner. The owner fills it
// in; firing an empty hook returns the value-initialised default (false, nullptr, "", 0).
// An empty hook is one pointer: objects carry many hooks and most stay empty.
#include <functional>
#include <memory>
#include <utility>

template <typename Signature> class Event;

template <typename R, typename... Args> class Event<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    Event() = default;
    Event(const Event& other) : handler_(other.handler_ ? std::make_unique<Handler>(*other.handler_) : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other)
            handler_ = other.handler_ ? std::make_unique<Handler>(*other.handler_) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    template <typename F> Event& operator=(F&& f) {
        Handler handler(std::forward<F>(f));
        if (handler)
            handler_ = std::make_unique<Handler>(std::move(handler));
        else
            handler_.reset();
        return *this;
    }
    void clear() { handler_.reset(); }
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
        return (*handler_)(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Handler> handler_;
};

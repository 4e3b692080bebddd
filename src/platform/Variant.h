#pragma once
// A value of any type, or none: the owner's free `tag` on engine objects. The engine only
// stores and copies it. Almost every object of a long script leaves it unset, so the value
// lives behind a pointer made when one is first set: an unset tag costs one pointer.
#include <any>
#include <memory>
#include <type_traits>
#include <utility>

class Variant {
public:
    Variant() = default;
    Variant(const Variant& other) : value(other.value ? std::make_unique<std::any>(*other.value) : nullptr) {}
    Variant(Variant&&) noexcept = default;
    Variant& operator=(const Variant& other) {
        if (this != &other)
            value = other.value ? std::make_unique<std::any>(*other.value) : nullptr;
        return *this;
    }
    Variant& operator=(Variant&&) noexcept = default;
    template <typename T>
        requires(!std::is_same_v<std::decay_t<T>, Variant>)
    Variant& operator=(T&& v) {
        value = std::make_unique<std::any>(std::forward<T>(v));
        return *this;
    }

    bool has_value() const { return value && value->has_value(); }
    void reset() { value.reset(); }
    // The held value; an empty one when none was set (for std::any_cast).
    const std::any& get() const {
        static const std::any none;
        return value ? *value : none;
    }

private:
    std::unique_ptr<std::any> value;
};

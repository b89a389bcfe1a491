#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

/// Identity of a live engine object: slot index and a generation that is never reused.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is none
    constexpr bool operator==(const ObjectId&) const = default;
};

/// Base of every object that weak handles can point to (game objects and components).
class Object {
public:
    Object();
    /// A copy is a new object with an identity of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return id_; }
    /// Objects alive in the process (game objects, components and templates), for leak checks.
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

namespace detail {
/// The live object with this identity, or nullptr.
Object* Resolve(ObjectId id);
/// During Instantiate, maps a handle's target inside the copied subtree to its copy.
ObjectId RemapOnCopy(ObjectId id);
}  // namespace detail

/// A weak handle: reads as none once its object is destroyed, never as another object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : id_(detail::RemapOnCopy(other.id_)) {}
    Ref& operator=(const Ref& other) {
        id_ = detail::RemapOnCopy(other.id_);
        return *this;
    }

    T* Get() const { return static_cast<T*>(detail::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine

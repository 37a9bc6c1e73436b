#pragma once
// Checked references. Every engine object (scene objects and components)
// carries a life token; a Handle<T> holds the pointer together with a weak
// view of that token and reads as empty once the object is destroyed.
// Copying a handle never allocates.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; the tag every tween of this object carries.
    uint64_t InstanceId() const { return id_; }
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<const int> life_;
    uint64_t id_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object)
        : ptr_(object)
    {
        if (object) life_ = static_cast<const Object*>(object)->LifeToken();
    }
    template <class U>
    Handle(const Handle<U>& other)
        : ptr_(other.Get())
    {
        if (ptr_) life_ = static_cast<const Object*>(ptr_)->LifeToken();
    }

    // The object, or null once it has been destroyed.
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset()
    {
        ptr_ = nullptr;
        life_.reset();
    }
    // Same target (both empty counts as the same).
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine

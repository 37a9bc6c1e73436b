#pragma once
// A checked reference to an object known only by one of its interfaces (a
// click listener, a dialog owner). When the object behind the interface is an
// engine object (a component), the reference reads as empty once it is
// destroyed; any other object must outlive the reference, as its owner promises.
#include <memory>

#include "engine/core/handle.h"

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    InterfaceRef(I* target)
        : ptr_(target)
    {
        if (const auto* object = dynamic_cast<const engine::Object*>(target)) {
            life_ = object->LifeToken();
            checked_ = true;
        }
    }

    I* Get() const { return checked_ && life_.expired() ? nullptr : ptr_; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { *this = InterfaceRef(); }

private:
    I* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
    bool checked_ = false;
};

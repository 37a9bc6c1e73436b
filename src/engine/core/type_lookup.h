#pragma once
// Finding a component of a given type among an object's components. The
// language's dynamic_cast walks the component's whole class chain, comparing
// type names, before it can say "no", and the lookups by type mostly say no
// (a part's renderer, filter and collider are each asked whether they are a
// rigid body whenever its collider switches on). So each looked-up type
// remembers the last few component types that are not one of it, and a
// component of such a type is passed by with one pointer comparison.
//
// The memory is only ever a fact about two types, so it never goes stale. A
// type seen under two type records (possible across shared libraries) is
// merely not remembered under the second; the cast then decides as before.
// Per thread, so lookups on different threads do not race.
#include <array>
#include <cstddef>
#include <typeinfo>

namespace engine {

template <class T>
class TypeMisses {
public:
    static constexpr size_t kRemembered = 16;

    static bool Known(const std::type_info* type)
    {
        for (const std::type_info* miss : misses_)
            if (miss == type) return true;
        return false;
    }
    static void Remember(const std::type_info* type)
    {
        misses_[next_] = type;
        next_ = (next_ + 1) % kRemembered;
    }

private:
    static thread_local std::array<const std::type_info*, kRemembered> misses_;
    static thread_local size_t next_;
};

template <class T>
thread_local std::array<const std::type_info*, TypeMisses<T>::kRemembered> TypeMisses<T>::misses_{};
template <class T>
thread_local size_t TypeMisses<T>::next_ = 0;

// dynamic_cast<T*>(object), the same answer, quicker for the types that are not a T.
template <class T, class Base>
T* CastTo(Base* object)
{
    if (!object) return nullptr;
    const std::type_info* type = &typeid(*object);
    if (TypeMisses<T>::Known(type)) return nullptr;
    T* cast = dynamic_cast<T*>(object);
    if (!cast) TypeMisses<T>::Remember(type);
    return cast;
}

}  // namespace engine

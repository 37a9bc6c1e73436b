#pragma once
// A move-only callable with small-buffer storage. Callables up to Capacity
// bytes (a lambda capturing a couple of handles or pointers) live inside the
// object, so storing and calling them never touches the heap; larger ones are
// moved to the heap once, when stored. The tween slots keep their getters,
// setters and callbacks in these, which is what lets a warmed-up tween
// manager run without allocating.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f)
    {
        if (IsNull(f)) return;
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::kOps;
        } else {
            ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
            ops_ = &HeapOps<D>::kOps;
        }
    }

    InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept
    {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calling an empty function is a programming error; the tween code checks first.
    R operator()(Args... args) { return ops_->invoke(storage_, std::forward<Args>(args)...); }

    void Reset()
    {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    // Whether a callable of type F is stored without a heap allocation.
    template <class F>
    static constexpr bool FitsInline()
    {
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t)
            && std::is_nothrow_move_constructible_v<F>;
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class D>
    struct InlineOps {
        static R Invoke(void* p, Args&&... args)
        {
            return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
        }
        static void Move(void* to, void* from) noexcept
        {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        }
        static void Destroy(void* p) noexcept { static_cast<D*>(p)->~D(); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy};
    };

    template <class D>
    struct HeapOps {
        static D*& Ptr(void* p) { return *static_cast<D**>(p); }
        static R Invoke(void* p, Args&&... args) { return std::invoke(*Ptr(p), std::forward<Args>(args)...); }
        static void Move(void* to, void* from) noexcept { ::new (to) D*(Ptr(from)); }
        static void Destroy(void* p) noexcept { delete Ptr(p); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy};
    };

    template <class F>
    static bool IsNull(const F& f)
    {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            return f == nullptr;
        } else if constexpr (std::is_same_v<D, std::function<R(Args...)>>) {
            return !f;
        } else {
            return false;
        }
    }

    void TakeFrom(InplaceFunction& other) noexcept
    {
        if (!other.ops_) return;
        other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine

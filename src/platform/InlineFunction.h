#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace tw {

template <class Signature, std::size_t Capacity>
class InlineFunction;

// A callable kept inside its owner, so setting one allocates nothing when its
// captures fit in Capacity bytes (larger ones go to the heap). An empty
// std::function or a null function pointer leaves it empty. Neither copied nor
// moved: the owner sets it again with Emplace, or empties it with Reset.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    template <class F>
    void Emplace(F&& callable) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, Fn&, Args...>, "the callable does not fit this signature");
        Reset();
        if constexpr (std::is_constructible_v<bool, const Fn&>) {
            if (!static_cast<bool>(callable)) return;
        }
        if constexpr (kFitsInside<Fn>) {
            mTarget = ::new (static_cast<void*>(mStorage)) Fn(std::forward<F>(callable));
            mDestroy = [](void* p) { std::destroy_at(static_cast<Fn*>(p)); };
        } else {
            mTarget = new Fn(std::forward<F>(callable));
            mDestroy = [](void* p) { delete static_cast<Fn*>(p); };
        }
        mInvoke = [](void* p, Args... args) -> R {
            return std::invoke(*static_cast<Fn*>(p), std::forward<Args>(args)...);
        };
    }

    void Reset() {
        if (void* target = std::exchange(mTarget, nullptr)) mDestroy(target);
    }

    explicit operator bool() const { return mTarget != nullptr; }
    R operator()(Args... args) const { return mInvoke(mTarget, std::forward<Args>(args)...); }

    // Whether a callable of this type is kept without a heap allocation.
    template <class Fn>
    static constexpr bool kFitsInside = sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t);

private:
    alignas(std::max_align_t) std::byte mStorage[Capacity];
    void* mTarget = nullptr;
    R (*mInvoke)(void*, Args...) = nullptr;
    void (*mDestroy)(void*) = nullptr;
};

}  // namespace tw

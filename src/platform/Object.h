#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// Base of everything that lives in the world (game objects and components).
// Each object holds a slot in a handle table so that weak references (Ref<T>)
// can tell, in constant time and without allocating, whether it still exists.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t HandleSlot() const { return mSlot; }
    std::uint32_t HandleGeneration() const { return mGeneration; }

    // Looks a handle up; nullptr when that object no longer exists.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Entry>& Table();
    static std::vector<std::uint32_t>& FreeSlots();

    std::uint32_t mSlot;
    std::uint32_t mGeneration;
};

// A weak handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            mSlot = static_cast<const Object*>(target)->HandleSlot();
            mGeneration = static_cast<const Object*>(target)->HandleGeneration();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return mGeneration ? static_cast<T*>(Object::Resolve(mSlot, mGeneration)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::uint32_t mSlot = 0;
    std::uint32_t mGeneration = 0;
};

}  // namespace tw

#pragma once
#include <memory>
#include <vector>

namespace Toolkit {

// A plain object made on the first read of Instance. Replacing or destroying the
// instance keeps the old object alive until the process ends, so a caller still
// holding it never reads freed memory.
template <class T>
class PlainSingleton {
public:
    static T* Instance() {
        if (!mInstance) mInstance = std::make_shared<T>();
        return mInstance.get();
    }
    static void SetInstance(std::shared_ptr<T> instance) {
        Retire();
        mInstance = std::move(instance);
    }
    static void DestroyInstance() { Retire(); }
    static bool HasInstance() { return mInstance != nullptr; }

private:
    static void Retire() {
        if (mInstance) mRetired.push_back(std::move(mInstance));
        mInstance.reset();
    }
    static inline std::shared_ptr<T> mInstance;
    static inline std::vector<std::shared_ptr<T>> mRetired;
};

}  // namespace Toolkit

#pragma once
#include <string>

#include "platform/Component.h"

namespace Toolkit {

// The marker on every pooled copy: the path of the pool it belongs to, so that a
// copy can be handed back without naming its pool.
class PooledObject : public tw::Component {
public:
    PooledObject() { mReceivesFrameCalls = false; }

    const std::string& Pool() const { return mPool; }
    void SetPool(std::string pool) { mPool = std::move(pool); }

    std::string mPool;
};

}  // namespace Toolkit

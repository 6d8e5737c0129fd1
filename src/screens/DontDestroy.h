#pragma once
#include "platform/Component.h"

// Keeps its object alive across scene changes from the moment it starts.
class DontDestroy : public tw::Component {
protected:
    void Start() override;
};

/*
 * Keeps the ball's state and forwards trigger contacts to an installed handler, deciding nothing
 * itself. The play controller reads and changes the state while handling a contact.
 */
#pragma once
#include <functional>

#include "config/GameEnums.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Animator.h"

// The ball's component: its state and a contact handler that the play controller installs.
class GameplayBall : public tw::Component {
public:
    using TriggerHandler = std::function<void(tw::Collider&)>;

    tw::Ref<tw::Animator> animator;

    EBallState State() const { return _state; }
    void SetState(EBallState state) { _state = state; }
    // Replaces the earlier handler; with an empty one, contacts are dropped.
    void SetOnTriggerEnter(TriggerHandler handler) { _onTriggerEnter = std::move(handler); }

    void OnTriggerEnter(tw::Collider& other) override {
        if (_onTriggerEnter) _onTriggerEnter(other);
    }

private:
    EBallState _state = EBallState::Falling;
    TriggerHandler _onTriggerEnter;
};

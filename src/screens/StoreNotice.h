#pragma once
#include "platform/Component.h"

// Tells the player, once a run, when progress cannot be kept: a preference store that
// was damaged and started afresh, or a change that could not be written (a full
// disk) or kept (a full or refused browser storage). The toast waits until a screen
// that shows toasts is up.
class StoreNotice : public tw::Component {
public:
    static constexpr char kCannotSave[] = "Progress cannot be saved: the disk may be full";
    static constexpr char kStoreReset[] = "Saved progress was damaged and has been reset";

    // Adds the notice to a persistent object of its own.
    static void Install();

protected:
    void Update() override;

private:
    bool _toldReset = false;
    bool _toldCannotSave = false;
};

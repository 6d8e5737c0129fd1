/*
 * Marks the whole owning object, not just this component, as persistent.
 */
#include "screens/DontDestroy.h"

#include "platform/GameObject.h"

void DontDestroy::Start() { tw::DontDestroyOnLoad(gameObject()); }

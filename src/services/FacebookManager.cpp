/*
 * Receives the pause flag and does nothing with it.
 */
#include "services/FacebookManager.h"

void FacebookManager::ResumeFromPause(bool /*pauseStatus*/) {}

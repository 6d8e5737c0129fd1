#include "authored/AuthoredContent.h"

#include "platform/SceneManager.h"

void RegisterAuthoredContent() {
    tw::SceneManager::RegisterScene("Empty", [] {});
}

std::string FirstSceneName() { return "Empty"; }

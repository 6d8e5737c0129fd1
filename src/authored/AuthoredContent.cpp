#include "authored/AuthoredContent.h"

#include "authored/ServiceContent.h"
#include "platform/SceneManager.h"

void RegisterAuthoredContent() {
    RegisterServiceTemplates();
    tw::SceneManager::RegisterScene("Empty", [] {});
}

std::string FirstSceneName() { return "Empty"; }

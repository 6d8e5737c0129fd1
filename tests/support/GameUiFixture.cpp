/*
 * Adds the service templates and a scene of tagged canvases to the UI fixture, with helpers to
 * find texts and to wait. The templates are registered before the scene is loaded.
 */
#include "support/GameUiFixture.h"

#include <chrono>
#include <thread>

#include "authored/ServiceContent.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"

void GameUiFixture::SetUp() {
    UiFixture::SetUp();
    RegisterServiceTemplates();
    LoadScene("Popups", BuildTaggedCanvases);
}

void GameUiFixture::BuildTaggedCanvases() {
    // The sort orders 0, 10 and 20 put the page lowest and leave room between the layers.
    const std::pair<const char*, int> canvases[] = {{"Canvas Page", 0}, {"Canvas Popup 2", 10}, {"Canvas Popup 3", 20}};
    for (const auto& [tag, sortOrder] : canvases) {
        tw::GameObject* object = tw::GameObject::CreateWith<tw::RectTransform>(tag);
        object->tag = tag;
        object->AddComponent<tw::CanvasScaler>();
        object->AddComponent<tw::Canvas>()->sortOrder = sortOrder;
    }
}

// A missing root, path or Text component each gives null, so the caller must check before reading.
const tw::Text* GameUiFixture::FindText(const std::string& root, const std::string& path) {
    const tw::GameObject* object = tw::GameObject::Find(root);
    const tw::Transform* found = object ? object->transform()->Find(path) : nullptr;
    return found ? found->gameObject()->GetComponent<tw::Text>() : nullptr;
}

// Steps frames until `done` holds, limited by real time, not game time. `done` is asked first, so
// no frame runs if it already holds; the 1 ms sleep gives other threads and processes a chance to
// work.
bool GameUiFixture::StepUntil(const std::function<bool()>& done, double wallSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

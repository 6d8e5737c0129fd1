/*
 * Builds game objects, attaches their components and looks objects up by name or tag. An object
 * owns its components, its transform among them, while the world creates objects and carries out
 * activation, destruction and persistence. The free functions at the end only filter out null and
 * pass the request on to the world.
 */
#include "platform/GameObject.h"

#include <functional>

namespace tw {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> transform) : name(std::move(n)) {
    mTransform = transform.get();
    mTransform->mGameObject = this;
    // The transform is wired by hand instead of through Attach, so it is marked awake here and is
    // not registered by this constructor.
    mTransform->mAwoken = true;
    mComponents.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), std::make_unique<Transform>(), parent);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->mGameObject = this;
    // The component joins the list, with its owner set, before Register, so code run from there
    // can already find it through GetComponent.
    mComponents.push_back(std::move(component));
    World::Get().Register(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    Transform* parent = mTransform->parent();
    // The parent's state decides the outcome: under an inactive parent, setting this flag leaves
    // the object inactive in the hierarchy. A root counts as having an active parent.
    World::Get().SetHierarchyActive(this, parent ? parent->gameObject()->activeInHierarchy() : true);
}

bool GameObject::IsPersistent() const {
    Transform* root = const_cast<Transform*>(mTransform)->root();
    // Only the root's flag is read, so a child moved under another root takes on that root's
    // persistence.
    return root->gameObject()->mPersistentRoot;
}

namespace {
GameObject* FindFirst(const std::function<bool(GameObject&)>& match) {
    GameObject* found = nullptr;
    std::function<bool(GameObject*)> walk = [&](GameObject* object) {
        // Returning here skips the whole subtree, so children of an inactive or dying object are
        // not searched.
        if (!object->activeInHierarchy() || object->IsDestroyPending()) return false;
        // Testing the object before its children makes the search depth first: a match deep under
        // the first root wins over the second root itself.
        if (match(*object)) {
            found = object;
            return true;
        }
        for (Transform* child : object->transform()->children())
            if (walk(child->gameObject())) return true;
        return false;
    };
    for (const auto* roots : {&World::Get().SceneRoots(), &World::Get().PersistentRoots()})
        for (GameObject* root : *roots)
            if (walk(root)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view n) {
    return FindFirst([&](GameObject& o) { return o.name == n; });
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    return FindFirst([&](GameObject& o) { return o.tag == t; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    World::Get().ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag == t) out.push_back(&o);
    });
    return out;
}

void Destroy(GameObject* object) {
    if (object) World::Get().RequestDestroy(object);
}

void Destroy(Component* component) {
    if (component) World::Get().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().MakePersistent(object);
}

}  // namespace tw

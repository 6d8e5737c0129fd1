/*
 * Builds a showcase scene from code: a slowly turning tower of six floors, a ball bouncing in
 * front of the pole, a camera with its backdrop, and text over it. The floors come from strings
 * whose letters BuildPiece turns into pieces and their extras. The tower's parts hang under one
 * turning object, while the ball stands outside it, so the floors pass beneath the ball. The
 * bounce is an animation clip and not physics; its end sets off the particle burst.
 */
#include "authored/GalleryScene.h"

#include <array>
#include <string_view>

#include "authored/TowerLook.h"
#include "authored/TowerMeshes.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

using namespace tw;

namespace {
// One string per floor, one letter per 20-degree slot from yaw 0: W safe, R deadly,
// _ gap, S deadly with spikes, L deadly with a wall, D safe with a diamond, B safe
// with a boost.
constexpr std::array<std::string_view, 6> kFloors = {"WWDWR__WWWWWWRRWBW", "W__WSRWWWWW__WWWWW", "WWLRWWW__WWWWWSRWW",
                                                     "RWWWW__WWDWWWRRWW_", "WWWRRWWWWW__WWWLWW", "W__WWWWRRWWWWWW__W"};
// A full turn takes 30 seconds.
constexpr float kTowerTurnDegreesPerSecond = 12.0f;
constexpr float kBallTop = 1.9f;  // the ball's lowest point at the top of a bounce
constexpr float kBounceSeconds = 0.8f;
constexpr float kSquash = 0.8f;
constexpr float kPoleLength = 40.0f;
constexpr float kPoleTop = 14.0f;
constexpr float kDiamondSpinSeconds = 2.4f;
constexpr int kBurstCount = 22;

// Turns the tower slowly so the gallery shows it from every side.
class TowerTurner : public Component {
public:
    // Scaled by the frame's time, so the speed does not depend on the frame rate.
    void Update() override { transform()->Rotate(Vector3(0, kTowerTurnDegreesPerSecond * Time::deltaTime(), 0)); }
};

Material* LoadMaterial(const char* path) { return Resources::Load<Material>(path); }

// The renderer keeps the mesh's address, so the mesh must outlive the object; a temporary would
// leave it dangling.
GameObject* MakeShape(const char* name, Transform* parent, const Mesh& mesh, Material* material) {
    GameObject* object = GameObject::Create(name, parent);
    MeshRenderer* r = object->AddComponent<MeshRenderer>();
    r->mesh = &mesh;
    r->material = material;
    return object;
}

// The point at the middle of a slot's angle, in the piece's own space, where the slot begins at
// yaw 0 along +Z. With 20-degree slots and radius 2 this is 10 degrees round: x about 0.35, z
// about 1.97. The piece's yaw then carries it to the right slot.
Vector3 OnSlot(float radius, float height) {
    const float a = TowerLook::kSlotDegrees * 0.5f * Mathf::Deg2Rad;
    return {std::sin(a) * radius, height, std::cos(a) * radius};
}

AnimationClip BallBounce() {
    // The lowest point of the ball on a parabola sampled into keys, with a squash
    // as it lands and a stretch as it leaves (scaled about that lowest point).
    AnimationClip clip{"gallery_ball_bounce", kBounceSeconds, false, {}};
    std::vector<Keyframe> height, scale;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // Zero at both ends and 1 halfway: t = 0.25 gives 0.75, a height of 1.425 at 0.2 seconds,
        // and t = 0.5 gives the full 1.9.
        const float up = 4.0f * t * (1.0f - t);
        height.emplace_back(t * kBounceSeconds, Vector3(0, up * kBallTop, 0));
    }
    // On the ground the ball is 0.8 tall and 1.25 wide. The last key repeats this one, so one
    // bounce runs into the next without a jump.
    scale.emplace_back(0.0f, Vector3(1.0f / kSquash, kSquash, 1.0f / kSquash));
    scale.emplace_back(0.12f, Vector3(0.9f, 1.15f, 0.9f));
    scale.emplace_back(0.3f, Vector3(1.0f));
    // The ball keeps its round shape from 0.3 to 0.74 seconds and is squashed only in the last
    // 0.06, just before it lands.
    scale.emplace_back(kBounceSeconds - 0.06f, Vector3(1.0f));
    scale.emplace_back(kBounceSeconds, Vector3(1.0f / kSquash, kSquash, 1.0f / kSquash));
    clip.Track("", AnimatedProperty::LocalPosition, height);
    clip.Track("", AnimatedProperty::LocalScale, scale);
    return clip;
}

// One turn about the vertical axis; 0 and 360 degrees are the same pose, so the loop shows no
// seam.
AnimationClip DiamondIdle() {
    AnimationClip clip{"gameplay_diamond_idle", kDiamondSpinSeconds, true, {}};
    clip.Track("", AnimatedProperty::LocalEulerAngles,
               {{0.0f, Vector3(0, 0, 0)}, {kDiamondSpinSeconds, Vector3(0, 360, 0)}});
    return clip;
}

// Builds one slot of a floor. A gap makes no object at all, and a letter without a case of its
// own, such as W, leaves a bare piece.
void BuildPiece(char code, int slot, Transform* floor) {
    if (code == '_') return;
    // Spikes and walls reuse this material, so whatever stands on a deadly piece is red as well.
    const bool deadly = code == 'R' || code == 'S' || code == 'L';
    Material* material = LoadMaterial(deadly ? "Materials/Red" : "Materials/White");
    GameObject* piece = MakeShape("Piece", floor, TowerMeshes::Piece(), material);
    // The extras below are children of the piece and turn with it, so they are placed as if for
    // slot 0.
    piece->transform()->SetLocalEulerAngles(Vector3(0, TowerLook::kSlotDegrees * static_cast<float>(slot), 0));
    Transform* p = piece->transform();
    const float middle = (TowerLook::kPieceInnerRadius + TowerLook::kPieceOuterRadius) * 0.5f;
    // Half a slot of yaw, the same angle OnSlot uses, so a wall or boost lines up with the radius
    // it stands on.
    const Quaternion facing = EulerDegrees(0, TowerLook::kSlotDegrees * 0.5f, 0);
    switch (code) {
    case 'S':
        // Two spikes in a row along the radius, 0.45 to either side of the ring's middle.
        for (float r : {middle - 0.45f, middle + 0.45f})
            MakeShape("Spike", p, TowerMeshes::Spike(), material)->transform()->SetLocalPosition(OnSlot(r, 0));
        break;
    case 'L': {
        Transform* wall = MakeShape("Wall", p, TowerMeshes::Wall(), material)->transform();
        wall->SetLocalPosition(OnSlot(middle, 0));
        wall->SetLocalRotation(facing);
        break;
    }
    case 'D': {
        GameObject* gem = MakeShape("Diamond", p, TowerMeshes::Diamond(), LoadMaterial("Materials/Diamond"));
        // The idle clip animates only the rotation, so this position holds while the diamond
        // spins.
        gem->transform()->SetLocalPosition(OnSlot(TowerLook::kBallRingRadius, TowerLook::kDiamondHover));
        Animator* animator = gem->AddComponent<Animator>();
        animator->AddState("Idle", DiamondIdle());
        animator->defaultState = "Idle";
        break;
    }
    case 'B': {
        Transform* boost = MakeShape("Boost", p, TowerMeshes::Boost(), LoadMaterial("Materials/Boost"))->transform();
        boost->SetLocalPosition(OnSlot(TowerLook::kBallRingRadius, TowerLook::kBoostHover));
        boost->SetLocalRotation(facing);
        break;
    }
    default: break;
    }
}

void BuildCamera() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetLocalPosition(Vector3(0, TowerLook::kCameraHeight, TowerLook::kCameraDistance));
    cameraObject->transform()->SetLocalEulerAngles(Vector3(-TowerLook::kCameraPitchDegrees, 0, 0));
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = TowerLook::kFieldOfView;
    camera->farClipPlane = TowerLook::kFarClip;
    camera->backgroundColor = TowerLook::kBackdrop;
    // A child of the camera, so it keeps filling the view if the camera moves. Its distance has to
    // stay below the far clip plane, or it would be cut away.
    GameObject* backdrop =
        MakeShape("Background", cameraObject->transform(), TowerMeshes::Quad(), LoadMaterial("Materials/Background"));
    backdrop->transform()->SetLocalPosition(Vector3(0, 0, -TowerLook::kBackdropDistance));
    backdrop->transform()->SetLocalScale(Vector3(TowerLook::kBackdropScale, TowerLook::kBackdropScale, 1));
}

// Nests three levels so that each does one job: the base marks the landing point, the ball node
// takes the bounce clip, and the sphere is only the shape. Shadow and burst hang on the base and
// so stay on the floor while the ball rises.
void BuildBall() {
    GameObject* base = GameObject::Create("Ball Down");
    base->transform()->SetLocalPosition(Vector3(0, 0, TowerLook::kBallRingRadius));
    GameObject* ball = GameObject::Create("Ball", base->transform());
    // Raised by its radius, so the ball node's origin is the sphere's lowest point; the squash
    // then presses it against the floor and not towards its centre.
    MakeShape("Sphere", ball->transform(), TowerMeshes::Ball(), LoadMaterial("Materials/Ball"))
        ->transform()
        ->SetLocalPosition(Vector3(0, TowerLook::kBallRadius, 0));
    GameObject* shadow = MakeShape("Shadow", base->transform(), TowerMeshes::Quad(), LoadMaterial("Materials/Shadow"));
    // Lifted slightly off the floor so that the two surfaces do not flicker through each other;
    // the rotation below lays the upright quad flat.
    shadow->transform()->SetLocalPosition(Vector3(0, 0.01f, 0));
    shadow->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    shadow->transform()->SetLocalScale(Vector3(TowerLook::kShadowSize));

    GameObject* burstObject = GameObject::Create("Hit Burst", base->transform());
    burstObject->transform()->SetLocalPosition(Vector3(0, 0.05f, 0));
    ParticleSystem* burst = burstObject->AddComponent<ParticleSystem>();
    burst->material = LoadMaterial("Materials/Particle");
    burst->startColor = TowerLook::kBall;
    burst->startSize = 0.24f;
    burst->startSpeed = 2.6f;
    // Shorter than the 0.8-second bounce, so one burst of 22 has faded before the next and the
    // limit of 64 is not reached.
    burst->startLifetime = 0.55f;
    burst->gravity = 7.0f;
    burst->spreadDegrees = 75.0f;
    burst->shapeRadius = 0.2f;
    burst->burstCount = kBurstCount;
    burst->maxParticles = 64;

    Animator* animator = ball->AddComponent<Animator>();
    // The state names itself as its successor: the clip does not loop, so it ends at each landing
    // and starts again.
    animator->AddState("Bounce", BallBounce(), "Bounce");
    animator->defaultState = "Bounce";
    // The callback holds a plain pointer to the burst, so the burst must live as long as this
    // animator; both sit under the same base.
    animator->onStateEnd = [burst](const std::string&) { burst->Play(); };
}
// A label anchored to the top of the 1080x1920 canvas.
Text* TopLabel(Transform* canvas, const char* name, std::string_view text, float y, float size, bool bold) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, canvas);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1));
    // With anchors at both sides the width is relative to the parent: -120 leaves 60 on each side
    // when centred. The height follows the font, 192 for size 120.
    rect->SetSizeDelta(Vector2(-120, size * 1.6f));
    // The pivot is the top edge, so a negative y moves the label down: -90 puts its top 90 below
    // the canvas's edge.
    rect->SetAnchoredPosition(Vector2(0, y));
    Text* label = go->AddComponent<Text>();
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetText(text);
    label->color = Color::White();
    label->SetShadow(Text::Effect{Color(0.1f, 0.15f, 0.35f, 0.45f), Vector2(0, -6)});
    return label;
}

// The interface over the gallery: the game's name and a gem counter.
void BuildInterface() {
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    Transform* canvas = canvasObject->transform();
    TopLabel(canvas, "Title", "Tumblewick", -90, 120, true);
    TopLabel(canvas, "Subtitle", "Drag to turn the tower", -260, 54, false);

    GameObject* gem = GameObject::CreateWith<RectTransform>("Gems", canvas);
    auto* rect = static_cast<RectTransform*>(gem->transform());
    // Stretched along the bottom edge as the labels are along the top; with the pivot at the
    // bottom, y = 90 lifts it by 90.
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    rect->SetPivot(Vector2(0.5f, 0));
    rect->SetSizeDelta(Vector2(-120, 110));
    rect->SetAnchoredPosition(Vector2(0, 90));
    Text* counter = gem->AddComponent<Text>();
    counter->SetFontSize(72);
    counter->SetBold(true);
    counter->SetAlignment(TextAnchor::MiddleCenter);
    // The icon is drawn inline through the sprite tag, and the amount is fixed text, not a balance
    // read from anywhere.
    counter->SetText("<sprite=\"Icon Gem\" index=0> 1,250");
    counter->SetShadow(Text::Effect{Color(0.1f, 0.15f, 0.35f, 0.45f), Vector2(0, -5)});
}
}  // namespace

void GalleryScene::Build() {
    TowerLook::ApplyLighting(TowerLook::kBackdrop);
    BuildCamera();

    GameObject* tower = GameObject::Create("Map");
    tower->AddComponent<TowerTurner>();
    GameObject* pole =
        MakeShape("Cylinder", tower->transform(), TowerMeshes::Pole(), LoadMaterial("Materials/Cylinder"));
    // The centre lies at 14 - 20 = -6, so a unit-high mesh centred on its origin, scaled to 40,
    // reaches from 14 down to -26.
    pole->transform()->SetLocalPosition(Vector3(0, kPoleTop - kPoleLength * 0.5f, 0));
    pole->transform()->SetLocalScale(Vector3(1, kPoleLength, 1));
    for (std::size_t f = 0; f < kFloors.size(); ++f) {
        GameObject* floor = GameObject::Create(std::to_string(f), tower->transform());
        // Floor 0 is at height 0, where the ball lands, and the following ones go down from there.
        floor->transform()->SetLocalPosition(Vector3(0, -TowerLook::kFloorHeight * static_cast<float>(f), 0));
        // The letters are read by index without a bounds check, so each floor string needs at
        // least kSlots of them; the strings above have 18.
        for (int slot = 0; slot < TowerLook::kSlots; ++slot)
            BuildPiece(kFloors[f][static_cast<std::size_t>(slot)], slot, floor->transform());
    }
    BuildBall();
    BuildInterface();
}

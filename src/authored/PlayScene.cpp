/*
 * Assembles the play scene in code: lighting, ball, camera, tower, level logic and display.
 * Register gives SceneManager the scene's name with Build as its builder, and Build passes one
 * GameController through the helpers, which store in it the transforms, renderers and effects they
 * make. The ball has to come before the camera, because BuildCamera reads the transform that
 * BuildBall stores. GameplayScene comes last and receives the controller, the dialogs and, through
 * PlayHud, its display.
 */
#include "authored/PlayScene.h"

#include <cmath>

#include "authored/PlayBackdrop.h"
#include "authored/PlayCameraFollow.h"
#include "authored/PlayHud.h"
#include "authored/PlayTemplates.h"
#include "authored/TowerLook.h"
#include "authored/TowerMeshes.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "play/GameController.h"
#include "play/GameplayScene.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupPause.h"
#include "screens/PopupRating.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/PopupRevive.h"

using namespace tw;

namespace {
constexpr float kPoleTop = 8.0f;
constexpr float kPoleLength = 70.0f;
constexpr float kDynamicPoleLength = 80.0f;
constexpr float kFirstDropHeight = 4.0f;
constexpr float kDropHeight = 2.0f;
constexpr float kBackdropLayerGap = 0.2f;
constexpr float kViewYaw = TowerLook::kViewYawDegrees;

// Uses the same sine and cosine as PlayCameraFollow, with the ball ring's radius R as the
// distance, so ball and camera lie in one direction from the tower's axis. A yaw of 0 gives (0,
// height, R) and a yaw of 90 degrees gives (R, height, 0).
Vector3 OnViewLine(float height) {
    const float yaw = kViewYaw * Mathf::Deg2Rad;
    return {std::sin(yaw) * TowerLook::kBallRingRadius, height, std::cos(yaw) * TowerLook::kBallRingRadius};
}

// The renderer keeps the address of the mesh, so the mesh has to outlive it; never pass a
// temporary.
MeshRenderer* Shape(const char* name, Transform* parent, const Mesh& mesh, const char* material) {
    auto* r = GameObject::Create(name, parent)->AddComponent<MeshRenderer>();
    r->mesh = &mesh;
    r->material = Resources::Load<Material>(material);
    return r;
}

void BuildCamera(GameController& controller) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // Only a starting pose, without yaw: PlayCameraFollow sets both position and angles in its
    // LateUpdate from the values given below.
    cameraObject->transform()->SetLocalPosition(Vector3(0, TowerLook::kCameraHeight, TowerLook::kCameraDistance));
    cameraObject->transform()->SetLocalEulerAngles(Vector3(-TowerLook::kCameraPitchDegrees, 0, 0));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = TowerLook::kFieldOfView;
    camera->farClipPlane = TowerLook::kFarClip;
    camera->backgroundColor = TowerLook::kBackdrop;
    auto* follow = cameraObject->AddComponent<PlayCameraFollow>();
    // Taken once, here. With an empty target the follow returns early and the camera stays in its
    // starting pose.
    follow->target = controller.ballDown;
    follow->height = TowerLook::kCameraHeight;
    follow->distance = TowerLook::kCameraDistance;
    follow->pitchDegrees = TowerLook::kCameraPitchDegrees;
    follow->yawDegrees = kViewYaw;

    MeshRenderer* backdrop =
        Shape("Background", cameraObject->transform(), TowerMeshes::Backdrop(), "Materials/Background");
    // The camera looks along its own negative z, so what lies ahead of it has a negative z. As a
    // child of the camera, the backdrop keeps its place in the view as the camera goes down.
    backdrop->transform()->SetLocalPosition(Vector3(0, 0, -TowerLook::kBackdropDistance));
    backdrop->transform()->SetLocalScale(Vector3(TowerLook::kBackdropScale, TowerLook::kBackdropScale, 1));
    // PlayBackdrop moves its layers a further 0.02 and 0.04 nearer, so they end up 0.22 and 0.24
    // in front of the gradient quad and do not share its depth.
    PlayBackdrop::Build(cameraObject->transform(), backdrop, TowerLook::kBackdropDistance - kBackdropLayerGap,
                        TowerLook::kBackdropScale);
    controller.mainCamera = camera;
    controller.background = backdrop;
}

void BuildTower(GameController& controller) {
    GameObject* map = GameObject::Create("Map");
    controller.map = map->transform();
    MeshRenderer* pole = Shape("Cylinder", map->transform(), TowerMeshes::Pole(), "Materials/Cylinder");
    // Lowering the centre by half the length puts the top at kPoleTop: 8 - 35 = -27, so the pole
    // runs from 8 down to -62. This counts on a mesh one unit high, centred on its origin.
    pole->transform()->SetLocalPosition(Vector3(0, kPoleTop - kPoleLength * 0.5f, 0));
    pole->transform()->SetLocalScale(Vector3(1, kPoleLength, 1));
    GameObject* dynamic = GameObject::Create("Dynamic Cylinder", map->transform());
    MeshRenderer* deep = Shape("Cylinder", dynamic->transform(), TowerMeshes::Pole(), "Materials/Cylinder");
    // Left centred on Dynamic Cylinder, this pole reaches 40 above and below wherever that parent
    // is put.
    deep->transform()->SetLocalScale(Vector3(1, kDynamicPoleLength, 1));
    controller.cylinders = {pole, deep};
    controller.dynamicCylinder = dynamic->transform();
    controller.floorsParent = GameObject::Create("Floors", map->transform())->transform();
    controller.prefabFloor = Resources::Load<Prefab>(PlayTemplates::kFloorPath);

    auto* sparkle = GameObject::Create("Particle BG", map->transform())->AddComponent<ParticleSystem>();
    sparkle->transform()->SetLocalPosition(Vector3(0, -12, 0));
    sparkle->emissionRate = 3.0f;
    sparkle->shapeRadius = 6.0f;
    sparkle->startSpeed = 0.6f;
    sparkle->startSize = 0.12f;
    sparkle->startLifetime = 6.0f;
    // Three particles a second living 6 seconds make about 18 at a time, which stays under this
    // cap. Raise it along with the rate or the lifetime.
    sparkle->maxParticles = 24;
    controller.particleBg = sparkle;
}

void BuildBall(GameController& controller) {
    GameObject* down = GameObject::Create("Ball Down");
    controller.ballDefaultPosition = OnViewLine(kDropHeight);
    controller.ballDefaultFirstgamePosition = OnViewLine(kFirstDropHeight);
    // The ball starts at the first game's height of 4; the controller also keeps the default
    // position at height 2.
    down->transform()->SetLocalPosition(controller.ballDefaultFirstgamePosition);
    controller.ballDown = down->transform();
    // Ball Down is the base the camera follows. Moving only this child lifts what hangs on it and
    // leaves the camera and the shadow where they are.
    controller.ballUp = GameObject::Create("Ball Up", down->transform())->transform();

    MeshRenderer* shadow = Shape("Shadow", down->transform(), TowerMeshes::Quad(), "Materials/Shadow");
    // Raised by 0.01 so that the flat quad does not share a plane with a surface at the base's
    // height.
    shadow->transform()->SetLocalPosition(Vector3(0, 0.01f, 0));
    shadow->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    shadow->transform()->SetLocalScale(Vector3(TowerLook::kShadowSize));

    GameObject* speedUp = GameObject::Create("Fx Speed Up", controller.ballUp.Get());
    speedUp->transform()->SetLocalPosition(Vector3(0, TowerLook::kBallRadius * 2, 0));
    auto* trail = speedUp->AddComponent<ParticleSystem>();
    trail->material = Resources::Load<Material>("Materials/Particle");
    trail->startColor = Color(1.0f, 0.95f, 0.7f, 0.9f);
    trail->emissionRate = 40.0f;
    trail->startSpeed = 2.5f;
    trail->spreadDegrees = 20.0f;
    trail->startSize = 0.22f;
    trail->startLifetime = 0.35f;
    // 40 a second for 0.35 seconds is about 14 alive at once, well under the cap.
    trail->maxParticles = 32;
    speedUp->SetActive(false);
    controller.ballFxSpeedUp = speedUp;
}

// The screens' dialogs the level opens.
LevelDialogs ScreenDialogs() {
    LevelDialogs dialogs;
    // The dialogs are passed as function pointers, so the level can open them without naming the
    // screens' classes.
    dialogs.showRevive = &PopupRevive::Show;
    dialogs.showPause = &PopupPause::Show;
    dialogs.showResultMusic = &PopupResultMusic::Show;
    dialogs.showResultNormal = &PopupResultNormal::Show;
    dialogs.showRating = &PopupRating::Show;
    dialogs.showMidGame = &PopupMidGame::Show;
    return dialogs;
}
}  // namespace

void PlayScene::Register() {
    // The templates go first, so that they are in place when Build loads the floor prefab by
    // PlayTemplates::kFloorPath.
    PlayTemplates::Register();
    SceneManager::RegisterScene(kName, &PlayScene::Build);
}

void PlayScene::Build() {
    TowerLook::ApplyLighting(TowerLook::kBackdrop);
    auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
    BuildBall(*controller);
    BuildCamera(*controller);
    BuildTower(*controller);
    auto* scene = GameObject::Create("GameplayScene")->AddComponent<GameplayScene>();
    scene->gameController = controller;
    scene->dialogs = ScreenDialogs();
    // Needs the component to exist, since the display stores its parts in it and ties the pause
    // button to it.
    PlayHud::Build(*scene);
}

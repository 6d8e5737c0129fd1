/*
 * Builds the play field's objects in code and hands their factories to Resources and RenderAssets,
 * so that other code gets them by path. PlayTemplates::Register is the way in: it adds the break
 * material, the pieces, the floor, and then the materials, ball, splat and shards of each ball id.
 * A factory makes a new object tree under the parent it is given and loads its materials by path
 * at that moment. What a contact means is carried by an object's layer together with its trigger
 * collider, while the renderers and clips carry the look.
 */
#include "authored/PlayTemplates.h"

#include <array>
#include <cmath>
#include <string>

#include "authored/TowerLook.h"
#include "authored/TowerMeshes.h"
#include "authored/TowerTextures.h"
#include "config/HtmlColor.h"
#include "config/PlayConstants.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "play/GameController.h"
#include "play/GameplayBall.h"
#include "play/GameplayFloor.h"

using namespace tw;

namespace {
// Main colours of the 20 ball skins, after their icons.
constexpr std::array<const char*, PlayConstants::BallCount> kBallColors = {
    "#FF3347", "#2B7BFF", "#FFC21A", "#FF4FA0", "#2196FF", "#FF2E4D", "#16161E", "#F08A3C", "#FF3B3B", "#FFD21F",
    "#C4D8F0", "#7FDBFF", "#3DF5FF", "#F8FAFD", "#FF7A1F", "#5B1FB0", "#FF5A12", "#9B4DFF", "#6BD630", "#FFBE36"};

// Trigger heights, in the floor's frame (the piece top is y = 0). Solid pieces reach a
// little above their surface so a landing ball meets them before it settles; a gap
// reaches higher, so the floor opens before the ball would bounce on it.
constexpr float kSolidTop = PlayConstants::kSolidTriggerTop;
constexpr float kGapTop = 0.35f;
// Wider than the ball's own trigger (0.12). Both are spheres, so an item is met when their centres
// come within 0.42.
constexpr float kItemTriggerRadius = 0.3f;
// Ends both tracks of HideClip, so the item is switched off exactly when its scale reaches zero.
// It has to stay above 0.1, the time of the swelling key, or the keys would be out of order.
constexpr float kHideSeconds = 0.25f;
constexpr float kSplatSize = 0.8f;
constexpr float kSplatAlpha = 0.55f;
constexpr float kFadeSeconds = 0.35f;
constexpr float kShatterSeconds = 0.45f;

// The kind's name is appended with nothing between, so the prefix must bring its own separator.
const std::string kPieces = GameplayFloor::kPiecePath;
Material* LoadMaterial(const std::string& path) { return Resources::Load<Material>(path); }

// The renderer keeps the address of the mesh, so the mesh must outlive it. Pass one of the shared
// TowerMeshes and never a temporary, which the const reference would accept.
MeshRenderer* AddRenderer(GameObject* object, const Mesh& mesh, Material* material) {
    auto* r = object->AddComponent<MeshRenderer>();
    r->mesh = &mesh;
    r->material = material;
    return r;
}

// A point halfway across the slot, in the piece's frame. The slot runs from angle 0, on the +z
// axis, toward +x, which is why sine gives x and cosine gives z. If a slot were 30 degrees wide,
// radius 2 would give x = 0.52 and z = 1.93.
Vector3 SlotMiddle(float radius, float height) {
    const float a = TowerLook::kSlotDegrees * 0.5f * Mathf::Deg2Rad;
    return {std::sin(a) * radius, height, std::cos(a) * radius};
}

// The sector runs from 0 to kSlotDegrees, the same span that SlotMiddle halves, so triggers,
// spikes, walls and items agree on where the slot is. The layer is set here too, so a trigger made
// this way cannot be left on the wrong one by omission.
void AddSlotTrigger(GameObject* object, int layer, float minY, float maxY) {
    object->layer = layer;
    Collider::AddRingSector(object, TowerLook::kPieceInnerRadius, TowerLook::kPieceOuterRadius, 0,
                            TowerLook::kSlotDegrees, minY, maxY);
}

// ---- items ----------------------------------------------------------------------

AnimationClip HideClip(const char* name) {
    AnimationClip clip{name, kHideSeconds, false, {}};
    // A short pop: the item swells to 1.5 times its size in the first 0.1 s and shrinks to nothing
    // by 0.25 s. The empty path addresses the object that holds the animator, so its "Mesh" child
    // shrinks with it.
    clip.Track("", AnimatedProperty::LocalScale,
               {{0.0f, Vector3(1)}, {0.1f, Vector3(1.5f)}, {kHideSeconds, Vector3(0)}});
    clip.Track("", AnimatedProperty::Active, {{0.0f, 1.0f}, {kHideSeconds, 0.0f}});
    return clip;
}

// The first and last keys describe the same pose, since a turn of 360 degrees ends where it began
// and the bob returns to zero. That lets the clip repeat without a jump, and a turn that is no
// multiple of 360 would break it.
AnimationClip ShowClip(const char* name, float seconds, float turn, float bob) {
    AnimationClip clip{name, seconds, true, {}};
    // The single keys for scale and Active restate the values that HideClip drives to zero, so the
    // Show state does not inherit them from a hidden item.
    clip.Track("", AnimatedProperty::LocalScale, {{0.0f, Vector3(1)}});
    clip.Track("", AnimatedProperty::Active, {{0.0f, 1.0f}});
    clip.Track("", AnimatedProperty::LocalEulerAngles, {{0.0f, Vector3(0, 0, 0)}, {seconds, Vector3(0, turn, 0)}});
    // The bob moves the child and not the item, because the item's own position holds its place in
    // the slot and keys near zero would pull it to the tower's axis. The trigger sits on the item
    // and so stays still. The path must match the child's name in AddItem.
    if (bob > 0) {
        clip.Track("Mesh", AnimatedProperty::LocalPosition,
                   {{0.0f, Vector3(0)}, {seconds * 0.5f, Vector3(0, bob, 0)}, {seconds, Vector3(0)}});
    }
    return clip;
}

// Makes two levels: the item holds the place, layer, trigger and animator, and the "Mesh" child
// holds the picture. The clips depend on this split, as scale, turn and Active act on the item
// while the bob acts on the child.
GameObject* AddItem(Transform* piece, const char* name, int layer, const Mesh& mesh, const char* material, float hover,
                    AnimationClip show) {
    GameObject* item = GameObject::Create(name, piece);
    item->layer = layer;
    item->transform()->SetLocalPosition(SlotMiddle(TowerLook::kBallRingRadius, hover));
    GameObject* body = GameObject::Create("Mesh", item->transform());
    AddRenderer(body, mesh, LoadMaterial(material));
    Collider::AddSphere(item, Vector3(0), kItemTriggerRadius);
    auto* animator = item->AddComponent<Animator>();
    animator->AddState("Show", std::move(show));
    animator->AddState("Hide", HideClip("gameplay_item_hide"));
    animator->defaultState = "Show";
    return item;
}

// One full turn in 2.4 s, with the top of the bob, 0.12 up, at 1.2 s.
void AddDiamond(Transform* piece) {
    AddItem(piece, "Diamond", GameController::kLayerDiamond, TowerMeshes::Diamond(), "Materials/Diamond",
            TowerLook::kDiamondHover, ShowClip("gameplay_diamond_show", 2.4f, 360.0f, 0.12f));
}

void AddBoost(Transform* piece) {
    AddItem(piece, "Boost", GameController::kLayerBoost, TowerMeshes::Boost(), "Materials/Boost",
            TowerLook::kBoostHover, ShowClip("gameplay_boost_show", 0.8f, 0.0f, 0.15f));
}

// ---- pieces ---------------------------------------------------------------------

GameObject* SolidPiece(const char* name, Transform* parent, bool deadly, int layer) {
    GameObject* piece = GameObject::Create(name, parent);
    AddRenderer(piece, TowerMeshes::Piece(), LoadMaterial(deadly ? "Materials/Red" : "Materials/White"));
    AddSlotTrigger(piece, layer, -TowerLook::kPieceThickness, kSolidTop);
    return piece;
}

void RegisterPiece(const std::string& kind, std::function<GameObject*(Transform*)> factory) {
    Resources::RegisterPrefab(kPieces + kind, std::move(factory));
}

void RegisterPieces() {
    // Start, End and White look the same and differ in their layer alone.
    RegisterPiece("Start", [](Transform* p) { return SolidPiece("Start", p, false, GameController::kLayerStart); });
    RegisterPiece("End", [](Transform* p) { return SolidPiece("End", p, false, GameController::kLayerFinish); });
    RegisterPiece("White", [](Transform* p) { return SolidPiece("White", p, false, GameController::kLayerSafe); });
    RegisterPiece("Red", [](Transform* p) { return SolidPiece("Red", p, true, GameController::kLayerDeadly); });
    // A gap is a real object with a trigger but no renderer, so passing through it can be noticed
    // like any other contact.
    RegisterPiece("Empty", [](Transform* p) {
        GameObject* gap = GameObject::Create("Empty", p);
        AddSlotTrigger(gap, GameController::kLayerGap, -TowerLook::kPieceThickness, kGapTop);
        return gap;
    });
    RegisterPiece("WhiteDiamond", [](Transform* p) {
        GameObject* piece = SolidPiece("WhiteDiamond", p, false, GameController::kLayerSafe);
        AddDiamond(piece->transform());
        return piece;
    });
    RegisterPiece("WhiteBoost", [](Transform* p) {
        GameObject* piece = SolidPiece("WhiteBoost", p, false, GameController::kLayerSafe);
        AddBoost(piece->transform());
        return piece;
    });
    // The piece stays deadly: the boost is a child with its own layer and trigger, and changes
    // nothing on the piece below it.
    RegisterPiece("RedBoost", [](Transform* p) {
        GameObject* piece = SolidPiece("RedBoost", p, true, GameController::kLayerDeadly);
        AddBoost(piece->transform());
        return piece;
    });
    // The spike stands at the ball's ring radius, in the ball's path. It has its own layer, apart
    // from the piece's.
    RegisterPiece("RedSpike", [](Transform* p) {
        GameObject* piece = SolidPiece("RedSpike", p, true, GameController::kLayerDeadly);
        GameObject* spike = GameObject::Create("Spike", piece->transform());
        spike->layer = GameController::kLayerSpike;
        spike->transform()->SetLocalPosition(SlotMiddle(TowerLook::kBallRingRadius, 0));
        AddRenderer(spike, TowerMeshes::Spike(), LoadMaterial("Materials/Red"));
        // One sphere stands in for the cone, centred at 40% of its height: a spike 0.5 tall would
        // have it at 0.2.
        Collider::AddSphere(spike, Vector3(0, TowerLook::kSpikeHeight * 0.4f, 0), TowerLook::kSpikeBaseRadius);
        return piece;
    });
    RegisterPiece("RedWall", [](Transform* p) {
        GameObject* piece = SolidPiece("RedWall", p, true, GameController::kLayerDeadly);
        GameObject* wall = GameObject::Create("Wall", piece->transform());
        wall->layer = GameController::kLayerWall;
        // Halfway between the piece's edges, not at the ball's ring radius, because the wall spans
        // the piece from its inner side to its outer side.
        const float middle = (TowerLook::kPieceInnerRadius + TowerLook::kPieceOuterRadius) * 0.5f;
        wall->transform()->SetLocalPosition(SlotMiddle(middle, 0));
        // Turning by the same half slot that SlotMiddle uses points the wall's z axis, its length,
        // straight out from the tower's axis. Change one angle without the other and the wall
        // stands askew.
        wall->transform()->SetLocalEulerAngles(Vector3(0, TowerLook::kSlotDegrees * 0.5f, 0));
        AddRenderer(wall, TowerMeshes::Wall(), LoadMaterial("Materials/Red"));
        // A box is placed by its centre, so it is raised by half its height to rest on the piece's
        // surface at y = 0.
        Collider::AddBox(wall, Vector3(0, TowerLook::kWallHeight * 0.5f, 0),
                         Vector3(TowerLook::kWallThickness, TowerLook::kWallHeight, TowerLook::kWallLength));
        return piece;
    });
}

// ---- floor ----------------------------------------------------------------------

AnimationClip FloorActive() {
    // A still pose rather than a motion: it sets again the three properties that FloorVanish and
    // FloorShatter change, so a floor put back into this state is opaque, unswollen and active.
    AnimationClip clip{"gameplay_floor_active", 0.01f, false, {}};
    clip.Track("", AnimatedProperty::Alpha, {{0.0f, 1.0f}});
    clip.Track("", AnimatedProperty::LocalScale, {{0.0f, Vector3(1)}});
    clip.Track("", AnimatedProperty::Active, {{0.0f, 1.0f}});
    return clip;
}

// The floor fades out and swells a little, then switches itself off.
AnimationClip FloorVanish(const char* name, float seconds, float swell) {
    AnimationClip clip{name, seconds, false, {}};
    clip.Track("", AnimatedProperty::Alpha, {{0.0f, 1.0f}, {seconds, 0.0f}});
    // Only x and z grow, so the floor spreads without getting thicker. A swell of 1.06 widens it
    // by 6%.
    clip.Track("", AnimatedProperty::LocalScale, {{0.0f, Vector3(1)}, {seconds, Vector3(swell, 1, swell)}});
    clip.Track("", AnimatedProperty::Active, {{0.0f, 1.0f}, {seconds, 0.0f}});
    return clip;
}

// The shattered floor stays whole in colour while its pieces fly apart, then fades.
AnimationClip FloorShatter(const char* name, float seconds) {
    AnimationClip clip{name, seconds, false, {}};
    // The middle key holds full opacity for half the time: with 0.45 s the floor is solid until
    // 0.225 s and gone at 0.45 s. The scale has one key, so the flying pieces are not stretched as
    // well.
    clip.Track("", AnimatedProperty::Alpha, {{0.0f, 1.0f}, {seconds * 0.5f, 1.0f}, {seconds, 0.0f}});
    clip.Track("", AnimatedProperty::LocalScale, {{0.0f, Vector3(1)}});
    clip.Track("", AnimatedProperty::Active, {{0.0f, 1.0f}, {seconds, 0.0f}});
    return clip;
}

// Does not play when created, so the burst waits for an explicit start. The cap of 32 leaves room
// for two overlapping bursts of 12.
ParticleSystem* FloorBurst(const char* name, Transform* floor, Color color) {
    GameObject* object = GameObject::Create(name, floor);
    auto* burst = object->AddComponent<ParticleSystem>();
    burst->playOnAwake = false;
    burst->startColor = color;
    burst->burstCount = 12;
    burst->shapeRadius = TowerLook::kPieceOuterRadius;
    burst->spreadDegrees = 70.0f;
    burst->startSpeed = 3.0f;
    burst->startSize = 0.22f;
    burst->startLifetime = 0.5f;
    burst->gravity = 6.0f;
    burst->maxParticles = 32;
    return burst;
}

// Creates the floor without pieces: it has an empty "Dynamic" child, an animator and four bursts,
// all handed to GameplayFloor through its fields. The animator sits on the floor itself, so the
// clips' empty path means the whole floor. A state's name is its key, so defaultState must repeat
// one of them exactly.
GameObject* BuildFloor(Transform* parent) {
    GameObject* floor = GameObject::Create("Floor", parent);
    auto* gameplay = floor->AddComponent<GameplayFloor>();
    auto* animator = floor->AddComponent<Animator>();
    animator->AddState("Active", FloorActive());
    animator->AddState("Deactive", FloorVanish("gameplay_floor_deactive", kFadeSeconds, 1.06f));
    animator->AddState("Deactive 2", FloorShatter("gameplay_floor_shatter", kShatterSeconds));
    animator->defaultState = "Active";
    gameplay->animator = animator;
    gameplay->matFxBreak = LoadMaterial("Materials/FxBreak");
    gameplay->pieceMeshes = TowerMeshes::PiecesWithoutCoveredEnds();
    gameplay->dynamic = GameObject::Create("Dynamic", floor->transform())->transform();
    gameplay->particleWhite = FloorBurst("Particle White", floor->transform(), TowerLook::kSafe);
    gameplay->particleWhite2 = FloorBurst("Particle White 2", floor->transform(), TowerLook::kSafe);
    gameplay->particleRed = FloorBurst("Particle Red", floor->transform(), TowerLook::kDeadly);
    gameplay->particleRed2 = FloorBurst("Particle Red 2", floor->transform(), TowerLook::kDeadly);
    return floor;
}

// ---- balls ----------------------------------------------------------------------

std::string BallMaterial(int id) { return "Materials/Ball_" + std::to_string(id); }
// Like BallMaterial, used both to register the material and to load it, so the two sides cannot
// drift apart.
std::string SplatMaterial(int id) { return "Materials/Splat_" + std::to_string(id); }

// The ball wears its skin, drawn from the same pattern as its shop picture; without one it
// keeps its main colour.
void RegisterBallMaterials(int id) {
    const Color color = PlayTemplates::BallColor(id);
    // With a skin the tint is white, so that the picture's colours are not altered; the main
    // colour takes over when no texture loads. The lambda copies id and color because it can run
    // after this function has returned.
    RenderAssets::RegisterMaterial(BallMaterial(id), [id, color] {
        const Texture* skin = Resources::Load<Texture>(PlayTemplates::BallSkinPath(id));
        auto m = std::make_unique<Material>(ShaderKind::Lit, skin ? Color::White() : color);
        m->mainTexture = skin;
        return m;
    });
    // Takes the ball's colour but its own alpha, 0.55, and goes in the transparent queue so the
    // piece underneath shows through the soft disc.
    RenderAssets::RegisterMaterial(SplatMaterial(id), [color] {
        auto m = std::make_unique<Material>(ShaderKind::Unlit, Color(color.r, color.g, color.b, kSplatAlpha));
        m->renderQueue = RenderQueue::Transparent;
        m->mainTexture = &TowerTextures::SoftDisc();
        return m;
    });
}

// Two rings around the ball, the white one inside the dark one: whatever the theme puts behind
// the ball, one of them stands out from it. One square facing the camera draws both, sized by
// the ball's radius, and squashes with the ball.
void AddOutline(Transform* body) {
    GameObject* outline = GameObject::Create("Outline", body);
    outline->transform()->SetLocalScale(Vector3(TowerLook::kBallRadius));
    AddRenderer(outline, TowerMeshes::Quad(), LoadMaterial("Materials/Outline"));
}

// The ringed planet's ring, posed as its picture shows it: tilted toward the viewer, then
// rolled; outlined in dark like the ball.
constexpr int kRingedPlanet = 8;
constexpr float kRingTiltDegrees = 19.0f;
constexpr float kRingRollDegrees = 16.0f;

// Tilt and roll sit on two nested objects to fix their order: the ring is tilted about x first,
// and its parent then rolls the result about z. Put in a single rotation, the order would depend
// on the engine's Euler convention. The outline is a child of the ring and takes on both.
void AddPlanetRing(Transform* body) {
    GameObject* roll = GameObject::Create("Ring", body);
    roll->transform()->SetLocalEulerAngles(Vector3(0, 0, kRingRollDegrees));
    GameObject* ring = GameObject::Create("Ring Face", roll->transform());
    ring->transform()->SetLocalEulerAngles(Vector3(kRingTiltDegrees, 0, 0));
    AddRenderer(ring, TowerMeshes::PlanetRing(), LoadMaterial("Materials/PlanetRing"));
    AddRenderer(GameObject::Create("Ring Outline", ring->transform()), TowerMeshes::PlanetRingShell(),
                LoadMaterial("Materials/OutlineDark"));
}

// The cap equals the count, so the system holds one burst at a time. It is returned so that a
// caller can adjust it, as the splat does with the lifetime.
ParticleSystem* Burst(GameObject* object, Color color, int count, float speed, float size, float spread) {
    auto* burst = object->AddComponent<ParticleSystem>();
    burst->material = LoadMaterial("Materials/Particle");
    burst->startColor = color;
    burst->burstCount = count;
    burst->startSpeed = speed;
    burst->startSize = size;
    burst->spreadDegrees = spread;
    burst->startLifetime = 0.7f;
    burst->gravity = 8.0f;
    burst->maxParticles = count;
    return burst;
}

// Registers three prefabs from one base path: the ball itself, then the same path with "_Hit" and
// "_Break". The suffixes are part of the contract with whoever loads them.
void RegisterBall(int id) {
    RegisterBallMaterials(id);
    const Color color = PlayTemplates::BallColor(id);
    Resources::RegisterPrefab(PlayConstants::BallPath(id), [id](Transform* parent) {
        GameObject* ball = GameObject::Create("Ball_" + std::to_string(id), parent);
        ball->layer = PlayConstants::kLayerBall;
        ball->AddComponent<GameplayBall>();
        // Raising the sphere by its own radius puts its lowest point at the ball's origin, so it
        // spans y = 0 to 0.24. The body below is raised by kBallRadius for the same reason: the
        // origin is the point that touches the floor.
        Collider* trigger = Collider::AddSphere(ball, Vector3(0, PlayTemplates::kBallTriggerRadius, 0),
                                                PlayTemplates::kBallTriggerRadius);
        trigger->moving = true;
        GameObject* body = GameObject::Create("Mesh", ball->transform());
        body->transform()->SetLocalPosition(Vector3(0, TowerLook::kBallRadius, 0));
        // The skin's front, what the shop picture shows, faces the camera.
        body->transform()->SetLocalEulerAngles(
            Vector3(-TowerLook::BallToCameraDegrees(), TowerLook::kViewYawDegrees, 0));
        AddRenderer(body, TowerMeshes::Ball(), LoadMaterial(BallMaterial(id)));
        AddOutline(body->transform());
        // Ids count from 1, so ball 8 takes its colour from index 7 of kBallColors.
        if (id == kRingedPlanet) AddPlanetRing(body->transform());
        return ball;
    });
    Resources::RegisterPrefab(PlayConstants::BallPath(id) + "_Hit", [id, color](Transform* parent) {
        GameObject* hit = GameObject::Create("Hit", parent);
        GameObject* splat = GameObject::Create("Splat", hit->transform());
        // The square stands upright by default; this lays it flat on the piece.
        splat->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
        splat->transform()->SetLocalScale(Vector3(kSplatSize));
        AddRenderer(splat, TowerMeshes::Quad(), LoadMaterial(SplatMaterial(id)));
        // Half of the 0.7 s that Burst sets, so the splash is over quickly.
        Burst(hit, color, 8, 1.8f, 0.12f, 70.0f)->startLifetime = 0.35f;
        return hit;
    });
    Resources::RegisterPrefab(PlayConstants::BallPath(id) + "_Break", [color](Transform* parent) {
        GameObject* shards = GameObject::Create("Break", parent);
        // The shards start at the ball's centre, one radius above the origin that a caller places.
        shards->transform()->SetLocalPosition(Vector3(0, TowerLook::kBallRadius, 0));
        Burst(shards, color, 36, 4.5f, 0.2f, 180.0f);
        // A second particle system needs its own object here, as the coloured shards already
        // occupy the parent.
        Burst(GameObject::Create("Sparks", shards->transform()), Color::White(), 16, 3.0f, 0.12f, 180.0f);
        return shards;
    });
}
}  // namespace

// Ids out of range are clamped: 0 gives "Textures/Ball 1" and 25 gives "Textures/Ball 20".
std::string PlayTemplates::BallSkinPath(int id) {
    return "Textures/Ball " + std::to_string(std::clamp(id, 1, PlayConstants::BallCount));
}

// Clamps before stepping down to a zero-based index, so the table is never read outside its
// bounds: ids 0 and 1 both give the first colour, and 99 gives the last. A colour that does not
// parse falls back to TowerLook::kBall.
Color PlayTemplates::BallColor(int id) {
    const int index = std::clamp(id, 1, PlayConstants::BallCount) - 1;
    return HtmlColor::Parse(kBallColors[static_cast<std::size_t>(index)]).value_or(TowerLook::kBall);
}

// Adds the break material and the balls' own materials; the others that the factories load, such
// as "Materials/White", must be available by the time a prefab is built.
void PlayTemplates::Register() {
    RenderAssets::RegisterMaterial("Materials/FxBreak", [] {
        auto m = std::make_unique<Material>(ShaderKind::Lit, Color(1, 1, 1, 1));
        m->SetColor("_EmissionColor", Color(0.35f, 0.35f, 0.35f, 1));
        return m;
    });
    RegisterPieces();
    Resources::RegisterPrefab(kFloorPath, &BuildFloor);
    // Runs through BallCount inclusive because ids start at 1, which makes 60 prefabs for 20
    // balls.
    for (int id = 1; id <= PlayConstants::BallCount; ++id) RegisterBall(id);
}

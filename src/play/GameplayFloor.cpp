/*
 * Builds a floor from its template, swings its ring and bursts it apart. SetData looks up the
 * template; ApplyData then returns the old pieces to the pool and fills the fixed slots and the
 * moving ring through CreatePiece and PlacePiece. The pieces, obstacles and items listed on the
 * way are what Deactivate recolours or hides, and Update then moves the pieces outward frame by
 * frame. FixedUpdate turns the ring on its own, using only the template's limit and speed.
 */
#include "play/GameplayFloor.h"

#include <cmath>
#include <map>
#include <string>

#include "config/DataManager.h"
#include "foundation/PoolManager.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"

using Toolkit::PoolManager;

namespace {
// Makes generateRate count in ten-thousandths: a rate of 500 passes for draws 0 to 499, a 5
// percent chance, while 0 never passes and 10000 always does.
constexpr int kDrawRange = 10000;

void SetRendererMaterial(tw::GameObject* object, tw::Material* material) {
    if (auto* renderer = object->GetComponent<tw::MeshRenderer>()) renderer->material = material;
}

// A pooled piece may come back faded by its last floor's vanish animation.
void ClearTint(tw::Transform* t) {
    if (auto* renderer = t->gameObject()->GetComponent<tw::MeshRenderer>()) renderer->tint = tw::Color::White();
    for (tw::Transform* child : t->children()) ClearTint(child);
}
}  // namespace

void GameplayFloor::Awake() {
    _pieces.reserve(2 * FloorModel::SlotCount);
    _subPieces.reserve(2 * FloorModel::SlotCount);
    _itemPieces.reserve(2 * FloorModel::SlotCount);
    _shatterYaws.reserve(2 * FloorModel::SlotCount);
    _listHitFx.reserve(16);
}

void GameplayFloor::SetData(int id, tw::Material& white, tw::Material& red, tw::Material& white2, tw::Material& red2,
                            int& diamond, int& boost, float generateRate) {
    ApplyData(Data().GetFloor(id), white, red, white2, red2, diamond, boost, generateRate);
}

void GameplayFloor::SetData(EFloorType type, tw::Material& white, tw::Material& red, tw::Material& white2,
                            tw::Material& red2, int& diamond, int& boost, float generateRate) {
    ApplyData(Data().GetFloor(type), white, red, white2, red2, diamond, boost, generateRate);
}

// diamond and boost are the caller's remaining counts, lowered as items are drawn, so floors given
// the same variables share one supply. A null model leaves the floor empty.
void GameplayFloor::ApplyData(std::shared_ptr<const FloorModel> model, tw::Material& white, tw::Material& red,
                              tw::Material& white2, tw::Material& red2, int& diamond, int& boost, float generateRate) {
    if (particleWhite) particleWhite->material = &white;
    if (particleWhite2) particleWhite2->material = &white;
    if (particleRed) particleRed->material = &red;
    if (particleRed2) particleRed2->material = &red;

    _model = std::move(model);
    Clear();
    if (!_model) return;

    bool hasRed = false;
    const auto isRed = [](EPieceType code) {
        return code == EPieceType::Red || code == EPieceType::RedSpike || code == EPieceType::RedWall;
    };
    const FloorModel::Pieces& fixed = _model->FixedPieces();
    for (int i = 0; i < FloorModel::SlotCount; ++i) {
        // Empty codes are not skipped here as they are in the ring below: they get the Empty
        // piece, or on a start or end floor that floor's own piece.
        const EPieceType code = fixed[static_cast<std::size_t>(i)];
        if (tw::GameObject* piece = CreatePiece(*_model, code, white, red, diamond, boost, generateRate)) {
            PlacePiece(piece, i, transform());
            hasRed = hasRed || isRed(code);
        }
    }
    // FixedUpdate reads the ring's angle back from the transform, so a reused floor has to start
    // again from zero and swing upward.
    if (dynamic) dynamic->SetLocalRotation(tw::Quaternion(1, 0, 0, 0));
    _isPlus = true;
    const FloorModel::Pieces& movable = _model->MovablePieces();
    for (int i = 0; i < FloorModel::SlotCount; ++i) {
        const EPieceType code = movable[static_cast<std::size_t>(i)];
        if (code == EPieceType::Empty) continue;
        const bool odd = i % 2 == 1;
        tw::GameObject* piece =
            CreatePiece(*_model, code, odd ? white2 : white, odd ? red2 : red, diamond, boost, generateRate);
        if (!piece) continue;
        PlacePiece(piece, i, dynamic ? dynamic.Get() : transform());
        hasRed = hasRed || isRed(code);
    }
    // Deactivate plays only bursts whose object is active, so a floor without red pieces gives no
    // particleRed burst.
    if (particleRed) particleRed->gameObject()->SetActive(hasRed);
}

void GameplayFloor::Clear() {
    PoolManager* pools = PoolManager::Instance();
    // Only _pieces go back to the pool; the listed obstacles and items are children of those
    // pieces and travel with them.
    for (const auto& piece : _pieces) pools->Return(piece.Get());
    _pieces.clear();
    _subPieces.clear();
    _itemPieces.clear();
    _isShattering = false;
}

void GameplayFloor::PlacePiece(tw::GameObject* piece, int slot, tw::Transform* parent) {
    piece->SetActive(true);
    piece->transform()->SetParent(parent, false);
    // A pooled piece may still have the offset and tilt of its last shatter, so the whole local
    // pose is set again. Slot 3 is turned to 60 degrees.
    piece->transform()->SetLocalPosition(tw::Vector3(0));
    piece->transform()->SetLocalEulerAngles(tw::Vector3(0, kSlotDegrees * static_cast<float>(slot), 0));
    piece->transform()->SetLocalScale(tw::Vector3(1));
    ClearTint(piece->transform());
    _pieces.emplace_back(piece);
}

bool GameplayFloor::Draw(float generateRate) {
    return static_cast<float>(tw::Random::Range(0, kDrawRange)) < generateRate;
}

tw::GameObject* GameplayFloor::UsePiece(const char* name, tw::Material* material) {
    // The pool paths, made once: "Prefabs/Gameplay/Pieces/" + the piece's name.
    static std::map<std::string, std::string, std::less<>> paths;
    auto it = paths.find(name);
    if (it == paths.end()) it = paths.emplace(name, std::string(kPiecePath) + name).first;
    tw::GameObject* piece = PoolManager::Instance()->Use(it->second);
    if (piece && material) SetRendererMaterial(piece, material);
    return piece;
}

// A pooled item piece comes back with its item hidden or renamed by an earlier
// pick-up: show it again, restore its name and restart its animation.
void GameplayFloor::TakeItem(tw::GameObject* piece) {
    if (piece->transform()->childCount() == 0) return;
    tw::GameObject* item = piece->transform()->GetChild(0)->gameObject();
    item->name = piece->name == kDiamondPiece ? "Diamond" : "Boost";
    item->SetActive(true);
    if (auto* itemAnimator = item->GetComponent<tw::Animator>()) itemAnimator->Play(itemAnimator->defaultState);
    _itemPieces.emplace_back(item);
}

tw::GameObject* GameplayFloor::CreatePiece(const FloorModel& model, EPieceType code, tw::Material& white,
                                           tw::Material& red, int& diamond, int& boost, float generateRate) {
    const char* name = PieceName(model.type, code);
    if (!name) return nullptr;
    if (model.type == EFloorType::End || model.type == EFloorType::Start) return UsePiece(name, &white);
    tw::GameObject* piece = nullptr;
    switch (code) {
    case EPieceType::Empty: return UsePiece(name, nullptr);
    case EPieceType::White:
        // The boost draw happens only when the diamond draw fails or no diamonds remain. At a rate
        // of 2000 with both left, a white slot gets a diamond 20 percent of the time, a boost 16
        // percent (20 percent of the other 80) and stays plain 64 percent.
        if (diamond > 0 && Draw(generateRate)) {
            --diamond;
            piece = UsePiece(kDiamondPiece, &white);
        } else if (boost > 0 && Draw(generateRate)) {
            --boost;
            piece = UsePiece(kWhiteBoostPiece, &white);
        } else {
            return UsePiece(name, &white);
        }
        break;
    case EPieceType::Red:
        if (boost > 0 && Draw(generateRate)) {
            --boost;
            piece = UsePiece(kRedBoostPiece, &red);
            break;
        }
        return UsePiece(name, &red);
    case EPieceType::RedSpike:
    case EPieceType::RedWall: {
        piece = UsePiece(name, &red);
        if (piece && piece->transform()->childCount() > 0) {
            tw::GameObject* obstacle = piece->transform()->GetChild(0)->gameObject();
            // UsePiece sets the material on the piece's own renderer only, so the obstacle needs
            // its own call. Listing it lets Deactivate swap its material too.
            SetRendererMaterial(obstacle, &red);
            _subPieces.emplace_back(obstacle);
        }
        return piece;
    }
    default: return nullptr;
    }
    if (piece) TakeItem(piece);
    return piece;
}

const char* GameplayFloor::PieceName(EFloorType floor, EPieceType code) {
    if (floor == EFloorType::End) return "End";
    if (floor == EFloorType::Start) return "Start";
    switch (code) {
    case EPieceType::Empty: return "Empty";
    case EPieceType::White: return "White";
    case EPieceType::Red: return "Red";
    case EPieceType::RedSpike: return "RedSpike";
    case EPieceType::RedWall: return "RedWall";
    default: return nullptr;
    }
}

void GameplayFloor::Active() {
    _state = EFloorState::Active;
    // This only stops the burst; pieces take up their slots again when ApplyData places them.
    _isShattering = false;
    if (animator) animator->Play("Active");
}

void GameplayFloor::Deactivate(bool isTurnOnEffect) {
    for (const auto& fx : _listHitFx)
        if (fx) fx->SetActive(false);
    _listHitFx.clear();
    if (isTurnOnEffect) {
        for (const auto& piece : _pieces)
            if (piece) SetRendererMaterial(piece.Get(), matFxBreak);
        for (const auto& sub : _subPieces)
            if (sub) SetRendererMaterial(sub.Get(), matFxBreak);
        for (const auto& item : _itemPieces)
            if (item) item->SetActive(false);
        for (const auto& burst : {particleWhite, particleWhite2, particleRed, particleRed2})
            if (burst && burst->gameObject()->activeInHierarchy()) burst->Play();
    }
    _state = EFloorState::Inactive;
    // Angles are read only as a shatter begins. A repeat call during one would read angles already
    // tipped and restart the clock, making the pieces jump back.
    if (isTurnOnEffect && !_isShattering) {
        _shatterTime = 0;
        _shatterYaws.clear();
        // A missing piece still adds a 0, so the two lists keep matching indexes.
        for (const auto& piece : _pieces) _shatterYaws.push_back(piece ? piece->transform()->localEulerAngles().y : 0);
    }
    _isShattering = isTurnOnEffect;
    if (animator) animator->Play(isTurnOnEffect ? "Deactive 2" : "Deactive");
}

void GameplayFloor::FixedUpdate() {
    if (!_model || _model->movingDegrees <= 0 || !dynamic) return;
    float y = dynamic->localEulerAngles().y;
    // An angle just below zero may read back as 359.9, which becomes -0.1 here; left alone it
    // would pass the limit and throw the ring to its far end.
    if (y > 180.0f) y -= 360.0f;
    const float step = tw::Time::deltaTime() * static_cast<float>(_model->movingSpeed);
    const float limit = static_cast<float>(_model->movingDegrees);
    // The ring swings between 0 and movingDegrees, clamped at each end before it turns: with 60
    // degrees at speed 30, each way takes two seconds.
    if (_isPlus) {
        y += step;
        if (y >= limit) {
            y = limit;
            _isPlus = false;
        }
    } else {
        y -= step;
        if (y <= 0.0f) {
            y = 0.0f;
            _isPlus = true;
        }
    }
    dynamic->SetLocalEulerAngles(tw::Vector3(0, y, 0));
}

// The shatter: every piece flies out along the middle of its slot, falls ever faster
// and tips over its outer edge, so the floor bursts into its slots away from the pole.
void GameplayFloor::Update() {
    // The shatter has no end of its own: it runs until Clear, Active or a Deactivate without the
    // effect.
    if (!_isShattering) return;
    _shatterTime += tw::Time::deltaTime();
    const float t = _shatterTime;
    // Offsets come from the total time instead of being added up per frame, so the path does not
    // depend on frame rate. With the default values, after half a second a piece is 3.5 units out,
    // 2.75 down and tipped 80 degrees.
    const float out = shatterSpeed * t;
    const float drop = shatterDrop * t + 0.5f * shatterGravity * t * t;
    const float middle = kSlotDegrees * 0.5f * tw::Mathf::Deg2Rad;
    // Turning about this axis (in a piece's own frame) lowers the outer edge of its slot.
    const tw::Vector3 edge(std::cos(middle), 0, -std::sin(middle));
    const tw::Quaternion tip = glm::angleAxis(shatterTilt * t * tw::Mathf::Deg2Rad, edge);
    for (std::size_t i = 0; i < _pieces.size() && i < _shatterYaws.size(); ++i) {
        tw::GameObject* piece = _pieces[i].Get();
        if (!piece) continue;
        const float yaw = _shatterYaws[i];
        // A slot spans 20 degrees from its yaw, so its middle is 10 further on: slot 3, at 60,
        // flies out toward 70.
        const float heading = yaw * tw::Mathf::Deg2Rad + middle;
        piece->transform()->SetLocalPosition(tw::Vector3(std::sin(heading) * out, -drop, std::cos(heading) * out));
        // The tip is applied first, in the piece's own frame, then the slot's yaw. The saved yaw
        // is needed because the live rotation already holds the last frame's tip.
        piece->transform()->SetLocalRotation(tw::EulerDegrees(0, yaw, 0) * tip);
    }
}

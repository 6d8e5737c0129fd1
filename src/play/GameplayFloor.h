#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config/FloorModel.h"
#include "config/GameEnums.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

// One floor of the tower: turns a floor template into pooled pieces, swings its
// moving ring, and plays its appear and vanish animations.
class GameplayFloor : public tw::Component {
public:
    static constexpr float kSlotDegrees = 20.0f;
    static constexpr const char* kPiecePath = "Prefabs/Gameplay/Pieces/";
    // The pieces that carry an item, drawn onto safe and deadly slots.
    static constexpr const char* kDiamondPiece = "WhiteDiamond";
    static constexpr const char* kWhiteBoostPiece = "WhiteBoost";
    static constexpr const char* kRedBoostPiece = "RedBoost";

    // Scene content, set on the template.
    tw::Ref<tw::Animator> animator;
    tw::Material* matFxBreak = nullptr;
    tw::Ref<tw::ParticleSystem> particleWhite, particleWhite2, particleRed, particleRed2;
    tw::Ref<tw::Transform> dynamic;
    // How shattered pieces leave: outward and downward speed (units per second), the
    // pull that speeds up their fall (units per second squared) and how fast each
    // tips over its outer edge (degrees per second).
    float shatterSpeed = 7.0f;
    float shatterDrop = 1.0f;
    float shatterGravity = 18.0f;
    float shatterTilt = 160.0f;

    int index = 0;
    EFloorState State() const { return _state; }

    void SetData(int id, tw::Material& white, tw::Material& red, tw::Material& white2, tw::Material& red2, int& diamond,
                 int& boost, float generateRate);
    void SetData(EFloorType type, tw::Material& white, tw::Material& red, tw::Material& white2, tw::Material& red2,
                 int& diamond, int& boost, float generateRate);
    // Gives its pieces back to the pool (a hidden floor of the last level).
    void Clear();
    void Active();
    void Deactivate(bool isTurnOnEffect);
    // The template a slot shows before an item is drawn onto it: the floor's own piece
    // on the start and end floors, else the piece of the slot's code; null for a code
    // that shows nothing.
    static const char* PieceName(EFloorType floor, EPieceType code);
    void AddHitFx(tw::GameObject* fx) { _listHitFx.emplace_back(fx); }

    const std::vector<tw::Ref<tw::GameObject>>& Pieces() const { return _pieces; }
    const std::vector<tw::Ref<tw::GameObject>>& ItemPieces() const { return _itemPieces; }
    const FloorModel* Model() const { return _model.get(); }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ApplyData(std::shared_ptr<const FloorModel> model, tw::Material& white, tw::Material& red,
                   tw::Material& white2, tw::Material& red2, int& diamond, int& boost, float generateRate);
    tw::GameObject* CreatePiece(const FloorModel& model, EPieceType code, tw::Material& white, tw::Material& red,
                                int& diamond, int& boost, float generateRate);
    tw::GameObject* UsePiece(const char* name, tw::Material* material);
    void TakeItem(tw::GameObject* piece);
    void PlacePiece(tw::GameObject* piece, int slot, tw::Transform* parent);
    static bool Draw(float generateRate);

    std::vector<tw::Ref<tw::GameObject>> _listHitFx;
    EFloorState _state = EFloorState::Inactive;
    std::vector<tw::Ref<tw::GameObject>> _pieces;
    std::vector<tw::Ref<tw::GameObject>> _subPieces;
    std::vector<tw::Ref<tw::GameObject>> _itemPieces;
    std::shared_ptr<const FloorModel> _model;
    bool _isPlus = true;
    bool _isShattering = false;
    float _shatterTime = 0;
    std::vector<float> _shatterYaws;  // each piece's slot turn (degrees) when the shatter began
};

#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace tw {

class Mesh;
class Material;

// Draws a mesh with a material at its object's pose while enabled on an active
// object. Neither is owned: both must outlive their use here (meshes and
// materials live in the resource store or with the scene code that made them).
class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    const Mesh* mesh = nullptr;
    Material* material = nullptr;
    // Multiplies the material's colour for this renderer only (animations write it).
    Color tint = Color::White();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tw

#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/render/TextureCover.h"

namespace tw {

class Mesh;
class MeshRenderer;
class Texture;

// A unit quad (as MeshFactory::Quad) of a mostly clear, repeating texture that
// draws only where the texture shows. Each drawn frame, before the scene is
// gathered (`Renderer::Render`), it gives its renderer a mesh of the texture's cover rectangles inside the quad's
// window of the texture (the material's texture offset and scale), with the quad's own positions and texture
// coordinates there: the pixels come out as the whole quad blended would give them, and the clear rest is not drawn at
// all.
class SparseLayer : public Component {
public:
    SparseLayer();
    ~SparseLayer() override;

    MeshRenderer* renderer = nullptr;
    // Texels per side of a cover cell: smaller cells hug the picture closer, with more rectangles.
    int cell = 8;

    const Mesh& mesh() const { return *mMesh; }
    // Gives the renderer the mesh for its material's texture offset and scale now.
    void Prepare();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild(const Texture& texture, Vector2 offset, Vector2 scale);
    void AddRect(Vector2 uvMin, Vector2 uvMax);

    std::unique_ptr<Mesh> mMesh;
    std::vector<TextureCover::Rect> mCover;
    const Texture* mCoverOf = nullptr;
    std::uint32_t mCoverVersion = 0;
    Vector2 mBuiltOffset{0, 0};
    Vector2 mBuiltScale{0, 0};
};

}  // namespace tw

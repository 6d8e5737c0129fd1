// The play scene's backdrop layers: soft white lights on a clear tile, drawn only
// where the lights are.
#include <algorithm>

#include <gtest/gtest.h>

#include "authored/PlayBackdrop.h"
#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SparseLayer.h"
#include "platform/render/Texture.h"
#include "play/BackgroundMovingController.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
class PlayBackdrops : public UiFixture {};
}  // namespace

TEST_F(PlayBackdrops, LayersAreSoftWhiteLightsOnAClearTileDrawnWhereTheLightsAre) {
    GameObject* camera = GameObject::Create("Camera");
    BackgroundMovingController* controller = PlayBackdrop::Build(camera->transform(), nullptr, 4.0f, 6.0f);
    ASSERT_EQ(controller->backgroundLayers.size(), 2u);
    for (const BackgroundLayer& layer : controller->backgroundLayers) {
        SCOPED_TRACE(layer.name);
        GameObject* object = layer.layerObject.Get();
        ASSERT_NE(object, nullptr);
        const auto* renderer = object->GetComponent<MeshRenderer>();
        const auto* sparse = object->GetComponent<SparseLayer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(sparse, nullptr);
        // Compared by address: the renderer has to draw the sparse layer's own mesh, or the layer
        // would not be limited to where the lights are.
        EXPECT_EQ(renderer->mesh, &sparse->mesh());
        const Texture* tile = renderer->material->mainTexture;
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->repeat);
        std::size_t clear = 0;
        int brightest = 0;
        // Four bytes a texel, with the alpha last.
        for (std::size_t i = 0; i < tile->pixels.size(); i += 4) {
            // A channel holds 255 at most, so the sum reaches 765 only when all three are full.
            // This covers clear texels too: were they black, smoothing between texels would darken
            // the rims of the lights.
            EXPECT_EQ(tile->pixels[i] + tile->pixels[i + 1] + tile->pixels[i + 2], 3 * 255);  // white light
            // Adds 1 for a fully transparent texel and 0 for any other.
            clear += tile->pixels[i + 3] == 0;
            brightest = std::max<int>(brightest, tile->pixels[i + 3]);
        }
        const std::size_t texels = tile->pixels.size() / 4;
        // In a tile of 64 by 64, for example, more than 2048 of the 4096 texels would have to be
        // clear.
        EXPECT_GT(clear, texels / 2);  // most of the tile shows the gradient behind it
        EXPECT_GT(brightest, 100);     // and the lights show
        EXPECT_LT(brightest, 255);     // softly
    }
}

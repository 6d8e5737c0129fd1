#pragma once
#include <string>
#include <string_view>

#include "platform/MathTypes.h"
#include "platform/ui/TextLayout.h"

namespace tw {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace tw

// Building blocks for the authored screens: elements placed on the 1080 x 1920 design
// canvas, anchored at their parent's centre unless stretched.
namespace FlowUi {

// A root canvas with the design resolution's scaler.
tw::Canvas* MakeCanvas(const std::string& name, int sortOrder);
tw::RectTransform* MakeRect(const std::string& name, tw::Transform* parent, tw::Vector2 position, tw::Vector2 size);
// An image of the named sprite ("Images/<sprite>"), sliced when the sprite has a border.
tw::Image* MakeImage(const std::string& name, tw::Transform* parent, std::string_view sprite, tw::Vector2 position,
                     tw::Vector2 size, tw::Color color = tw::Color::White());
tw::Text* MakeText(const std::string& name, tw::Transform* parent, std::string_view text, float fontSize,
                   tw::Vector2 position, tw::Vector2 size, tw::TextAnchor alignment = tw::TextAnchor::MiddleCenter);
tw::RectTransform* RectOf(tw::Transform* transform);

}  // namespace FlowUi

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace tw {

// A label: UTF-8 text with the label markup (see RichText), laid out in the
// element's rectangle by TextLayout, drawn from the faces' glyph atlases. The
// colour tints characters without a <color> tag; tagged runs keep their colour
// and take only its alpha; inline sprites keep their own colours. Best fit picks
// the largest whole size in [min, max] at which the text fits the rectangle.
// An optional shadow and outline are drawn behind the characters. Labels do not
// take the pointer unless raycastTarget is switched on (a label on a button lets
// the press through to the button's image).
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return mText; }
    void SetText(std::string_view text);
    // Shows `text` on one line, cut after a whole character and ended with "…" where it
    // would run past the box's width even at the smallest best-fit size (a title of any
    // length, such as a player's song's).
    void SetTextCut(std::string_view text);
    // Gets ready to show `text` later without drawing a glyph or growing the layout
    // then: its characters are drawn into this label's faces and room is made for it.
    void Prepare(std::string_view text);

    float fontSize() const { return mSettings.fontSize; }
    void SetFontSize(float size);
    bool bold() const { return mSettings.bold; }
    void SetBold(bool bold);
    TextAnchor alignment() const { return mSettings.alignment; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return mSettings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool wrap() const { return mSettings.wrap; }
    void SetWrap(bool wrap);
    bool truncate() const { return mSettings.truncate; }
    void SetTruncate(bool truncate);
    bool richText() const { return mSettings.richText; }
    void SetRichText(bool rich);
    // Faces other than DejaVu Sans (nullptr for the default ones).
    void SetFonts(const Font* regular, const Font* bold = nullptr);

    bool bestFit() const { return mBestFit; }
    // The smallest size best fit may pick.
    float bestFitMin() const { return mBestFitMin; }
    void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);

    struct Effect {
        Color color;
        Vector2 distance;
    };
    // A copy of the characters offset by `distance` (y up), drawn behind them.
    void SetShadow(std::optional<Effect> shadow);
    // Copies offset diagonally by `distance`, drawn behind them.
    void SetOutline(std::optional<Effect> outline);

    // The size the text wants: its widest line unwrapped, and its height wrapped
    // to the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout for the current rectangle (after best fit).
    const TextLayout& layout() const;
    // The size the text is drawn at (differs from fontSize with best fit).
    float appliedFontSize() const;

protected:
    void BuildQuads(const RectTransform& rt, float pixelsPerUnit, std::vector<LocalQuad>& out) override;
    int PixelScaleKey(const RectTransform& rt, float pixelsPerUnit) const override;

private:
    void Changed();
    template <class T>
    void Set(T& field, T value);
    void EnsureLayout(const Rect& box) const;
    void AddGlyphQuads(float pixelsPerUnit, Vector2 offset, const Color* effectColor,
                       std::vector<LocalQuad>& out) const;

    std::string mText;
    TextSettings mSettings;
    bool mBestFit = false;
    float mBestFitMin = 10.0f, mBestFitMax = 40.0f;
    std::optional<Effect> mShadow, mOutline;

    std::uint32_t mTextVersion = 1;
    mutable std::uint32_t mLaidOutVersion = 0;
    mutable Rect mLaidOutBox{0, 0, -1, -1};
    mutable TextLayout mLayout;
    mutable float mAppliedScale = 1.0f;
};

}  // namespace tw

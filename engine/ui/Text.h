#pragma once
// A text label: font size, colour, alignment inside its rect, explicit line
// breaks, and colour tags (<color=#RRGGBB>, <color=#RRGGBBAA> or a colour
// name, closed by </color>; <b>...</b> for bold). Tags are resolved here into
// runs of plain text, so the renderer only ever draws plain strings. A tag it
// cannot read stays in the text as typed.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
};
/// One line of runs.
using TextLine = std::vector<TextRun>;

/// Splits text into lines of runs (tags resolved when `rich`).
std::vector<TextLine> ParseRichText(const std::string& text, const Color& baseColor, bool baseBold, bool rich);
/// The text without its tags.
std::string StripRichText(const std::string& text);

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    float fontSize = 24.f;
    render::TextAlign alignment = render::TextAlign::Center;
    bool bold = false;
    bool richText = true;
    /// Line height as a multiple of the font size.
    float lineSpacing = 1.2f;

    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    void Populate(const DrawContext& ctx) const override;
    float PreferredSize(int axis, float otherAxisSize) const override;

private:
    std::string text_;
};

}  // namespace engine::ui

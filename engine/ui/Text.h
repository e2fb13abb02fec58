#pragma once
// A text label: font size, colour, alignment inside its rect, explicit line
// breaks, optional word wrapping at the rect's width, and colour tags (<color=#RRGGBB>, <color=#RRGGBBAA> or a colour
// name, closed by </color>; <b>...</b> for bold). Tags are resolved here into
// runs of plain text, so the renderer only ever draws plain strings. A tag it
// cannot read stays in the text as typed.
#include <cstdint>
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

/// What a line wider than its rect does: run past the edges, or wrap.
enum class HorizontalWrapMode : std::uint8_t { Overflow, Wrap };

/// Breaks lines of runs so that none is wider than `maxWidth` (measured with
/// UISystem::MeasureText at `fontSize`, the units of the rect). Lines break at
/// spaces, which the break swallows; a word wider than `maxWidth` on its own is
/// cut between characters (at least one per line). Runs keep their colour and
/// weight on both sides of a break. A `maxWidth` of zero or less, or not a
/// number, leaves the lines as they are.
std::vector<TextLine> WrapTextLines(const std::vector<TextLine>& lines, float maxWidth, float fontSize);

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    float fontSize = 24.f;
    render::TextAlign alignment = render::TextAlign::Center;
    bool bold = false;
    bool richText = true;
    /// Line height as a multiple of the font size.
    float lineSpacing = 1.2f;
    /// Overflow (as typed, one line per explicit break) or Wrap at the rect's width.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;

    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    /// The lines as they would be drawn in a rect `width` wide, runs in `baseColor`.
    std::vector<TextLine> Lines(const Color& baseColor, float width) const;

    void Populate(const DrawContext& ctx) const override;
    /// Width: the widest line as typed (unwrapped). Height: the lines at
    /// `otherAxisSize` as width when wrapping, else as typed.
    float PreferredSize(int axis, float otherAxisSize) const override;

private:
    std::string text_;
};

}  // namespace engine::ui

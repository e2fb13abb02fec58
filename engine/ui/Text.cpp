/*
 * Turns tagged text into draw commands in three steps. ParseRichText splits the string into lines
 * of runs that share one colour and weight, WrapTextLines optionally breaks those lines at a
 * width, and Text::Populate places the runs in the label's rect. Measuring and drawing share the
 * first two steps, so the height from PreferredSize matches the lines drawn at the same width.
 * Widths come from UISystem::MeasureText in the rect's local units; conversion to canvas pixels
 * happens when a command is built.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {
namespace {

// Accepts '#' plus six or eight hex digits and leaves `out` untouched on failure. "#FF0000" gives
// opaque red; the optional last pair is alpha.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Checking the digits first matters because strtol would quietly stop at a bad character and
    // return a partial number.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](std::size_t i) { return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
    return true;
}

bool ParseColorName(std::string s, Color& out) {
    // Taken by value so it can be lowered in place; the unsigned char parameter keeps bytes above
    // 127 valid for tolower.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (auto& n : kNames)
        if (s == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts once.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// The colours form a stack with baseColor at the bottom, and bold is a nesting depth. Both live
// across line breaks, so a tag left open on one line still styles the next. The result has at
// least one line, even for empty text.
std::vector<TextLine> ParseRichText(const std::string& text, const Color& baseColor, bool baseBold, bool rich) {
    std::vector<TextLine> lines(1);
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string cur;
    // Must run before a colour or weight change, because the collected text takes the style
    // current at this moment. Empty stretches make no run.
    auto flush = [&] {
        if (cur.empty()) return;
        lines.back().push_back({cur, colors.back(), baseBold || boldDepth > 0});
        cur.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\n') {
            flush();
            lines.emplace_back();
            continue;
        }
        if (rich && ch == '<') {
            // An unreadable tag costs just its '<', and scanning goes on with the next character.
            // In "a < b <b>x</b>" the first candidate is " b <b", which is unknown, yet the real
            // <b> after it is still found.
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    if (ParseHexColor(v, c) || ParseColorName(v, c)) {
                        flush();
                        // Multiplied by the base alpha so coloured runs fade with the label: 0.5
                        // in the tag and 0.5 in the base give 0.25.
                        colors.push_back(c.WithAlpha(c.a * baseColor.a));
                    } else {
                        known = false;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else {
                    known = false;
                }
                if (known) {
                    // Lands on the '>', and the loop's increment steps past it.
                    i = close;
                    continue;
                }
            }
        }
        cur.push_back(ch);
    }
    flush();
    return lines;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    // Using the same parser keeps unreadable tags in the output exactly as a label would show
    // them; the colour passed in is discarded.
    auto lines = ParseRichText(text, Color::White(), false, true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (auto& r : lines[i]) out += r.text;
    }
    return out;
}

namespace {

// Line breaking works on tokens: a stretch of spaces or a word. A word may
// span several runs ("Get<color=red>10</color>!"), so a token is a list of
// pieces, each a part of one source run.
struct Piece {
    std::string text;
    // Index into the source line, from which the piece later takes its colour and weight.
    std::size_t run;
};
struct Token {
    bool space = false;
    std::vector<Piece> pieces;
    float width = 0;
};

// A little slack so text measured exactly at the width still fits despite rounding.
constexpr float kFitSlack = 0.01f;

// Byte length of a UTF-8 character from its first byte, e.g. 0xE2 gives 3. A stray continuation
// byte gives 1, so malformed text still advances.
std::size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Breaks one source line into one or more output lines, filling greedily from the left. It holds
// references to the source and the output, so both must outlive it, and Run is meant for a single
// call per object.
class LineBreaker {
public:
    LineBreaker(const TextLine& source, float maxWidth, float fontSize, std::vector<TextLine>& out)
        : src_(source), max_(maxWidth), size_(fontSize), out_(out) {}

    void Run() {
        std::vector<Token> tokens = Tokenise();
        // Points into `tokens`, which stays unchanged during the loop. A space is held back until
        // a word follows, since it belongs on the line only if that word fits too.
        const Token* pendingSpace = nullptr;
        bool atStart = true;  // leading spaces of a typed line are kept (indentation)
        for (const Token& t : tokens) {
            if (t.space && !atStart) {
                pendingSpace = &t;
                continue;
            }
            atStart = false;
            Place(t, pendingSpace);
            pendingSpace = nullptr;
        }
        // Trailing spaces are dropped, so alignment sees the visible text only.
        out_.push_back(std::move(line_));
    }

private:
    float Measure(const std::string& text, std::size_t run) const {
        return UISystem::MeasureText(text, size_, src_[run].bold);
    }

    std::vector<Token> Tokenise() const {
        std::vector<Token> tokens;
        for (std::size_t ri = 0; ri < src_.size(); ++ri) {
            const std::string& s = src_[ri].text;
            for (std::size_t i = 0; i < s.size();) {
                const bool space = s[i] == ' ';
                std::size_t j = i;
                while (j < s.size() && (s[j] == ' ') == space) ++j;
                // A new token starts when the kind changes, not at a run's end, so a word split by
                // colour tags stays whole for breaking.
                if (tokens.empty() || tokens.back().space != space) tokens.push_back({space, {}, 0});
                tokens.back().pieces.push_back({s.substr(i, j - i), ri});
                i = j;
            }
        }
        for (Token& t : tokens)
            for (const Piece& p : t.pieces) t.width += Measure(p.text, p.run);
        return tokens;
    }

    void Append(const Piece& p) {
        if (p.text.empty()) return;
        // Pieces from the same source run are joined into one run, saving draw commands. The empty
        // test comes first because lastRun_ keeps its old value after a break.
        if (!line_.empty() && lastRun_ == p.run) {
            line_.back().text += p.text;
        } else {
            line_.push_back({p.text, src_[p.run].color, src_[p.run].bold});
            lastRun_ = p.run;
        }
    }
    void Append(const Token& t) {
        for (const Piece& p : t.pieces) Append(p);
    }
    void Break() {
        out_.push_back(std::move(line_));
        // A moved-from vector has unspecified contents, so it is cleared before reuse.
        line_.clear();
        width_ = 0;
    }

    // Tries the current line, then a fresh line, then cutting the word. With a maximum of 100, a
    // line of 60 and a space of 5, a word of 30 fits at 95; a word of 40 would need 105 and starts
    // the next line.
    void Place(const Token& word, const Token* space) {
        if (!line_.empty()) {
            float need = width_ + (space ? space->width : 0.f) + word.width;
            if (need <= max_ + kFitSlack) {
                if (space) Append(*space);
                Append(word);
                width_ = need;
                return;
            }
            Break();  // the space before the word is swallowed by the break
        }
        if (word.width <= max_ + kFitSlack) {
            Append(word);
            width_ = word.width;
            return;
        }
        // Too wide on a line of its own: cut between characters.
        for (const Piece& p : word.pieces) {
            std::string acc;
            for (std::size_t i = 0; i < p.text.size();) {
                std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(p.text[i])), p.text.size() - i);
                std::string next = acc + p.text.substr(i, n);
                float w = width_ + Measure(next, p.run);
                // Something must already stand on the line before it is broken, so a character
                // wider than the maximum still gets placed and the loop moves on. With characters
                // 10 wide and a maximum of 25, "abcde" becomes "ab", "cd", "e".
                if (w > max_ + kFitSlack && (!acc.empty() || !line_.empty())) {
                    Append({acc, p.run});
                    Break();
                    acc = p.text.substr(i, n);
                    width_ = 0;
                } else {
                    acc = std::move(next);
                }
                i += n;
            }
            float accW = Measure(acc, p.run);
            Append({acc, p.run});
            // The last part stays on the open line, so the word's next piece or the next word can
            // continue after it.
            width_ += accW;
        }
    }

    const TextLine& src_;
    float max_, size_;
    std::vector<TextLine>& out_;
    TextLine line_;
    std::size_t lastRun_ = 0;
    float width_ = 0;
};

}  // namespace

std::vector<TextLine> WrapTextLines(const std::vector<TextLine>& lines, float maxWidth, float fontSize) {
    // Written as a negation so that NaN also returns the lines unwrapped.
    if (!(maxWidth > 0)) return lines;
    std::vector<TextLine> out;
    for (const TextLine& line : lines) LineBreaker(line, maxWidth, fontSize, out).Run();
    return out;
}

std::vector<TextLine> Text::Lines(const Color& baseColor, float width) const {
    auto lines = ParseRichText(text_, baseColor, bold, richText);
    if (horizontalOverflow == HorizontalWrapMode::Wrap) return WrapTextLines(lines, width, fontSize);
    return lines;
}

float Text::PreferredSize(int axis, float otherAxisSize) const {
    // Height depends on the wrapped line count: three lines at size 24 and spacing 1.2 need 86.4.
    // Empty text still counts as one line.
    if (axis == 1) {
        auto lines = Lines(color, otherAxisSize);
        return static_cast<float>(lines.size()) * fontSize * lineSpacing;
    }
    // Width is taken from the unwrapped lines, so it does not depend on otherAxisSize.
    auto lines = ParseRichText(text_, color, bold, richText);
    float w = 0;
    for (auto& line : lines) {
        float lw = 0;
        for (auto& r : line) lw += UISystem::MeasureText(r.text, fontSize, r.bold);
        w = std::max(w, lw);
    }
    return w;
}

void Text::Populate(const DrawContext& ctx) const {
    if (text_.empty()) return;
    Rect box = ctx.rect->LocalRect();
    // The colour is shaded before parsing, so tagged runs pick up the shaded alpha as well.
    auto lines = Lines(ctx.Shade(color), box.width);
    auto base = [&](const Rect& local, const TextRun& run, render::TextAlign align) {
        auto cmd = ctx.MakeCmd(local);
        cmd.kind = render::DrawCmd2D::Kind::Text;
        cmd.text = run.text;
        cmd.color = run.color;
        cmd.bold = run.bold;
        cmd.align = align;
        // Layout works in local units, so the font size is scaled to canvas pixels here.
        float s = ctx.rect->LocalToCanvasPixels().Scale().y;
        cmd.fontSize = fontSize * s;
        ctx.out->push_back(std::move(cmd));
    };
    // Plain single-run text: one command over the whole rect, aligned by the renderer.
    if (lines.size() == 1 && lines[0].size() == 1) {
        base(box, lines[0][0], alignment);
        return;
    }
    // Several runs or lines: place each run ourselves, left-aligned in its own
    // rect; the block of lines as a whole takes the vertical alignment.
    int a = static_cast<int>(alignment);
    float hx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    float vy = static_cast<float>(a / 3) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
    float lineH = fontSize * lineSpacing;
    float totalH = lineH * static_cast<float>(lines.size());
    // Y points up, so the block starts at YMax and moves down by its share of the free height.
    // With a box of 100, a block of 60 and middle alignment, it starts 20 below the top.
    float top = box.YMax() - (box.height - totalH) * vy;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto& line = lines[li];
        float lineW = 0;
        std::vector<float> widths;
        for (auto& r : line) {
            widths.push_back(UISystem::MeasureText(r.text, fontSize, r.bold));
            lineW += widths.back();
        }
        float x = box.x + (box.width - lineW) * hx;
        // The rect's origin is its bottom edge, hence li + 1: the first line's rect begins one
        // line height below the block's top.
        float y = top - lineH * static_cast<float>(li + 1);
        for (std::size_t ri = 0; ri < line.size(); ++ri) {
            base({x, y, widths[ri], lineH}, line[ri], render::TextAlign::Left);
            x += widths[ri];
        }
    }
}

// Estimates the width without font data, at 0.55 of the font size per code point: three characters
// at size 20 give 33.
float MeasureFallback(const std::string& text, float fontSize) {
    return 0.55f * fontSize * static_cast<float>(CodePoints(text));
}

}  // namespace engine::ui

#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {
namespace {

bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](std::size_t i) { return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
    return true;
}

bool ParseColorName(std::string s, Color& out) {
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

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::vector<TextLine> ParseRichText(const std::string& text, const Color& baseColor, bool baseBold, bool rich) {
    std::vector<TextLine> lines(1);
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string cur;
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
    auto lines = ParseRichText(text, Color::White(), false, true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (auto& r : lines[i]) out += r.text;
    }
    return out;
}

float Text::PreferredSize(int axis, float) const {
    auto lines = ParseRichText(text_, color, bold, richText);
    if (axis == 1) return static_cast<float>(lines.size()) * fontSize * lineSpacing;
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
    Rect box = ctx.rect->rect();
    auto lines = ParseRichText(text_, ctx.Shade(color), bold, richText);
    auto base = [&](const Rect& local, const TextRun& run, render::TextAlign align) {
        auto cmd = ctx.MakeCmd(local);
        cmd.kind = render::DrawCmd2D::Kind::Text;
        cmd.text = run.text;
        cmd.color = run.color;
        cmd.bold = run.bold;
        cmd.align = align;
        float s = ctx.rect->LocalToCanvasPixels().Scale().y;
        cmd.fontSize = fontSize * s;
        ctx.out->push_back(std::move(cmd));
    };
    // Plain single-run text: one command over the whole rect, aligned by the renderer.
    if (lines.size() == 1 && lines[0].size() == 1) {
        base(box, lines[0][0], alignment);
        return;
    }
    // Several runs or lines: place each run ourselves, left-aligned in its own rect.
    int a = static_cast<int>(alignment);
    float hx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    float vy = static_cast<float>(a / 3) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
    float lineH = fontSize * lineSpacing;
    float totalH = lineH * static_cast<float>(lines.size());
    float top = box.yMax() - (box.height - totalH) * vy;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto& line = lines[li];
        float lineW = 0;
        std::vector<float> widths;
        for (auto& r : line) {
            widths.push_back(UISystem::MeasureText(r.text, fontSize, r.bold));
            lineW += widths.back();
        }
        float x = box.x + (box.width - lineW) * hx;
        float y = top - lineH * static_cast<float>(li + 1);
        for (std::size_t ri = 0; ri < line.size(); ++ri) {
            base({x, y, widths[ri], lineH}, line[ri], render::TextAlign::Left);
            x += widths[ri];
        }
    }
}

float MeasureFallback(const std::string& text, float fontSize) {
    return 0.55f * fontSize * static_cast<float>(CodePoints(text));
}

}  // namespace engine::ui

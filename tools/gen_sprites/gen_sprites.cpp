// Draws the game's icon sprites (the coin, the six weapons, the three bot
// country flags) as anti-aliased vector shapes and writes them as RGBA PNG.
// Usage: gen_sprites <output folder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Serves as point, offset and half size, in pixels. y grows downwards, so a smaller y is higher in
// the picture.
struct V {
    float x, y;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, float s) { return {a.x * s, a.y * s}; }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
float Len(V a) { return std::sqrt(Dot(a, a)); }

struct Rgba {
    float r, g, b, a;
};
// Takes 0xRRGGBB and gives channels from 0 to 1: 0xf2b01e becomes 242/255, 176/255 and 30/255.
// Alpha is passed separately.
Rgba Hex(unsigned rgb, float a = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
// t = 0 gives a and t = 1 gives b, alpha included. t is not clamped here; Shaded keeps it in range
// before calling.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

using Sdf = std::function<float(V)>;  // signed distance in pixels, negative inside
using Paint = std::function<Rgba(V)>;

Sdf Circle(V c, float r) {
    // The shape functions capture by value, because the returned function outlives the arguments
    // it was built from.
    return [=](V p) { return Len(p - c) - r; };
}
// A box of half size h with rounded corners r, turned by `deg` about its centre.
Sdf Box(V c, V h, float r, float deg = 0) {
    // As y points down, a positive angle turns the box clockwise on screen. The rifle's -8
    // therefore lifts its right-hand end.
    const float a = deg * 3.14159265f / 180.f, cs = std::cos(a), sn = std::sin(a);
    return [=](V p) {
        V d = p - c;
        // The point is turned into the box's own axes and folded into one quarter by fabs. Adding
        // r measures from a box smaller by the corner radius; subtracting r at the end rounds the
        // corners. With h = {40, 12} and r = 4, a point 44 to the right gives q = {8, -8} and a
        // distance of 8 - 4 = 4.
        V q{std::fabs(cs * d.x + sn * d.y) - h.x + r, std::fabs(-sn * d.x + cs * d.y) - h.y + r};
        V m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        // The first term counts outside the shrunken box, the second inside it, where m is zero
        // and the nearer side decides.
        return Len(m) + std::min(std::max(q.x, q.y), 0.f) - r;
    };
}
Sdf Ellipse(V c, V r) {  // close enough for icons: scaled circle distance
    return [=](V p) {
        V d{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        // The sign is exact but the distance is too short along the longer axis, so Grow widens an
        // ellipse more there. A toe of radii {10, 18} grown by 4 gains 4 at the sides and 7.2 at
        // the tips.
        return (Len(d) - 1.f) * std::min(r.x, r.y);
    };
}
// Needs at least one vertex, and neighbouring vertices must differ, as each edge length is divided
// by. The last vertex joins back to the first, and either winding direction works.
Sdf Polygon(std::vector<V> v) {
    return [v](V p) {
        // `d` holds the squared distance to the nearest edge found so far, so a single square root
        // at the end is enough.
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            V e = v[j] - v[i], w = p - v[i];
            // The vector from the nearest point of the edge to p. The clamp keeps that point
            // between the two ends.
            V b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
            d = std::min(d, Dot(b, b));
            // Flips the sign for each edge that a horizontal line from p crosses; an odd number of
            // crossings means inside. Using >= on one end and < on the other keeps a shared vertex
            // from being counted twice.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
Sdf Union(Sdf a, Sdf b) {
    return [=](V p) { return std::min(a(p), b(p)); };
}
// Keeps what is in a and not in b, so the order of the arguments matters.
Sdf Minus(Sdf a, Sdf b) {
    return [=](V p) { return std::max(a(p), -b(p)); };
}
// Moves the edge outwards by `by` pixels. Sharp polygon corners come out rounded, since the
// distance is measured from the corner point.
Sdf Grow(Sdf a, float by) {
    return [=](V p) { return a(p) - by; };
}
// Vertices alternate between the outer and inner radius: 5 points give 10 vertices, 36 degrees
// apart. The default turn of -90 starts with a tip pointing straight up.
std::vector<V> Star(V c, float outer, float inner, int points, float turnDeg = -90) {
    std::vector<V> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (turnDeg + i * 180.f / points) * 3.14159265f / 180.f;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

// Top-to-bottom shading: lighter above, darker below, as if lit from above.
Paint Shaded(Rgba base, float top, float bottom, float light = 0.35f, float dark = 0.3f) {
    return [=](V p) {
        // For top 10 and bottom 118, y = 64 gives 0.5, the plain base colour, and y = 37 gives
        // 0.25, halfway to the lightest tone. The max keeps the divisor from reaching zero.
        float t = std::clamp((p.y - top) / std::max(1.f, bottom - top), 0.f, 1.f);
        Rgba hi = Mix(base, Hex(0xffffff), light), lo = Mix(base, Hex(0x000000), dark);
        return t < 0.5f ? Mix(hi, base, t * 2) : Mix(base, lo, (t - 0.5f) * 2);
    };
}
Paint Flat(Rgba c) {
    return [=](V) { return c; };
}

class Image {
public:
    // Starts fully transparent, so whatever no shape covers stays see-through in the PNG.
    Image(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h, Rgba{0, 0, 0, 0}) {}
    int W() const { return w_; }
    int H() const { return h_; }

    // Paints the inside of `shape` over what is there, with 4x4 samples per pixel.
    void Fill(const Sdf& shape, const Paint& paint) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                V centre{x + 0.5f, y + 0.5f};
                // Skips the 16 samples for pixels well outside. A pixel's corner is about 0.7 from
                // its centre, so 1.5 leaves a margin for shapes with approximate distances.
                if (shape(centre) > 1.5f) continue;
                int in = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (shape({x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f}) <= 0) ++in;
                if (!in) continue;
                // Colour is taken once, at the pixel's centre; the samples decide only how much of
                // it is covered.
                Rgba c = paint(centre);
                // Coverage scales the paint's own alpha: 8 of 16 samples with an opaque paint give
                // 0.5.
                float a = c.a * in / 16.f;
                Rgba& d = px_[std::size_t(y) * w_ + x];
                // Standard "over" blending with colours not multiplied by alpha, hence the
                // division by outA. On an empty pixel the paint's colour comes through unchanged,
                // so edges get no dark fringe.
                float outA = a + d.a * (1 - a);
                // Fully transparent paint on an empty pixel would divide by zero.
                if (outA <= 0) continue;
                d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
                d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
                d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
                d.a = outA;
            }
    }
    // A dark outline of `width` pixels, then the shape itself.
    void Outlined(const Sdf& shape, const Paint& paint, float width = 4.f, Rgba outline = Hex(0x1f2430)) {
        // The grown shape is painted whole and then covered by the shape itself, which leaves a
        // band of `width` pixels. The paint on top should be opaque, or the outline colour shows
        // through.
        Fill(Grow(shape, width), Flat(outline));
        Fill(shape, paint);
    }
    bool Write(const std::string& file) const {
        std::vector<unsigned char> bytes(px_.size() * 4);
        for (std::size_t i = 0; i < px_.size(); ++i) {
            const Rgba& p = px_[i];
            bytes[i * 4 + 0] = static_cast<unsigned char>(std::lround(std::clamp(p.r, 0.f, 1.f) * 255));
            bytes[i * 4 + 1] = static_cast<unsigned char>(std::lround(std::clamp(p.g, 0.f, 1.f) * 255));
            bytes[i * 4 + 2] = static_cast<unsigned char>(std::lround(std::clamp(p.b, 0.f, 1.f) * 255));
            bytes[i * 4 + 3] = static_cast<unsigned char>(std::lround(std::clamp(p.a, 0.f, 1.f) * 255));
        }
        // Rows are packed without padding, so the stride is w_ * 4 bytes. stbi_write_png returns 0
        // on failure.
        return stbi_write_png(file.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// The drawings below use fixed coordinates made for this size, such as the centre at {64, 64}.
// Changing the number alone would crop or shift them and not scale them.
constexpr int kIcon = 128;

Image Coin() {
    Image im(kIcon, kIcon);
    V c{64, 64};
    im.Outlined(Circle(c, 54), Shaded(Hex(0xf2b01e), 10, 118, 0.45f, 0.25f));
    im.Fill(Circle(c, 42), Shaded(Hex(0xd98c0b), 22, 106, 0.1f, 0.1f));
    im.Fill(Circle(c, 38), Shaded(Hex(0xf7c531), 26, 102, 0.4f, 0.2f));
    // A dark star, slightly grown, lies under a pale one that is moved up by 1.5 pixels, so more
    // of the dark edge shows below and the star looks raised.
    im.Fill(Grow(Polygon(Star(c, 26, 11, 5)), 1.5f), Flat(Hex(0xb06d05)));
    im.Fill(Polygon(Star(c + V{0, -1.5f}, 25, 10.5f, 5)), Shaded(Hex(0xfff1a8), 38, 90, 0.3f, 0.15f));
    im.Fill(Ellipse({44, 34}, {14, 7}), Flat(Hex(0xffffff, 0.45f)));  // shine
    return im;
}

Image Pistol() {
    Image im(kIcon, kIcon);
    Sdf slide = Box({62, 46}, {40, 12}, 4);
    // The positive angle swings the lower end to the left, away from the muzzle. The grip panel
    // below uses the same angle to stay parallel.
    Sdf grip = Box({40, 80}, {11, 26}, 5, 14);
    // The hole sits 4 pixels higher than the ring, so it is open at the top, where the slide
    // closes it, and leaves an 8-pixel bar at the bottom.
    Sdf guard = Minus(Box({62, 66}, {13, 11}, 8), Box({62, 62}, {8, 7}, 5));
    // The parts are joined before outlining, so one line runs round the whole weapon and none
    // between the parts.
    Sdf body = Union(Union(slide, grip), guard);
    im.Outlined(body, Shaded(Hex(0x59616f), 30, 110));
    im.Fill(Box({62, 40}, {37, 3}, 2), Flat(Hex(0xa4adbb)));  // top highlight
    im.Fill(Box({38, 80}, {6, 18}, 3, 14), Flat(Hex(0x8a5a33)));  // grip panel
    im.Fill(Box({60, 66}, {2.5f, 6}, 2, 20), Flat(Hex(0x2c313b)));  // trigger
    return im;
}

Image Rifle() {
    Image im(kIcon, kIcon);
    Sdf barrel = Box({86, 50}, {34, 5}, 2, -8);
    Sdf body = Box({60, 58}, {24, 10}, 3, -8);
    Sdf stock = Polygon({{10, 58}, {38, 54}, {42, 70}, {14, 84}});
    Sdf mag = Box({66, 78}, {7, 14}, 3, 4);
    Sdf grip = Box({44, 78}, {6, 12}, 3, 16);
    Sdf all = Union(Union(Union(barrel, body), Union(stock, mag)), grip);
    im.Outlined(all, Shaded(Hex(0x4b5361), 36, 96));
    // The wood is a smaller copy of the stock's outline, so a metal-coloured edge stays visible
    // round it.
    im.Fill(Polygon({{12, 60}, {37, 56}, {40, 68}, {16, 80}}), Shaded(Hex(0x9a6236), 56, 84));
    im.Fill(Box({60, 52}, {22, 2.5f}, 1.5f, -8), Flat(Hex(0x9aa3b2)));
    im.Fill(Box({98, 40}, {3, 6}, 1, -8), Flat(Hex(0x2c313b)));  // sight
    return im;
}

Image FlameThrower() {
    Image im(kIcon, kIcon);
    // Flame first, so the nozzle sits in front of it.
    Sdf flame = Union(Ellipse({104, 44}, {20, 14}), Polygon({{84, 36}, {126, 22}, {112, 44}, {126, 64}, {84, 54}}));
    // Grow with a flat fill gives the flame a red rim in place of the dark outline used for the
    // weapon.
    im.Fill(Grow(flame, 3), Flat(Hex(0xd2421a)));
    im.Fill(flame, Shaded(Hex(0xff8a1f), 24, 64, 0.2f, 0.1f));
    im.Fill(Ellipse({100, 45}, {12, 7}), Flat(Hex(0xffe45c)));
    Sdf tank = Box({34, 74}, {16, 30}, 14);
    Sdf pipe = Box({64, 52}, {26, 6}, 3, -10);
    Sdf nozzle = Box({88, 46}, {6, 9}, 2, -10);
    im.Outlined(Union(Union(tank, pipe), nozzle), Shaded(Hex(0x6b7482), 40, 104));
    // 4 pixels smaller than the tank in each half size, which leaves an even grey rim.
    im.Fill(Box({34, 74}, {12, 26}, 11), Shaded(Hex(0xd7372f), 48, 100));  // fuel tank
    im.Fill(Box({29, 62}, {3, 14}, 2), Flat(Hex(0xff9088, 0.8f)));
    return im;
}

Image GrenadeLauncher() {
    Image im(kIcon, kIcon);
    Sdf tube = Box({72, 48}, {40, 13}, 6, -6);
    Sdf drum = Circle({52, 62}, 20);
    Sdf grip = Box({36, 86}, {8, 16}, 4, 14);
    Sdf stock = Box({20, 58}, {14, 9}, 4, -6);
    im.Outlined(Union(Union(tube, drum), Union(grip, stock)), Shaded(Hex(0x4f6b3a), 30, 104));
    im.Fill(Circle({52, 62}, 13), Flat(Hex(0x34472a)));
    // Six chambers, 60 degrees apart. Their far edge lies 9 + 3 = 12 from the drum's centre,
    // inside the dark disc of radius 13.
    for (int i = 0; i < 6; ++i) {
        float a = i * 3.14159265f / 3;
        im.Fill(Circle({52 + 9 * std::cos(a), 62 + 9 * std::sin(a)}, 3), Flat(Hex(0x1f2430)));
    }
    im.Fill(Box({74, 40}, {34, 3}, 2, -6), Flat(Hex(0x8fae6f)));
    // The grenade flying out of the muzzle.
    im.Outlined(Ellipse({110, 26}, {10, 8}), Shaded(Hex(0xd9a21c), 18, 34), 3);
    return im;
}

Image Superhero() {
    Image im(kIcon, kIcon);
    // A round shield with a lightning bolt.
    V c{64, 64};
    im.Outlined(Circle(c, 54), Shaded(Hex(0x5a3fd1), 10, 118));
    // Each disc covers the middle of the one before: radii 54, 43 and 36 leave a violet ring of 11
    // pixels and a golden one of 7.
    im.Fill(Circle(c, 43), Shaded(Hex(0xf2b01e), 21, 107, 0.35f, 0.2f));
    im.Fill(Circle(c, 36), Shaded(Hex(0xd32f3a), 28, 100));
    Sdf bolt = Polygon({{70, 22}, {44, 70}, {62, 70}, {54, 106}, {86, 52}, {68, 52}, {80, 22}});
    im.Fill(Grow(bolt, 3), Flat(Hex(0x1f2430)));
    im.Fill(bolt, Shaded(Hex(0xfff3b0), 22, 106, 0.3f, 0.15f));
    return im;
}

Image Dinosaur() {
    Image im(kIcon, kIcon);
    // A three-toed footprint with claws.
    Sdf pad = Ellipse({64, 84}, {26, 24});
    Sdf toes = Union(Union(Ellipse({34, 48}, {10, 18}), Ellipse({64, 36}, {11, 20})), Ellipse({94, 48}, {10, 18}));
    Sdf foot = Union(pad, toes);
    im.Outlined(foot, Shaded(Hex(0x3fae4a), 16, 110));
    // The claws are painted after the foot so that they lie over the toes. Each tip is 4 pixels
    // above its toe, and its base 6 pixels inside it.
    for (V tip : {V{30, 26}, V{64, 12}, V{98, 26}})
        im.Outlined(Polygon({tip + V{-6, 10}, tip, tip + V{6, 10}}), Flat(Hex(0xf4efe0)), 2.5f);
    im.Fill(Ellipse({56, 76}, {10, 6}), Flat(Hex(0xffffff, 0.25f)));
    return im;
}

// Flags fill a 128 x 96 cloth with rounded corners and a dark edge.
constexpr int kFlagW = 128, kFlagH = 96;
// Leaves 6 pixels free at the sides and 8 above and below, enough for the 3.5-pixel rim that Flag
// adds.
Sdf Cloth() { return Box({64, 48}, {58, 40}, 6); }

// Paints the rim, lets `draw` put the design on the cloth, then lays the light over both cloth and
// design. The light's alpha is about 0.2 at (10, 10) and reaches zero where x + y is 198. `draw`
// must accept the image and the cloth shape.
template <typename Draw>
Image Flag(Draw draw) {
    Image im(kFlagW, kFlagH);
    Sdf cloth = Cloth();
    im.Fill(Grow(cloth, 3.5f), Flat(Hex(0x1f2430)));
    draw(im, cloth);
    // Soft light from the top left across the whole cloth.
    im.Fill(cloth, [](V p) { return Rgba{1, 1, 1, std::clamp(0.22f - (p.x + p.y) / 900.f, 0.f, 1.f)}; });
    return im;
}

// The larger of two distances is negative only where both are, so this keeps the overlap. The
// second shape need not be the cloth: FlagWorld passes a circle.
Sdf Clip(Sdf shape, Sdf cloth) {
    return [=](V p) { return std::max(shape(p), cloth(p)); };
}

Image FlagWorld() {
    return Flag([](Image& im, const Sdf& cloth) {
        im.Fill(cloth, Flat(Hex(0x2f7fd6)));
        V c{64, 48};
        Sdf ring = Minus(Circle(c, 28), Circle(c, 24));
        im.Fill(ring, Flat(Hex(0xffffff)));
        // Clipped at radius 26, in the middle of the ring that runs from 24 to 28, so the bar's
        // ends disappear into the ring.
        im.Fill(Clip(Box(c, {28, 2}, 1), Circle(c, 26)), Flat(Hex(0xffffff)));
        im.Fill(Clip(Box(c, {2, 28}, 1), Circle(c, 26)), Flat(Hex(0xffffff)));
        // The inner ellipse is 3.5 pixels narrower but just 1 pixel shorter, so the line is thick
        // at the sides and thin at the poles.
        Sdf meridian = Minus(Ellipse(c, {14, 26}), Ellipse(c, {10.5f, 25}));
        im.Fill(meridian, Flat(Hex(0xffffff)));
        for (float y : {36.f, 60.f}) im.Fill(Clip(Box({64, y}, {28, 1.6f}, 1), Circle(c, 25)), Flat(Hex(0xffffff)));
    });
}

Image FlagNordic() {
    return Flag([](Image& im, const Sdf& cloth) {
        im.Fill(cloth, Flat(Hex(0xc8283a)));
        // The bars are longer than the cloth and are clipped to it, so they reach the rounded edge
        // cleanly. The upright stands at x = 46, left of the middle.
        im.Fill(Clip(Union(Box({46, 48}, {9, 60}, 0), Box({64, 48}, {70, 9}, 0)), cloth), Flat(Hex(0xffffff)));
        // Half as thick as the white cross beneath, which leaves 4.5 pixels of white on each side.
        im.Fill(Clip(Union(Box({46, 48}, {4.5f, 60}, 0), Box({64, 48}, {70, 4.5f}, 0)), cloth), Flat(Hex(0x23408e)));
    });
}

Image FlagLatin() {
    return Flag([](Image& im, const Sdf& cloth) {
        im.Fill(cloth, Flat(Hex(0x3aa0e0)));
        im.Fill(Clip(Box({64, 48}, {70, 13.5f}, 0), cloth), Flat(Hex(0xffffff)));
        V c{64, 48};
        // The 12 rays have an inner radius of 8.5, so the disc of 7.5 painted next does not cover
        // the gaps between them.
        im.Fill(Polygon(Star(c, 13, 8.5f, 12, 0)), Flat(Hex(0xf2a81d)));
        im.Fill(Circle(c, 7.5f), Shaded(Hex(0xffd43b), 40, 56, 0.3f, 0.1f));
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sprites <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The images are drawn while this table is built, before the first file is written. The names
    // become the file names.
    const std::pair<const char*, Image> sprites[] = {
        {"icon_coin", Coin()},
        {"weapon_pistol", Pistol()},
        {"weapon_rifle", Rifle()},
        {"weapon_flamethrower", FlameThrower()},
        {"weapon_grenadelauncher", GrenadeLauncher()},
        {"weapon_superhero", Superhero()},
        {"weapon_dinosaur", Dinosaur()},
        {"flag_world", FlagWorld()},
        {"flag_nordic", FlagNordic()},
        {"flag_latin", FlagLatin()},
    };
    for (const auto& [name, image] : sprites) {
        const std::string file = dir + "/" + name + ".png";
        // Stops at the first file that cannot be written; those before it remain in the folder.
        // The folder must already exist.
        if (!image.Write(file)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

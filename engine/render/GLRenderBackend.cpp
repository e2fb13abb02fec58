/*
 * Draws a prepared frame with OpenGL 3.3: the 3D views first, then the 2D interface, which may
 * have further 3D views set into it. A mesh or texture is uploaded when a draw first needs it and
 * again when its version changes, and buffers of meshes that no longer exist are freed from time
 * to time. The passes share GL's global state, so each sets what it needs, and depth writes are
 * switched back on after every pass that turns them off, because later clears depend on them. The
 * GL context must be current for construction, drawing, reading back and destruction.
 */
#include "engine/render/GLRenderBackend.h"

// Must stand before the GL headers: glext.h declares the functions themselves only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine::render {
namespace {

// Passes the untransformed y on as vLocalY, so the fill level below is measured along the mesh's
// own axis and turns with the object.
const char* kMeshVS = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec2 vUv;
out float vLocalY;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    vLocalY = aPos.y;
}
)";

// One shader serves all mesh passes, chosen by uKind. For a fill, height is scaled to 0..1 over
// the mesh bounds: with bounds -1 to 1, y = 0 gives 0.5, so a uFill of 0.6 colours it with
// uColor2, without the texture. The max() avoids a division by zero on a flat mesh. Ambient light
// is scaled from 0.75 for a normal pointing down to 1.15 for one pointing up.
const char* kMeshFS = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in float vLocalY;
uniform int uKind;          // 0 lit, 1 unlit, 2 fill, 3 flat (shadows)
uniform int uLit;
uniform vec4 uColor;
uniform vec4 uColor2;       // _WaterColor
uniform float uFill;        // _FillAmount
uniform vec2 uBoundsY;      // mesh min and max y
uniform vec3 uLightDir;     // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTex, vUv);
    if (uKind == 3) { fragColor = uColor; return; }
    if (uKind == 2) {
        float h = (vLocalY - uBoundsY.x) / max(uBoundsY.y - uBoundsY.x, 1e-5);
        if (h <= uFill) base = uColor2;
    }
    if (uKind == 1) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    // Hemispheric ambient keeps the shaded sides readable from above.
    vec3 amb = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
    vec3 light = amb;
    if (uLit == 1) light += uLightColor * max(dot(n, uLightDir), 0.0) * 0.8;
    fragColor = vec4(base.rgb * light, base.a);
}
)";

// Needs no vertex data: the three vertex ids give (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole viewport. The direction is the far point minus the near point under each
// corner, so the camera's position cancels out.
const char* kSkyVS = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.9999, 1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
}
)";

// Blends by the height of the view direction. The power of 0.6 makes the colour leave the horizon
// faster than a straight blend would: at y = 0.25 the mix is already about 0.44.
const char* kSkyFS = R"(#version 330 core
in vec3 vDir;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    float y = normalize(vDir).y;
    vec4 c = y > 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.6));
    fragColor = vec4(c.rgb, 1.0);
}
)";

// Shared by world-space effects and the interface, which differ only in the matrix they pass as
// uMVP.
const char* kFlatVS = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFlatFS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Returns 0 on failure and appends the driver's log to err, so the messages of several shaders can
// gather in one string.
GLuint Compile(GLenum type, const char* src, std::string& err) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        err += log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string& err) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, err), f = Compile(GL_FRAGMENT_SHADER, fs, err);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        err += log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// GPU copy of one mesh. owner is weak, so the cache does not keep a mesh alive, and its expiry is
// what tells SweepMeshes to free the buffers. The y bounds are kept for the fill shader.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint32_t version = 0;
    std::weak_ptr<const Mesh> owner;
    float minY = 0, maxY = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
};

// The locations have no initial value and mean something only after Init has succeeded.
struct ProgMesh {
    GLuint id = 0;
    GLint mvp, model, normalMat, kind, lit, color, color2, fill, boundsY, lightDir, lightColor, ambient, tex;
};
struct ProgSky {
    GLuint id = 0;
    GLint invVP, top, horizon, bottom;
};
struct ProgFlat {
    GLuint id = 0;
    GLint mvp, tex;
};

// Nine packed floats. Init describes this layout to GL by float offsets 0, 3 and 5, so the order
// of the fields must change together with those calls.
struct FlatVertex {
    float x, y, z, u, v, r, g, b, a;
};

}  // namespace

// width and height hold the size of the frame being drawn; the viewport and scissor helpers need
// them to flip y, so Render sets them first.
struct GLRenderBackend::Impl {
    bool ok = false;
    ProgMesh mesh;
    ProgSky sky;
    ProgFlat flat;
    GLuint emptyVao = 0, flatVao = 0, flatVbo = 0, white = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<TextureId, GpuTexture> textures;
    int width = 0, height = 0;
    std::uint64_t frames = 0;
    // Reused between passes to avoid reallocating. Drawing a view with effects overwrites it.
    std::vector<FlatVertex> scratch;

    bool Init() {
        std::string err;
        mesh.id = Link(kMeshVS, kMeshFS, err);
        sky.id = Link(kSkyVS, kSkyFS, err);
        flat.id = Link(kFlatVS, kFlatFS, err);
        // All three are linked before the test, so one log line can report every failure.
        if (!mesh.id || !sky.id || !flat.id) {
            Log::Error("GL: shaders failed: " + err);
            return false;
        }
        // A name the linker has dropped gives location -1, which the glUniform calls silently
        // ignore.
        auto U = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        mesh.mvp = U(mesh.id, "uMVP");
        mesh.model = U(mesh.id, "uModel");
        mesh.normalMat = U(mesh.id, "uNormalMat");
        mesh.kind = U(mesh.id, "uKind");
        mesh.lit = U(mesh.id, "uLit");
        mesh.color = U(mesh.id, "uColor");
        mesh.color2 = U(mesh.id, "uColor2");
        mesh.fill = U(mesh.id, "uFill");
        mesh.boundsY = U(mesh.id, "uBoundsY");
        mesh.lightDir = U(mesh.id, "uLightDir");
        mesh.lightColor = U(mesh.id, "uLightColor");
        mesh.ambient = U(mesh.id, "uAmbient");
        mesh.tex = U(mesh.id, "uTex");
        sky.invVP = U(sky.id, "uInvViewProj");
        sky.top = U(sky.id, "uTop");
        sky.horizon = U(sky.id, "uHorizon");
        sky.bottom = U(sky.id, "uBottom");
        flat.mvp = U(flat.id, "uMVP");
        flat.tex = U(flat.id, "uTex");

        // The core profile refuses to draw without a vertex array bound, even when the shader
        // reads no attributes, so the sky has this empty one.
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &flatVao);
        glGenBuffers(1, &flatVbo);
        // The attribute pointers remember the buffer bound at this moment, so flatVbo has to be
        // bound before they are set.
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), (void*)(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), (void*)(5 * sizeof(float)));
        glBindVertexArray(0);

        // Stands in where there is no texture: multiplying by white leaves the colour as it was,
        // so the shaders need no untextured variant.
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // The default minifying filter wants mipmaps; with a single level the texture would count
        // as incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return true;
    }

    // Also runs after a failed Init, when some ids may still be zero, hence the tests.
    void Shutdown() {
        for (auto& [id, m] : meshes) Free(m);
        meshes.clear();
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
        textures.clear();
        if (white) glDeleteTextures(1, &white);
        if (flatVbo) glDeleteBuffers(1, &flatVbo);
        if (flatVao) glDeleteVertexArrays(1, &flatVao);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        for (GLuint p : {mesh.id, sky.id, flat.id})
            if (p) glDeleteProgram(p);
    }

    static void Free(GpuMesh& m) {
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        // Clears the ids, so that a second Free does nothing and GetMesh would create new objects.
        m = {};
    }

    // Returns the up-to-date GPU copy, uploading it if it is new or its version differs. The
    // pointer stays valid while other meshes are added, since the map does not move its elements,
    // but not past SweepMeshes or Shutdown.
    GpuMesh* GetMesh(const Mesh& m) {
        auto& g = meshes[m.Id()];
        if (g.vao && g.version == m.Version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        // For a mesh not held by a shared_ptr this is empty and counts as expired, so the next
        // sweep frees the buffers and a later draw uploads them again.
        g.owner = m.weak_from_this();
        g.version = m.Version();
        g.minY = m.GetBounds().Min().y;
        g.maxY = m.GetBounds().Max().y;
        // The vertex array must be bound first: it records the index buffer binding and the
        // attribute pointers, so a draw needs only to bind the array again.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, m.vertices.size() * sizeof(MeshVertex), m.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, m.indices.size() * sizeof(std::uint32_t), m.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
        glBindVertexArray(0);
        return &g;
    }

    void SweepMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                Free(it->second);
                // erase returns the next element; advancing the erased iterator would be
                // undefined.
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    GLuint GetTexture(TextureId id) {
        // Id 0 and ids without data both fall back to white, so the caller always gets a texture
        // it can bind.
        if (id == 0) return white;
        const TextureData* d = Textures::Get(id);
        if (!d) return white;
        auto& t = textures[id];
        if (t.id && t.version == d->version) return t.id;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Expects width * height * 4 bytes. Rows of four-byte pixels meet GL's default row
        // alignment at any width.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d->width, d->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, d->rgba.data());
        // Neither choice uses mipmaps, which are not made here. Setting the filters at each upload
        // lets a new version change smooth as well.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, d->smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, d->smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = d->version;
        return t.id;
    }

    // Window rect (top-left origin) to GL's bottom-left origin.
    void SetViewport(const PixelRect& r) {
        // In a window 600 high, a rect at y = 10 with height 100 starts at 600 - 110 = 490 in GL.
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(height - (r.y + r.h)), static_cast<GLsizei>(r.w),
                   static_cast<GLsizei>(r.h));
    }
    void SetScissor(const PixelRect& r) {
        // Negative sizes become 0, since GL rejects a negative scissor and would keep the previous
        // one.
        glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(height - (r.y + r.h))),
                  static_cast<GLsizei>(std::ceil(std::max(r.w, 0.f))), static_cast<GLsizei>(std::ceil(std::max(r.h, 0.f))));
    }

    // Takes the place of the colour clear. Depth test and depth writes are off, so the sky covers
    // the viewport yet leaves the depth buffer as it was, and everything drawn later lands in
    // front of it.
    void DrawSky(const SceneView& v) {
        const Material& m = *v.sky;
        glUseProgram(sky.id);
        Mat4 inv = glm::inverse(v.projection * v.view);
        glUniformMatrix4fv(sky.invVP, 1, GL_FALSE, &inv[0][0]);
        // Uses the material's own colour where it has one, otherwise a shade mixed from its main
        // colour, so a plain material still gives a gradient.
        auto C = [&](GLint loc, const char* name, Color fallback) {
            Color c = m.HasColor(name) ? m.GetColor(name) : fallback;
            glUniform4f(loc, c.r, c.g, c.b, c.a);
        };
        Color main = m.MainColor();
        C(sky.top, "_TopColor", main);
        C(sky.horizon, "_HorizonColor", Lerp(main, Color::White(), 0.5f));
        C(sky.bottom, "_BottomColor", Lerp(main, Color::Black(), 0.3f));
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    void SetLightUniforms(const SceneView& v) {
        // The light's direction says where the light travels, while the shader wants the way
        // towards it. It must not be zero, as normalising would then divide by zero.
        Vec3 toLight = -glm::normalize(v.light.direction);
        glUniform3f(mesh.lightDir, toLight.x, toLight.y, toLight.z);
        glUniform3f(mesh.lightColor, v.light.color.r * v.light.intensity, v.light.color.g * v.light.intensity,
                    v.light.color.b * v.light.intensity);
        glUniform3f(mesh.ambient, v.ambient.r, v.ambient.g, v.ambient.b);
        // The sampler reads unit 0, and that unit is made active so that the texture binds in
        // DrawItem reach it.
        glUniform1i(mesh.tex, 0);
        glActiveTexture(GL_TEXTURE0);
    }

    // Needs the mesh program in use and SetLightUniforms already run. It sets uKind for every
    // item, so the flat mode left by the shadow pass does not carry over to the transparent items.
    void DrawItem(const SceneView& v, const engine::render::DrawItem& d, const Mat4& vp) {
        GpuMesh* g = GetMesh(*d.mesh);
        const Material* m = d.material;
        static const Material kDefault("Default", ShaderKind::Lit);
        if (!m) m = &kDefault;
        Mat4 mvp = vp * d.model;
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // stretching x by 2 halves a normal's x instead of doubling it. The shader normalises the
        // result.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix4fv(mesh.mvp, 1, GL_FALSE, &mvp[0][0]);
        glUniformMatrix4fv(mesh.model, 1, GL_FALSE, &d.model[0][0]);
        glUniformMatrix3fv(mesh.normalMat, 1, GL_FALSE, &nm[0][0]);
        int kind = m->Shader() == ShaderKind::Unlit || m->Shader() == ShaderKind::Particle ? 1
                   : m->Shader() == ShaderKind::Fill                                       ? 2
                                                                                           : 0;
        glUniform1i(mesh.kind, kind);
        // Without a light in the view the diffuse term is left out and only ambient light remains.
        glUniform1i(mesh.lit, d.lit && v.light.present ? 1 : 0);
        Color c = ResolveColor(*m, d.block, "_Color");
        glUniform4f(mesh.color, c.r, c.g, c.b, c.a);
        if (kind == 2) {
            Color w = ResolveColor(*m, d.block, "_WaterColor");
            glUniform4f(mesh.color2, w.r, w.g, w.b, w.a);
            glUniform1f(mesh.fill, ResolveFloat(*m, d.block, "_FillAmount", 1.f));
            glUniform2f(mesh.boundsY, g->minY, g->maxY);
        }
        glBindTexture(GL_TEXTURE_2D, GetTexture(m->texture));
        glBindVertexArray(g->vao);
        // The last argument is a byte offset into the index buffer, not an index: firstIndex 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                       (void*)(static_cast<std::uintptr_t>(d.firstIndex) * sizeof(std::uint32_t)));
    }

    void DrawShadows(const SceneView& v, const Mat4& vp) {
        // Squash each lit caster onto the shadow plane along the light; the stencil
        // lets every pixel darken once however many casters overlap there.
        Vec3 L = glm::normalize(v.light.direction);
        if (L.y > -0.05f) return;  // a light from below or the horizon casts no usable shadow
        const float h = v.shadowPlaneY;
        // Maps a point to x - (y - h) * L.x / L.y, the same for z, and y to h. With L = (0.6,
        // -0.8, 0) and h = 0, the point (1, 2, 0) lands at x = 1 + 2 * 0.75 = 2.5. The division is
        // why shallow lights have been turned away above.
        Mat4 S(1.f);
        S[1] = Vec4(-L.x / L.y, 0, -L.z / L.y, 0);
        S[3] = Vec4(h * L.x / L.y, h, h * L.z / L.y, 1);
        glUniform1i(mesh.kind, 3);
        glUniform4f(mesh.color, v.shadowColor.r, v.shadowColor.g, v.shadowColor.b, v.shadowColor.a);
        glEnable(GL_STENCIL_TEST);
        // The first fragment on a pixel finds 0, passes and raises it to 1, so later ones fail the
        // test. This counts on the stencil having been cleared to 0.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadow slightly towards the viewer, as it would otherwise fight for depth with
        // a floor lying in the same plane.
        glPolygonOffset(-1.f, -1.f);
        for (auto& d : v.opaque) {
            if (!d.castShadows || !d.lit) continue;
            GpuMesh* g = GetMesh(*d.mesh);
            // Only what stands on or above the plane casts: the ground itself (or anything
            // reaching below it) would shade the whole floor.
            const Bounds& b = d.mesh->GetBounds();
            float lo = 1e30f, hi = -1e30f;
            for (int k = 0; k < 8; ++k) {
                // The three bits of k choose the sign on each axis, giving all eight corners. A
                // rotated box can have its lowest point at any of them.
                Vec3 corner = b.center + b.extents * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
                float y = (d.model * Vec4(corner, 1.f)).y;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
            // With the plane at 0, a box from -0.05 to 1 casts, one reaching down to -0.2 does
            // not, and neither does something flat whose top is at 0.01.
            if (lo < h - 0.1f || hi < h + 0.02f) continue;
            // Applied right to left: into the world, flattened onto the plane, then projected.
            Mat4 mvp = vp * S * d.model;
            glUniformMatrix4fv(mesh.mvp, 1, GL_FALSE, &mvp[0][0]);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                           (void*)(static_cast<std::uintptr_t>(d.firstIndex) * sizeof(std::uint32_t)));
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
    }

    // Draws a range of batches and leaves blending and depth state to the caller. The whole vertex
    // array is uploaded on each call, because a batch's firstVertex counts from its start. The
    // scissor test must be enabled for the clips to have effect.
    void DrawFlat(const Mat4& mvp, const std::vector<FlatVertex>& verts, const std::vector<Batch>& batches,
                  std::uint32_t firstBatch, std::uint32_t batchCount, const PixelRect* baseClip) {
        if (verts.empty() || batchCount == 0) return;
        glUseProgram(flat.id);
        glUniformMatrix4fv(flat.mvp, 1, GL_FALSE, &mvp[0][0]);
        glUniform1i(flat.tex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(FlatVertex), verts.data(), GL_STREAM_DRAW);
        for (std::uint32_t i = firstBatch; i < firstBatch + batchCount && i < batches.size(); ++i) {
            const Batch& b = batches[i];
            if (b.clipped) {
                PixelRect r = b.clip;
                if (baseClip) {
                    // Intersects the two rects: a clip from 10 to 60 and a base from 40 to 140
                    // leave 40 to 60, a width of 20. Rects that do not meet give a size of 0, and
                    // nothing is drawn.
                    float x0 = std::max(r.x, baseClip->x), y0 = std::max(r.y, baseClip->y);
                    float x1 = std::min(r.x + r.w, baseClip->x + baseClip->w), y1 = std::min(r.y + r.h, baseClip->y + baseClip->h);
                    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                SetScissor(r);
            } else if (baseClip) {
                SetScissor(*baseClip);
            } else {
                // Set again for each batch, since the clip of the batch before would otherwise
                // still hold.
                SetScissor({0, 0, float(width), float(height)});
            }
            glBindTexture(GL_TEXTURE_2D, GetTexture(b.texture));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        }
    }

    // Draws one camera's view: opaque items, shadows, transparent items, then effects. Views set
    // into the interface get no shadows.
    void DrawView(const SceneView& v, bool inUi) {
        SetViewport(v.viewport);
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport but obeys the scissor, so this is what keeps the clears
        // below inside the view's own rect.
        SetScissor(v.viewport);
        GLbitfield clear = 0;
        if (v.clearColor && !v.sky) {
            glClearColor(v.clearColour.r, v.clearColour.g, v.clearColour.b, 1.f);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        // The stencil goes with the depth, so that the view's shadows start from zero.
        if (v.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (clear) glClear(clear);
        if (v.clearColor && v.sky) DrawSky(v);

        const Mat4 vp = v.projection * v.view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);  // shapes from level data do not promise a winding
        glDisable(GL_BLEND);
        glUseProgram(mesh.id);
        SetLightUniforms(v);
        for (auto& d : v.opaque) DrawItem(v, d, vp);
        // After the opaque items, so that the floor is there to darken and the depth buffer hides
        // shadows behind objects; before the transparent ones, which then blend over the shadow.
        if (v.shadows && v.light.present && !inUi) DrawShadows(v, vp);
        if (!v.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Depth is still tested but not written: solid objects hide transparent ones, while
            // these do not cut holes in each other. They are blended in the order given.
            glDepthMask(GL_FALSE);
            for (auto& d : v.transparent) DrawItem(v, d, vp);
            glDepthMask(GL_TRUE);
        }
        if (!v.effectVertices.empty()) {
            scratch.clear();
            for (auto& e : v.effectVertices)
                scratch.push_back({e.position.x, e.position.y, e.position.z, e.uv.x, e.uv.y, e.color.r, e.color.g, e.color.b, e.color.a});
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            // The view's rect serves as base clip, so a batch with its own clip still cannot draw
            // outside the view.
            DrawFlat(vp, scratch, v.effectBatches, 0, static_cast<std::uint32_t>(v.effectBatches.size()), &v.viewport);
            glDepthMask(GL_TRUE);
        }
        glDisable(GL_BLEND);
    }

    void Render(const FrameData& f) {
        width = f.width;
        height = f.height;
        // A scissor or a disabled depth mask left from before would limit the clear, so both are
        // reset ahead of it.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (auto& v : f.views) DrawView(v, false);

        // The 2D pass on top, in order.
        glViewport(0, 0, width, height);
        glEnable(GL_SCISSOR_TEST);
        // Bottom is the height and top is 0, so interface coordinates run downwards from the top
        // left corner, in pixels.
        const Mat4 ortho = glm::ortho(0.f, float(width), float(height), 0.f, -1.f, 1.f);
        scratch.clear();
        scratch.reserve(f.uiVertices.size());
        for (auto& u : f.uiVertices)
            scratch.push_back({u.position.x, u.position.y, 0, u.uv.x, u.uv.y, u.color.r, u.color.g, u.color.b, u.color.a});
        std::vector<FlatVertex> ui = scratch;  // model views reuse scratch
        for (auto& step : f.uiSteps) {
            // A step is either an inset 3D view or a run of batches. An index out of range draws
            // nothing. DrawView has changed the viewport, so the full window is restored before
            // the next step.
            if (step.model) {
                if (step.modelView >= 0 && step.modelView < static_cast<int>(f.modelViews.size()))
                    DrawView(f.modelViews[step.modelView], true);
                glViewport(0, 0, width, height);
                glEnable(GL_SCISSOR_TEST);
                continue;
            }
            // Set for every batch step, because a model view in between leaves the depth test on
            // and blending off.
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target stays opaque: 0.5 over 1 gives 0.5 +
            // 0.5 = 1, where the plain factors would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawFlat(ortho, ui, f.uiBatches, step.firstBatch, step.batchCount, nullptr);
        }
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        // Runs once every 300 frames, after all drawing, when no pointer from GetMesh is still in
        // use.
        if (++frames % 300 == 0) SweepMeshes();
    }
};

// Init calls GL straight away. If it fails, the object stays usable but idle: Ok reports false,
// and RenderFrame and ReadPixels return early.
GLRenderBackend::GLRenderBackend(Window* window) : impl_(std::make_unique<Impl>()), window_(window) {
    impl_->ok = impl_->Init();
    if (impl_->ok) {
        const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* ren = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        Log::Info(std::string("GL: ") + (ver ? ver : "?") + " on " + (ren ? ren : "?"));
    }
}
GLRenderBackend::~GLRenderBackend() { impl_->Shutdown(); }
bool GLRenderBackend::Ok() const { return impl_->ok; }

void GLRenderBackend::RenderFrame(const FrameData& f) {
    // A frame without area is skipped and leaves the stored size alone, so ReadPixels keeps
    // working with the size of the last frame drawn.
    if (!impl_->ok || f.width <= 0 || f.height <= 0) return;
    impl_->Render(f);
}

// Call it after RenderFrame and before Present: it reads the back buffer, whose contents are
// undefined once swapped. It returns false, with the outputs untouched, until a frame has been
// drawn.
bool GLRenderBackend::ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgba) {
    if (!impl_->ok || impl_->width <= 0 || impl_->height <= 0) return false;
    w = impl_->width;
    h = impl_->height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // GL delivers the bottom row first, so the rows are reversed: with a height of 3, output row 0
    // comes from raw row 2.
    for (int y = 0; y < h; ++y) std::copy_n(raw.data() + (h - 1 - y) * row, row, rgba.data() + y * row);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
    return true;
}

void GLRenderBackend::Present() {
    if (window_) window_->Swap();
}

}  // namespace engine::render

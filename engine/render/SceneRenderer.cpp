#include "engine/render/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/content/ProjectSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

struct Entry {
    Component* drawable;
    int* slot;
};

struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int lastUsed = 0;
    uint64_t generation = 0;
};

// An untextured coloured quad drawn once into a texture of its pixel size: the software
// renderer fills coloured triangles pixel by pixel, but copies a texture as a rectangle.
struct BakedMesh {
    std::weak_ptr<const Mesh> mesh;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> local;  // the vertices it was drawn from, relative to its box
    int lastUsed = 0;
    uint64_t generation = 0;
};

// A turned sprite that stood still: the software renderer fills turned quads pixel by pixel
// (several times slower than a copy), so one that is drawn the same way again is filled once
// into a texture and copied from then on.
struct TurnedSprite {
    int id = 0;                     // the sprite renderer's instance (a freed one's slot is reused)
    SDL_Texture* source = nullptr;  // the atlas it was drawn from
    std::vector<SDL_Vertex> local;  // as drawn last, relative to its whole-pixel box
    SDL_Texture* baked = nullptr;
    int w = 0, h = 0;
    int lastUsed = 0;
    uint64_t generation = 0;
};
constexpr int TURNED_SPRITE_LIMIT = 4096;
constexpr int TURNED_SPRITE_MAX_SIDE = 1024;
constexpr size_t TURNED_SPRITE_BUDGET = 32u << 20;  // bytes of filled copies at most

struct State {
    std::vector<Entry> drawables;
    std::unordered_map<const SpriteRenderer*, TurnedSprite> turned;
    size_t turnedBytes = 0;  // held by the filled copies of `turned`
    std::unordered_map<std::string, TextImage> texts;
    std::unordered_map<const Mesh*, BakedMesh> baked;
    SceneRenderer::Stats stats;
    std::vector<std::string> warnedLayers;
    bool softwareRenderer = false;  // this frame's renderer is SDL's own software one
};
State& S() {
    static State* s = new State;
    return *s;
}

constexpr int TEXT_CACHE_LIMIT = 1024;
constexpr int TEXT_IDLE_FRAMES = 120;
constexpr int MIN_TEXT_PIXELS = 4;
constexpr int MAX_TEXT_PIXELS = 320;

SDL_Color ToSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// What one drawable contributes to a camera's sorted list.
struct Item {
    Component* c;
    int layer;
    int order;
    float depth;
    int id;
};

// The renderer whose sorting settings a drawable uses: itself, or for a text mesh the mesh
// renderer on its object. Null when that renderer is disabled (nothing is drawn).
const Renderer* SortingOf(Component* c, bool& visible) {
    visible = true;
    if (auto* r = dynamic_cast<Renderer*>(c)) return r;
    auto* mr = c->GetComponent<MeshRenderer>();
    if (mr && !mr->enabled()) visible = false;
    return mr;
}

bool MeshRendererDrawsMesh(const MeshRenderer& mr) {
    auto* f = mr.GetComponent<MeshFilter>();
    return f && f->mesh && !f->mesh->triangles.empty();
}

void WarnUnknownLayer(const std::string& name) {
    auto& w = S().warnedLayers;
    if (std::find(w.begin(), w.end(), name) != w.end()) return;
    w.push_back(name);
    Debug::LogWarning("sorting layer \"" + name + "\" is not in ProjectSettings.json; drawn as \"Default\"");
}

std::vector<Item> Collect(const Camera& camera) {
    std::vector<Item> items;
    for (const Entry& e : S().drawables) {
        Component* c = e.drawable;
        if (!c->isActiveAndEnabled()) continue;
        if (!(camera.cullingMask & (1 << (c->gameObject()->layer & 31)))) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(c); mr && !MeshRendererDrawsMesh(*mr)) continue;
        bool visible = true;
        const Renderer* r = SortingOf(c, visible);
        if (!visible) continue;
        Item it{c, 0, 0, 0, c->GetInstanceID()};
        if (r) {
            it.layer = r->sortingLayerOrder();
            if (ProjectSettings::SortingLayerOrder(r->sortingLayerName) < 0)
                WarnUnknownLayer(r->sortingLayerName);
            it.order = r->sortingOrder;
        } else {
            it.layer = std::max(0, ProjectSettings::SortingLayerOrder("Default"));
        }
        it.depth = camera.WorldToCameraPoint(c->transform()->position()).z;
        items.push_back(it);
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    });
    return items;
}

// How geometry lies on the device pixels: `boxed` when every vertex is on an edge of its
// bounding box (an unrotated or quarter-turned quad, mirrored or flipped or not), `textureAlong`
// when its texture then runs along the device axes as well (no quarter turn).
struct Fit {
    bool boxed = false, textureAlong = false;
    float x[2] = {}, y[2] = {};  // the box's low and high edges
};
constexpr float EDGE_EPS = 0.01f;  // pixels

int EdgeOf(float p, const float e[2]) {
    return std::abs(p - e[0]) <= EDGE_EPS ? 0 : std::abs(p - e[1]) <= EDGE_EPS ? 1 : -1;
}

Fit FitOf(const SDL_Vertex* v, int n) {
    Fit f;
    f.x[0] = f.x[1] = v[0].position.x;
    f.y[0] = f.y[1] = v[0].position.y;
    for (int i = 1; i < n; ++i) {
        f.x[0] = std::min(f.x[0], v[i].position.x);
        f.x[1] = std::max(f.x[1], v[i].position.x);
        f.y[0] = std::min(f.y[0], v[i].position.y);
        f.y[1] = std::max(f.y[1], v[i].position.y);
    }
    float u[2] = {NAN, NAN}, t[2] = {NAN, NAN};  // the texture coordinate along each edge
    auto same = [](float& seen, float value) {
        if (std::isnan(seen)) seen = value;
        return std::abs(seen - value) <= 1e-6f;
    };
    f.textureAlong = true;
    for (int i = 0; i < n; ++i) {
        int ex = EdgeOf(v[i].position.x, f.x), ey = EdgeOf(v[i].position.y, f.y);
        if (ex < 0 || ey < 0) return f;
        if (!same(u[ex], v[i].tex_coord.x) || !same(t[ey], v[i].tex_coord.y)) f.textureAlong = false;
    }
    f.boxed = true;
    return f;
}

// Unrotated geometry moves to whole device pixels, each edge rounded on its own, so neighbours
// share their edge exactly. The software renderer turns such quads into rectangle copies with
// truncated position and size, which otherwise leaves a pixel column between abutting tiles.
// Rotated geometry is left as it is, and so is anything under a pixel wide or high, which
// rounding could make vanish.
void SnapToPixels(SDL_Vertex* v, int n) {
    Fit f = FitOf(v, n);
    if (!f.boxed || !f.textureAlong || f.x[1] - f.x[0] < 1.0f || f.y[1] - f.y[0] < 1.0f) return;
    const float sx[2] = {std::floor(f.x[0] + 0.5f), std::floor(f.x[1] + 0.5f)};
    const float sy[2] = {std::floor(f.y[0] + 0.5f), std::floor(f.y[1] + 0.5f)};
    for (int i = 0; i < n; ++i) {
        v[i].position.x = sx[EdgeOf(v[i].position.x, f.x)];
        v[i].position.y = sy[EdgeOf(v[i].position.y, f.y)];
    }
}

// Collects triangles for consecutive draws that share a texture.
class Batcher {
public:
    explicit Batcher(SDL_Renderer* r) : _r(r) {}
    ~Batcher() { Flush(); }
    void Add(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
        if (tex != _tex || _verts.size() + nv > 60000) Flush();
        if (tex != _tex) {
            _texW = _texH = 0;
            if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &_texW, &_texH);
        }
        _tex = tex;
        if (tex && S().softwareRenderer) {
            SoftwareTriangles::Append(v, nv, idx, ni, _texW, _texH, _verts, _idx);
            return;
        }
        int base = static_cast<int>(_verts.size());
        _verts.insert(_verts.end(), v, v + nv);
        for (int i = 0; i < ni; ++i) _idx.push_back(base + idx[i]);
    }
    // Two triangles the software renderer copies as one rectangle (split on the top-left to
    // bottom-right diagonal, one colour): they never reach its triangle filler, so they need
    // no cutting.
    void AddRect(SDL_Texture* tex, const SDL_Vertex* v, const int idx[6]) {
        if (tex != _tex || _verts.size() + 4 > 60000) Flush();
        if (tex != _tex) {
            _texW = _texH = 0;
            if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &_texW, &_texH);
        }
        _tex = tex;
        const int base = static_cast<int>(_verts.size());
        _verts.insert(_verts.end(), v, v + 4);
        for (int i = 0; i < 6; ++i) _idx.push_back(base + idx[i]);
    }
    void Flush() {
        if (!_idx.empty() && getenv("HT_TRI_DEBUG")) {
            for (size_t t = 0; t + 2 < _idx.size(); t += 3) {
                const SDL_Vertex &a = _verts[_idx[t]], &b = _verts[_idx[t + 1]], &c = _verts[_idx[t + 2]];
                float x0 = std::min({a.position.x, b.position.x, c.position.x}),
                      x1 = std::max({a.position.x, b.position.x, c.position.x});
                float y0 = std::min({a.position.y, b.position.y, c.position.y}),
                      y1 = std::max({a.position.y, b.position.y, c.position.y});
                if (x1 - x0 > 300 && y1 - y0 > 300)
                    fprintf(stderr,
                            "tri tex %p %dx%d ov=%d (%.1f,%.1f uv %.4f,%.4f) (%.1f,%.1f uv %.4f,%.4f) "
                            "(%.1f,%.1f uv %.4f,%.4f)\n",
                            (void*)_tex, _texW, _texH,
                            _tex ? SoftwareTriangles::Overflows(a, b, c, _texW, _texH) : -1, a.position.x,
                            a.position.y, a.tex_coord.x, a.tex_coord.y, b.position.x, b.position.y,
                            b.tex_coord.x, b.tex_coord.y, c.position.x, c.position.y, c.tex_coord.x,
                            c.tex_coord.y);
            }
        }
        if (!_idx.empty()) {
            SDL_RenderGeometry(_r, _tex, _verts.data(), static_cast<int>(_verts.size()), _idx.data(),
                               static_cast<int>(_idx.size()));
            ++S().stats.batches;
            S().stats.triangles += static_cast<int>(_idx.size() / 3);
        }
        _verts.clear();
        _idx.clear();
        _tex = nullptr;
    }

private:
    SDL_Renderer* _r;
    SDL_Texture* _tex = nullptr;
    int _texW = 0, _texH = 0;
    std::vector<SDL_Vertex> _verts;
    std::vector<int> _idx;
};

// Adds a sprite's or a text line's quad (bottom-left, bottom-right, top-right, top-left), snapped
// to pixels where it is unrotated. The software renderer draws two triangles forming an exact
// rectangle as a rectangle copy that keeps the texture along the axes, so a quarter-turned quad
// would show unturned: it goes out as four triangles around its centre instead.
// SDL's software renderer crashes copying a few texels magnified to most of the screen (a
// full-screen dim stretched from a 16-pixel sprite); such quads go out as triangles instead.
constexpr float MAX_COPY_MAGNIFICATION = 16.0f;

bool StronglyMagnified(SDL_Texture* tex, const SDL_Vertex* v, const Fit& f) {
    int w = 0, h = 0;
    if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return false;
    float u0 = v[0].tex_coord.x, u1 = u0, t0 = v[0].tex_coord.y, t1 = t0;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, v[i].tex_coord.x);
        u1 = std::max(u1, v[i].tex_coord.x);
        t0 = std::min(t0, v[i].tex_coord.y);
        t1 = std::max(t1, v[i].tex_coord.y);
    }
    return f.x[1] - f.x[0] > MAX_COPY_MAGNIFICATION * std::max(1.0f, (u1 - u0) * w) ||
           f.y[1] - f.y[0] > MAX_COPY_MAGNIFICATION * std::max(1.0f, (t1 - t0) * h);
}

// A texture drawn texel for pixel at a whole-pixel place (a filled copy of something drawn
// before): split along the top-left to bottom-right diagonal, which the software renderer
// copies as a rectangle, exactly.
void AddCopy(Batcher& b, SDL_Texture* tex, float x0, float y0, float x1, float y1) {
    SDL_Vertex q[4] = {{{x0, y0}, {255, 255, 255, 255}, {0, 0}},
                       {{x1, y0}, {255, 255, 255, 255}, {1, 0}},
                       {{x1, y1}, {255, 255, 255, 255}, {1, 1}},
                       {{x0, y1}, {255, 255, 255, 255}, {0, 1}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    b.AddRect(tex, q, idx);
}

constexpr float TEXEL_NUDGE = 1.0f / 64;

bool SameColour(const SDL_Vertex* v, int n) {
    for (int i = 1; i < n; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    return true;
}

// The software renderer's triangle filler would lose the texture of this unrotated quad (see
// SoftwareTriangles.h): it goes out as a rectangle copy instead, exact where it is drawn texel
// for pixel, where cut triangles would each round their corners on their own.
bool CopiedAsRectangle(Batcher& b, SDL_Texture* tex, const SDL_Vertex v[4]) {
    if (!S().softwareRenderer || !tex || !SameColour(v, 4)) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    if (!SoftwareTriangles::Overflows(v[0], v[1], v[2], w, h) &&
        !SoftwareTriangles::Overflows(v[0], v[2], v[3], w, h))
        return false;
    int tl = 0, br = 0;
    for (int i = 1; i < 4; ++i) {
        if (v[i].position.x + v[i].position.y < v[tl].position.x + v[tl].position.y) tl = i;
        if (v[i].position.x + v[i].position.y > v[br].position.x + v[br].position.y) br = i;
    }
    int others[2], n = 0;
    for (int i = 0; i < 4; ++i)
        if (i != tl && i != br) others[n++] = i;
    // The copy takes its texels from the top-left and bottom-right corners: width = truncated
    // bottom-right minus truncated top-left. Reversed (mirrored), the far edge must sit a little
    // below its texel instead of above, or the copy comes out a texel short.
    SDL_Vertex q[4] = {v[0], v[1], v[2], v[3]};
    if (q[br].tex_coord.x < q[tl].tex_coord.x)
        q[br].tex_coord.x = std::max(0.0f, q[br].tex_coord.x - 2 * TEXEL_NUDGE / w);
    if (q[br].tex_coord.y < q[tl].tex_coord.y)
        q[br].tex_coord.y = std::max(0.0f, q[br].tex_coord.y - 2 * TEXEL_NUDGE / h);
    const int idx[6] = {tl, others[0], br, tl, br, others[1]};
    b.AddRect(tex, q, idx);
    return true;
}

void AddQuad(Batcher& b, SDL_Texture* tex, SDL_Vertex v[4]) {
    SnapToPixels(v, 4);
    Fit f = FitOf(v, 4);
    if (f.boxed && (!f.textureAlong || StronglyMagnified(tex, v, f))) {
        SDL_Vertex fan[5] = {v[0], v[1], v[2], v[3], v[0]};
        fan[4].position = {(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
        fan[4].tex_coord = {(v[0].tex_coord.x + v[2].tex_coord.x) / 2,
                            (v[0].tex_coord.y + v[2].tex_coord.y) / 2};
        static const int idx[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        b.Add(tex, fan, 5, idx, 12);
        return;
    }
    // The split stays bottom-left to top-right. The software renderer would copy the quad as
    // a rectangle (several times faster) if the triangles shared the top-left to bottom-right
    // diagonal, but its copies of some scaled quads land elsewhere than its triangles do (a
    // menu's scenery moved), so the pictures would change.
    if (f.boxed && CopiedAsRectangle(b, tex, v)) return;
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    b.Add(tex, v, 4, idx, 6);
}

struct Frame {
    SDL_Rect clip;  // the camera's rectangle in drawn pixels
};

// The software renderer fails on quads hundreds of thousands of pixels wide (absurd content: a
// huge font size or scale). Quads reaching this far past the target are cut to it first.
constexpr float MAX_QUAD_OVERHANG = 4096.0f;

// Cuts an unrotated quad that reaches far past the target down to the target, moving its
// texture coordinates with it; false when it cannot be drawn (turned and absurdly large).
bool FitToTarget(SDL_Vertex v[4], const SDL_Rect& clip) {
    Fit f = FitOf(v, 4);
    const float left = clip.x - MAX_QUAD_OVERHANG, right = clip.x + clip.w + MAX_QUAD_OVERHANG;
    const float top = clip.y - MAX_QUAD_OVERHANG, bottom = clip.y + clip.h + MAX_QUAD_OVERHANG;
    if (f.x[0] >= left && f.x[1] <= right && f.y[0] >= top && f.y[1] <= bottom) return true;
    static bool warned = false;
    const SDL_FPoint o = v[0].position;
    const SDL_FPoint e1{v[1].position.x - o.x, v[1].position.y - o.y},
        e2{v[3].position.x - o.x, v[3].position.y - o.y};
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (!f.boxed || !std::isfinite(det) || std::fabs(det) < 1e-6f) {
        if (!warned) Debug::LogWarning("a turned quad far larger than the screen is not drawn");
        warned = true;
        return false;
    }
    const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t3 = v[3].tex_coord;
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint p{std::clamp(v[i].position.x, float(clip.x - 1), float(clip.x + clip.w + 1)),
                     std::clamp(v[i].position.y, float(clip.y - 1), float(clip.y + clip.h + 1))};
        // Where the cut corner lies on the original quad, as fractions of its two edges.
        const float dx = p.x - o.x, dy = p.y - o.y;
        const float s = (dx * e2.y - dy * e2.x) / det, t = (e1.x * dy - e1.y * dx) / det;
        v[i].position = p;
        v[i].tex_coord = {t0.x + s * (t1.x - t0.x) + t * (t3.x - t0.x),
                          t0.y + s * (t1.y - t0.y) + t * (t3.y - t0.y)};
    }
    return true;
}

bool Outside(const SDL_Vertex* v, int n, const SDL_Rect& clip) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    return x1 < clip.x || y1 < clip.y || x0 > clip.x + clip.w || y0 > clip.y + clip.h;
}

bool InFront(const Camera& cam, const Vector3& world) {
    return cam.orthographic || cam.WorldToCameraPoint(world).z > cam.nearClipPlane * 0.5f;
}

Color MaterialColor(const Renderer* r) {
    return r && r->sharedMaterial ? r->sharedMaterial->color : Color::white();
}

bool SameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
            a[i].color.r != b[i].color.r || a[i].color.g != b[i].color.g || a[i].color.b != b[i].color.b ||
            a[i].color.a != b[i].color.a || a[i].tex_coord.x != b[i].tex_coord.x ||
            a[i].tex_coord.y != b[i].tex_coord.y)
            return false;
    return true;
}

// Triangles drawn once into a new transparent w x h texture: their own colours and coverage,
// unblended, so drawing the texture with blending at a whole-pixel offset gives exactly what
// drawing the triangles there with blending did. Null when the device cannot.
SDL_Texture* RenderToTexture(int w, int h, SDL_Texture* source, const SDL_Vertex* v, int nv, const int* idx,
                             int ni) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    SDL_RenderGetClipRect(r, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (SDL_SetRenderTarget(r, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
    if (source) {
        SDL_GetTextureBlendMode(source, &sourceBlend);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    }
    if (source) {
        int tw = 0, th = 0;
        SDL_QueryTexture(source, nullptr, nullptr, &tw, &th);
        std::vector<SDL_Vertex> safeV;
        std::vector<int> safeI;
        SoftwareTriangles::Append(v, nv, idx, ni, tw, th, safeV, safeI);
        SDL_RenderGeometry(r, source, safeV.data(), static_cast<int>(safeV.size()), safeI.data(),
                           static_cast<int>(safeI.size()));
    } else {
        SDL_RenderGeometry(r, source, v, nv, idx, ni);
    }
    SDL_SetRenderTarget(r, previous);  // runs the queued drawing before the source changes back
    if (source) SDL_SetTextureBlendMode(source, sourceBlend);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// The texture holding `mesh` as drawn at `v` (pixel-snapped, boxed), made on first use and
// again whenever its pixel size or colours change; null where baking is not possible.
SDL_Texture* BakedTexture(const std::shared_ptr<const Mesh>& mesh, const std::vector<SDL_Vertex>& v,
                          const Fit& fit) {
    const int w = static_cast<int>(fit.x[1] - fit.x[0]), h = static_cast<int>(fit.y[1] - fit.y[0]);
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    std::vector<SDL_Vertex> local = v;
    for (auto& p : local) {
        p.position.x -= fit.x[0];
        p.position.y -= fit.y[0];
    }
    auto& entry = S().baked[mesh.get()];
    const bool current = entry.texture && entry.generation == RenderDevice::generation() &&
                         entry.mesh.lock() == mesh && SameVertices(entry.local, local);
    entry.lastUsed = Time::frameCount;
    if (current) return entry.texture;
    if (entry.texture && entry.generation == RenderDevice::generation()) SDL_DestroyTexture(entry.texture);
    entry = BakedMesh{mesh, nullptr, local, Time::frameCount, RenderDevice::generation()};
    entry.texture = RenderToTexture(w, h, nullptr, local.data(), static_cast<int>(local.size()),
                                    mesh->triangles.data(), static_cast<int>(mesh->triangles.size()));
    return entry.texture;
}

void DropTurned(TurnedSprite& e) {
    if (!e.baked) return;
    if (e.generation == RenderDevice::generation() && RenderDevice::renderer()) SDL_DestroyTexture(e.baked);
    S().turnedBytes -= static_cast<size_t>(e.w) * e.h * 4;
    e.baked = nullptr;
}

// Draws a turned sprite from its cache when it is drawn exactly as last frame, and remembers how
// it was drawn otherwise (then the caller draws it). A sprite that moves every frame costs one
// comparison; one that stands still is filled once.
bool DrawTurnedFromCache(const SpriteRenderer& sr, SDL_Texture* tex, const SDL_Vertex v[4], Batcher& b) {
    Fit fit = FitOf(v, 4);
    if (fit.boxed) return false;  // copied as a rectangle anyway
    const float bx = std::floor(fit.x[0]), by = std::floor(fit.y[0]);
    const int w = static_cast<int>(std::ceil(fit.x[1]) - bx), h = static_cast<int>(std::ceil(fit.y[1]) - by);
    if (w <= 0 || h <= 0 || w > TURNED_SPRITE_MAX_SIDE || h > TURNED_SPRITE_MAX_SIDE) return false;
    auto& s = S();
    if (s.turned.size() >= TURNED_SPRITE_LIMIT && !s.turned.count(&sr)) return false;
    std::vector<SDL_Vertex> local(v, v + 4);
    for (auto& p : local) {
        p.position.x -= bx;
        p.position.y -= by;
    }
    TurnedSprite& e = s.turned[&sr];
    const uint64_t gen = RenderDevice::generation();
    const bool same = e.id == sr.GetInstanceID() && e.generation == gen && e.source == tex && e.w == w &&
                      e.h == h && SameVertices(e.local, local);
    e.lastUsed = Time::frameCount;
    if (!same) {
        DropTurned(e);
        e = TurnedSprite{sr.GetInstanceID(), tex, std::move(local), nullptr, w, h, Time::frameCount, gen};
        return false;
    }
    if (!e.baked) {
        const size_t bytes = static_cast<size_t>(w) * h * 4;
        if (s.turnedBytes + bytes > TURNED_SPRITE_BUDGET) return false;  // drawn directly instead
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        e.baked = RenderToTexture(w, h, tex, e.local.data(), 4, idx, 6);
        if (!e.baked) return false;
        s.turnedBytes += bytes;
    }
    AddCopy(b, e.baked, bx, by, bx + static_cast<float>(w), by + static_cast<float>(h));
    return true;
}

void DrawSprite(const Camera& cam, SpriteRenderer& sr, Batcher& b, const Frame& f) {
    Vector3 corners[4];
    Vector2 uv[4];
    if (!SceneRenderer::SpriteCorners(sr, corners, uv)) return;
    for (auto& c : corners)
        if (!InFront(cam, c)) return;
    SDL_Texture* tex = sr.sprite->texture->deviceTexture();
    if (!tex) return;
    SDL_Color col = ToSdl(sr.color * MaterialColor(&sr));
    if (col.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 d = SceneRenderer::WorldToDevice(cam, corners[i]);
        v[i] = {{d.x, d.y}, col, {uv[i].x, uv[i].y}};
    }
    if (Outside(v, 4, f.clip) || !FitToTarget(v, f.clip)) return;
    if (S().softwareRenderer && DrawTurnedFromCache(sr, tex, v, b)) {
        ++S().stats.drawn;
        return;
    }
    AddQuad(b, tex, v);
    ++S().stats.drawn;
}

void DrawMesh(const Camera& cam, MeshRenderer& mr, Batcher& b, const Frame& f) {
    auto* filter = mr.GetComponent<MeshFilter>();
    const Mesh& mesh = *filter->mesh;
    std::shared_ptr<Texture2D> texture =
        mr.sharedMaterial && mr.sharedMaterial->mainTexture ? mr.sharedMaterial->mainTexture : mesh.texture;
    SDL_Texture* tex = texture ? texture->deviceTexture() : nullptr;
    if (texture && !tex) return;
    Color tint = MaterialColor(&mr);
    Matrix3x4 m = mr.transform()->localToWorldMatrix();
    std::vector<SDL_Vertex> v(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 w = m.MultiplyPoint(mesh.vertices[i]);
        if (!InFront(cam, w)) return;
        Vector2 d = SceneRenderer::WorldToDevice(cam, w);
        Color c = i < mesh.colors.size() ? mesh.colors[i] * tint : tint;
        Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        v[i] = {{d.x, d.y}, ToSdl(c), {t.x, t.y}};
    }
    if (v.empty()) return;
    SnapToPixels(v.data(), static_cast<int>(v.size()));
    if (Outside(v.data(), static_cast<int>(v.size()), f.clip)) return;
    if (!tex && v.size() == 4) {
        Fit fit = FitOf(v.data(), 4);
        if (fit.boxed && fit.textureAlong && fit.x[0] == std::floor(fit.x[0]) &&
            fit.y[0] == std::floor(fit.y[0]) && RenderDevice::renderer()) {
            if (SDL_Texture* baked = BakedTexture(filter->mesh, v, fit)) {
                AddCopy(b, baked, fit.x[0], fit.y[0], fit.x[1], fit.y[1]);
                ++S().stats.drawn;
                return;
            }
        }
    }
    b.Add(tex, v.data(), static_cast<int>(v.size()), mesh.triangles.data(),
          static_cast<int>(mesh.triangles.size()));
    ++S().stats.drawn;
}

// A line's image in its final colour (alpha aside): drawing it then needs no colour
// modulation, which the software renderer does pixel by pixel.
TextImage* TextTexture(Font& font, int px, const std::string& line, SDL_Color colour) {
    auto& s = S();
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", colour.r, colour.g, colour.b);
    std::string key = font.file() + "#" + std::to_string(font.faceIndex()) + "|" + std::to_string(px) + "|" +
                      rgb + "|" + line;
    auto it = s.texts.find(key);
    if (it != s.texts.end() && it->second.generation == RenderDevice::generation()) {
        it->second.lastUsed = Time::frameCount;
        return it->second.texture ? &it->second : nullptr;
    }
    TextImage img;
    img.generation = RenderDevice::generation();
    img.lastUsed = Time::frameCount;
    TTF_Font* face = font.Face(px);
    SDL_Surface* surf =
        face ? TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255})
             : nullptr;
    if (surf) {
        img.texture = SDL_CreateTextureFromSurface(RenderDevice::renderer(), surf);
        img.w = surf->w;
        img.h = surf->h;
        SDL_FreeSurface(surf);
        if (img.texture) {
            SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeLinear);
        }
    }
    if (!img.texture)
        Debug::LogWarning("text \"" + line.substr(0, 40) + "\" cannot be drawn at " + std::to_string(px) +
                          " pixels: " + (face ? TTF_GetError() : "no font face"));
    // A failed line is remembered too, so it is not retried every frame.
    auto& slot = s.texts[key];
    if (slot.texture && slot.generation == RenderDevice::generation()) SDL_DestroyTexture(slot.texture);
    slot = img;
    return slot.texture ? &slot : nullptr;
}

void DrawText(const Camera& cam, TextMesh& tm, Batcher& b, const Frame& f) {
    if (tm.text.empty()) return;
    auto font = tm.effectiveFont();
    if (!font) return;
    Matrix3x4 m = tm.transform()->localToWorldMatrix();
    Vector3 pivotWorld = m.MultiplyPoint({0, 0, 0});
    if (!InFront(cam, pivotWorld)) return;
    Vector2 o = SceneRenderer::WorldToDevice(cam, pivotWorld);
    Vector2 ex = SceneRenderer::WorldToDevice(cam, m.MultiplyPoint({1, 0, 0})) - o;
    Vector2 ey = SceneRenderer::WorldToDevice(cam, m.MultiplyPoint({0, 1, 0})) - o;
    // Device y points down, so an unmirrored mapping has a negative cross product; a mirrored
    // one (camera MirrorX or a negative scale) gets its x axis turned back.
    if (ex.x * ey.y - ex.y * ey.x > 0) ex = -ex;
    float pixelsPerUnit = ey.magnitude();
    int px = static_cast<int>(std::lround(tm.emSize() * pixelsPerUnit));
    if (px < 1) return;
    px = std::clamp(px, MIN_TEXT_PIXELS, MAX_TEXT_PIXELS);
    TextMesh::Layout layout = tm.LayOut(px);
    const Renderer* sorting = tm.GetComponent<MeshRenderer>();
    SDL_Color col = ToSdl(tm.color * MaterialColor(sorting));
    if (col.a == 0) return;
    const float unit = tm.emSize() / static_cast<float>(px);
    for (const auto& line : layout.lines) {
        if (line.text.empty()) continue;
        TextImage* img = TextTexture(*font, px, line.text, col);
        if (!img) continue;
        float x0 = line.x, x1 = line.x + static_cast<float>(img->w) * unit;
        float y1 = line.top, y0 = line.top - static_cast<float>(img->h) * unit;
        auto at = [&](float lx, float ly) { return o + ex * lx + ey * ly; };
        Vector2 p[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        SDL_Vertex v[4];
        const SDL_Color alphaOnly{255, 255, 255, col.a};
        for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, alphaOnly, {uvs[i][0], uvs[i][1]}};
        if (Outside(v, 4, f.clip) || !FitToTarget(v, f.clip)) continue;
        AddQuad(b, img->texture, v);
    }
    ++S().stats.drawn;
}

void TrimTurnedSprites() {
    auto& s = S();
    for (auto it = s.turned.begin(); it != s.turned.end();) {
        bool stale = it->second.generation != RenderDevice::generation();
        if (stale || Time::frameCount - it->second.lastUsed > 2) {
            DropTurned(it->second);
            it = s.turned.erase(it);
        } else {
            ++it;
        }
    }
}

void TrimBakedMeshes() {
    auto& s = S();
    for (auto it = s.baked.begin(); it != s.baked.end();) {
        bool stale = it->second.generation != RenderDevice::generation();
        if (stale || it->second.mesh.expired() || Time::frameCount - it->second.lastUsed > TEXT_IDLE_FRAMES) {
            if (!stale && it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = s.baked.erase(it);
        } else {
            ++it;
        }
    }
}

void TrimTextCache() {
    auto& s = S();
    if (Time::frameCount % 60 != 0 && static_cast<int>(s.texts.size()) <= TEXT_CACHE_LIMIT) return;
    for (auto it = s.texts.begin(); it != s.texts.end();) {
        bool stale = it->second.generation != RenderDevice::generation();
        bool idle = Time::frameCount - it->second.lastUsed > TEXT_IDLE_FRAMES;
        if (stale || idle || static_cast<int>(s.texts.size()) > TEXT_CACHE_LIMIT) {
            if (!stale && it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = s.texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void SceneRenderer::Add(Component* d, int& slot) {
    auto& v = S().drawables;
    if (slot >= 0 && slot < static_cast<int>(v.size()) && v[slot].drawable == d) return;
    slot = static_cast<int>(v.size());
    v.push_back({d, &slot});
}

void SceneRenderer::Remove(Component* d, int& slot) {
    auto& v = S().drawables;
    // A slot that does not point back at this drawable is stale (the list was reset).
    if (slot < 0 || slot >= static_cast<int>(v.size()) || v[slot].drawable != d) {
        slot = -1;
        return;
    }
    int last = static_cast<int>(v.size()) - 1;
    if (slot != last) {
        v[slot] = v[last];
        *v[slot].slot = slot;
    }
    v.pop_back();
    slot = -1;
}

bool SceneRenderer::SpriteCorners(const SpriteRenderer& sr, Vector3 corners[4], Vector2 uv[4]) {
    const Sprite* s = sr.sprite.get();
    if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return false;
    float l = s->left(), r = s->right(), b = s->bottom(), t = s->top();
    float fx = sr.flipX ? -1.0f : 1.0f, fy = sr.flipY ? -1.0f : 1.0f;
    Matrix3x4 m = sr.transform()->localToWorldMatrix();
    corners[0] = m.MultiplyPoint({l * fx, b * fy, 0});
    corners[1] = m.MultiplyPoint({r * fx, b * fy, 0});
    corners[2] = m.MultiplyPoint({r * fx, t * fy, 0});
    corners[3] = m.MultiplyPoint({l * fx, t * fy, 0});
    // The software renderer truncates texture coordinates to texels: a frame edge a rounding
    // step short of its texel (4 / 1288 * 1288 is 3.9999998) would take the texel before it and
    // copy the frame one texel wide, rescaled. A 64th of a texel in keeps every edge on its own.
    float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
    auto at = [](float texel, float size) { return std::min(1.0f, (texel + TEXEL_NUDGE) / size); };
    float u0 = at(s->rect.x, tw), u1 = at(s->rect.x + s->rect.width, tw);
    float vTop = at(s->rect.y, th), vBottom = at(s->rect.y + s->rect.height, th);
    uv[0] = {u0, vBottom};
    uv[1] = {u1, vBottom};
    uv[2] = {u1, vTop};
    uv[3] = {u0, vTop};
    return true;
}

Vector2 SceneRenderer::WorldToDevice(const Camera& cam, const Vector3& world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    int sw = Screen::width(), sh = Screen::height(), dw, dh;
    Screen::renderResolution(dw, dh);
    float kx = sw > 0 ? float(dw) / float(sw) : 1.0f, ky = sh > 0 ? float(dh) / float(sh) : 1.0f;
    return {s.x * kx, (static_cast<float>(sh) - s.y) * ky};
}

std::vector<Component*> SceneRenderer::DrawOrder(const Camera& camera) {
    std::vector<Component*> out;
    for (const Item& it : Collect(camera)) out.push_back(it.c);
    return out;
}

void SceneRenderer::RenderFrame() {
    auto& s = S();
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r) return;
    s.stats = {};
    s.softwareRenderer = RenderDevice::rendererName() == "software";
    RenderDevice::BeginFrame();
    int sw = Screen::width(), sh = Screen::height(), dw, dh;
    Screen::renderResolution(dw, dh);
    float kx = sw > 0 ? float(dw) / float(sw) : 1.0f, ky = sh > 0 ? float(dh) / float(sh) : 1.0f;
    for (Camera* cam : Camera::allCameras()) {
        ++s.stats.cameras;
        Rect pr = cam->pixelRect();
        Frame f;
        f.clip.x = static_cast<int>(std::lround(pr.x * kx));
        f.clip.y = static_cast<int>(std::lround((static_cast<float>(sh) - pr.y - pr.height) * ky));
        f.clip.w = static_cast<int>(std::lround(pr.width * kx));
        f.clip.h = static_cast<int>(std::lround(pr.height * ky));
        if (f.clip.w <= 0 || f.clip.h <= 0) continue;
        SDL_RenderSetClipRect(r, &f.clip);
        if (cam->clearFlags == CameraClearFlags::SolidColor || cam->clearFlags == CameraClearFlags::Skybox) {
            SDL_Color c = ToSdl(cam->backgroundColor);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(r, &f.clip);
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);  // untextured meshes blend too
        Batcher b(r);
        for (const Item& it : Collect(*cam)) {
            if (auto* sr = dynamic_cast<SpriteRenderer*>(it.c))
                DrawSprite(*cam, *sr, b, f);
            else if (auto* mr = dynamic_cast<MeshRenderer*>(it.c))
                DrawMesh(*cam, *mr, b, f);
            else if (auto* tm = dynamic_cast<TextMesh*>(it.c))
                DrawText(*cam, *tm, b, f);
        }
        b.Flush();
    }
    SDL_RenderSetClipRect(r, nullptr);
    RenderDevice::EndFrame();
    TrimTextCache();
    if (Time::frameCount % 60 == 0) TrimBakedMeshes();
    TrimTurnedSprites();
    s.stats.cachedTexts = static_cast<int>(s.texts.size());
}

SceneRenderer::Stats SceneRenderer::LastFrame() {
    return S().stats;
}

void SceneRenderer::Reset() {
    auto& s = S();
    for (auto& [k, img] : s.texts)
        if (img.texture && img.generation == RenderDevice::generation() && RenderDevice::renderer())
            SDL_DestroyTexture(img.texture);
    s.texts.clear();
    for (auto& [k, m] : s.baked)
        if (m.texture && m.generation == RenderDevice::generation() && RenderDevice::renderer())
            SDL_DestroyTexture(m.texture);
    s.baked.clear();
    for (auto& [k, t] : s.turned) DropTurned(t);
    s.turned.clear();
    s.turnedBytes = 0;
    s.warnedLayers.clear();
    s.stats = {};
}

}  // namespace engine

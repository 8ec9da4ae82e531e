#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <tuple>

namespace engine::SoftwareTriangles {

namespace {

// SDL's own integers for a vertex: the position truncated to a pixel, in half pixels; the
// texel coordinate truncated.
struct Fixed {
    int64_t x, y, s, t;
};
Fixed ToFixed(const SDL_Vertex& v, int texW, int texH) {
    return {int64_t(static_cast<int>(v.position.x)) * 2, int64_t(static_cast<int>(v.position.y)) * 2,
            int64_t(static_cast<int>(v.tex_coord.x * static_cast<float>(texW))),
            int64_t(static_cast<int>(v.tex_coord.y * static_cast<float>(texH)))};
}

int64_t DoubledArea(const Fixed& p, const Fixed& q, const Fixed& r) {
    return std::llabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
}

// The same triangle with its vertices turned (winding kept) so SDL can draw it; false when no
// turn is safe.
bool SafeTurn(const std::vector<SDL_Vertex>& v, int i, int j, int k, int texW, int texH, int out[3]) {
    const int turns[3][3] = {{i, j, k}, {j, k, i}, {k, i, j}};
    for (const auto& t : turns)
        if (!Overflows(v[t[0]], v[t[1]], v[t[2]], texW, texH)) {
            std::copy(t, t + 3, out);
            return true;
        }
    return false;
}

// SDL refuses a whole batch over one texture coordinate a rounding step past 0 or 1.
float Unit(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](Uint8 p, Uint8 q) {
        return static_cast<Uint8>(std::lround(float(p) + (float(q) - float(p)) * t));
    };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
         mix(a.color.a, b.color.a)},
        {Unit(a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t),
         Unit(a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t)}};
}

// Every triangle cut into n x n pieces. A point on an edge is made once, from the edge's
// lower-numbered end, and shared by both triangles along that edge, so the pieces close up
// exactly (SDL truncates each vertex; the same vertex truncates the same way).
class Grid {
public:
    Grid(const SDL_Vertex* v, int base, int n, std::vector<SDL_Vertex>& outV)
        : _v(v), _base(base), _n(n), _out(outV) {}

    // The output index of the point (i, j) of triangle (a, b, c): a + i/n (b - a) + j/n (c - a).
    int Point(int a, int b, int c, int i, int j) {
        if (i == 0 && j == 0) return _base + a;
        if (i == _n) return _base + b;
        if (j == _n) return _base + c;
        if (j == 0) return Edge(a, b, i);
        if (i == 0) return Edge(a, c, j);
        if (i + j == _n) return Edge(b, c, j);
        const float fi = float(i) / float(_n), fj = float(j) / float(_n);
        const SDL_Vertex& A = _v[a];
        SDL_Vertex p = Lerp(A, _v[b], fi);
        const SDL_Vertex q = Lerp(A, _v[c], fj);
        p.position.x += q.position.x - A.position.x;
        p.position.y += q.position.y - A.position.y;
        p.tex_coord.x = Unit(p.tex_coord.x + q.tex_coord.x - A.tex_coord.x);
        p.tex_coord.y = Unit(p.tex_coord.y + q.tex_coord.y - A.tex_coord.y);
        auto add = [](Uint8 x, Uint8 y, Uint8 z) {
            return static_cast<Uint8>(std::clamp(int(x) + int(y) - int(z), 0, 255));
        };
        p.color = {add(p.color.r, q.color.r, A.color.r), add(p.color.g, q.color.g, A.color.g),
                   add(p.color.b, q.color.b, A.color.b), add(p.color.a, q.color.a, A.color.a)};
        _out.push_back(p);
        return static_cast<int>(_out.size()) - 1;
    }

private:
    // Point k of n along the edge from `from` to `to`.
    int Edge(int from, int to, int k) {
        if (from > to) {
            std::swap(from, to);
            k = _n - k;
        }
        auto [it, made] = _edges.try_emplace({from, to, k}, 0);
        if (made) {
            _out.push_back(Lerp(_v[from], _v[to], float(k) / float(_n)));
            it->second = static_cast<int>(_out.size()) - 1;
        }
        return it->second;
    }

    const SDL_Vertex* _v;
    int _base, _n;
    std::vector<SDL_Vertex>& _out;
    std::map<std::tuple<int, int, int>, int> _edges;
};

// Emits the triangles cut n x n; false (nothing kept) when a piece would still overflow.
// Every piece gets vertices of its own: SDL takes two consecutive triangles that share two
// vertex numbers for the halves of a rectangle, and for some neighbouring pieces it would copy
// a rectangle that is not there and drop one of them. Equal copies truncate alike, so the
// pieces still close up.
bool EmitCut(const SDL_Vertex* v, int nv, const int* idx, int ni, int n, int texW, int texH,
             std::vector<SDL_Vertex>& outV, std::vector<int>& outI) {
    const size_t keepV = outV.size(), keepI = outI.size();
    std::vector<SDL_Vertex> points(v, v + nv);
    Grid grid(v, 0, n, points);
    for (int t = 0; t + 2 < ni; t += 3) {
        const int a = idx[t], b = idx[t + 1], c = idx[t + 2];
        for (int j = 0; j < n; ++j)
            for (int i = 0; i + j < n; ++i) {
                // The piece pointing like the triangle, and the one between it and the next
                // (not on the last of a row, whose corner would lie outside).
                const bool between = i + j + 1 < n;
                for (int p = 0; p < (between ? 2 : 1); ++p) {
                    const int piece[3] = {
                        p == 0 ? grid.Point(a, b, c, i, j) : grid.Point(a, b, c, i + 1, j),
                        p == 0 ? grid.Point(a, b, c, i + 1, j) : grid.Point(a, b, c, i + 1, j + 1),
                        grid.Point(a, b, c, i, j + 1)};
                    int turned[3];
                    if (!SafeTurn(points, piece[0], piece[1], piece[2], texW, texH, turned)) {
                        outV.resize(keepV);
                        outI.resize(keepI);
                        return false;
                    }
                    for (int k : turned) {
                        outI.push_back(static_cast<int>(outV.size()));
                        outV.push_back(points[k]);
                    }
                }
            }
    }
    return true;
}

constexpr int MAX_CUTS = 64;

}  // namespace

bool Overflows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH) {
    const Fixed p = ToFixed(a, texW, texH), q = ToFixed(b, texW, texH), r = ToFixed(c, texW, texH);
    const int64_t area = DoubledArea(p, q, r);
    if (area > INT_MAX) return true;
    return std::max(std::llabs(r.s), std::llabs(r.t)) * area > INT_MAX;
}

void Append(const SDL_Vertex* v, int nv, const int* idx, int ni, int texW, int texH,
            std::vector<SDL_Vertex>& outV, std::vector<int>& outI) {
    const int base = static_cast<int>(outV.size());
    outV.insert(outV.end(), v, v + nv);
    // Most triangles are safe as they are; some only need turning. Those keep their vertices,
    // so nothing about them changes.
    double worst = 0;  // how many times over the limit the worst triangle is
    const size_t keepI = outI.size();
    for (int t = 0; t + 2 < ni; t += 3) {
        const int i = base + idx[t], j = base + idx[t + 1], k = base + idx[t + 2];
        int turned[3];
        if (SafeTurn(outV, i, j, k, texW, texH, turned)) {
            outI.insert(outI.end(), turned, turned + 3);
            continue;
        }
        const Fixed p = ToFixed(outV[i], texW, texH), q = ToFixed(outV[j], texW, texH),
                    r = ToFixed(outV[k], texW, texH);
        const int64_t texel = std::max({p.s, p.t, q.s, q.t, r.s, r.t, int64_t(1)});
        worst = std::max(worst, double(DoubledArea(p, q, r)) * double(texel) / double(INT_MAX));
    }
    if (worst == 0) return;
    // Cut every triangle of the shape alike, so the triangles that needed it and their
    // neighbours still share their edges point for point.
    outV.resize(static_cast<size_t>(base));
    outI.resize(keepI);
    for (int n = std::max(2, static_cast<int>(std::ceil(std::sqrt(worst)))); n <= MAX_CUTS; n += (n + 1) / 2)
        if (EmitCut(v, nv, idx, ni, n, texW, texH, outV, outI)) return;
    // Nothing on a screen needs this many cuts; draw it as it is rather than not at all.
    outV.insert(outV.end(), v, v + nv);
    for (int t = 0; t < ni; ++t) outI.push_back(base + idx[t]);
}

}  // namespace engine::SoftwareTriangles

#pragma once
// Textured triangles made safe for SDL's software rasteriser.
//
// SDL 2's software renderer maps a texture onto a triangle with one 32-bit product: the texel
// coordinate of the triangle's third vertex times the triangle's doubled area in half pixels.
// A large triangle cut from far down or right in a large atlas passes INT_MAX, the product
// wraps, and the triangle shows some other part of the texture (at 1080p the title logo drawn
// from the high-resolution panel sheet showed scraps of wooden panels and poles). Such
// triangles are turned so their smallest texel coordinate comes last and, where that is not
// enough, the whole shape is cut into an n x n grid of pieces per triangle, small enough to be
// safe. Neighbouring pieces have equal corners, so the cut leaves no seam; the texture mapping
// stays the same affine map.
#include <SDL.h>

#include <vector>

namespace engine::SoftwareTriangles {

// Whether SDL would overflow drawing the triangle a, b, c (in this order) from a texture of
// texW x texH texels. Positions and texel coordinates are truncated as SDL truncates them.
bool Overflows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH);

// Appends the triangles `idx` over `v` to outV/outI (indices into outV), each safe to draw.
// Safe triangles keep their vertices and order, so what SDL recognises as a rectangle copy
// still is one.
void Append(const SDL_Vertex* v, int nv, const int* idx, int ni, int texW, int texH,
            std::vector<SDL_Vertex>& outV, std::vector<int>& outI);

}  // namespace engine::SoftwareTriangles

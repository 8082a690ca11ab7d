#pragma once

// The game's shapes, made in code: ball, hoop rim, board, stand, floor, net.
// Every generator returns a fresh mesh centred on its own origin, with normals,
// uv and outward-facing counter-clockwise triangles (see mesh.h). Counts below
// are clamped to sensible minimums (3 segments, 2 rings, 1 subdivision ...).

#include <memory>

#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

namespace swish {
namespace MeshGen {

// A sphere of `segments` slices around y and `rings` bands from pole to pole.
// uv is equirectangular: u = longitude / 360° (u = 0 on +x, increasing towards
// +z), v = 0 at the top pole (+y) to 1 at the bottom, so a 2:1 picture wraps it
// once. Vertices: (rings + 1) × (segments + 1), row by row from the top.
std::shared_ptr<Mesh> UvSphere(float radius, int segments = 24, int rings = 16);

// A ring lying in the XZ plane around the y axis (a hoop rim): the tube of
// radius minorRadius follows a circle of radius majorRadius. u runs around the
// ring (from +x towards +z), v around the tube.
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 12);

// An axis-aligned box of the given full size. 4 vertices per face so each face is
// flat; each face carries the whole texture, upright as seen from outside (the
// front face, towards −z and the default camera, reads like a picture).
std::shared_ptr<Mesh> Box(Vector3 size);

// A cylinder along y from −height/2 to +height/2 (a pole, a stand). The side wraps
// the texture once around; caps, when asked for, are flat discs with their own uv.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24, bool capped = true);

// A flat grid in the XZ plane facing +y, width along x, depth along z, cut into
// subdivisions × subdivisions cells. uv spans 0..1 once (v = 0 at the far, +z, edge).
std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);

// A flat rectangle in the XY plane facing −z (towards the default camera), for
// billboards and sprites; the whole texture upright.
std::shared_ptr<Mesh> Quad(float width, float height);

// A hoop net: an open tapered tube hanging from y = 0 (radius topRadius) down to
// y = −height (radius bottomRadius), knotted as a diamond lattice of `columns`
// diamonds around and `rows` rows of strands. Every strand is a thin square bar
// (side strandThickness; 0 picks 4 % of topRadius) so the net reads as cords
// when drawn flat-shaded from any side.
//
// Layout, for procedural sway: knots of row r (0 at the rim .. rows at the bottom)
// lie at depth r / rows, odd rows turned half a column. Strand k = (r · columns + c) · 2
// + side joins knot c of row r to the knot below it on the side of decreasing
// (side 0) or increasing (side 1) angle, and owns vertices [16k, 16k + 16): four
// faces of four vertices, each face listing its two upper-end vertices first.
// weights[i] is the depth fraction of the knot a vertex belongs to (0 at the rim,
// 1 at the bottom): how freely that vertex may swing.
std::shared_ptr<Mesh> Net(float topRadius, float bottomRadius, float height, int columns = 12, int rows = 5,
                          float strandThickness = 0.0f);

}  // namespace MeshGen
}  // namespace swish

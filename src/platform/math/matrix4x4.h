#pragma once
// A 4x4 matrix for transforms and projections, stored column-major as OpenGL wants
// it: element (row, col) is m[col * 4 + row], so m[12], m[13], m[14] hold the
// translation. Matrices act on column vectors: M * v, and (A * B) * v = A * (B * v).
//
// Camera conventions. World and view space share the world's axes: x right, y up,
// z forward. The view matrix is the inverse of the camera's TRS (no look-at flip), so
// in view space the camera looks down +z and a point in front of it has z > 0.
// Perspective() and Ortho() map that space to OpenGL clip space: NDC x and y in
// [-1, 1] with +y up, NDC z = -1 at the near plane and +1 at the far plane, and clip
// w = view z for the perspective. Both spaces are left-handed, so nothing is mirrored.

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace swish {

struct Matrix4x4 {
    float m[16] = {};  // all zero by default; use identity() for "no transform"

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    // Element at row, col (each 0..3).
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vector4 v) {
        m[col * 4] = v.x; m[col * 4 + 1] = v.y; m[col * 4 + 2] = v.z; m[col * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, Vector4 v) { m[row] = v.x; m[4 + row] = v.y; m[8 + row] = v.z; m[12 + row] = v.w; }
    // The 16 floats in column-major order, for glUniformMatrix4fv(..., GL_FALSE, ...).
    const float* data() const { return m; }
    float* data() { return m; }

    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Perspective projection: vertical field of view in degrees, aspect = width / height,
    // near and far distances (> 0) along +z in view space. See the conventions above.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the view-space box [left, right] x [bottom, top] x
    // [zNear, zFar] onto NDC, z = near -> -1 and far -> +1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // General inverse by cofactors; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float determinant() const;
    bool isIdentity() const;

    // Full homogeneous transform of a point, divided by the resulting w (for
    // projections). A w of 0 leaves x, y, z undivided.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point: the bottom row is taken to be (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transform of a direction: no translation.
    Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);  // exact
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace swish

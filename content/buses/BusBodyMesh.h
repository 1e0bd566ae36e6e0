#pragma once
// The meshes that give a bus its shape, made from its catalogue entry: the
// body (rounded nose, tail and roof edges), the side windows in rows, the
// wheel arches and the outside mirrors. Each is one mesh, so a bus costs a
// few draws whatever its details.

#include "content/buses/BusCatalogue.h"
#include "platform/render/Mesh.h"

namespace content {

/// Where the body's panels are, for the parts placed on them.
struct BusBodyFrame {
    float floor = 0.45f;   ///< underside of the body above the road
    float halfWidth = 1.25f;
    float top = 3.f;
    float front = 6.f;     ///< z of the front face (the nose's flat part)
    float rear = -6.f;     ///< z of the rear face
    float nose = 0.35f;    ///< rounding radius used at the front
    float tail = 0.15f;    ///< ... and at the back
    float roof = 0.25f;    ///< ... and along the roof
};

/// The frame of a bus, its roundings cut to what its size allows.
BusBodyFrame busBodyFrame(const BusSpec& spec, float floor);

/// The painted body, open underneath; uvs run 0..1 along the length (u) and
/// up the side (v), so liveries wrap the whole bus.
kb::MeshPtr busBody(const BusBodyFrame& frame);
/// Window panes on both sides, windowsPerRow to a row, leaving out the panes
/// that a door on the right-hand side would cover.
kb::MeshPtr busSideWindows(const BusBodyFrame& frame, const BusSpec& spec);
/// A dark arch on the body's side over every wheel.
kb::MeshPtr busWheelArches(const BusBodyFrame& frame, const BusSpec& spec, float wheelY);
/// Both outside mirrors: an arm from the front corner and the mirror on it.
kb::MeshPtr busMirrors(const BusBodyFrame& frame);

}  // namespace content

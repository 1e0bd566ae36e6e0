#pragma once
// Draws a small made-up scene for a few frames when the window opens, before
// any game scene. The software rasteriser builds machine code for each mix of
// shader, texture kind (wrap, filter, mip levels, power-of-two size),
// blending and vertex layout the first time a draw uses it; without this the
// first frame of the gameplay scene paid for every mix it met, in the frame
// that opened it. Mesa keeps that code on disk between runs, so after the
// first launch this costs a few milliseconds.

namespace kb::frontend {

class FrameRenderer;

/// Draws the warm-up scene into a corner of the bound framebuffer (cleared
/// by the next real frame): the game's texture kinds opaque and cut out,
/// single and merged, a mirrored one, see-through ones, the sky, a world
/// label's picture and the interface's images (its text uses their kind).
void warmUpRenderer(FrameRenderer& renderer, int width, int height);

}  // namespace kb::frontend

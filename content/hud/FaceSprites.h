#pragma once
// The three passenger faces of the mood and comfort read-outs, drawn here:
// a green smile, an amber flat-mouthed frown and a red scowl.

#include "platform/render/Texture.h"

namespace content {

struct FaceSprites {
    kb::SpritePtr happy, sad, angry;
};

/// The faces, made once per run and shared.
const FaceSprites& faceSprites();

}  // namespace content

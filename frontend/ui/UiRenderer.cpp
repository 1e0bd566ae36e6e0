/*
 * Draws each canvas of a built frame as blended triangles through one shader program. init needs a
 * current GL context and must succeed before render. For each canvas, render passes the rectangle
 * to the vertex shader, uploads the vertices, then issues one draw per command, so commands run in
 * list order and later ones land on top.
 */
#include "frontend/ui/UiRenderer.h"

#include <algorithm>
#include <cstddef>

namespace kb::frontend {

namespace {

// Maps the canvas rectangle to clip space: with x 0 and width 800, position 600 becomes 600 / 800
// * 2 - 1 = 0.5. The division needs a non-zero size, which render checks first.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uCanvas;  // x, y, width, height in canvas units
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4((aPosition - uCanvas.xy) / uCanvas.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

namespace {

// glVertexAttribPointer records the buffer bound at the time of the call, so this has to follow
// each upload.
void pointAttributes() {
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
}

}  // namespace

bool UiRenderer::init(std::string& error) {
    if (!program_.build(kUiVertex, kTintedTextureFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    return true;
}

void UiRenderer::render(const UiFrame& frame, GpuCache& cache, int width, int height,
                        const std::optional<UiCoverPoint>& from) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glBindVertexArray(vao_);
    buffers_.beginFrame();
    glActiveTexture(GL_TEXTURE0);
    for (size_t c = from ? from->canvas : 0; c < frame.canvases.size(); ++c) {
        const UiCanvasDraw& canvas = frame.canvases[c];
        // The negated comparisons also reject a NaN size.
        if (canvas.vertices.empty() || !(canvas.rect.width > 0) || !(canvas.rect.height > 0)) continue;
        glUniform4f(program_.uniform("uCanvas"), canvas.rect.x, canvas.rect.y, canvas.rect.width, canvas.rect.height);
        buffers_.upload(canvas.vertices.data(), canvas.vertices.size() * sizeof(UiVertex));
        pointAttributes();
        // Only the cover's own canvas starts part way in; the canvases after it are drawn whole.
        const uint32_t start = from && from->canvas == c ? from->vertex : 0;
        for (const UiDrawCommand& cmd : canvas.commands) {
            if (cmd.first + cmd.count <= start) continue;
            // With start 12, a command of first 6 and count 12 draws vertices 12 to 17. The start
            // must fall between triangles, or the remaining vertices would group wrongly.
            const uint32_t first = std::max(cmd.first, start);
            glBindTexture(GL_TEXTURE_2D, cache.texture(cmd.texture));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(cmd.first + cmd.count - first));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace kb::frontend

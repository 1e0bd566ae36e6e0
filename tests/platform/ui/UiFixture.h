#pragma once
// A runtime with a 1280x720 screen and helpers to build small UI trees.

#include <string>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace kbtest {

class UiFixture : public RuntimeFixture {
protected:
    kb::Input& input = rt.get<kb::Input>();
    kb::EventSystem& events = rt.get<kb::EventSystem>();

    void setScreen(int w, int h) {
        auto& s = rt.get<kb::Screen>();
        s.width = w;
        s.height = h;
    }
    kb::Canvas& makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        kb::GameObject& go = rt.createObject(name);
        go.addComponent<kb::RectTransform>();
        auto& canvas = go.addComponent<kb::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }
    /// An element of the given rect in its parent (anchored bottom-left, pivot bottom-left).
    kb::GameObject& makeRect(const std::string& name, kb::Transform& parent, kb::UiRect r) {
        kb::GameObject& go = rt.createObject(name, &parent);
        auto& rt_ = go.addComponent<kb::RectTransform>();
        rt_.anchorMin = rt_.anchorMax = rt_.pivot = {0, 0};
        rt_.anchoredPosition = {r.x, r.y};
        rt_.sizeDelta = {r.width, r.height};
        return go;
    }
    /// A rect with an image, hit by the pointer.
    kb::GameObject& makeImage(const std::string& name, kb::Transform& parent, kb::UiRect r) {
        kb::GameObject& go = makeRect(name, parent, r);
        go.addComponent<kb::Image>();
        return go;
    }
    kb::GameObject* hitAt(float x, float y) { return events.raycast({x, y}).element; }
    /// Name of the element hit at a screen point ("" for none).
    std::string nameAt(float x, float y) {
        kb::GameObject* hit = hitAt(x, y);
        return hit ? hit->name() : std::string();
    }

    /// Mouse button 0 pressed at a point and released at another, one frame each.
    void mousePress(kb::Vec2 at) {
        input.setMousePosition(at);
        input.setMouseButton(0, true);
        frames(1);
    }
    void mouseMove(kb::Vec2 to) {
        input.setMousePosition(to);
        frames(1);
    }
    void mouseRelease(kb::Vec2 at) {
        input.setMousePosition(at);
        input.setMouseButton(0, false);
        frames(1);
    }
};

}  // namespace kbtest

#include "app/ScreenShotScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/PreferenceKeys.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& ScreenShotScript::operations() const {
    static const auto table =
        kb::OperationTable::of<ScreenShotScript>({{"TakeScreenShot", &ScreenShotScript::TakeScreenShot}});
    return table;
}

void ScreenShotScript::onStart() { imageName = runtime().store().getInt(keys::ImageName); }

void ScreenShotScript::onFixedUpdate() {
    auto& input = runtime().get<kb::Input>();
    runtime().get<kb::Screen>().cursorLocked = LockCurser;
    if (input.getKeyUp(kb::Key::F)) TakeScreenShot();
    if (input.getKeyUp(kb::Key::I)) StartRecording = true;
    if (input.getKeyUp(kb::Key::O)) {
        StartRecording = false;
        cancelInvoke("TakeScreenShot");
    }
    TakingScreenShots = StartRecording;
    if (!TakingScreenShots) runtime().time().setTimeScale(1);
}

void ScreenShotScript::move() {
    auto& input = runtime().get<kb::Input>();
    kb::Transform& t = transform();
    // At time scale 0 this step is 0, so the keys do not move the camera, while mouse look, which
    // ignores frame time, still turns it.
    const float step = MoveSpeed * static_cast<float>(runtime().time().deltaTime());
    kb::Vec3 local{0, 0, 0};
    if (input.getKey(kb::Key::W)) local.z += step;
    if (input.getKey(kb::Key::S)) local.z -= step;
    if (input.getKey(kb::Key::A)) local.x -= step;
    if (input.getKey(kb::Key::D)) local.x += step;
    // Turns the key direction into world space, so W follows where the camera faces.
    if (local != kb::Vec3{0, 0, 0}) t.translate(t.transformDirection(local));

    const float mouseX = input.getAxis("Mouse X");
    const float mouseY = input.getAxis("Mouse Y");
    if (axes == RotationAxes::MouseX) {
        t.rotate({0, mouseX * sensitivityX, 0});
    } else {
        // The pitch is kept as a running total so it can be limited: at 55 degrees, a mouse move
        // of 1 adds 15 and is cut to 60. It is applied negated, with roll held at 0.
        rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
        float yaw = t.localEulerAngles().y;
        if (axes == RotationAxes::MouseXAndY) yaw += mouseX * sensitivityX;
        t.setLocalEulerAngles({-rotationY, yaw, 0});
    }

    const float wheel = input.getAxis("Mouse ScrollWheel");
    kb::logInfo("Zoom Value " + std::to_string(wheel));
    if (wheel != 0.f) {
        ZoomAmount = std::clamp(ZoomAmount + wheel, -MaxZoom, MaxZoom);
        // The wheel's size sets the distance and its sign the direction: by default 0.1 moves the
        // camera 1 unit forward.
        const float amount = std::min(std::fabs(wheel), MaxZoom - std::fabs(ZoomAmount)) * ZoomSpeed;
        t.translate(t.forward() * (wheel > 0 ? amount : -amount));
    }
}

void ScreenShotScript::onUpdate() {
    if (AllowMovement) move();
    auto& input = runtime().get<kb::Input>();
    if (input.getKeyUp(kb::Key::F)) TakeScreenShot();
    if (input.getKeyUp(kb::Key::P)) {
        paused = !paused;
        runtime().time().setTimeScale(paused ? 0 : 1);
        kb::logInfo(paused ? "Pause" : "Resume");
    }
    if (TakingScreenShots) {
        // The game stood still for the frame that was captured; let it run to
        // the next one (at time scale 0 no frame time would ever add up).
        if (frozenForCapture_) runtime().time().setTimeScale(1);
        frozenForCapture_ = false;
        CurrentTime += static_cast<float>(runtime().time().deltaTime());
        kb::logInfo("Current time" + std::to_string(CurrentTime));
        // At 12 pictures per second the limit is about 0.083 s. With frames of 0.02 s the fifth
        // brings the total to 0.1 and triggers a capture; the excess is dropped.
        if (CurrentTime > 1.f / VideoRecordingFPS) {
            CurrentTime = 0.f;
            runtime().time().setTimeScale(0);
            frozenForCapture_ = true;
            TakeScreenShot();
        }
    }
    if (inScreenShot) {
        kb::logInfo("Out of Screen Shot");
        inScreenShot = false;
    }
}

void ScreenShotScript::TakeScreenShot() {
    inScreenShot = true;
    kb::logInfo("Taking Screen Shot");
    // The number is raised and stored before the capture, so a failed one still uses it up. After
    // 7 the next file is "Image 8.png".
    ++imageName;
    runtime().store().setInt(keys::ImageName, imageName);
    kb::logInfo("Capturing Screen Shot");
    // The file name is confined to the data folder by the capture service.
    if (runtime().get<kb::Application>().captureScreenshot(ImagePrefix + std::to_string(imageName) + ".png",
                                                          std::max(1, resolutionX)))
        kb::logInfo("Done Screen Shot Capture");
    else
        kb::logWarning("Screen shot " + std::to_string(imageName) + " could not be saved");
}

}  // namespace kerbside

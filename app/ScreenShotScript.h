#pragma once
// The developer's capture tool: F saves a numbered picture of the screen into
// the data folder, I/O start and stop recording (one frame per 1/12 s of game
// time, the game frozen between captures), P pauses; W/S/A/D, mouse look and
// the wheel fly the camera. It forces the time scale every physics step, so it
// lives only in the developer scene, never in a shipped one.

#include <string>

#include "platform/core/Component.h"

namespace kerbside {

/// Which mouse axes turn the camera.
enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class ScreenShotScript : public kb::Component {
    KB_COMPONENT(ScreenShotScript)
public:
    std::string ImagePrefix = "Image ";
    int imageName = 0;    ///< last number used (stored under "ImageName")
    int resolutionX = 4;  ///< capture size multiplier
    float CurrentTime = 0.f;
    bool TakingScreenShots = false;
    float VideoRecordingFPS = 12.f;
    bool StartRecording = false;
    bool inScreenShot = false;
    bool paused = false;
    bool AllowMovement = false;
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.f;
    float sensitivityY = 15.f;
    float minimumX = -360.f;
    float maximumX = 360.f;
    float minimumY = -60.f;
    float maximumY = 60.f;
    float rotationY = 0.f;
    float MoveSpeed = 20.f;
    float ZoomAmount = 0.f;
    float MaxZoom = 1e8f;
    float ZoomSpeed = 10.f;
    bool LockCurser = false;

    /// Saves the next numbered picture.
    void TakeScreenShot();
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

private:
    void move();
    bool frozenForCapture_ = false;
};

}  // namespace kerbside

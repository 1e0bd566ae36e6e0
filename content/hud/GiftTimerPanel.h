#pragma once
// The free-gift box of the main menu: the countdown to the next coin gift,
// the collect button and the coins won. The gift timer itself is one object
// kept across scenes: the first menu makes it, later menus hand it their labels.

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace content {

void buildGiftTimerPanel(kb::Runtime& rt, kb::Transform& menu);

}  // namespace content

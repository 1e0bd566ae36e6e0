#pragma once
// "PhotoMode", the developer's capture scene (opened with --scene PhotoMode):
// the city under a free camera carrying the screenshot tool. The tool forces
// the time scale, so it lives here and in no shipped scene.

namespace kb {
class Runtime;
}

namespace content {

struct CityMap;

void buildPhotoModeScene(kb::Runtime& rt, const CityMap& city);

}  // namespace content

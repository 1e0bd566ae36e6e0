// kerbside-navbake: bakes the city's walking mesh at build time.
//   kerbside-navbake CITY_JSON OUT_FILE
// Reads the city, builds its walking mesh exactly as a run would and writes
// it for the game to read (see content/world/CityNavigation.h). A bad city
// file stops the build with the loader's message.

#include <cstdio>
#include <exception>
#include <string>

#include "content/world/CityMap.h"
#include "content/world/CityNavigation.h"
#include "content/world/RoadLayout.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kerbside-navbake CITY_JSON OUT_FILE\n");
        return 2;
    }
    try {
        content::CityMap city = content::loadCityMap(argv[1]);
        content::RoadLayout layout(city);
        auto mesh = kb::NavMeshData::build(content::cityWalkGeometry(city, layout));
        std::string why;
        if (!kb::NavMeshFile::write(*mesh, argv[2], &why, content::cityWalkKey(city))) {
            std::fprintf(stderr, "kerbside-navbake: %s\n", why.c_str());
            return 1;
        }
        std::printf("kerbside-navbake: %s: %d tiles, %d polygons\n", argv[2], mesh->builtTiles(), mesh->polygonCount());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kerbside-navbake: %s\n", e.what());
        return 1;
    }
}

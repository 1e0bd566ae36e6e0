#pragma once
// The garage's priced items, from the "garage" part of content/data/buses.json:
// the bus locks' prefix, the paint colours, livery patterns, seat fabrics and
// tyre models. Every item's ownership key is "bus + prefix + id"; a prefix is
// letters only (checked at load) so two keys can never run into each other
// ("1P1"+"2" and "1P"+"12"), and no two lists share a prefix.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/buses/BusCatalogue.h"
#include "platform/math/Math.h"

namespace content {

/// One priced item; its id is its index in its list.
struct GarageItem {
    std::string name;
    int price = 0;
};

struct PaintItem : GarageItem {
    kb::Color color;
};

/// Livery drawn over the body: plain (the paint shows), stripes, wave, chevrons, chequers.
enum class LiveryKind { Plain, Stripes, Wave, Chevrons, Chequers };
struct PatternItem : GarageItem {
    LiveryKind kind = LiveryKind::Plain;
};

struct SeatItem : GarageItem {
    std::string fabric;  ///< plain, tweed, check, diamond, stripe
    kb::Color base;
    kb::Color accent;
};

/// The rim of a tyre model: a pressed steel disc with holes, a star of broad
/// spokes, twin thin sport spokes, a wire-spoked classic, a deep dish, a full hubcap.
enum class RimStyle { Steel, Star, Sport, Classic, Dish, Hubcap };
struct TyreItem : GarageItem {
    RimStyle rim = RimStyle::Steel;
    kb::Color rimColor;
    int spokes = 8;  ///< spokes, holes, bolts or vents, by style
};

template <typename Item>
struct ItemList {
    std::string prefix;
    std::vector<Item> items;
};

struct GarageCatalogue {
    std::string busPrefix;
    ItemList<PaintItem> colors;
    ItemList<PatternItem> patterns;
    ItemList<SeatItem> seats;
    ItemList<TyreItem> tyres;
};

/// Reads and checks the garage part of a buses file against its buses (every
/// bus needs one pattern colour per pattern); throws ContentError naming the
/// file and the field.
GarageCatalogue loadGarageCatalogue(const std::filesystem::path& file, const std::vector<BusSpec>& buses);
GarageCatalogue parseGarageCatalogue(std::string_view text, const std::vector<BusSpec>& buses,
                                     const std::string& fileName = "buses.json");

/// A buses file's two parts, read from one reading of the file.
struct BusesFile {
    std::vector<BusSpec> buses;
    GarageCatalogue garage;
};
/// Reads and checks the buses and the garage of one buses file (the file is
/// read and parsed once); throws ContentError as the two loaders above do.
BusesFile loadBusesFile(const std::filesystem::path& file);
BusesFile parseBusesFile(std::string_view text, const std::string& fileName = "buses.json");

}  // namespace content

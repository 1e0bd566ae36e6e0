/*
 * Turns the "garage" object of a buses document into a GarageCatalogue, stopping at the first
 * field that breaks a rule. Both loading and parsing end in garageFrom, which reads the bus prefix
 * and the lists and then makes the checks that span several lists or buses. The lists share
 * listFrom for what they have in common, and each passes a callback for its own fields. The buses
 * must be read before the garage, because their pattern colours are compared with the livery
 * patterns; busesFileFrom keeps that order on a single parsed document.
 */
#include "content/garage/GarageCatalogue.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "content/JsonFields.h"
#include "content/JsonReader.h"

namespace content {

namespace {

std::string prefixFrom(const nlohmann::json& v, const json::Where& w) {
    std::string p = json::text(v, w);
    // The length is counted in bytes: 16 passes and 17 fails.
    if (p.size() > 16) w.fail("a prefix has at most 16 letters");
    // The character goes through unsigned char because std::isalpha is undefined for negative
    // values, which a plain char can hold for any byte above 127.
    if (!std::all_of(p.begin(), p.end(), [](unsigned char c) { return std::isalpha(c) != 0; }))
        w.fail("a prefix is made of letters only (it is joined to numbers in the ownership keys)");
    return p;
}

// Reads one priced list. Name and price are handled here for every item type, and `fill` reads the
// rest into the same item. `fields` must name exactly the extra keys that `fill` reads: a key
// missing from it would be refused as unknown before `fill` ever saw it.
template <typename Item, typename Fill>
ItemList<Item> listFrom(const nlohmann::json& v, const json::Where& w, const std::vector<std::string>& fields, Fill fill) {
    json::object(v, w);
    json::onlyKnown(v, {"prefix", "items"}, w);
    ItemList<Item> list;
    list.prefix = prefixFrom(json::member(v, "prefix", w), w.field("prefix"));
    const auto& items = json::array(json::member(v, "items", w), w.field("items"), 1);
    for (size_t i = 0; i < items.size(); ++i) {
        // Carries the path down to this item, so that an error inside it names the item by its
        // index.
        const json::Where at = w.field("items").index(i);
        json::object(items[i], at);
        std::vector<std::string> known = {"name", "price"};
        known.insert(known.end(), fields.begin(), fields.end());
        json::onlyKnown(items[i], known, at);
        Item item;
        item.name = json::text(json::member(items[i], "name", at), at.field("name"));
        // Zero is allowed, so an item may be free; the upper bound fits easily in a 32-bit int.
        item.price = json::integer(json::member(items[i], "price", at), at.field("price"), 0, 100000000);
        fill(item, items[i], at);
        // File order becomes the item's id. Inserting or removing an item in the middle of the
        // data shifts the id, and so the ownership key, of every item after it; new items belong
        // at the end.
        list.items.push_back(std::move(item));
    }
    return list;
}

GarageCatalogue garageFrom(const nlohmann::json& doc, const std::vector<BusSpec>& buses, const std::string& fileName) {
    const json::Where top{fileName, ""};
    // The top level is checked only for being an object, not for unknown keys, since it holds the
    // buses next to the garage.
    json::object(doc, top);
    const json::Where w = top.field("garage");
    const auto& g = json::member(doc, "garage", top);
    json::object(g, w);
    json::onlyKnown(g, {"busPrefix", "colors", "patterns", "seats", "tyres"}, w);
    // The explicit return type makes this hand back a reference into `doc`; a plain deduced return
    // would copy the whole subtree on each call.
    auto get = [&](const char* key) -> const nlohmann::json& { return json::member(g, key, w); };
    GarageCatalogue c;
    c.busPrefix = prefixFrom(get("busPrefix"), w.field("busPrefix"));
    c.colors = listFrom<PaintItem>(get("colors"), w.field("colors"), {"color"},
                                   [](PaintItem& it, const nlohmann::json& v, const json::Where& at) {
                                       it.color = json::color(json::member(v, "color", at), at.field("color"));
                                   });
    c.patterns = listFrom<PatternItem>(get("patterns"), w.field("patterns"), {"kind"},
                                       [](PatternItem& it, const nlohmann::json& v, const json::Where& at) {
                                           // The order must match LiveryKind, because the position
                                           // found here is cast to the enum: "wave" is at offset
                                           // 2, which is LiveryKind::Wave.
                                           static const char* kinds[] = {"plain", "stripes", "wave", "chevrons", "chequers"};
                                           const std::string k = json::text(json::member(v, "kind", at), at.field("kind"));
                                           auto found = std::find(std::begin(kinds), std::end(kinds), k);
                                           // Must come before the cast, as the end position would
                                           // give 5, which is no LiveryKind.
                                           if (found == std::end(kinds))
                                               at.field("kind").fail("is not one of plain, stripes, wave, chevrons, chequers");
                                           it.kind = static_cast<LiveryKind>(found - std::begin(kinds));
                                       });
    c.seats = listFrom<SeatItem>(get("seats"), w.field("seats"), {"fabric", "base", "accent"},
                                 [](SeatItem& it, const nlohmann::json& v, const json::Where& at) {
                                     // The fabric is kept as text, so unlike the livery kinds and
                                     // the rims the order of these names carries no meaning.
                                     static const char* fabrics[] = {"plain", "tweed", "check", "diamond", "stripe"};
                                     it.fabric = json::text(json::member(v, "fabric", at), at.field("fabric"));
                                     if (std::find(std::begin(fabrics), std::end(fabrics), it.fabric) == std::end(fabrics))
                                         at.field("fabric").fail("is not one of plain, tweed, check, diamond, stripe");
                                     it.base = json::color(json::member(v, "base", at), at.field("base"));
                                     it.accent = json::color(json::member(v, "accent", at), at.field("accent"));
                                 });
    c.tyres = listFrom<TyreItem>(get("tyres"), w.field("tyres"), {"rim", "rimColor", "spokes"},
                                 [](TyreItem& it, const nlohmann::json& v, const json::Where& at) {
                                     // Same rule as for the livery kinds, here with RimStyle:
                                     // "classic" is at offset 3, which is RimStyle::Classic. A new
                                     // style has to go in the same place in both.
                                     static const char* rims[] = {"steel", "star", "sport", "classic", "dish", "hubcap"};
                                     const std::string rim = json::text(json::member(v, "rim", at), at.field("rim"));
                                     auto found = std::find(std::begin(rims), std::end(rims), rim);
                                     if (found == std::end(rims))
                                         at.field("rim").fail("is not one of steel, star, sport, classic, dish, hubcap");
                                     it.rim = static_cast<RimStyle>(found - std::begin(rims));
                                     it.rimColor = json::color(json::member(v, "rimColor", at), at.field("rimColor"));
                                     // Required for every rim style, the hubcap included, and held
                                     // to the same range of 3 to 16 whatever the count stands for
                                     // in that style.
                                     it.spokes = json::integer(json::member(v, "spokes", at), at.field("spokes"), 3, 16);
                                 });
    // Items that share a stored selection must not share a key: one prefix per list.
    std::set<std::string> prefixes;
    // Each prefix is paired with the field to blame. Pointers into `c` avoid copying the strings
    // and stay valid because `c` is not changed while they are in use.
    const std::pair<const std::string*, const char*> all[] = {{&c.busPrefix, "busPrefix"},
                                                              {&c.colors.prefix, "colors"},
                                                              {&c.patterns.prefix, "patterns"},
                                                              {&c.seats.prefix, "seats"},
                                                              {&c.tyres.prefix, "tyres"}};
    // The insert fails on a prefix already seen, so the later list gets the error: if patterns and
    // seats both use "P", seats is reported. The bus prefix takes part as well.
    for (const auto& [prefix, field] : all)
        if (!prefixes.insert(*prefix).second) w.field(field).fail("uses the prefix \"" + *prefix + "\" of another list");
    // The counts must be equal, so surplus colours fail just as missing ones do: with 5 patterns,
    // a bus with 4 or 6 colours is refused.
    for (size_t b = 0; b < buses.size(); ++b)
        if (buses[b].patternColors.size() != c.patterns.items.size())
            top.field("buses").index(b).field("patternColors").fail("needs one colour per livery pattern (" +
                                                                    std::to_string(c.patterns.items.size()) + ")");
    return c;
}

}  // namespace

GarageCatalogue parseGarageCatalogue(std::string_view text, const std::vector<BusSpec>& buses, const std::string& fileName) {
    return garageFrom(json::parse(text, fileName), buses, fileName);
}

GarageCatalogue loadGarageCatalogue(const std::filesystem::path& file, const std::vector<BusSpec>& buses) {
    return garageFrom(json::readFile(file), buses, file.string());
}

namespace {

BusesFile busesFileFrom(const nlohmann::json& doc, const std::string& fileName) {
    BusesFile out;
    out.buses = busesFromDocument(doc, fileName);
    // Uses out.buses, so the line above has to run first.
    out.garage = garageFrom(doc, out.buses, fileName);
    return out;
}

}  // namespace

BusesFile loadBusesFile(const std::filesystem::path& file) { return busesFileFrom(json::readFile(file), file.string()); }

BusesFile parseBusesFile(std::string_view text, const std::string& fileName) {
    return busesFileFrom(json::parse(text, fileName), fileName);
}

}  // namespace content

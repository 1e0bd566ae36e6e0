/*
 * Turns the gift JSON into RandomCardTier entries, each holding lists of possible coin amounts,
 * diamond amounts and product ids. The Give flags are not read from the file but follow from which
 * lists have entries. Product ids are checked against the catalogue passed in, so the caller must
 * have loaded that first.
 */
#include "content/GiftTiersLoader.h"

#include "content/JsonFields.h"
#include "content/JsonReader.h"

namespace content {

namespace {

// Reads one optional list of whole numbers, each held to min and max inclusive. A missing key and
// an empty list both give an empty vector, which is how a tier leaves a kind out.
std::vector<int> amounts(const nlohmann::json& tier, const char* key, const json::Where& w, int min, int max) {
    std::vector<int> out;
    const nlohmann::json* list = json::optional(tier, key);
    if (!list) return out;
    const auto& a = json::array(*list, w.field(key));
    for (size_t i = 0; i < a.size(); ++i) out.push_back(json::integer(a[i], w.field(key).index(i), min, max));
    return out;
}

}  // namespace

std::vector<kerbside::RandomCardTier> parseGiftTiers(const nlohmann::json& doc,
                                                     const std::vector<kerbside::ProductInfo>& products,
                                                     const std::string& fileName) {
    const json::Where top{fileName, ""};
    json::object(doc, top);
    json::onlyKnown(doc, {"tiers"}, top);
    const auto& tiers = json::array(json::member(doc, "tiers", top), top.field("tiers"), 1);
    std::vector<kerbside::RandomCardTier> out;
    for (size_t i = 0; i < tiers.size(); ++i) {
        const json::Where w = top.field("tiers").index(i);
        json::object(tiers[i], w);
        json::onlyKnown(tiers[i], {"Coins", "Diamonds", "ProductIds"}, w);
        kerbside::RandomCardTier tier;
        // The id is the tier's position in the file, counted from 0, so reordering the tiers
        // renumbers them.
        tier.TierId = static_cast<int>(i);
        tier.Coins = amounts(tiers[i], "Coins", w, 1, 1000000);
        tier.Diamonds = amounts(tiers[i], "Diamonds", w, 1, 100000);
        // With no products the range below shrinks to 0 to 0 and would let id 0 through, so a list
        // with entries is turned down here. The optional test comes first because indexing a const
        // JSON object by a missing key is undefined.
        if (products.empty() && json::optional(tiers[i], "ProductIds") && !tiers[i]["ProductIds"].empty())
            w.field("ProductIds").fail("the catalogue has no products");
        tier.ProductIds = amounts(tiers[i], "ProductIds", w, 0, std::max(0, static_cast<int>(products.size()) - 1));
        // Every kind is on unless its list is empty.
        tier.GiveCoins = !tier.Coins.empty();
        tier.GiveDiamonds = !tier.Diamonds.empty();
        tier.GiveProduct = !tier.ProductIds.empty();
        // A tier with only Coins: [500] passes and gives coins alone, while one with no lists, or
        // only empty ones, fails here.
        if (!tier.GiveCoins && !tier.GiveDiamonds && !tier.GiveProduct) w.fail("gives nothing: list coins, diamonds or products");
        out.push_back(tier);
    }
    return out;
}

std::vector<kerbside::RandomCardTier> loadGiftTiers(const std::filesystem::path& file,
                                                    const std::vector<kerbside::ProductInfo>& products) {
    // The path goes along as text so that errors name the file that was read.
    return parseGiftTiers(json::readFile(file), products, file.string());
}

}  // namespace content

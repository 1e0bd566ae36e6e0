/*
 * Turns the calendar JSON into a list of DailyReward, one per entry and in file order, so a day's
 * place in the file is its index in the result. Each entry's Reward text picks the branch that
 * reads and range-checks the matching amount or product id. The product catalogue is needed only
 * for checking those ids. Errors carry the file name, the entry's index and the field.
 */
#include "content/DailyRewardsLoader.h"

#include "content/JsonFields.h"
#include "content/JsonReader.h"

namespace content {

std::vector<kerbside::DailyReward> parseDailyRewards(const nlohmann::json& doc,
                                                     const std::vector<kerbside::ProductInfo>& products,
                                                     const std::string& fileName) {
    using kerbside::RewardType;
    const json::Where top{fileName, ""};
    json::object(doc, top);
    json::onlyKnown(doc, {"days"}, top);
    const auto& days = json::array(json::member(doc, "days", top), top.field("days"), 1);
    std::vector<kerbside::DailyReward> out;
    for (size_t i = 0; i < days.size(); ++i) {
        const json::Where w = top.field("days").index(i);
        const auto& d = days[i];
        json::object(d, w);
        json::onlyKnown(d, {"Reward", "CoinsToGive", "DiamondsToGive", "ProductIdToGive"}, w);
        kerbside::DailyReward day;
        const std::string kind = json::text(json::member(d, "Reward", w), w.field("Reward"));
        // Only the field that belongs to the kind is read. A Coins day that also lists
        // DiamondsToGive is accepted, and that number is ignored.
        if (kind == "Coins") {
            day.Reward = RewardType::Coins;
            day.CoinsToGive = json::integer(json::member(d, "CoinsToGive", w), w.field("CoinsToGive"), 1, 1000000);
        } else if (kind == "Diamonds") {
            day.Reward = RewardType::Diamonds;
            day.DiamondsToGive = json::integer(json::member(d, "DiamondsToGive", w), w.field("DiamondsToGive"), 1, 100000);
        } else if (kind == "Product") {
            day.Reward = RewardType::Product;
            const json::Where pw = w.field("ProductIdToGive");
            // The id is an index into products: with 12 products, 0 to 11 are allowed. The size is
            // cast to int before 1 is taken off, because an unsigned 0 - 1 would wrap. For an
            // empty catalogue the result, -1, is raised to 0 to keep the range valid.
            day.ProductIdToGive = json::integer(json::member(d, "ProductIdToGive", w), pw, 0,
                                                std::max(0, static_cast<int>(products.size()) - 1));
            // Has to come before the Consumeable check, which would otherwise index an empty
            // vector: id 0 passes the range check even when there are no products.
            if (products.empty()) pw.fail("the catalogue has no products");
            // An owned non-consumable would give nothing: the calendar gives counted products only.
            if (!products[static_cast<size_t>(day.ProductIdToGive)].Consumeable)
                pw.fail("names a product that is owned once; a day must give a consumable product");
        } else {
            // The comparison is exact, so coins in lower case ends up here too.
            w.field("Reward").fail("expected Coins, Diamonds or Product");
        }
        out.push_back(day);
    }
    return out;
}

std::vector<kerbside::DailyReward> loadDailyRewards(const std::filesystem::path& file,
                                                    const std::vector<kerbside::ProductInfo>& products) {
    return parseDailyRewards(json::readFile(file), products, file.string());
}

}  // namespace content

#include "content/BrandLoader.h"

#include <fstream>
#include <sstream>

#include "content/ContentPaths.h"
#include "content/JsonFields.h"

namespace content {

namespace {
std::string address(const nlohmann::json& doc, const char* key, const json::Where& top) {
    const json::Where w = top.field(key);
    std::string url = json::text(json::member(doc, key, top), w, true);
    if (!url.empty() && url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("mailto:", 0) != 0)
        w.fail("expected an http, https or mailto address, or \"\"");
    return url;
}
}  // namespace

kerbside::ApplicationBrand parseBrand(std::string_view text, const std::string& fileName) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(fileName + ": not valid JSON: " + e.what());
    }
    const json::Where top{fileName, ""};
    json::object(doc, top);
    json::onlyKnown(doc, {"MoreAppURL_Android", "FB_URL", "Twitter_URL", "GPlus_URL", "PrivacyPolicyURL", "StorePagePrefix",
                          "PackageIdentifier"},
                    top);
    kerbside::ApplicationBrand b;
    b.MoreAppURL_Android = address(doc, "MoreAppURL_Android", top);
    b.FB_URL = address(doc, "FB_URL", top);
    b.Twitter_URL = address(doc, "Twitter_URL", top);
    b.GPlus_URL = address(doc, "GPlus_URL", top);
    b.PrivacyPolicyURL = address(doc, "PrivacyPolicyURL", top);
    b.StorePagePrefix = address(doc, "StorePagePrefix", top);
    b.PackageIdentifier = json::text(json::member(doc, "PackageIdentifier", top), top.field("PackageIdentifier"), true);
    if (b.PackageIdentifier.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") !=
        std::string::npos)
        top.field("PackageIdentifier").fail("letters, digits, dots and underscores only");
    return b;
}

kerbside::ApplicationBrand loadBrand(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseBrand(text.str(), file.filename().string());
}

const kerbside::ApplicationBrand& shippedBrand() {
    static const kerbside::ApplicationBrand brand = loadBrand(dataDir() / "brand.json");
    return brand;
}

}  // namespace content

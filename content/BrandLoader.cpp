/*
 * Turns the brand JSON into an ApplicationBrand, checking each value as it is copied. loadBrand
 * reads the file and hands it to parseBrand together with its path, which serves only to name the
 * file in error messages. parseBrand turns down unknown keys first, so a misspelt key is reported
 * as such, and then fetches the fields one by one.
 */
#include "content/BrandLoader.h"

#include "content/ContentPaths.h"
#include "content/JsonFields.h"
#include "content/JsonReader.h"

namespace content {

namespace {
// Fetches one address field. rfind with position 0 can match only at the very start, so it acts as
// a starts-with test. The test is case-sensitive: a scheme in capitals is turned down, and so is a
// bare host name.
std::string address(const nlohmann::json& doc, const char* key, const json::Where& top) {
    const json::Where w = top.field(key);
    std::string url = json::text(json::member(doc, key, top), w, true);
    if (!url.empty() && url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("mailto:", 0) != 0)
        w.fail("expected an http, https or mailto address, or \"\"");
    return url;
}
}  // namespace

kerbside::ApplicationBrand parseBrand(const nlohmann::json& doc, const std::string& fileName) {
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
    // npos means that no character fell outside the set, which is also the result for an empty
    // identifier, so empty passes. A hyphen, as in my-game, fails.
    if (b.PackageIdentifier.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") !=
        std::string::npos)
        top.field("PackageIdentifier").fail("letters, digits, dots and underscores only");
    return b;
}

kerbside::ApplicationBrand loadBrand(const std::filesystem::path& file) {
    return parseBrand(json::readFile(file), file.string());
}


}  // namespace content

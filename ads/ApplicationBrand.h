#pragma once
// The game's outside addresses, shared by the main menu's link buttons and the
// advertising sink. An empty address means "no such page": its button is hidden.

#include <string>

namespace kerbside {

struct ApplicationBrand {
    std::string MoreAppURL_Android;
    std::string FB_URL;
    std::string Twitter_URL;
    std::string GPlus_URL;
    std::string PrivacyPolicyURL;
    /// The store page is this prefix followed by the package identifier.
    std::string StorePagePrefix;
    std::string PackageIdentifier;
};

}  // namespace kerbside

#pragma once
// The second ad network's SDK as the game sees it. The game reaches it
// through World::Service<SecondAdNetworkSdk>(); the app decides which
// implementation stands behind it.
#include <string>

namespace snip {

class SecondAdNetworkSdk {
public:
    virtual ~SecondAdNetworkSdk() = default;
    // One entry of a consent record, e.g. category "gdpr", key "consent",
    // value "true". The SDK keeps it for the ads it serves from then on.
    virtual void SetConsent(const std::string& category, const std::string& key, const std::string& value) = 0;
};

}  // namespace snip

#pragma once
// The app store's details page of an app.
#include <string>
#include <string_view>

namespace snip {

// storeUrl + "/store/apps/details?id=" + the package id percent-encoded
// (a trailing '/' of storeUrl is dropped). Empty when storeUrl is empty.
std::string StorePageUrl(std::string_view storeUrl, std::string_view packageId);

}  // namespace snip

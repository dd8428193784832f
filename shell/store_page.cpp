/*
 * Joins the store address and the encoded package id. Every trailing slash is stripped first, so a
 * storeUrl made only of slashes also gives an empty result.
 */
#include "shell/store_page.h"

#include "platform/device/url_encode.h"

namespace snip {

std::string StorePageUrl(std::string_view storeUrl, std::string_view packageId) {
    while (!storeUrl.empty() && storeUrl.back() == '/') storeUrl.remove_suffix(1);
    if (storeUrl.empty()) return {};
    return std::string(storeUrl) + "/store/apps/details?id=" + UrlEncodeComponent(packageId);
}

}  // namespace snip

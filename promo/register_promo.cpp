/*
 * Ties the promotion classes to the names under which scene data asks for them.
 */
#include "promo/register_promo.h"

#include "promo/cp_manager.h"
#include "promo/cross_promotion.h"
#include "promo/load_cp.h"

namespace snip {

void RegisterPromoComponents(ClassRegistry& c) {
    c.Add<cpManager>("cpManager");
    c.Add<LoadCp>("LoadCp");
    c.Add<CrossPromotion>("CrossPromotion");
}

}  // namespace snip

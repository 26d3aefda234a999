#include "core/planapr.h"

namespace kav {

std::optional<double> planApr(const PlanRequest&, const std::vector<PlanRow>&)
{
    return std::nullopt;
}

} // namespace kav
